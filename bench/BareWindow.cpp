// A bare freeglut program: the game's window, 640 x 480 at (100, 100), RGB, double-buffered with
// a depth buffer, whose every frame only clears and swaps. It registers no idle callback, so it
// rests between events. What the game's start-up, memory and processor at rest are measured
// against. Its clear colour is grey, so that its first frame can be told from a window not yet
// drawn; Escape quits.
#include <GL/glut.h>

#include "BareGlutWindow.h"

namespace {

void onDisplay() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

} // namespace

int main(int argc, char** argv) {
    openBareWindow(&argc, argv, "Pelloria! bare", onDisplay);
    glClearColor(0.25f, 0.25f, 0.25f, 0.0f);
    glutMainLoop();
    return 0;
}
