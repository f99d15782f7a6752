// Linked into the sanitized game only, whose link sends its one glutCreateWindow call here.
#include <cstdlib>

#include <GL/glut.h>
#include <sanitizer/lsan_interface.h>

#include "support/DriverLibraries.h"

extern "C" int __real_glutCreateWindow(const char* title);

namespace {

// Runs before the animation list's exit-time destruction, which frees its links only: the
// animations still listed are the game's to the end, not lost. What is unreachable now is.
void checkForLeaks() {
    __lsan_do_leak_check();
}

} // namespace

// The GL driver is loaded with the window's context. Kept from then on, it is still there to
// be named when its suppressions are matched, also after closing the window has closed the
// display; and the handler registered now runs before those of everything built before main.
extern "C" int __wrap_glutCreateWindow(const char* title) {
    int window = __real_glutCreateWindow(title);
    keepDriverLibrariesLoaded();
    std::atexit(checkForLeaks);
    return window;
}
