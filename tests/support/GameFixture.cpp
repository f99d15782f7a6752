#include "support/GameFixture.h"

#include <GL/gl.h>

#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "support/RedrawCounter.h"
#include "time/GameClock.h"

void GameFixture::SetUp() {
    deleteAnimations();
    int width = game.windowWidth;
    int height = game.windowHeight;
    game = GameState{};
    game.windowWidth = width;
    game.windowHeight = height;
    // initScene places light 0 under the model-view matrix, the identity when the game starts;
    // an earlier test's frame leaves its camera there.
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(static_cast<GLenum>(mode));
    initScene();
    delete game.clock;
    game.clock = new GameClock(time);
    resetRedrawRequests();
}

void GameFixture::TearDown() {
    deleteAnimations();
    shutdownScene();
}

void GameFixture::clearLattice() {
    Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                playfield.setCell(col, layer, row, -1);
            }
        }
    }
}

void GameFixture::deleteAnimations() {
    for (Animation* animation : animations.items) {
        delete animation;
    }
    animations.items.clear();
    animations.cursor = animations.items.end();
}
