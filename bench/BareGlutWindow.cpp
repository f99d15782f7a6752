/*
 * Creates a GLUT window and returns before the main loop starts, so a caller can still set GL
 * state or add callbacks; Escape later ends the process from inside that loop.
 */
#include "BareGlutWindow.h"

#include <cstdlib>

#include <GL/glut.h>

namespace {

const unsigned char KEY_ESCAPE = 27;

void onKeyboard(unsigned char key, int x, int y) {
    (void)x;
    (void)y;
    if (key == KEY_ESCAPE) {
        std::exit(0);
    }
}

} // namespace

void openBareWindow(int* argc, char** argv, const char* title, void (*display)()) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(640, 480);
    glutInitWindowPosition(100, 100);
    glutCreateWindow(title);
    glutDisplayFunc(display);
    glutKeyboardFunc(onKeyboard);
}
