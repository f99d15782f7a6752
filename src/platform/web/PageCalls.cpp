// What the page asks of the game, apart from its keys, which reach it through GLUT as on the
// desktop.
#include <GL/glut.h>

#include <emscripten/emscripten.h>

#include "app/GameState.h"

extern "C" {

// Gives the window a new size in pixels of the drawing buffer, as a desktop's window manager
// would: GLUT resizes the canvas's buffer, calls the game's reshape, and redraws.
EMSCRIPTEN_KEEPALIVE void pelloriaResizeWindow(int width, int height) {
    glutReshapeWindow(width, height);
}

// 1 once the game is won, 2 once it is lost, 0 while it is played.
EMSCRIPTEN_KEEPALIVE int pelloriaOutcome() {
    if (game.won) {
        return 1;
    }
    return game.lost ? 2 : 0;
}
}
