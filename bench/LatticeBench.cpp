// The lattice queries of every shot and every fire on the game's opening playfield.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameSession.h"
#include "app/GameState.h"
#include "playfield/CellIndex.h"
#include "playfield/Playfield.h"
#include "playfield/Point3.h"

namespace {

// Points off every cell's centre, so that every rounding branch is taken.
std::vector<Point3> pointsNearEveryCell(const Playfield& playfield) {
    std::vector<Point3> points;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                Point3 center{};
                playfield.cellCenter(col, layer, row, center);
                double offset = ((col + layer + row) % 3 - 1) * 0.45;
                points.push_back({center.x + offset, center.y - offset, center.z + 0.5 * offset});
            }
        }
    }
    return points;
}

void BM_NearestCell(benchmark::State& state) {
    GameSession session;
    const Playfield& playfield = *game.playfield;
    std::vector<Point3> points = pointsNearEveryCell(playfield);
    size_t next = 0;
    for (auto _ : state) {
        CellIndex cell{};
        playfield.nearestCell(points[next], cell);
        benchmark::DoNotOptimize(cell);
        next = next + 1 == points.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_NearestCell);

void BM_CellCenter(benchmark::State& state) {
    GameSession session;
    const Playfield& playfield = *game.playfield;
    int cells = playfield.cols * playfield.layers * playfield.rows;
    int next = 0;
    for (auto _ : state) {
        Point3 center{};
        bool inside = playfield.cellCenter(next % playfield.cols, next / playfield.cols % playfield.layers,
                                           next / (playfield.cols * playfield.layers), center);
        benchmark::DoNotOptimize(inside);
        benchmark::DoNotOptimize(center);
        next = next + 1 == cells ? 0 : next + 1;
    }
}
BENCHMARK(BM_CellCenter);

// Scans the whole lattice for the colours present, then draws one: the cost of every fire.
void BM_RandomPresentColor(benchmark::State& state) {
    GameSession session;
    Playfield& playfield = *game.playfield;
    for (auto _ : state) {
        benchmark::DoNotOptimize(playfield.randomPresentColor());
    }
}
BENCHMARK(BM_RandomPresentColor);

} // namespace
