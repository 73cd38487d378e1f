/*
 * Draws points, lines, polygons and text with immediate-mode OpenGL calls into the window of a
 * device it owns, and can echo the images to a text file as it goes. The view setters store
 * numbers that startImage() later turns into matrices and a viewport, so a change takes effect at
 * the next startImage(). Points, lines and polygons then go through vertex(), which feeds both
 * OpenGL and the echo file, and doneImage() shows the result by swapping buffers. Clearing is a
 * separate call, clearImage(), and startImage() does not do it. While the device is closed, the
 * drawing calls return -1 before they touch OpenGL.
 */
#include "output/graphics/OpenGLRenderer.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/ColourMap.h"
#include "output/graphics/OpenGLDevice.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Entry i of a position or colour, 0 where the Vector is shorter.
double entry(const Vector &v, int i) {
    return i < v.Size() ? v(i) : 0.0;
}

// A null word matches nothing, so callers can pass on their argument unchecked; the comparison is
// case-sensitive.
bool isWord(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

// The three entries of a, normalised in place: its length before.
double normalise(double a[3]) {
    double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // A zero vector is left as it is instead of being divided by zero; startImage() tests the
    // returned length for 0 to detect it.
    if (length > 0.0)
        for (int i = 0; i < 3; i++)
            a[i] /= length;
    return length;
}

// c must not be the same array as a or b, because c[0] is written while their entries are still
// needed for c[1] and c[2].
void cross(const double a[3], const double b[3], double c[3]) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

// b is read without the length check of entry(), so it must hold three entries, as VRP and PRP do
// from construction.
double dot(const double a[3], const Vector &b) {
    return a[0] * b(0) + a[1] * b(1) + a[2] * b(2);
}

// OpenGL takes matrices column by column, in single precision.
void toColumnMajor(const Matrix &m, float out[16]) {
    // For example the x translation m(0, 3) goes to out[12], the first entry of the fourth column.
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++)
            out[col * 4 + row] = static_cast<float>(m(row, col));
}

} // namespace

OpenGLRenderer::OpenGLRenderer(const char *title, int xLoc, int yLoc, int width, int height,
                               ColourMap &theMap)
    : OpenGLRenderer(title, xLoc, yLoc, width, height, theMap, nullptr, nullptr) {}

// The device starts closed and belongs to this object, whose destructor deletes it. open() comes
// last because it uses the title, the position, the size and the device set up before it.
OpenGLRenderer::OpenGLRenderer(const char *theTitle, int x, int y, int theWidth, int theHeight,
                               ColourMap &theMap, const char *echoFileName, const char *bmpImage)
    : Renderer(theTitle, theMap), height(theHeight), width(theWidth), xLoc(x), yLoc(y),
      title(theTitle != nullptr ? theTitle : ""), theDevice(new OpenGLDevice), VRP(3), VPN(3),
      VUP(3), PRP(3), viewMatrix(4, 4), projMatrix(4, 4), vpWindow(4), portWindow(4) {
    // The default port covers the whole window: left, right, bottom and top in a range from -1 to
    // 1.
    portWindow(0) = -1.0;
    portWindow(1) = 1.0;
    portWindow(2) = -1.0;
    portWindow(3) = 1.0;
    if (bmpImage != nullptr)
        *consoleStream << "OpenGLRenderer:;OpenGlRenderer - feature to save image only to BMP "
                          "removed\n";
    open(echoFileName);
}

// Opens the window first and the echo file only after that, so without a window there is no echo
// file either. A failure here is not returned; callers learn of it through isOpen(). An echo file
// that cannot be opened costs a warning and drawing goes on without it.
void OpenGLRenderer::open(const char *echoFileName) {
    if (theDevice->openWindow(title.c_str(), xLoc, yLoc, width, height) != 0)
        return;
    // Makes the context current, which the OpenGL calls below depend on.
    theDevice->clearImage();

    if (echoFileName != nullptr) {
        // Cleared so that an error left by an earlier call is not reported as the reason for this
        // one.
        errno = 0;
        theFile.open(echoFileName, std::ios::out | std::ios::trunc);
        if (!theFile) {
            // Copied at once, because writing the message may itself change errno.
            const int error = errno;
            *consoleStream << "WARNING - OpenGLRenderer::OpenGLRenderer() - could not open file: "
                           << echoFileName << systemReason(error) << "\n";
        } else {
            fileName = echoFileName;
            // The echo file begins with the title on a line of its own, then the window's position
            // and size; the images follow.
            theFile << title << "\n";
            theFile << xLoc << " " << yLoc << " " << width << " " << height << "\n";
        }
        theDevice->clearImage();
    }

    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Depth testing is context state, set once here and relied on by later images: nearer surfaces
    // hide farther ones whatever the drawing order.
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    theDevice->endImage();
}

OpenGLRenderer::~OpenGLRenderer() {
    delete theDevice;
    if (theFile.is_open())
        theFile.close();
}

bool OpenGLRenderer::isOpen() const {
    return theDevice->isOpen();
}

// Wipes the drawing buffer to white without showing it; that happens in doneImage(). The depth
// buffer has to be cleared as well, or depths from the previous image would hide parts of the new
// one.
int OpenGLRenderer::clearImage() {
    if (!isOpen())
        return -1;
    theDevice->clearImage();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    return 0;
}

// Needs no isOpen() test of its own, since the device returns -1 when it has no window. Its other
// error codes are passed on unchanged.
int OpenGLRenderer::saveImage(const char *name) {
    return theDevice->saveImageAsBMP(name);
}

// Builds the view from the stored settings and loads it into OpenGL. It returns -1 on a closed
// device or a view that cannot be computed; the projection and viewport of the previous image then
// stay in force. The colour map is told of the new image before the window is tested, so it hears
// of it even when the device is closed.
int OpenGLRenderer::startImage() {
    theMap.startImage();
    if (!isOpen())
        return -1;
    theDevice->startImage();

    glPolygonMode(GL_FRONT_AND_BACK, fillMode == 1 ? GL_FILL : GL_LINE);

    // The view's axes: n along the view plane normal (or from the view
    // reference point to the projection reference point when no normal is
    // given), u across the up vector and n, v completing the right hand.
    double n[3] = {VPN(0), VPN(1), VPN(2)};
    // Only an exactly zero normal counts as not given.
    if (n[0] == 0.0 && n[1] == 0.0 && n[2] == 0.0)
        for (int i = 0; i < 3; i++)
            n[i] = PRP(i) - VRP(i);
    if (normalise(n) == 0.0) {
        *consoleStream << "View::update() - VPN cannot have zero length\n";
        return -1;
    }
    double up[3] = {VUP(0), VUP(1), VUP(2)};
    double u[3];
    // The product is zero when the up vector is zero or parallel to n, which leaves no sideways
    // direction. With up (0, 1, 0) and n (0, 0, 1), u is (1, 0, 0) and v below becomes (0, 1, 0).
    cross(up, n, u);
    if (normalise(u) == 0.0) {
        *consoleStream << "View::update() - VUV X VPN cannot have zero length\n";
        return -1;
    }
    double v[3];
    cross(n, u, v);
    normalise(v);

    viewMatrix.Zero();
    const double *axes[3] = {u, v, n};
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++)
            viewMatrix(row, col) = axes[row][col];
        // Moves VRP to the origin of the view coordinates. With n = (0, 0, 1) and VRP = (0, 0, 5)
        // the third row gives z - 5, which is 0 at VRP.
        viewMatrix(row, 3) = -dot(axes[row], VRP);
    }
    viewMatrix(3, 3) = 1.0;
    toColumnMajor(viewMatrix, modelViewFloats);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelViewFloats);

    // The window and the centre of projection in view coordinates.
    float prpU = static_cast<float>(dot(u, PRP) - dot(u, VRP));
    float prpV = static_cast<float>(dot(v, PRP) - dot(v, VRP));
    float prpN = static_cast<float>(dot(n, PRP) - dot(n, VRP));
    float uMin = static_cast<float>(vpWindow(0));
    float uMax = static_cast<float>(vpWindow(1));
    float vMin = static_cast<float>(vpWindow(2));
    float vMax = static_cast<float>(vpWindow(3));
    float cU = (uMin + uMax) / 2.0f;
    float cV = (vMin + vMax) / 2.0f;
    float w = uMax - uMin;
    float h = vMax - vMin;
    // Both would divide by zero below and leave nothing to see.
    if (w == 0.0f || h == 0.0f) {
        *consoleStream << "View::update() - the view window has no width or no height\n";
        return -1;
    }
    if (prpN == 0.0f) {
        *consoleStream << "View::update() - the PRP lies in the view plane\n";
        return -1;
    }
    // Sideways offset of the window's centre from the PRP for each unit of distance along n. Both
    // are zero when the PRP sits straight in front of the centre, and the parallel view is then
    // not sheared. The check above keeps prpN from being a zero divisor here and in the frustum.
    float shU = (cU - prpU) / (-prpN);
    float shV = (cV - prpV) / (-prpN);
    // F and B are positions along n, not distances from the eye; the front plane has the larger
    // value.
    float F = static_cast<float>(clippingPlanes[0]);
    float B = static_cast<float>(clippingPlanes[1]);

    glMatrixMode(GL_PROJECTION);
    if (projectionMode == 0) {
        projMatrix.Zero();
        // Scales and shifts the window onto -1 to 1. Without shear, a window from -2 to 6 has w =
        // 8 and cU = 2, so x = 6 gives 12/8 - 4/8 = 1 and x = -2 gives -1.
        projMatrix(0, 0) = 2.0f / w;
        projMatrix(0, 2) = 2.0f * shU / w;
        projMatrix(0, 3) = -2.0f * cU / w;
        projMatrix(1, 1) = 2.0f / h;
        projMatrix(1, 2) = 2.0f * shV / h;
        projMatrix(1, 3) = -2.0f * cV / h;
        projMatrix(2, 2) = 1.0;
        projMatrix(3, 3) = 1.0;
        toColumnMajor(projMatrix, projectionFloats);
        glLoadMatrixf(projectionFloats);
        // Multiplies onto the matrix just loaded, so a vertex meets this step first. It leaves x
        // and y alone and maps depth F to -1 and B to 1; the signs are flipped because glOrtho
        // takes distances along the negative z axis.
        glOrtho(-1.0, 1.0, -1.0, 1.0, -F, -B);
    } else {
        // Replaces the view matrix loaded above: the perspective camera stands at PRP and looks
        // towards VRP, with the eye at the origin.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(PRP(0), PRP(1), PRP(2), VRP(0), VRP(1), VRP(2), VUP(0), VUP(1), VUP(2));
        // The window's size is scaled by similar triangles from the view plane to the front plane,
        // and halved. With w = 2, prpN = 10 and F = 5 this is 2 * 5 / -20 = -0.5, so the frustum
        // runs from -0.5 to 0.5.
        float hU = w * (prpN - F) / (2.0f * (-prpN));
        float hV = h * (prpN - F) / (2.0f * (-prpN));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The planes become distances from the PRP: with prpN = 10, F = 5 and B = -5 they are 5
        // and 15. glFrustum accepts only positive distances, so the PRP must lie in front of both
        // planes.
        glFrustum(hU, -hU, hV, -hV, prpN - F, prpN - B);
    }
    glMatrixMode(GL_MODELVIEW);

    int W = theDevice->getWidth();
    int H = theDevice->getHeight();
    // Converts the port from -1..1 to pixels. In a window 800 wide, a port from 0 to 1 starts at
    // pixel 400 and is 400 wide.
    int xPort = static_cast<int>(std::floor((portWindow(0) + 1.0) * W / 2.0));
    int yPort = static_cast<int>(std::floor((portWindow(2) + 1.0) * H / 2.0));
    int wPort = static_cast<int>(std::floor((portWindow(1) - portWindow(0)) * W / 2.0));
    int hPort = static_cast<int>(std::floor((portWindow(3) - portWindow(2)) * H / 2.0));
    glViewport(xPort, yPort, wPort, hPort);

    // Written last, so a view refused above leaves no StartImage block. The values are those that
    // were set, not the derived axes: a VPN of zero is written as zero even when the direction to
    // the PRP was used instead. VUP appears under the label VUV and PRP under COP.
    if (theFile.is_open()) {
        theFile << "StartImage\n";
        theFile << "VRP " << VRP(0) << " " << VRP(1) << " " << VRP(2) << " \n";
        theFile << "VPN " << VPN(0) << " " << VPN(1) << " " << VPN(2) << " \n";
        theFile << "VUV " << VUP(0) << " " << VUP(1) << " " << VUP(2) << " \n";
        theFile << "COP " << PRP(0) << " " << PRP(1) << " " << PRP(2) << " \n";
        theFile << "PROJECTIONMODE " << projectionMode << "\n";
        theFile << "VPWINDOW " << vpWindow(0) << " " << vpWindow(1) << " " << vpWindow(2) << " "
                << vpWindow(3) << " \n";
        theFile << "PLANES " << clippingPlanes[0] << " " << clippingPlanes[1] << "\n";
        theFile << "PORTWINDOW " << portWindow(0) << " " << portWindow(1) << " " << portWindow(2)
                << " " << portWindow(3) << " \n";
    }
    return 0;
}

int OpenGLRenderer::doneImage() {
    // Flushed at every image, so that a replay can read a file still being
    // written.
    if (theFile.is_open())
        theFile << "DoneImage" << std::endl;
    if (!isOpen())
        return -1;
    theDevice->endImage();
    return 0;
}

// Must be called between glBegin and glEnd. The colour goes first because glVertex takes the
// colour current at that moment. The echo line holds position then colour, six numbers, with the
// position as stored rather than rounded to float.
void OpenGLRenderer::vertex(const Vector &pos, float r, float g, float b) {
    glColor3f(r, g, b);
    glVertex3f(static_cast<float>(entry(pos, 0)), static_cast<float>(entry(pos, 1)),
               static_cast<float>(entry(pos, 2)));
    if (theFile.is_open())
        theFile << entry(pos, 0) << " " << entry(pos, 1) << " " << entry(pos, 2) << " " << r << " "
                << g << " " << b << " \n";
}

int OpenGLRenderer::drawPoint(const Vector &pos, const Vector &rgb, int size) {
    if (!isOpen())
        return -1;
    // The size has to be set before glBegin, as OpenGL refuses it inside a primitive. It also
    // refuses sizes of zero or less, so those become 1.
    glPointSize(static_cast<float>(size > 0 ? size : 1));
    if (theFile.is_open())
        theFile << "Point\n";
    glBegin(GL_POINTS);
    vertex(pos, static_cast<float>(entry(rgb, 0)), static_cast<float>(entry(rgb, 1)),
           static_cast<float>(entry(rgb, 2)));
    glEnd();
    return 0;
}

int OpenGLRenderer::drawPoint(const Vector &pos, float value, int size) {
    if (!isOpen())
        return -1;
    float r, g, b;
    // The map turns the value into a colour here, so the echo file records the colour and not the
    // value.
    theMap.getRGB(value, r, g, b);
    glPointSize(static_cast<float>(size > 0 ? size : 1));
    if (theFile.is_open())
        theFile << "Point\n";
    glBegin(GL_POINTS);
    vertex(pos, r, g, b);
    glEnd();
    return 0;
}

// Shared by both drawLine() methods, which have already checked that the window is open and that
// the ends differ. With OpenGL's default smooth shading, two different end colours blend along the
// line.
int OpenGLRenderer::line(const Vector &end1, const Vector &end2, const float rgb1[3],
                         const float rgb2[3], int lineWidth) {
    glLineWidth(static_cast<float>(lineWidth > 0 ? lineWidth : 1));
    if (theFile.is_open())
        theFile << "Line\n";
    glBegin(GL_LINES);
    vertex(end1, rgb1[0], rgb1[1], rgb1[2]);
    vertex(end2, rgb2[0], rgb2[1], rgb2[2]);
    glEnd();
    return 0;
}

namespace {

// The comparison is exact, with no tolerance, and missing entries count as 0, so (1, 2) and (1, 2,
// 0) are the same point.
bool sameEnds(const Vector &end1, const Vector &end2) {
    return entry(end1, 0) == entry(end2, 0) && entry(end1, 1) == entry(end2, 1) &&
           entry(end1, 2) == entry(end2, 2);
}

} // namespace

int OpenGLRenderer::drawLine(const Vector &end1, const Vector &end2, const Vector &rgb1,
                             const Vector &rgb2, int lineWidth, int) {
    if (!isOpen())
        return -1;
    // A line without length counts as success, but nothing is drawn or echoed.
    if (sameEnds(end1, end2))
        return 0;
    float c1[3], c2[3];
    for (int i = 0; i < 3; i++) {
        // A colour with fewer than three entries is filled up with 0.
        c1[i] = static_cast<float>(entry(rgb1, i));
        c2[i] = static_cast<float>(entry(rgb2, i));
    }
    return line(end1, end2, c1, c2, lineWidth);
}

int OpenGLRenderer::drawLine(const Vector &end1, const Vector &end2, float value1, float value2,
                             int lineWidth, int) {
    if (!isOpen())
        return -1;
    if (sameEnds(end1, end2))
        return 0;
    float c1[3], c2[3];
    theMap.getRGB(value1, c1[0], c1[1], c1[2]);
    theMap.getRGB(value2, c2[0], c2[1], c2[2]);
    return line(end1, end2, c1, c2, lineWidth);
}

// Draws one polygon coloured from rgb or, when rgb is null, from values through the colour map;
// values must not be null then. OpenGL expects the rows to run in order round a convex outline.
int OpenGLRenderer::polygon(const Matrix &vertices, const Matrix *rgb, const Vector *values) {
    int numVertices = vertices.noRows();
    // Every vertex needs its colour; a short table would be read past.
    bool coloursFit = rgb != nullptr ? rgb->noRows() >= numVertices && rgb->noCols() >= 3
                                     : values->Size() >= numVertices;
    // Checked before glBegin, so that the early return cannot leave a primitive open. Surplus
    // colours are ignored: four vertices accept five rows but not three.
    if (!coloursFit || vertices.noCols() < 3) {
        *consoleStream << "OpenGLRenderer::drawPolygon() - " << numVertices
                       << " vertices need a row of x y z and a colour each\n";
        return -1;
    }
    Vector position(3);
    glBegin(GL_POLYGON);
    for (int i = 0; i < numVertices; i++) {
        float r, g, b;
        if (rgb != nullptr) {
            r = static_cast<float>((*rgb)(i, 0));
            g = static_cast<float>((*rgb)(i, 1));
            b = static_cast<float>((*rgb)(i, 2));
        } else {
            theMap.getRGB(static_cast<float>((*values)(i)), r, g, b);
        }
        for (int k = 0; k < 3; k++)
            position(k) = vertices(i, k);
        vertex(position, r, g, b);
    }
    glEnd();
    return 0;
}

int OpenGLRenderer::drawPolygon(const Matrix &vertices, const Matrix &rgb) {
    if (!isOpen())
        return -1;
    // The null pointer tells polygon() which colour source to use.
    return polygon(vertices, &rgb, nullptr);
}

int OpenGLRenderer::drawPolygon(const Matrix &vertices, const Vector &values) {
    if (!isOpen())
        return -1;
    return polygon(vertices, nullptr, &values);
}

int OpenGLRenderer::drawText(const Vector &pos, const char *text, int n, char horizontalJustify,
                             char verticalJustify) {
    if (!isOpen())
        return -1;
    // Text goes to the device alone and is not written to the echo file.
    theDevice->drawText(static_cast<float>(entry(pos, 0)), static_cast<float>(entry(pos, 1)),
                        static_cast<float>(entry(pos, 2)), text, n, horizontalJustify,
                        verticalJustify);
    return 0;
}

// Like the other view setters, this stores the numbers without touching OpenGL, so it works on a
// closed device too.
int OpenGLRenderer::setVRP(float x, float y, float z) {
    VRP(0) = x;
    VRP(1) = y;
    VRP(2) = z;
    return 0;
}

// The length does not matter, since startImage() normalises a copy. All zeros make it use the
// direction from VRP to PRP.
int OpenGLRenderer::setVPN(float x, float y, float z) {
    VPN(0) = x;
    VPN(1) = y;
    VPN(2) = z;
    return 0;
}

int OpenGLRenderer::setVUP(float x, float y, float z) {
    VUP(0) = x;
    VUP(1) = y;
    VUP(2) = z;
    return 0;
}

// Despite the parameter names, startImage() reads these as a point in the same coordinates as VRP,
// and works out the offsets along u, v and n itself.
int OpenGLRenderer::setPRP(float u, float v, float n) {
    PRP(0) = u;
    PRP(1) = v;
    PRP(2) = n;
    return 0;
}

int OpenGLRenderer::setViewWindow(float uMin, float uMax, float vMin, float vMax) {
    // Written as a negated test so that a NaN, which fails every ordered comparison, is refused
    // too. Equal bounds pass here, but startImage() refuses a window without width or height. A
    // refused call keeps the previous window.
    if (!(uMin <= uMax && vMin <= vMax)) {
        *consoleStream << "OpenGLRenderer::setViewWindow() - invalid window "
                       << static_cast<double>(uMin) << " " << static_cast<double>(uMax) << " "
                       << static_cast<double>(vMin) << " " << static_cast<double>(vMax) << "\n";
        return -1;
    }
    vpWindow(0) = uMin;
    vpWindow(1) = uMax;
    vpWindow(2) = vMin;
    vpWindow(3) = vMax;
    return 0;
}

int OpenGLRenderer::setClippingPlanes(float front, float back) {
    // Front must be the larger number because positions grow along n; front 5 with back -5 is
    // accepted, the reverse is not.
    if (!(front >= back)) {
        *consoleStream << "OpenGLRenderer::setClippingPlanes() - invalid planes"
                       << static_cast<double>(front) << " " << static_cast<double>(back) << "\n";
        return -1;
    }
    clippingPlanes[0] = front;
    clippingPlanes[1] = back;
    return 0;
}

int OpenGLRenderer::setPortWindow(float left, float right, float bottom, float top) {
    // The port may not reach outside the window, whose edges are -1 and 1. As nothing is stored
    // until all bounds have passed, a refused call leaves the old port whole.
    if (!(left >= -1.0f && right <= 1.0f && bottom >= -1.0f && top <= 1.0f && left <= right &&
          bottom <= top)) {
        *consoleStream << "OpenGLRenderer::setPortWindow() - bounds invalid "
                       << static_cast<double>(left) << " " << static_cast<double>(right) << " "
                       << static_cast<double>(bottom) << " " << static_cast<double>(top) << "\n";
        return -1;
    }
    portWindow(0) = left;
    portWindow(1) = right;
    portWindow(2) = bottom;
    portWindow(3) = top;
    return 0;
}

// Only the two spellings of each word are known. Another word, or null, keeps the current mode and
// still returns 0, so the result does not tell whether the mode was changed.
int OpenGLRenderer::setProjectionMode(const char *mode) {
    if (isWord(mode, "parallel") || isWord(mode, "Parallel"))
        projectionMode = 0;
    else if (isWord(mode, "perspective") || isWord(mode, "Perspective"))
        projectionMode = 1;
    return 0;
}

// Follows the same rule for unknown words as setProjectionMode(). startImage() hands the mode to
// OpenGL, so a change made in the middle of an image waits for the next one.
int OpenGLRenderer::setFillMode(const char *mode) {
    if (isWord(mode, "wire") || isWord(mode, "Wire"))
        fillMode = 0;
    else if (isWord(mode, "fill") || isWord(mode, "Fill"))
        fillMode = 1;
    return 0;
}
