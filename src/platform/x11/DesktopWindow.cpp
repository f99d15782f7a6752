#include "platform/Platform.h"

#include <GL/glx.h>

#include "platform/x11/WindowIdentity.h"
#include "platform/x11/WindowLifetime.h"

void joinDesktop(const char* title) {
    // GLUT keeps its display and window to itself; the GL context it made current names both.
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    setWindowIdentity(display, window, title);
    endWithWindow(display, window);
}
