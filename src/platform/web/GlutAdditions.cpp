// What the game asks of GLUT that the browser's GLUT lacks.
#include <GL/glut.h>

// A page has no visibility events for GLUT; the game registers no callback for them.
void glutVisibilityFunc(void (*callback)(int)) {
    (void)callback;
}
