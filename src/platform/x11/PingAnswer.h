#pragma once

#include <X11/Xlib.h>

// Lists _NET_WM_PING among the window's WM_PROTOCOLS and answers every ping of the window
// manager's at once, as Xlib reads it, so that a desktop can tell the game from a hung one.
// Nothing of the game runs for it: a game at rest stays asleep.
void answerPings(Display* display, Window window);
