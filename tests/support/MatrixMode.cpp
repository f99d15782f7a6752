/*
 * Asks GL for the matrix mode, starting from GL_MODELVIEW should the query write nothing.
 */
#include "support/MatrixMode.h"

GLenum currentMatrixMode() {
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return static_cast<GLenum>(mode);
}
