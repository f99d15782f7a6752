// The two flood searches on full lattices of growing size: their cost should grow linearly with
// the number of cells.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "GameSession.h"
#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/FreshGame.h"

namespace {

const int FILL_COLOR = 2;

// A cube of cells, every one holding a sphere of one colour, that stands in for the game's
// playfield while it lives: the effects a burst creates read their cells from the game's.
class FullLattice {
  public:
    explicit FullLattice(int edge) : playfield(edge, edge, edge), saved(game.playfield) {
        fill();
        game.playfield = &playfield;
    }
    ~FullLattice() {
        game.playfield = saved;
        glDeleteLists(playfield.displayListBase(), SPHERE_COLOR_COUNT);
    }
    FullLattice(const FullLattice&) = delete;
    FullLattice& operator=(const FullLattice&) = delete;

    void fill() {
        for (int layer = 0; layer < playfield.layers; ++layer) {
            for (int row = 0; row < playfield.rows; ++row) {
                for (int col = 0; col < playfield.cols; ++col) {
                    playfield.setCell(col, layer, row, FILL_COLOR);
                }
            }
        }
    }

    Playfield playfield;
    Playfield* saved;
};

// Edges of 8, 16, 32 and 64 cells, over which the cost should grow linearly with the cells.
void latticeEdges(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(2)->Range(8, 64)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

// The worst burst: the whole lattice is one group, reached, emptied and turned into effects.
// Refilling the lattice and deleting the effects are left out of the time.
void BM_PopMatchesWholeLattice(benchmark::State& state) {
    int edge = static_cast<int>(state.range(0));
    GameSession session;
    FullLattice lattice(edge);
    AnimationList effects;
    for (auto _ : state) {
        bool burst = lattice.playfield.popMatches(effects, 0, 0, 0);
        benchmark::DoNotOptimize(burst);
        state.PauseTiming();
        bool wholeLattice = burst && effects.items.size() == static_cast<size_t>(edge) * edge * edge;
        deleteAnimations(effects);
        lattice.fill();
        state.ResumeTiming();
        if (!wholeLattice) {
            state.SkipWithError("the burst did not take the whole lattice");
            break;
        }
    }
    state.SetComplexityN(static_cast<int64_t>(edge) * edge * edge);
}
BENCHMARK(BM_PopMatchesWholeLattice)->Apply(latticeEdges);

// The widest drop search: every sphere is held by layer 0, so all are reached and none falls.
void BM_DropLooseFullLattice(benchmark::State& state) {
    int edge = static_cast<int>(state.range(0));
    GameSession session;
    FullLattice lattice(edge);
    AnimationList effects;
    for (auto _ : state) {
        lattice.playfield.dropLoose(effects);
    }
    if (!effects.items.empty()) {
        state.SkipWithError("spheres of a full lattice fell");
        deleteAnimations(effects);
    }
    state.SetComplexityN(static_cast<int64_t>(edge) * edge * edge);
}
BENCHMARK(BM_DropLooseFullLattice)->Apply(latticeEdges);

} // namespace
