// A bare freeglut program that redraws on each key press: the game's window, whose clear colour
// steps on each arrow key, the frame drawn at once on the display callback GLUT calls next. Where the
// display offers GLX_EXT_swap_control it asks for a swap interval of 1, as the game does, so that
// its swaps wait for the refresh too. What the time from a key to the game's first changed frame
// is measured against. Escape quits.
#include <cstring>

#include <GL/glut.h>
#include <GL/glx.h>

#include "BareGlutWindow.h"

namespace {

const float GREY_STEP = 1.0f / 16;
const int MARK_SIZE = 64; // a white square in a corner: a picture of two colours, not a blank window
int keysRead = 0;

void onDisplay() {
    float grey = static_cast<float>(keysRead % 16) * GREY_STEP;
    glClearColor(grey, grey, grey, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, MARK_SIZE, MARK_SIZE);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glutSwapBuffers();
}

void onSpecialKey(int, int, int) {
    ++keysRead;
    glutPostRedisplay();
}

void askSwapIntervalOne() {
    Display* display = glXGetCurrentDisplay();
    const char* offered = glXQueryExtensionsString(display, DefaultScreen(display));
    if (offered == nullptr || std::strstr(offered, "GLX_EXT_swap_control") == nullptr) {
        return;
    }
    using SwapInterval = void (*)(Display*, GLXDrawable, int);
    auto swapInterval = reinterpret_cast<SwapInterval>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
    if (swapInterval != nullptr) {
        swapInterval(display, glXGetCurrentDrawable(), 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    openBareWindow(&argc, argv, "Pelloria! bare", onDisplay);
    glutSpecialFunc(onSpecialKey);
    askSwapIntervalOne();
    glutMainLoop();
    return 0;
}
