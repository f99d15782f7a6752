#include <GL/glut.h>

#include "app/Startup.h"

int main(int argc, char** argv) {
    initWindow(&argc, argv, "Pelloria!");
    initScene();
    glutMainLoop();
    shutdownScene();
    return 0;
}
