#include "support/RedrawCounter.h"

namespace {

int requests = 0;

} // namespace

// The test executable is linked with --wrap=glutPostRedisplay: the game's calls land here.
extern "C" void __real_glutPostRedisplay();

extern "C" void __wrap_glutPostRedisplay() {
    ++requests;
    __real_glutPostRedisplay();
}

int redrawRequests() {
    return requests;
}

void resetRedrawRequests() {
    requests = 0;
}
