#pragma once

#include <X11/Xlib.h>

// Names the window for window managers, taskbars and docks: WM_CLASS pelloria/Pelloria (the
// desktop entry's StartupWMClass), the process id, the title in UTF-8 and the game's icon at
// the sizes built in.
void setWindowIdentity(Display* display, Window window, const char* title);
