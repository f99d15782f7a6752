// One idle tick of play, the game's heartbeat, with game time standing still so that every tick
// finds the same state.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameSession.h"
#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/CellIndex.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"

namespace {

const int SPHERE_EFFECTS = 100;
// Far enough for the shot to be among the block's neighbours, yet short of touching it.
const int FLIGHT_MILLIS = 800;
const unsigned char KEY_SPACE = 32;

// The one animation is a shot that has not attached: a landed shot leaves the list in the tick it
// lands, a waiting one stays.
bool shotInFlight() {
    if (animations.items.size() != 1) {
        return false;
    }
    const auto* shot = dynamic_cast<const Shot*>(animations.items.front());
    return shot != nullptr && !shot->matched;
}

void BM_IdleTickEmptyList(benchmark::State& state) {
    GameSession session;
    for (auto _ : state) {
        onIdle();
    }
}
BENCHMARK(BM_IdleTickEmptyList);

// Bursting and falling spheres, half of each, as a large burst and its drop leave them.
void BM_IdleTickSphereEffects(benchmark::State& state) {
    GameSession session;
    const Playfield& playfield = *game.playfield;
    std::vector<CellIndex> occupied;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                if (playfield.cellAt(col, layer, row) != EMPTY_CELL) {
                    occupied.push_back({col, layer, row});
                }
            }
        }
    }
    for (int i = 0; i < SPHERE_EFFECTS; ++i) {
        const CellIndex& cell = occupied[static_cast<size_t>(i)];
        if (i % 2 == 0) {
            animations.add(new PoppingSphere(cell.col, cell.layer, cell.row));
        } else {
            animations.add(new FallingSphere(cell.col, cell.layer, cell.row));
        }
    }
    for (auto _ : state) {
        onIdle();
    }
    if (animations.items.size() != SPHERE_EFFECTS) {
        state.SkipWithError("sphere effects ended while game time stood still");
    }
}
BENCHMARK(BM_IdleTickSphereEffects);

// A shot fired by the space key, mid-flight in front of the block: every tick moves it, tests
// the walls and its nearest cell's twelve neighbours, and asks whether the block is overrun.
void BM_IdleTickFlyingShot(benchmark::State& state) {
    GameSession session;
    onIdle(); // arms the fire command
    onKeyboard(KEY_SPACE, 0, 0);
    session.advance(FLIGHT_MILLIS);
    onIdle();
    if (!shotInFlight()) {
        state.SkipWithError("the shot is not in flight");
        return;
    }
    for (auto _ : state) {
        onIdle();
    }
    if (!shotInFlight()) {
        state.SkipWithError("the shot attached while game time stood still");
    }
}
BENCHMARK(BM_IdleTickFlyingShot);

} // namespace
