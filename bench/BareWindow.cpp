// A bare freeglut program: the game's window, 640 x 480 at (100, 100), RGB, double-buffered with
// a depth buffer, whose every frame only clears and swaps. It registers no idle callback, so it
// rests between events. What the game's start-up, memory and processor at rest are measured
// against. Its clear colour is grey, so that its first frame can be told from a window not yet
// drawn; Escape quits.
#include <cstdlib>

#include <GL/glut.h>

namespace {

const unsigned char KEY_ESCAPE = 27;

void onDisplay() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void onKeyboard(unsigned char key, int x, int y) {
    (void)x;
    (void)y;
    if (key == KEY_ESCAPE) {
        std::exit(0);
    }
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(640, 480);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Pelloria! bare");
    glutDisplayFunc(onDisplay);
    glutKeyboardFunc(onKeyboard);
    glClearColor(0.25f, 0.25f, 0.25f, 0.0f);
    glutMainLoop();
    return 0;
}
