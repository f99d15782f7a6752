#include "app/KeyCommands.h"

#include <cstdlib>

#include <GL/glut.h>

#include "anim/AimTurn.h"
#include "anim/AnimationList.h"
#include "anim/LauncherMove.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"

namespace {

const unsigned char KEY_ESCAPE = 27;
const unsigned char KEY_SPACE = 32;

bool gameOver() {
    return game.won || game.lost;
}

void fire() {
    if (!game.readyToFire) {
        return;
    }
    // Cleared here and not only by the next tick, so that a second press before that tick
    // cannot put two shots in the air: two finishing in one tick would skip the count of 20.
    game.readyToFire = false;
    animations.add(new Shot(&animations, game.currentColor));
    game.currentColor = game.nextColor;
    game.nextColor = game.playfield->randomPresentColor();
}

} // namespace

void onKeyboard(unsigned char key, int x, int y) {
    (void)x;
    (void)y;
    if (gameOver()) {
        return;
    }
    switch (key) {
    case KEY_ESCAPE:
        std::exit(0);
    case KEY_SPACE:
        fire();
        break;
    case 'w':
        animations.add(new AimTurn(&animations, HEADING_UP));
        break;
    case 's':
        animations.add(new AimTurn(&animations, HEADING_DOWN));
        break;
    case 'a':
        animations.add(new AimTurn(&animations, HEADING_LEFT));
        break;
    case 'd':
        animations.add(new AimTurn(&animations, HEADING_RIGHT));
        break;
    default:
        break;
    }
}

void onSpecialKey(int key, int x, int y) {
    (void)x;
    (void)y;
    if (gameOver()) {
        return;
    }
    switch (key) {
    case GLUT_KEY_UP:
        animations.add(new LauncherMove(&animations, HEADING_UP));
        break;
    case GLUT_KEY_DOWN:
        animations.add(new LauncherMove(&animations, HEADING_DOWN));
        break;
    case GLUT_KEY_LEFT:
        animations.add(new LauncherMove(&animations, HEADING_LEFT));
        break;
    case GLUT_KEY_RIGHT:
        animations.add(new LauncherMove(&animations, HEADING_RIGHT));
        break;
    default:
        break;
    }
}
