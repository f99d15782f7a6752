#include "platform/Platform.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <string>

#include "platform/x11/PingAnswer.h"
#include "platform/x11/WindowIdentity.h"
#include "platform/x11/WindowLifetime.h"

namespace {

// The title of the window that GLUT is about to create, until the window is named.
std::string titleToName;
bool naming = false;

using MapWindow = int (*)(Display*, Window);

} // namespace

// freeglut maps its window inside glutCreateWindow and names it by its title only, while a window
// manager reads the class and the rest as it takes the window on, and ICCCM lets a client change
// the class only while the window is withdrawn. This XMapWindow, which the dynamic linker finds
// before Xlib's for GLUT's call too, names the window first, then maps it with Xlib's.
extern "C" int XMapWindow(Display* display, Window window) {
    static const auto xlibMapWindow = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
    if (naming) {
        naming = false;
        setWindowIdentity(display, window, titleToName.c_str());
        answerPings(display, window);
    }
    return xlibMapWindow(display, window);
}

void nameWindowBeforeItShows(const char* title) {
    titleToName = title;
    naming = true;
}

void joinDesktop() {
    // GLUT keeps its display and window to itself; the GL context it made current names both.
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    endWithWindow(display, window);
}

// After the normal map: freeglut's own -iconic has glutCreateWindow wait for a map that an
// iconic window never gets until the player restores it.
void iconifyWindow() {
    glutIconifyWindow();
}
