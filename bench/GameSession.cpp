#include "GameSession.h"

#include <cstdlib>

#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/FreshGame.h"

namespace {

const unsigned int BLOCK_SEED = 20240601;

} // namespace

GameSession::GameSession() {
    startFreshGame(time);

    // The playfield seeds from the calendar; recolour its block, in its own filling order, from
    // a seed of ours.
    std::srand(BLOCK_SEED);
    Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                if (playfield.cellAt(col, layer, row) != EMPTY_CELL) {
                    playfield.setCell(col, layer, row, std::rand() % SPHERE_COLOR_COUNT);
                }
            }
        }
    }
    game.currentColor = playfield.randomPresentColor();
    game.nextColor = playfield.randomPresentColor();
}

GameSession::~GameSession() {
    deleteAnimations();
    shutdownScene();
}
