#pragma once

// Makes the window that GLUT has just created, with the current GL context, known to the
// desktop by its name, class, process and icon, and ends the game with it however it goes.
// Nothing of the game's drawing, timing or input changes. Does nothing where there is no X11.
void joinDesktop(const char* title);
