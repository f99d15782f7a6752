// Whole frames of the game in its real window; the play frame against the floor's frame of the
// same pixels, drawn in the same loop. On a shared machine the instruction counts of
// pelloria_frame_cost under callgrind (bench/figures) are the figures to trust; these wall-clock
// times are what a player waits.
#include <benchmark/benchmark.h>

#include <chrono>

#include <GL/glut.h>

#include "FloorOfGame.h"
#include "FloorScene.h"
#include "GameSession.h"
#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"

namespace {

const int CELEBRATION_SPHERES = 100;
// Spheres thrown this far apart are spread over the whole of their flight, about 1.3 s.
const int THROW_INTERVAL_MILLIS = 12;
const float THROW_X = 0.0f;
const float THROW_Y = 5.5f;
const float THROW_Z = 1.0f;

// Wall time of one frame until llvmpipe has finished it, buffer swap included.
template <typename Draw> double timedFrame(Draw draw) {
    auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reported time is the game's frame; floor_ms and ratio come from floor frames drawn in the
// same iterations, alternately before and after the game's, so that both meet the same machine.
template <typename GameFrame, typename FloorFrame>
void measureAgainstFloor(benchmark::State& state, GameFrame gameFrame, FloorFrame floorFrame) {
    double gameSeconds = 0.0;
    double floorSeconds = 0.0;
    bool gameFirst = true;
    for (auto _ : state) {
        double gameFrameSeconds = 0.0;
        double floorFrameSeconds = 0.0;
        if (gameFirst) {
            gameFrameSeconds = timedFrame(gameFrame);
            floorFrameSeconds = timedFrame(floorFrame);
        } else {
            floorFrameSeconds = timedFrame(floorFrame);
            gameFrameSeconds = timedFrame(gameFrame);
        }
        gameFirst = !gameFirst;
        state.SetIterationTime(gameFrameSeconds);
        gameSeconds += gameFrameSeconds;
        floorSeconds += floorFrameSeconds;
    }
    state.counters["floor_ms"] =
        benchmark::Counter(floorSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = gameSeconds / floorSeconds;
}

// The opening block from the launcher: 116 spheres, the box, the stripe, the marker and preview.
void BM_PlayFrame(benchmark::State& state) {
    GameSession session;
    FloorScene floor;
    setFloorToGame(floor);
    // The floor is only a floor if it shows what the game shows.
    long differing = pixelsDifferingFromGame(floor);
    if (differing != 0) {
        state.SkipWithError(differing < 0 ? "the game's frame could not be read back from the window"
                                          : "the floor's frame differs from the game's");
        return;
    }
    measureAgainstFloor(state, onDisplay, [&floor] { floor.draw(); });
}
BENCHMARK(BM_PlayFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The empty box and the teapot from the side camera, under a shower of 100 spheres.
void BM_VictoryFrame(benchmark::State& state) {
    GameSession session;
    game.won = true;
    for (int i = 0; i < CELEBRATION_SPHERES; ++i) {
        animations.add(new CelebrationSphere(THROW_X, THROW_Y, THROW_Z, i % 7));
        session.advance(THROW_INTERVAL_MILLIS);
    }
    for (auto _ : state) {
        state.SetIterationTime(timedFrame(onDisplay));
    }
}
BENCHMARK(BM_VictoryFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
