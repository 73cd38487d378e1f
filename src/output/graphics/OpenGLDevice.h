#ifndef TARVELIN_OUTPUT_GRAPHICS_OPENGLDEVICE_H
#define TARVELIN_OUTPUT_GRAPHICS_OPENGLDEVICE_H

// The window an OpenGL renderer draws into: a top-level X11 window with a
// double-buffered RGBA GLX context when a display can be opened, otherwise an
// off-screen EGL pixel buffer of the same size, so that images can be drawn
// and saved on a machine without a screen. Text is drawn with a bitmap font
// of the device's own (display lists for the characters 0 to 255), and the
// pixels can be saved as an uncompressed 24-bit BMP file.
//
// The device runs no event loop: the window shows what was last drawn and
// does not repaint itself between commands. Nothing here ends the program:
// a window that cannot be opened leaves the device closed (isOpen() false)
// after a message, and a closed device draws and saves nothing.

#include <memory>
#include <string>
#include <vector>

class OpenGLDevice {
public:
    OpenGLDevice();
    virtual ~OpenGLDevice();

    OpenGLDevice(const OpenGLDevice &) = delete;
    OpenGLDevice &operator=(const OpenGLDevice &) = delete;

    virtual int getWidth();
    virtual int getHeight();
    // Makes the device's context current.
    virtual void startImage();
    // Makes the context current and shows the image drawn (swaps buffers).
    virtual void endImage();
    // Opens the window (closing one opened before): 0, or -1 with a message
    // that names the size and the reason when neither a window nor an
    // off-screen buffer can be had: a size below one pixel, one beyond what
    // the platform can draw into (the GL's largest viewport and
    // renderbuffer, the largest X window; not tried off screen then), or a
    // buffer the platform cannot make (EGL's error, or no memory for it).
    virtual int openWindow(const char *title, int xLoc, int yLoc, int width, int height);
    // Makes the context current; the renderer does the clearing itself.
    virtual void clearImage();
    // Draws text in black at (x, y, z); the justification is not applied.
    virtual void drawText(float x, float y, float z, const char *text, int n,
                          char horizontalJustify, char verticalJustify);

    // Saves the window as fileName followed by ".BMP": 0, or -1 (no window,
    // no name, the file cannot be opened or no room for the pixels), -4, -5
    // or -6 (the file header, the information header or the pixels could not
    // be written; the half-written file is removed).
    int saveImageAsBMP(const char *fileName);

    bool isOpen() const;
    // True when the device draws into an off-screen buffer, not a window.
    bool isOffScreen() const;

    // The window system's handles, kept out of this header.
    struct Platform;

private:
    int saveBmpImage(const char *fileName);
    bool makeCurrent();
    void closeWindow();
    int makeFont();

    std::unique_ptr<Platform> platform;

    int xLoc = 0;
    int yLoc = 0;
    int width = 0;
    int height = 0;
    unsigned int fontBase = 0;
    bool noWindow = true;
    std::string title;
    // Read back from OpenGL at every save, sized for the window then.
    std::vector<unsigned char> pixels;
};

#endif
