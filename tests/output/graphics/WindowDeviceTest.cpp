/*
 * Checks that the window device draws the same picture in an X11 window as off screen, and when it
 * falls back from one to the other. Each test starts its own virtual X server, points DISPLAY at
 * it and only then opens a device or renderer, because the choice is made at opening. A server
 * that reports no display number makes the test skip. The server object is declared first, so it
 * is destroyed last and outlives the windows opened on it.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GraphicsTestSupport.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "output/TableColourMap.h"
#include "output/graphics/OpenGLDevice.h"
#include "output/graphics/OpenGLRenderer.h"

namespace {

// A virtual X server started for the test and stopped after it: the
// window device then draws into a real X11 window through GLX.
class VirtualScreen {
public:
    // extraOption: one more word for the server (e.g. "-extension" "GLX"
    // to take OpenGL away from it).
    explicit VirtualScreen(const char *extraOption = nullptr, const char *extraValue = nullptr) {
        // Carries the display number back from the server. If the pipe cannot be made, pid stays
        // -1 and display empty, so the destructor has nothing to stop.
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            // The argument list ends at the first null pointer: without an extraOption it stops
            // after "tcp", and the last null closes it when both extras are given.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24",
                   "-nolisten", "tcp", extraOption, extraValue, static_cast<char *>(nullptr));
            // Reached only when Xvfb could not be run. _exit skips the exit handlers and does not
            // flush output buffers copied from the test process.
            _exit(127);
        }
        // While the parent held this end open, a child that died would give no end of file and the
        // loop below would sit out its timeout.
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        pollfd wait = {fds[0], POLLIN, 0};
        std::string number;
        char c;
        // The ten seconds apply to each byte. "99" and a newline give ":99"; end of file before
        // any digit leaves display empty.
        while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display = ":" + number;
    }
    ~VirtualScreen() {
        // After a failed fork pid is -1, and kill would then signal every process it may reach.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    pid_t pid = -1;
    std::string display;
};

Vector point(double x, double y) {
    Vector p(3);
    p(0) = x;
    p(1) = y;
    return p;
}

// Two lines, a filled square and a label, saved as name.BMP.
BmpImage drawPicture(const std::string &name) {
    TableColourMap map;
    OpenGLRenderer renderer(name.c_str(), 10, 10, 120, 90, map);
    EXPECT_TRUE(renderer.isOpen());
    lookAtPlane(renderer, 0, 0, 4);
    renderer.setFillMode("fill");
    renderer.startImage();
    renderer.drawLine(point(-3, -3), point(3, 2), 1.0f, 1.0f, 1, 1);
    renderer.drawLine(point(-3, 1), point(0, 1), 0.0f, 0.0f, 1, 1);
    Matrix square(4, 3);
    double corners[4][2] = {{1, -2}, {2, -2}, {2, -1}, {1, -1}};
    for (int i = 0; i < 4; i++) {
        square(i, 0) = corners[i][0];
        square(i, 1) = corners[i][1];
    }
    Matrix red(4, 3);
    for (int i = 0; i < 4; i++)
        red(i, 0) = 1.0;
    renderer.drawPolygon(square, red);
    renderer.drawText(point(-3, 2.5), "w 12", 4, 'l', 'b');
    renderer.doneImage();
    return savedImage(renderer, name);
}

} // namespace

TEST(WindowDevice, WindowOnAScreenGivesTheSamePixelsAsOffScreen) {
    VirtualScreen screen;
    if (screen.display.empty())
        GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    setenv("DISPLAY", screen.display.c_str(), 1);
    {
        // Without this probe, two off-screen pictures would also compare equal below.
        OpenGLDevice device;
        ASSERT_EQ(device.openWindow("window", 0, 0, 20, 20), 0);
        EXPECT_FALSE(device.isOffScreen());
    }
    BmpImage onScreen = drawPicture("on-screen");

    setenv("DISPLAY", "", 1);
    {
        OpenGLDevice device;
        ASSERT_EQ(device.openWindow("buffer", 0, 0, 20, 20), 0);
        EXPECT_TRUE(device.isOffScreen());
    }
    BmpImage offScreen = drawPicture("off-screen");

    // Two blank pictures would be equal too.
    EXPECT_GT(offScreen.inkCount(), 100);
    EXPECT_EQ(onScreen.bytes, offScreen.bytes);
}

TEST(WindowDevice, ScreenWithoutOpenGLIsDrawnOffScreen) {
    VirtualScreen screen("-extension", "GLX");
    if (screen.display.empty())
        GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    setenv("DISPLAY", screen.display.c_str(), 1);
    ConsoleRecorder console;
    OpenGLDevice device;
    ASSERT_EQ(device.openWindow("no-glx", 0, 0, 20, 20), 0);
    EXPECT_TRUE(device.isOffScreen());
    // The refusal of the server, then the way out.
    std::string expectedEnd = "OpenGLDevice::openWindow() - window no-glx is drawn off screen\n";
    EXPECT_NE(console.text().find("failed:  Cannot"), std::string::npos) << console.text();
    // A shorter text would make the unsigned subtraction below wrap around.
    ASSERT_GE(console.text().size(), expectedEnd.size());
    EXPECT_EQ(console.text().substr(console.text().size() - expectedEnd.size()), expectedEnd);
    // The server stops with this test, so later tests must not find its display.
    setenv("DISPLAY", "", 1);
}

TEST(WindowDevice, WindowLargerThanTheDisplayCanDrawIsRefusedNotDrawnOffScreen) {
    VirtualScreen screen;
    if (screen.display.empty())
        GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    setenv("DISPLAY", screen.display.c_str(), 1);
    {
        ConsoleRecorder console;
        OpenGLDevice device;
        // Beyond what the X protocol carries, and beyond the GL's viewport.
        for (int width : {70000, 40000}) {
            // Otherwise the message for 70000 would still be there when 40000 is checked.
            console.clear();
            EXPECT_EQ(device.openWindow("huge", 0, 0, width, 10), -1);
            EXPECT_FALSE(device.isOpen());
            EXPECT_NE(console.text().find("window huge of " + std::to_string(width) +
                                          " x 10 pixels is larger than the display's windows"),
                      std::string::npos)
                << console.text();
            EXPECT_EQ(console.text().find("drawn off screen"), std::string::npos);
        }
        // The display stays usable.
        EXPECT_EQ(device.openWindow("small", 0, 0, 20, 20), 0);
        EXPECT_FALSE(device.isOffScreen());
    }
    setenv("DISPLAY", "", 1);
}
