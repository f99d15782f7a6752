/*
 * Opens the game's window for measuring and reads back what the display shows of it.
 * openBenchWindow stops the game's ticks, then pumps GLUT events until a temporary display
 * callback sets the exposed flag; shownFrame and anyLitPixel later fetch and check the pixels.
 */
#include "BenchWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/Startup.h"
#include "support/DriverLibraries.h"

namespace {

bool exposed = false;

void markExposed() {
    exposed = true;
}

bool waitForFirstExpose() {
    glutDisplayFunc(markExposed);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The event call does not block, so the loop can give up after ten seconds; the short sleep
    // keeps it from spinning.
    while (!exposed && std::chrono::steady_clock::now() < deadline) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Put back on success and on timeout alike, so the temporary callback never outlives the wait.
    glutDisplayFunc(onDisplay);
    return exposed;
}

} // namespace

bool openBenchWindow(int* argc, char** argv, const char* title) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "The benchmarks draw in a real window: run them on an X display, as scripts/bench "
                     "does on a virtual one.\n");
        return false;
    }
    initWindow(argc, argv, title);
    // The benchmarks tick and draw by hand; the tick initWindow starts would find no game yet.
    framePacer.stopTicks();
    if (!waitForFirstExpose()) {
        std::fprintf(stderr, "The benchmark window never appeared on the display.\n");
        return false;
    }
    // In a sanitized build, LeakSanitizer then knows what the driver keeps at exit.
    keepDriverLibrariesLoaded();
    return true;
}

std::vector<unsigned long> shownFrame() {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    auto width = static_cast<unsigned int>(game.windowWidth);
    auto height = static_cast<unsigned int>(game.windowHeight);
    std::vector<unsigned long> pixels;
    // The window must be viewable and this rectangle must lie on the screen and within the window,
    // or the X server answers with a BadMatch error.
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    // Bits outside the three masks carry no colour and could make equal pixels compare as
    // different: with 8-bit channels, 0xff102030 becomes 0x102030.
    unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            pixels.push_back(XGetPixel(image, static_cast<int>(x), static_cast<int>(y)) & colour);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// An empty picture gives false, so a failed read counts as unlit.
bool anyLitPixel(const std::vector<unsigned long>& pixels) {
    for (unsigned long pixel : pixels) {
        if (pixel != 0) {
            return true;
        }
    }
    return false;
}
