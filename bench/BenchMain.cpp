// Runs every benchmark in a real GLUT window of the game's, with its GL context, open and on the
// screen before the first benchmark starts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <GL/freeglut.h>

#include "app/FrameRendering.h"
#include "app/Startup.h"
#include "support/DriverLibraries.h"

namespace {

bool exposed = false;

void markExposed() {
    exposed = true;
}

// Frames drawn into a window that is not yet mapped would cost less than real ones.
bool waitForFirstExpose() {
    glutDisplayFunc(markExposed);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!exposed && std::chrono::steady_clock::now() < deadline) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    glutDisplayFunc(onDisplay);
    return exposed;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "The benchmarks draw in a real window: run them on an X display, as scripts/bench "
                     "does on a virtual one.\n");
        return 1;
    }
    // Not the game's title, so that a search for the game's window never finds this one.
    initWindow(&argc, argv, "Pelloria! bench");
    if (!waitForFirstExpose()) {
        std::fprintf(stderr, "The benchmark window never appeared on the display.\n");
        return 1;
    }
    // In a sanitized build, LeakSanitizer then knows what the driver keeps at exit.
    keepDriverLibrariesLoaded();
    // Frame times mean little without the renderer that drew them.
    benchmark::AddCustomContext("gl_renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::AddCustomContext("gl_version", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glutExit();
    return 0;
}
