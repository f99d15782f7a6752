#include "app/DesktopWindow.h"

#ifndef _WIN32
#include <GL/glx.h>

#include "app/WindowIdentity.h"
#include "app/WindowLifetime.h"
#endif

void joinDesktop(const char* title) {
#ifdef _WIN32
    (void)title;
#else
    // GLUT keeps its display and window to itself; the GL context it made current names both.
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    setWindowIdentity(display, window, title);
    endWithWindow(display, window);
#endif
}
