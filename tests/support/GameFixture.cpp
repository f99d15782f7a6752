#include "support/GameFixture.h"

#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "support/FreshGame.h"
#include "support/RedrawCounter.h"

void GameFixture::SetUp() {
    startFreshGame(time);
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
