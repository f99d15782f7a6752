// The costliest tick a shot can cause: the machine stalls for longer than the longest flight,
// and the one update that follows flies every millisecond of it.
#include <benchmark/benchmark.h>

#include <string>

#include "GameSession.h"
#include "anim/AnimationList.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "playfield/CellIndex.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/FreshGame.h"
#include "time/GameClock.h"

namespace {

// Longer than any flight: at the aim's corner limits the shot climbs toward the back wall at
// 0.015 x 0.2946 units per ms, and needs about 3945 ms for the 17.431 units to layer 0.
const int STALL_MILLIS = 5000;

// The longest flight: the aim at its corner limits, through an empty box, bouncing off both
// walls on its way, until it sticks at the height of layer 0. Each step tests the twelve
// neighbours of the shot's nearest cell.
void BM_ShotUpdateAfterStallLongerThanAnyFlight(benchmark::State& state) {
    GameSession session;
    Playfield& field = *game.playfield;
    emptyLattice();
    game.aimYaw = 45.0f;
    game.aimPitch = 40.0f;
    int flightMillis = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Shot shot(&animations, 0);
        int firedAt = game.clock->elapsedMillis();
        session.advance(STALL_MILLIS);
        state.ResumeTiming();

        bool redraw = shot.update();
        benchmark::DoNotOptimize(redraw);

        state.PauseTiming();
        flightMillis = GameClock::ageMillis(shot.lastStepMillis, firedAt);
        CellIndex cell{};
        field.nearestCell(shot.position, cell);
        field.setCell(cell.col, cell.layer, cell.row, EMPTY_CELL);
        state.ResumeTiming();
        if (!shot.landed) {
            state.SkipWithError("the shot did not land in the tick after the stall");
            break;
        }
    }
    // A label, not a counter: the CSV that the table is made from has one header for every benchmark.
    state.SetLabel("flew " + std::to_string(flightMillis) + " ms");
}
BENCHMARK(BM_ShotUpdateAfterStallLongerThanAnyFlight)->Unit(benchmark::kMicrosecond);

} // namespace
