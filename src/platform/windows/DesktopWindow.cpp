#include "platform/Platform.h"

// Windows knows the window by freeglut's window class, with the game's icon from the program's
// resources (GLUT_ICON), and closing it ends the game through GLUT.
void joinDesktop(const char* title) {
    (void)title;
}
