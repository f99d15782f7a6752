/*
 * Puts the global game, its animation list and the frame pacer into a known state between tests,
 * and offers helpers that empty or recolour the lattice. The lattice helpers work on
 * game.playfield, so a scene must have been started first.
 */
#include "support/FreshGame.h"

#include <cstdlib>

#include <GL/gl.h>

#include "anim/Animation.h"
#include "app/FramePacer.h"
#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/MatrixMode.h"
#include "time/GameClock.h"

void startFreshGame(TimeSource& time) {
    deleteAnimations();
    int width = game.windowWidth;
    int height = game.windowHeight;
    // Resets every field, so the window's size is carried across in the two locals.
    game = GameState{};
    game.windowWidth = width;
    game.windowHeight = height;
    // initScene places light 0 under the model-view matrix, the identity when the game starts;
    // an earlier frame leaves its camera there.
    GLenum mode = currentMatrixMode();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(mode);
    initScene();
    // Comes after initScene, so that the clock left in place is the one on the given time source.
    delete game.clock;
    game.clock = new GameClock(time);
    restartPacer(time);
}

void restartPacer(TimeSource& time) {
    framePacer.restart(time); // the timers GLUT holds stay armed: no second one beside them
    framePacer.startTicks();  // as initWindow leaves it
}

void emptyLattice() {
    Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                playfield.setCell(col, layer, row, EMPTY_CELL);
            }
        }
    }
}

void recolourBlock(unsigned int seed) {
    std::srand(seed);
    Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                // Empty cells draw no number, so the colours depend on which cells are filled as
                // well as on the seed.
                if (playfield.cellAt(col, layer, row) != EMPTY_CELL) {
                    playfield.setCell(col, layer, row, std::rand() % SPHERE_COLOR_COUNT);
                }
            }
        }
    }
}

void deleteAnimations(AnimationList& list) {
    for (Animation* animation : list.items) {
        delete animation;
    }
    list.items.clear();
    // Clearing invalidates an iterator to any deleted entry, so the cursor is moved to the end.
    list.cursor = list.items.end();
}
