// Runs every benchmark in a real GLUT window of the game's, with its GL context, open and on the
// screen before the first benchmark starts.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include "BenchWindow.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Not the game's title, so that a search for the game's window never finds this one.
    if (!openBenchWindow(&argc, argv, "Pelloria! bench")) {
        return 1;
    }
    // Frame times mean little without the renderer that drew them.
    benchmark::AddCustomContext("gl_renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::AddCustomContext("gl_version", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glutExit();
    return 0;
}
