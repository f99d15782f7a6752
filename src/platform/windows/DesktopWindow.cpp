#include "platform/Platform.h"

#include <GL/glut.h>

// Windows knows the window by freeglut's window class, with the game's icon from the program's
// resources (GLUT_ICON), and closing it ends the game through GLUT.
void nameWindowBeforeItShows(const char* title) {
    (void)title;
}

void joinDesktop() {}

void iconifyWindow() {
    glutIconifyWindow();
}
