#include "app/KeyCommands.h"

#include <cstdlib>

#include <GL/glut.h>

#include "anim/AimTurn.h"
#include "anim/AnimationList.h"
#include "anim/LauncherMove.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "playfield/Playfield.h"

namespace {

const unsigned char KEY_ESCAPE = 27;
const unsigned char KEY_SPACE = 32;

// The game may be at rest: the new animation needs the ticks running again.
void start(Animation* animation) {
    animations.add(animation);
    wakeIdle();
}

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
    start(new Shot(&animations, game.currentColor));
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
        start(new AimTurn(&animations, HEADING_UP));
        break;
    case 's':
        start(new AimTurn(&animations, HEADING_DOWN));
        break;
    case 'a':
        start(new AimTurn(&animations, HEADING_LEFT));
        break;
    case 'd':
        start(new AimTurn(&animations, HEADING_RIGHT));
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
        start(new LauncherMove(&animations, HEADING_UP));
        break;
    case GLUT_KEY_DOWN:
        start(new LauncherMove(&animations, HEADING_DOWN));
        break;
    case GLUT_KEY_LEFT:
        start(new LauncherMove(&animations, HEADING_LEFT));
        break;
    case GLUT_KEY_RIGHT:
        start(new LauncherMove(&animations, HEADING_RIGHT));
        break;
    default:
        break;
    }
}
