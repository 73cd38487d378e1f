#include "output/graphics/OpenGLDevice.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "output/graphics/BitmapFont.h"

// The window system's headers define macros (None, Status, Bool) that would
// clash with names of the system: they come after the system's own headers.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The platform's handles of one device: a GLX window or an EGL pixel buffer.
struct OpenGLDevice::Platform {
    enum Kind { closed, window, offScreen };
    Kind kind = closed;

    Display *display = nullptr;
    Window xWindow = 0;
    Colormap colourMap = 0;
    GLXContext glxContext = nullptr;

    EGLDisplay eglDisplay = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext eglContext = EGL_NO_CONTEXT;
};

namespace {

// The largest surface of one kind the platform can draw into, in pixels:
// what the GL can draw into (its largest viewport and renderbuffer) and,
// for windows, what the X protocol can carry. A larger one is not refused
// by every driver: some make it and then draw nothing into it, or write
// past their own buffers when it is cleared or drawn, so the device asks
// first and refuses what lies beyond. 0 where nothing bounds that measure.
//
// EGL's own largest pixel buffer of a configuration is not among them: it
// is a figure a driver may state without holding to it (Mesa names 4096 x
// 4096 and makes larger buffers that draw and read back whole), so a buffer
// beyond it is tried, and only a failure to make it refuses the window.
struct SurfaceBound {
    int width = 0;
    int height = 0;
    bool known = false;
    const char *reason = ""; // what sets the bound, for the message
};

// Connections shared by every device of the process: one to the X server
// (when there is one) and one EGL display for off-screen drawing, each made
// by the first device that needs it, with the bound of each one's surfaces.
struct SharedConnections {
    Display *display = nullptr;
    std::string displayName; // the DISPLAY it was opened for
    int displayUsers = 0;
    bool displayTried = false;
    SurfaceBound windowBound;

    EGLDisplay eglDisplay = EGL_NO_DISPLAY;
    int eglUsers = 0;
    SurfaceBound offScreenBound;
};

// Never destroyed: windows owned by objects of static lifetime (the global
// Domain's recorders) close while the program ends.
SharedConnections &connections() {
    static auto *shared = new SharedConnections;
    return *shared;
}

// The device whose context was made current last, so that drawing into the
// same window does not rebind its context at every image.
const OpenGLDevice *currentDevice = nullptr;

// Xlib's own handler ends the program on any protocol error (a refused
// visual, a window too large for the server); errors are noted instead and
// the operation that caused them fails.
int lastXError = 0;
int noteXError(Display *, XErrorEvent *event) {
    lastXError = event->error_code;
    return 0;
}

// Losing the X server (the session ends, the server is stopped) would end
// the program in Xlib's hands: it is noted instead, and the windows on that
// display then draw and save nothing.
bool xDisplayLost = false;
int noteLostDisplay(Display *) {
    if (!xDisplayLost)
        *consoleStream << "OpenGLDevice - the connection to the X display is lost: its windows "
                          "draw nothing\n";
    xDisplayLost = true;
    return 0;
}
void keepRunning(Display *, void *) {}

// A window when DISPLAY names a screen that can be opened. The connection
// stays open once made, like the EGL display below: closing it unloads a
// GL driver that keeps state of its own until the program ends.
Display *acquireDisplay() {
    SharedConnections &shared = connections();
    // An empty or unset DISPLAY means no screen: go off screen at once.
    const char *name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return nullptr;
    // Another screen named since (a script that changes DISPLAY): the old
    // connection goes once no window uses it.
    if (shared.displayName != name) {
        if (shared.display != nullptr && shared.displayUsers == 0)
            XCloseDisplay(shared.display);
        if (shared.displayUsers == 0) {
            shared.display = nullptr;
            shared.displayTried = false;
            shared.displayName = name;
        }
    }
    if (shared.display == nullptr && !shared.displayTried) {
        shared.displayTried = true;
        shared.windowBound = SurfaceBound();
        shared.display = XOpenDisplay(nullptr);
        if (shared.display != nullptr) {
            xDisplayLost = false;
            XSetErrorHandler(noteXError);
            XSetIOErrorHandler(noteLostDisplay);
            XSetIOErrorExitHandler(shared.display, keepRunning, nullptr);
        }
    }
    if (xDisplayLost)
        return nullptr;
    if (shared.display != nullptr)
        shared.displayUsers++;
    return shared.display;
}

void releaseDisplay() {
    SharedConnections &shared = connections();
    if (shared.displayUsers > 0)
        shared.displayUsers--;
}

bool hasExtension(const char *list, const char *name) {
    if (list == nullptr)
        return false;
    size_t length = std::strlen(name);
    for (const char *at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

EGLDisplay acquireEglDisplay() {
    SharedConnections &shared = connections();
    if (shared.eglDisplay == EGL_NO_DISPLAY) {
        // Without a window system: Mesa's surfaceless platform, else the
        // first EGL device, else whatever the default display is.
        const char *clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay display = EGL_NO_DISPLAY;
        if (getPlatformDisplay != nullptr &&
            hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY && getPlatformDisplay != nullptr &&
            hasExtension(clientExtensions, "EGL_EXT_platform_device")) {
            auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(
                eglGetProcAddress("eglQueryDevicesEXT"));
            EGLDeviceEXT device;
            EGLint count = 0;
            if (queryDevices != nullptr && queryDevices(1, &device, &count) && count > 0)
                display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
        }
        if (display == EGL_NO_DISPLAY)
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY)
            return EGL_NO_DISPLAY;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor))
            return EGL_NO_DISPLAY;
        shared.eglDisplay = display;
    }
    shared.eglUsers++;
    return shared.eglDisplay;
}

// The EGL display stays initialised once made: starting the off-screen
// driver is the slow part of a new window, and terminating it unloads a
// driver that keeps state of its own until the program ends.
void releaseEglDisplay() {
    SharedConnections &shared = connections();
    if (shared.eglUsers > 0)
        shared.eglUsers--;
}

// A window manager may take a moment to map a new window; drawing before
// that would be lost. Waits a few seconds at most, then goes on.
void waitUntilMapped(Display *display, Window window) {
    XEvent event;
    for (int tries = 0; tries < 300; tries++) {
        if (XCheckTypedWindowEvent(display, window, MapNotify, &event))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// BMP fields are little-endian on every machine.
void putLittleEndian(unsigned char *at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++)
        at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Lowers a bound to a limit the platform gives; a limit of 0 or less says
// nothing. True when the limit lowered it.
bool narrow(int &bound, long long limit) {
    if (limit > 0 && (bound <= 0 || limit < bound)) {
        bound = static_cast<int>(limit < INT32_MAX ? limit : INT32_MAX);
        return true;
    }
    return false;
}

// What the context current now can draw into: the viewport and the
// renderbuffers that hold a surface's pixels. A query the GL does not know
// (an old driver without renderbuffers) leaves the bound as it was.
void narrowToCurrentContext(SurfaceBound &bound) {
    // Errors left from before; a lost context would report one for ever.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    if (glGetError() == GL_NO_ERROR) {
        bool lowered = narrow(bound.width, dims[0]);
        if (narrow(bound.height, dims[1]) || lowered)
            bound.reason = "the largest viewport of the GL";
    }
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    if (glGetError() == GL_NO_ERROR) {
        bool lowered = narrow(bound.width, renderbuffer);
        if (narrow(bound.height, renderbuffer) || lowered)
            bound.reason = "the largest renderbuffer of the GL";
    }
}

// True when width x height fits the bound; otherwise false after a message
// that names the window, its size, what the platform can make and why.
bool fitsBound(const SurfaceBound &bound, const char *surfaces, const char *title, int width,
               int height) {
    bool fits =
        (bound.width <= 0 || width <= bound.width) && (bound.height <= 0 || height <= bound.height);
    if (fits)
        return true;
    *consoleStream << "CreateWindow() failed:  Cannot create a window.\n"
                   << "OpenGLDevice::openWindow() - window " << title << " of " << width << " x "
                   << height << " pixels is larger than " << surfaces << " can be: at most "
                   << bound.width << " x " << bound.height << " pixels";
    if (*bound.reason != '\0')
        *consoleStream << " (" << bound.reason << ")";
    *consoleStream << "\n";
    return false;
}

// EGL's name for the error of its last call on this thread.
const char *eglErrorName(EGLint error) {
    switch (error) {
    case EGL_SUCCESS:
        return "no error given";
    case EGL_BAD_ALLOC:
        return "EGL_BAD_ALLOC, the resources for it could not be allocated";
    case EGL_BAD_MATCH:
        return "EGL_BAD_MATCH";
    case EGL_BAD_ATTRIBUTE:
        return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
        return "EGL_BAD_CONFIG";
    case EGL_BAD_DISPLAY:
        return "EGL_BAD_DISPLAY";
    case EGL_BAD_SURFACE:
        return "EGL_BAD_SURFACE";
    case EGL_BAD_CONTEXT:
        return "EGL_BAD_CONTEXT";
    case EGL_NOT_INITIALIZED:
        return "EGL_NOT_INITIALIZED";
    default:
        return "an EGL error";
    }
}

// The X protocol carries a window's size in 16 bits and its position in 16
// signed bits: no window on any server is larger than this.
const int largestXWindow = 32767;

} // namespace

OpenGLDevice::OpenGLDevice() : platform(new Platform) {}

OpenGLDevice::~OpenGLDevice() {
    closeWindow();
}

int OpenGLDevice::getWidth() {
    return width;
}

int OpenGLDevice::getHeight() {
    return height;
}

bool OpenGLDevice::isOpen() const {
    return !noWindow;
}

bool OpenGLDevice::isOffScreen() const {
    return platform->kind == Platform::offScreen;
}

bool OpenGLDevice::makeCurrent() {
    if (noWindow)
        return false;
    if (currentDevice == this)
        return true;
    bool made = false;
    if (platform->kind == Platform::window && !xDisplayLost)
        made = glXMakeCurrent(platform->display, platform->xWindow, platform->glxContext);
    else if (platform->kind == Platform::offScreen)
        made = eglMakeCurrent(platform->eglDisplay, platform->surface, platform->surface,
                              platform->eglContext);
    currentDevice = made ? this : nullptr;
    return made;
}

void OpenGLDevice::startImage() {
    makeCurrent();
}

void OpenGLDevice::clearImage() {
    makeCurrent();
}

void OpenGLDevice::endImage() {
    if (!makeCurrent())
        return;
    if (platform->kind == Platform::window)
        glXSwapBuffers(platform->display, platform->xWindow);
    else
        eglSwapBuffers(platform->eglDisplay, platform->surface);
}

void OpenGLDevice::closeWindow() {
    Platform &p = *platform;
    if (p.kind == Platform::closed)
        return;
    // The font lists belong to the context: they go while it is current.
    if (fontBase != 0 && makeCurrent())
        glDeleteLists(fontBase, 256);
    fontBase = 0;
    if (p.kind == Platform::window && xDisplayLost) {
        // Nothing of a lost display can be undone any more.
        releaseDisplay();
    } else if (p.kind == Platform::window) {
        glXMakeCurrent(p.display, 0, nullptr);
        if (p.glxContext != nullptr)
            glXDestroyContext(p.display, p.glxContext);
        if (p.xWindow != 0)
            XDestroyWindow(p.display, p.xWindow);
        if (p.colourMap != 0)
            XFreeColormap(p.display, p.colourMap);
        XSync(p.display, False);
        releaseDisplay();
    } else {
        eglMakeCurrent(p.eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (p.eglContext != EGL_NO_CONTEXT)
            eglDestroyContext(p.eglDisplay, p.eglContext);
        if (p.surface != EGL_NO_SURFACE)
            eglDestroySurface(p.eglDisplay, p.surface);
        releaseEglDisplay();
    }
    if (currentDevice == this)
        currentDevice = nullptr;
    p = Platform();
    noWindow = true;
}

namespace {

// How an attempt to open a surface ended; a surface too large for the
// platform is refused outright, not tried off screen, where the same GL
// bounds it.
enum class Opening { opened, failed, tooLarge };

// The bound of the server's windows drawn with the config: the X protocol's,
// narrowed by what a context of the config can draw into, learnt on a
// window of one pixel that is never shown. Unknown (and asked again next
// time) when no such context can be made; opening the window then fails on
// its own.
SurfaceBound windowBound(Display *display, GLXFBConfig config, const XVisualInfo &visual,
                         Colormap colourMap) {
    SurfaceBound bound;
    bound.width = largestXWindow;
    bound.height = largestXWindow;
    bound.reason = "the largest window the X protocol carries";
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.colormap = colourMap;
    attributes.border_pixel = 0;
    lastXError = 0;
    Window probe =
        XCreateWindow(display, RootWindow(display, visual.screen), 0, 0, 1, 1, 0, visual.depth,
                      InputOutput, visual.visual, CWColormap | CWBorderPixel, &attributes);
    GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    XSync(display, False);
    if (probe != 0 && context != nullptr && lastXError == 0 &&
        glXMakeCurrent(display, probe, context)) {
        narrowToCurrentContext(bound);
        bound.known = true;
        glXMakeCurrent(display, 0, nullptr);
    }
    if (context != nullptr)
        glXDestroyContext(display, context);
    if (probe != 0)
        XDestroyWindow(display, probe);
    XSync(display, False);
    lastXError = 0;
    return bound;
}

// A double-buffered RGBA window of 8 bits a colour and 16 of depth, with a
// context current in it. Prefers buffers that keep the back image after a
// swap, so that the image saved after it is the one shown. Not opened (with
// everything made undone by the caller) when the server cannot give one or
// the window is larger than it can draw.
Opening openGlxWindow(OpenGLDevice::Platform &p, Display *display, const char *title, int x, int y,
                      int width, int height) {
    int screen = DefaultScreen(display);
    const char *extensions = glXQueryExtensionsString(display, screen);
    int copyAttributes[] = {GLX_X_RENDERABLE,
                            True,
                            GLX_DRAWABLE_TYPE,
                            GLX_WINDOW_BIT,
                            GLX_RENDER_TYPE,
                            GLX_RGBA_BIT,
                            GLX_DOUBLEBUFFER,
                            True,
                            GLX_RED_SIZE,
                            8,
                            GLX_GREEN_SIZE,
                            8,
                            GLX_BLUE_SIZE,
                            8,
                            GLX_DEPTH_SIZE,
                            16,
                            GLX_SWAP_METHOD_OML,
                            GLX_SWAP_COPY_OML,
                            None};
    int count = 0;
    GLXFBConfig *configs = nullptr;
    if (hasExtension(extensions, "GLX_OML_swap_method"))
        configs = glXChooseFBConfig(display, screen, copyAttributes, &count);
    if (configs == nullptr || count == 0) {
        if (configs != nullptr)
            XFree(configs);
        // The same without the swap method.
        copyAttributes[16] = None;
        configs = glXChooseFBConfig(display, screen, copyAttributes, &count);
    }
    if (configs == nullptr || count == 0) {
        if (configs != nullptr)
            XFree(configs);
        *consoleStream << "ChoosePixelFormat() failed:  Cannot find format specified.\n";
        return Opening::failed;
    }
    GLXFBConfig config = configs[0];
    XFree(configs);
    XVisualInfo *visual = glXGetVisualFromFBConfig(display, config);
    if (visual == nullptr) {
        *consoleStream << "ChoosePixelFormat() failed:  Cannot find format specified.\n";
        return Opening::failed;
    }

    lastXError = 0;
    Window root = RootWindow(display, visual->screen);
    p.display = display;
    p.colourMap = XCreateColormap(display, root, visual->visual, AllocNone);
    SurfaceBound &bound = connections().windowBound;
    if (!bound.known)
        bound = windowBound(display, config, *visual, p.colourMap);
    if (!fitsBound(bound, "the display's windows", title, width, height)) {
        XFree(visual);
        return Opening::tooLarge;
    }
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.colormap = p.colourMap;
    attributes.border_pixel = 0;
    attributes.event_mask = StructureNotifyMask;
    p.xWindow =
        XCreateWindow(display, root, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, visual->depth, InputOutput, visual->visual,
                      CWColormap | CWBorderPixel | CWEventMask, &attributes);
    XFree(visual);
    XSync(display, False);
    if (p.xWindow == 0 || lastXError != 0) {
        *consoleStream << "CreateWindow() failed:  Cannot create a window.\n";
        return Opening::failed;
    }
    XStoreName(display, p.xWindow, title);
    XSizeHints hints;
    std::memset(&hints, 0, sizeof hints);
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, p.xWindow, &hints);
    // Closing the window from its title bar would otherwise end the
    // program; with the protocol the request is only an unread message.
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, p.xWindow, &deleteWindow, 1);
    XMapWindow(display, p.xWindow);
    waitUntilMapped(display, p.xWindow);
    // No events from now on: nobody reads them.
    XSelectInput(display, p.xWindow, 0);

    p.glxContext = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    XSync(display, False);
    if (p.glxContext == nullptr || lastXError != 0 ||
        !glXMakeCurrent(display, p.xWindow, p.glxContext)) {
        *consoleStream << "SetPixelFormat() failed:  Cannot set format specified.\n";
        return Opening::failed;
    }
    p.kind = OpenGLDevice::Platform::window;
    return Opening::opened;
}

// The bound of the display's pixel buffers of the config: what a context of
// the config can draw into, learnt on a buffer of one pixel. Unknown (and
// asked again next time) when no such context can be made; opening the
// buffer then fails on its own.
SurfaceBound pixelBufferBound(EGLDisplay display, EGLConfig config) {
    SurfaceBound bound;
    const EGLint onePixel[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface probe = eglCreatePbufferSurface(display, config, onePixel);
    EGLContext context = EGL_NO_CONTEXT;
    if (probe != EGL_NO_SURFACE && eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context != EGL_NO_CONTEXT && eglMakeCurrent(display, probe, probe, context)) {
        narrowToCurrentContext(bound);
        bound.known = true;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(display, context);
    if (probe != EGL_NO_SURFACE)
        eglDestroySurface(display, probe);
    return bound;
}

// An off-screen pixel buffer of the same kind as the window, with a desktop
// OpenGL context current in it.
Opening openPixelBuffer(OpenGLDevice::Platform &p, EGLDisplay display, const char *title, int width,
                        int height) {
    p.eglDisplay = display;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 16,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
        *consoleStream << "ChoosePixelFormat() failed:  Cannot find format specified.\n";
        return Opening::failed;
    }
    SurfaceBound &bound = connections().offScreenBound;
    if (!bound.known)
        bound = pixelBufferBound(display, config);
    if (!fitsBound(bound, "an off-screen buffer", title, width, height))
        return Opening::tooLarge;
    // The driver takes the buffer's colour and depth (4 bytes a pixel each)
    // when the context is first made current in it, and some end the
    // program when that memory is not there: room for them is asked first.
    const std::size_t bufferBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * std::size_t{8};
    if (std::unique_ptr<unsigned char[]> room(new (std::nothrow) unsigned char[bufferBytes]);
        room == nullptr) {
        *consoleStream << "CreateWindow() failed:  Cannot create a window.\n"
                       << "OpenGLDevice::openWindow() - no off-screen buffer of " << width << " x "
                       << height << " pixels for window " << title << ": no memory for the "
                       << bufferBytes / (1024 * 1024) << " MB of its pixels\n";
        return Opening::tooLarge;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    p.surface = eglCreatePbufferSurface(display, config, size);
    if (p.surface == EGL_NO_SURFACE) {
        const EGLint error = eglGetError();
        *consoleStream << "CreateWindow() failed:  Cannot create a window.\n"
                       << "OpenGLDevice::openWindow() - EGL could not make an off-screen buffer of "
                       << width << " x " << height << " pixels for window " << title << ": "
                       << eglErrorName(error);
        EGLint largestWidth = 0, largestHeight = 0;
        if (eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_WIDTH, &largestWidth) &&
            eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_HEIGHT, &largestHeight) &&
            largestWidth > 0 && largestHeight > 0)
            *consoleStream << " (its configuration names buffers of at most " << largestWidth
                           << " x " << largestHeight << " pixels)";
        *consoleStream << "\n";
        return Opening::tooLarge;
    }
    // A buffer made smaller than asked would be drawn and saved in part.
    EGLint madeWidth = 0, madeHeight = 0;
    if (eglQuerySurface(display, p.surface, EGL_WIDTH, &madeWidth) &&
        eglQuerySurface(display, p.surface, EGL_HEIGHT, &madeHeight) &&
        (madeWidth != width || madeHeight != height)) {
        *consoleStream << "CreateWindow() failed:  Cannot create a window.\n"
                       << "OpenGLDevice::openWindow() - EGL made an off-screen buffer of "
                       << madeWidth << " x " << madeHeight << " pixels for window " << title
                       << " instead of " << width << " x " << height << "\n";
        return Opening::tooLarge;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        *consoleStream << "SetPixelFormat() failed:  Cannot set format specified.\n";
        return Opening::failed;
    }
    p.eglContext = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (p.eglContext == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, p.surface, p.surface, p.eglContext)) {
        *consoleStream << "SetPixelFormat() failed:  Cannot set format specified.\n";
        return Opening::failed;
    }
    p.kind = OpenGLDevice::Platform::offScreen;
    return Opening::opened;
}

// Undoes what a failed open made, leaving the shared connection to the
// caller.
void discardWindow(OpenGLDevice::Platform &p) {
    if (p.display != nullptr) {
        glXMakeCurrent(p.display, 0, nullptr);
        if (p.glxContext != nullptr)
            glXDestroyContext(p.display, p.glxContext);
        if (p.xWindow != 0)
            XDestroyWindow(p.display, p.xWindow);
        if (p.colourMap != 0)
            XFreeColormap(p.display, p.colourMap);
        XSync(p.display, False);
    }
    if (p.eglDisplay != EGL_NO_DISPLAY) {
        eglMakeCurrent(p.eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (p.eglContext != EGL_NO_CONTEXT)
            eglDestroyContext(p.eglDisplay, p.eglContext);
        if (p.surface != EGL_NO_SURFACE)
            eglDestroySurface(p.eglDisplay, p.surface);
    }
    p = OpenGLDevice::Platform();
}

} // namespace

int OpenGLDevice::openWindow(const char *theTitle, int x, int y, int theWidth, int theHeight) {
    title = theTitle != nullptr ? theTitle : "";
    xLoc = x;
    yLoc = y;
    width = theWidth;
    height = theHeight;
    closeWindow();

    if (width < 1 || height < 1) {
        *consoleStream << "CreateWindow() failed:  Cannot create a window.\n"
                       << "OpenGLDevice::openWindow() - invalid window size " << width << " x "
                       << height << "\n";
        return -1;
    }

    // A window when the display can be opened, else the same pixels off
    // screen; off screen too when the display has no OpenGL (a remote X
    // server without GLX). Opening makes the new context current, whatever
    // the outcome.
    currentDevice = nullptr;
    Opening outcome = Opening::failed;
    if (Display *display = acquireDisplay()) {
        outcome = openGlxWindow(*platform, display, title.c_str(), x, y, width, height);
        if (outcome != Opening::opened) {
            discardWindow(*platform);
            releaseDisplay();
        }
        if (outcome == Opening::failed)
            *consoleStream << "OpenGLDevice::openWindow() - window " << title
                           << " is drawn off screen\n";
    }
    if (outcome == Opening::failed) {
        if (EGLDisplay display = acquireEglDisplay(); display != EGL_NO_DISPLAY) {
            outcome = openPixelBuffer(*platform, display, title.c_str(), width, height);
            if (outcome != Opening::opened) {
                discardWindow(*platform);
                releaseEglDisplay();
            }
        } else {
            *consoleStream << "OpenGLDevice::openWindow() - no display can be opened and no "
                              "off-screen buffer is available for window "
                           << title << "\n";
        }
    }
    if (outcome != Opening::opened)
        return -1;

    noWindow = false;
    currentDevice = this;
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, width, 0.0, height);
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    // A driver that made the surface but could not find the memory for its
    // pixels says so on the first clear.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        *consoleStream << "OpenGLDevice::openWindow() - window " << title << " of " << width
                       << " x " << height << " pixels: the GL is out of memory for its pixels\n";
        closeWindow();
        return -1;
    }

    if (makeFont() != 0) {
        closeWindow();
        return -1;
    }
    return 0;
}

int OpenGLDevice::makeFont() {
    fontBase = glGenLists(256);
    if (fontBase == 0) {
        *consoleStream << "Error: unable to allocate display lists\n";
        return -1;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int c = 0; c < 256; c++) {
        const unsigned char *rows = BitmapFont::glyph(static_cast<unsigned char>(c));
        glNewList(fontBase + static_cast<unsigned>(c), GL_COMPILE);
        if (rows != nullptr) {
            // OpenGL wants the rows from the bottom, the five columns in the
            // high bits of each byte.
            GLubyte bitmap[BitmapFont::rows];
            for (int r = 0; r < BitmapFont::rows; r++)
                bitmap[r] = static_cast<GLubyte>(rows[BitmapFont::rows - 1 - r] << 3);
            glBitmap(8, BitmapFont::rows, 0.0f, static_cast<float>(BitmapFont::descent),
                     static_cast<float>(BitmapFont::advance), 0.0f, bitmap);
        }
        glEndList();
    }
    return 0;
}

void OpenGLDevice::drawText(float x, float y, float z, const char *text, int, char, char) {
    if (text == nullptr || fontBase == 0 || !makeCurrent())
        return;
    glColor3f(0.0f, 0.0f, 0.0f);
    glRasterPos3f(x, y, z);
    glListBase(fontBase);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

int OpenGLDevice::saveImageAsBMP(const char *fileName) {
    return saveBmpImage(fileName);
}

int OpenGLDevice::saveBmpImage(const char *fileName) {
    if (fileName == nullptr) {
        *consoleStream << "OpenGlDevice::saveImageAsBMP() failed to open file: \n";
        return -1;
    }
    if (!makeCurrent()) {
        *consoleStream << "OpenGLDevice::saveBmpImage() - no window to save for file " << fileName
                       << "\n";
        return -1;
    }
    std::string name = std::string(fileName) + ".BMP";
    errno = 0;
    std::FILE *file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        const int error = errno;
        *consoleStream << "OpenGLDevice::saveBmpImage() - could not open file named" << name
                       << systemReason(error) << "\n";
        return -1;
    }

    // An uncompressed 24-bit image without a colour table; rows of blue,
    // green and red bytes, bottom row first, each padded to 4 bytes.
    const std::uint32_t infoSize = 40;
    const std::uint32_t rowSize = (3u * static_cast<std::uint32_t>(width) + 3u) & ~3u;
    const std::uint64_t dataSize = static_cast<std::uint64_t>(rowSize) * height;
    if (dataSize > 0xFFFFFFFFull - 14 - infoSize) {
        *consoleStream << "BITS ZERO\n";
        std::fclose(file);
        std::remove(name.c_str());
        return -1;
    }
    try {
        pixels.resize(static_cast<size_t>(dataSize));
    } catch (const std::bad_alloc &) {
        *consoleStream << "BITS ZERO\n";
        std::fclose(file);
        std::remove(name.c_str());
        return -1;
    }

    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    // The back buffer holds the image last drawn (it is kept across a
    // swap); the front buffer of a window is not readable where the window
    // is covered.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());

    const std::uint32_t fileSize = 14 + infoSize + static_cast<std::uint32_t>(dataSize);
    unsigned char fileHeader[14] = {'B', 'M'};
    putLittleEndian(fileHeader + 2, fileSize, 4);
    putLittleEndian(fileHeader + 6, 0, 2);
    putLittleEndian(fileHeader + 8, 0, 2);
    putLittleEndian(fileHeader + 10, 14 + infoSize, 4);

    unsigned char infoHeader[40] = {};
    putLittleEndian(infoHeader + 0, infoSize, 4);
    putLittleEndian(infoHeader + 4, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(infoHeader + 8, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(infoHeader + 12, 1, 2);  // planes
    putLittleEndian(infoHeader + 14, 24, 2); // bits per pixel
    putLittleEndian(infoHeader + 16, 0, 4);  // no compression
    putLittleEndian(infoHeader + 20, static_cast<std::uint32_t>(dataSize), 4);
    // Resolution and colour table entries stay 0.

    int result = 0;
    if (std::fwrite(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader) {
        *consoleStream << "OpenGLDevice::saveBmpImage() - failed to write BITMAPHEADER"
                       << "\n";
        result = -4;
    } else if (std::fwrite(infoHeader, 1, sizeof infoHeader, file) != sizeof infoHeader) {
        *consoleStream << "OpenGLDevice::saveBmpImage() - failed to write BITMAPINFOHEADER"
                       << "\n";
        result = -5;
    } else if (std::fwrite(pixels.data(), 1, pixels.size(), file) != pixels.size()) {
        *consoleStream << "OpenGLDevice::saveBmpImage() - failed to write BITMAPINFOHEADER"
                       << "\n";
        result = -6;
    }
    // Buffered bytes reach the disk only at the close: a full disk shows
    // there.
    if (std::fclose(file) != 0 && result == 0) {
        *consoleStream << "OpenGLDevice::saveBmpImage() - failed to write BITMAPINFOHEADER"
                       << "\n";
        result = -6;
    }
    if (result != 0)
        std::remove(name.c_str());
    return result;
}
