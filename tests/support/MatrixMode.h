#pragma once

#include <GL/gl.h>

// The matrix mode current now, whichever a test left: GL's answer on the desktop; on the web,
// whose GL answers no such query, the last mode set, as the tests' wrapper saw it set.
GLenum currentMatrixMode();
