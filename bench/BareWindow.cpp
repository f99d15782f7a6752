// A bare freeglut program: the game's window, 640 x 480 at (100, 100), double-buffered with a
// depth buffer, showing the game's opening frame drawn by plain OpenGL calls. Escape quits.
// What the game's start-up time and peak memory are measured against.
#include <cstdlib>
#include <ctime>

#include <GL/glut.h>

#include "BareScene.h"

namespace {

const unsigned char KEY_ESCAPE = 27;

BareScene* scene = nullptr;

void onDisplay() {
    scene->drawPlayFrame();
}

void onReshape(int width, int height) {
    scene->reshape(width, height);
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
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);

    scene = new BareScene();
    scene->setUpState();
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    scene->fillOpeningBlock();
    scene->currentColor = std::rand() % 7;
    scene->nextColor = std::rand() % 7;
    glutMainLoop();
    delete scene;
    return 0;
}
