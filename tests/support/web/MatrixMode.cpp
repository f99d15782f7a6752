#include "support/MatrixMode.h"

namespace {

GLenum current = GL_MODELVIEW; // GL's own at the start

} // namespace

// The web's test programs are linked with --wrap=glMatrixMode: every call from outside the web's
// GL lands here.
extern "C" void __real_glMatrixMode(GLenum mode);

extern "C" void __wrap_glMatrixMode(GLenum mode) {
    current = mode;
    __real_glMatrixMode(mode);
}

GLenum currentMatrixMode() {
    return current;
}
