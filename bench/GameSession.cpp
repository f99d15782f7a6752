#include "GameSession.h"

#include <cstdlib>

#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "time/GameClock.h"

namespace {

const unsigned int BLOCK_SEED = 20240601;

void deleteAnimations() {
    for (Animation* animation : animations.items) {
        delete animation;
    }
    animations.items.clear();
    animations.cursor = animations.items.end();
}

} // namespace

GameSession::GameSession() {
    deleteAnimations();
    // The window is the benchmark's own: its size outlives every game.
    int width = game.windowWidth;
    int height = game.windowHeight;
    game = GameState{};
    game.windowWidth = width;
    game.windowHeight = height;
    initScene();
    delete game.clock;
    game.clock = new GameClock(time);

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
