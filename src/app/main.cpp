#include <GL/glut.h>

#include "app/Startup.h"

int main(int argc, char** argv) {
    initWindow(&argc, argv, "Pelloria!");
    initScene();
    glutMainLoop();
    shutdownScene(); // only if the main loop returns: Escape and a closed window end the process in it
    return 0;
}
