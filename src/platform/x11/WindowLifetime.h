#pragma once

#include <X11/Xlib.h>

// Ends the game with its window, however the window goes. A window manager's close ends it
// through GLUT, with status 0, as it always has. A window destroyed by another client, which
// GLUT ignores, ends it with status 0 too, as soon as the event arrives: nothing polls. A lost
// connection to the display ends it with status 1 and one line on stderr.
void endWithWindow(Display* display, Window window);
