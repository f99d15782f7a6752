// The cluster searches on a lattice far larger than the game's, where a recursive search would
// run out of call stack, and on many small random lattices against a plain recursive search.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include <GL/gl.h>

#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"

namespace {

// A fixed seed makes mt19937 repeat its sequence from run to run, so a lattice named in a failure
// trace can be produced again.
const uint32_t LATTICE_SEED = 7;
const int RANDOM_LATTICES = 400;

// The effects read their cell through the game's playfield: the lattice under test stands in
// for it while it exists.
class StandInLattice {
  public:
    // Members are initialised in declaration order, so saved takes the old pointer before the body
    // redirects game.playfield to the new lattice.
    StandInLattice(int cols, int layers, int rows) : lattice(cols, layers, rows), saved(game.playfield) {
        game.playfield = &lattice;
    }
    ~StandInLattice() {
        // The destructor body runs before the members are destroyed, so game.playfield is put back
        // while lattice still exists and never points at a dead one.
        game.playfield = saved;
        // This needs the GL context to be current and lattice to be alive, as the base of the
        // lists is read from it.
        glDeleteLists(lattice.displayListBase(), 7);
    }
    // A copy would restore the pointer and delete the same display lists a second time.
    StandInLattice(const StandInLattice&) = delete;
    StandInLattice& operator=(const StandInLattice&) = delete;

    Playfield lattice;

  private:
    // Not owned, just handed back at the end.
    Playfield* saved;
};

// Takes the effects a search hands over and deletes them.
struct EffectList : AnimationList {
    // The list owns its effects. Declare it after the StandInLattice, so that it is destroyed
    // first and the effects go while game.playfield still points at their lattice.
    ~EffectList() { deleteAnimations(*this); }
    // In the order they were handed over: add puts each one in front.
    std::vector<Animation*> inOrderAdded() const { return {items.rbegin(), items.rend()}; }
};

void fill(Playfield& lattice, int color) {
    for (int layer = 0; layer < lattice.layers; ++layer) {
        for (int row = 0; row < lattice.rows; ++row) {
            for (int col = 0; col < lattice.cols; ++col) {
                lattice.setCell(col, layer, row, color);
            }
        }
    }
}

// marks is indexed layer, row, col, whereas cellAt and setCell take col, layer, row.
bool everyMarkIs(const Playfield& lattice, unsigned char mark) {
    for (int layer = 0; layer < lattice.layers; ++layer) {
        for (int row = 0; row < lattice.rows; ++row) {
            for (int col = 0; col < lattice.cols; ++col) {
                if (lattice.marks[layer][row][col] != mark) {
                    return false;
                }
            }
        }
    }
    return true;
}

// A straightforward recursive search: mark, count, then the neighbours in their order.
struct ReferenceSearch {
    // Holds the lattice by reference and reads its cells live, so the search has to run before
    // popMatches or dropLoose empties them. The marks stay valid afterwards.
    explicit ReferenceSearch(const Playfield& lattice)
        : lattice(lattice), marked(static_cast<size_t>(lattice.cols * lattice.layers * lattice.rows), false) {
    }

    bool isMarked(int col, int layer, int row) const { return marked[index(col, layer, row)]; }

    // colour -1 reaches any sphere.
    void visit(int color, int col, int layer, int row) {
        // The range tests come first because isMarked does not check its index: for a cell outside
        // the lattice, the short circuit keeps it from being called.
        if (col < 0 || col >= lattice.cols || layer < 0 || layer >= lattice.layers || row < 0 ||
            row >= lattice.rows || isMarked(col, layer, row)) {
            return;
        }
        int cell = lattice.cellAt(col, layer, row);
        if (cell == -1 || (color != -1 && cell != color)) {
            return;
        }
        // Marked before the neighbours are visited. Otherwise two adjoining spheres would call
        // each other without end.
        marked[index(col, layer, row)] = true;
        ++count;
        visitNeighbours(color, col, layer, row);
    }

    // Kept apart from visit so that a search can begin around a cell that was marked and counted
    // by hand. neighbours is static and knows no lattice size, so cells beyond the edge are left
    // for visit to turn away.
    void visitNeighbours(int color, int col, int layer, int row) {
        CellIndex around[Playfield::NEIGHBOUR_COUNT];
        Playfield::neighbours(col, layer, row, around);
        for (const CellIndex& cell : around) {
            visit(color, cell.col, cell.layer, cell.row);
        }
    }

    // Layer is outermost and col innermost, as in scan. With 4 cols and 3 rows, col 1, layer 2,
    // row 2 gives (2 * 3 + 2) * 4 + 1 = 33.
    size_t index(int col, int layer, int row) const {
        return static_cast<size_t>((layer * lattice.rows + row) * lattice.cols + col);
    }

    const Playfield& lattice;
    std::vector<bool> marked;
    int count = 0;
};

// The cells a scan of layer, row, col meets that pass the test, in that order.
template <typename Test> std::vector<CellIndex> scan(const Playfield& lattice, Test test) {
    std::vector<CellIndex> cells;
    for (int layer = 0; layer < lattice.layers; ++layer) {
        for (int row = 0; row < lattice.rows; ++row) {
            for (int col = 0; col < lattice.cols; ++col) {
                if (test(col, layer, row)) {
                    cells.push_back({col, layer, row});
                }
            }
        }
    }
    return cells;
}

// Each effect stands where its cell was, with its colour, in the order of the cells.
template <typename Effect>
void expectEffectsAt(const std::vector<Animation*>& effects, const std::vector<CellIndex>& cells,
                     const std::vector<int>& colors, const Playfield& lattice) {
    // An ASSERT here leaves just this helper, not the calling test. It also keeps effects[i] in
    // range below.
    ASSERT_EQ(effects.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        // The cast gives null for an effect of another kind, so this checks the type as well.
        auto* effect = dynamic_cast<Effect*>(effects[i]);
        ASSERT_NE(effect, nullptr);
        Point3 center{};
        lattice.cellCenter(cells[i].col, cells[i].layer, cells[i].row, center);
        EXPECT_EQ(effect->center.x, center.x) << "effect " << i;
        EXPECT_EQ(effect->center.y, center.y) << "effect " << i;
        EXPECT_EQ(effect->center.z, center.z) << "effect " << i;
        // The colours come in separately because the cells are already empty when the effects are
        // compared.
        EXPECT_EQ(effect->color, colors[i]) << "effect " << i;
    }
}

class LargeLatticeTest : public GameFixture {};

TEST_F(LargeLatticeTest, BurstOfA64CubedLatticeOfOneColourReachesEveryCellWithoutOverflowingTheStack) {
    StandInLattice stand(64, 64, 64);
    Playfield& lattice = stand.lattice;
    fill(lattice, 3);
    EffectList effects;

    // Starting in a corner makes the search cross the whole lattice to reach the opposite one.
    ASSERT_TRUE(lattice.popMatches(effects, 63, 63, 63));

    EXPECT_TRUE(everyMarkIs(lattice, 1));
    EXPECT_EQ(effects.items.size(), 64u * 64u * 64u);
    EXPECT_TRUE(scan(lattice, [&](int c, int l, int r) { return lattice.cellAt(c, l, r) != -1; }).empty());
}

TEST_F(LargeLatticeTest, DropOfA64CubedLatticeHeldByOneSphereOrByNoneOverflowsNoStack) {
    StandInLattice stand(64, 64, 64);
    Playfield& lattice = stand.lattice;
    fill(lattice, 5);
    for (int row = 0; row < 64; ++row) {
        for (int col = 0; col < 64; ++col) {
            lattice.setCell(col, 0, row, -1);
        }
    }
    // Layers 1 to 63 are full and layer 0 is empty: 64 * 63 * 64 = 258048 spheres.
    const size_t held = 64u * 63u * 64u;

    // One sphere of layer 0 holds the whole block: the search runs through all of it.
    lattice.setCell(17, 0, 40, 2);
    {
        EffectList effects;
        lattice.dropLoose(effects);
        EXPECT_TRUE(effects.items.empty());
        // The marked cells are the block and the sphere that holds it, 258049 in all.
        EXPECT_EQ(scan(lattice, [&](int c, int l, int r) { return lattice.marks[l][r][c] != 0; }).size(),
                  held + 1);
    }

    // Without it everything falls, in the order of the scan.
    lattice.setCell(17, 0, 40, -1);
    EffectList effects;
    // The marks of the first drop are still set at this point, and they must not keep the block up
    // now that its holder is gone.
    lattice.dropLoose(effects);
    ASSERT_EQ(effects.items.size(), held);
    // add puts each effect in front, so the back of the list is the first one handed over. Layer 0
    // is empty, which makes (0, 1, 0) the first cell of the scan to fall.
    auto* first = dynamic_cast<FallingSphere*>(effects.items.back());
    auto* last = dynamic_cast<FallingSphere*>(effects.items.front());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    Point3 firstCenter{};
    Point3 lastCenter{};
    lattice.cellCenter(0, 1, 0, firstCenter);
    lattice.cellCenter(63, 63, 63, lastCenter);
    EXPECT_TRUE(first->center.x == firstCenter.x && first->center.y == firstCenter.y &&
                first->center.z == firstCenter.z);
    EXPECT_TRUE(last->center.x == lastCenter.x && last->center.y == lastCenter.y &&
                last->center.z == lastCenter.z);
    EXPECT_TRUE(scan(lattice, [&](int c, int l, int r) { return lattice.cellAt(c, l, r) != -1; }).empty());
}

// Lattices of 1 to 6 cells a side, a few colours so that groups grow large, and holes.
TEST_F(LargeLatticeTest, SearchesOnRandomSmallLatticesMatchAPlainRecursiveSearch) {
    std::mt19937 stream(LATTICE_SEED);
    // Gives 0 to count - 1, and count must be above 0. The remainder is taken unsigned, so it
    // can't be negative: a draw of 4294967295 with count 6 gives 3. Each call moves the stream on,
    // so one more or one fewer changes all the lattices after it.
    auto pick = [&](int count) { return static_cast<int>(static_cast<uint32_t>(stream()) % count); };

    for (int trial = 0; trial < RANDOM_LATTICES; ++trial) {
        SCOPED_TRACE("lattice " + std::to_string(trial) + " of seed " + std::to_string(LATTICE_SEED));
        StandInLattice stand(1 + pick(6), 1 + pick(6), 1 + pick(6));
        Playfield& lattice = stand.lattice;
        int colorCount = 1 + pick(3);
        int emptyPercent = pick(60);
        for (int layer = 0; layer < lattice.layers; ++layer) {
            for (int row = 0; row < lattice.rows; ++row) {
                for (int col = 0; col < lattice.cols; ++col) {
                    // With emptyPercent 0 no cell is empty; at its highest, 59, about three in
                    // five are. The colour is drawn just for cells that get a sphere.
                    lattice.setCell(col, layer, row, pick(100) < emptyPercent ? -1 : pick(colorCount));
                }
            }
        }
        auto occupied = [&](int c, int l, int r) { return lattice.cellAt(c, l, r) != -1; };
        std::vector<CellIndex> spheres = scan(lattice, occupied);
        // A lattice without spheres has no cell to start from, and pick(0) would divide by zero.
        if (spheres.empty()) {
            continue;
        }

        // The burst, from a sphere whose colour is counted without comparing it.
        CellIndex start = spheres[static_cast<size_t>(pick(static_cast<int>(spheres.size())))];
        int color = lattice.cellAt(start.col, start.layer, start.row);
        ReferenceSearch group(lattice);
        // The start is marked and counted by hand, then the search goes on from its neighbours.
        // With two neighbours of its colour and no more beyond them, count is 1 + 2 = 3, enough to
        // burst.
        group.marked[group.index(start.col, start.layer, start.row)] = true;
        group.count = 1;
        group.visitNeighbours(color, start.col, start.layer, start.row);
        // Collected by a scan of the marks, not in the order of the visits, because the effects
        // are expected in scan order.
        std::vector<CellIndex> members =
            scan(lattice, [&](int c, int l, int r) { return group.isMarked(c, l, r); });

        EffectList popped;
        bool burst = lattice.popMatches(popped, start.col, start.layer, start.row);
        EXPECT_EQ(burst, group.count >= 3);
        // Equal numbers here, and a mark on each member below, together prove that no other cell
        // is marked. This holds for a group too small to burst as well.
        EXPECT_EQ(scan(lattice, [&](int c, int l, int r) { return lattice.marks[l][r][c] != 0; }).size(),
                  members.size());
        for (const CellIndex& cell : members) {
            EXPECT_EQ(lattice.marks[cell.layer][cell.row][cell.col], 1);
        }
        std::vector<CellIndex> poppedCells = burst ? members : std::vector<CellIndex>{};
        expectEffectsAt<PoppingSphere>(popped.inOrderAdded(), poppedCells,
                                       std::vector<int>(poppedCells.size(), color), lattice);
        for (const CellIndex& cell : poppedCells) {
            EXPECT_EQ(lattice.cellAt(cell.col, cell.layer, cell.row), -1);
        }

        // The drop, from every sphere left in layer 0.
        ReferenceSearch held(lattice);
        // The reference runs after the burst, so it sees the popped cells as empty. One search
        // object serves all the starts: a sphere already reached from an earlier one returns at
        // once.
        for (int row = 0; row < lattice.rows; ++row) {
            for (int col = 0; col < lattice.cols; ++col) {
                held.visit(-1, col, 0, row);
            }
        }
        std::vector<CellIndex> loose =
            scan(lattice, [&](int c, int l, int r) { return occupied(c, l, r) && !held.isMarked(c, l, r); });
        // Read before dropLoose, which leaves -1 in these cells.
        std::vector<int> looseColors;
        for (const CellIndex& cell : loose) {
            looseColors.push_back(lattice.cellAt(cell.col, cell.layer, cell.row));
        }

        EffectList fallen;
        lattice.dropLoose(fallen);
        for (int layer = 0; layer < lattice.layers; ++layer) {
            for (int row = 0; row < lattice.rows; ++row) {
                for (int col = 0; col < lattice.cols; ++col) {
                    EXPECT_EQ(lattice.marks[layer][row][col] != 0, held.isMarked(col, layer, row));
                }
            }
        }
        expectEffectsAt<FallingSphere>(fallen.inOrderAdded(), loose, looseColors, lattice);
        for (const CellIndex& cell : loose) {
            EXPECT_EQ(lattice.cellAt(cell.col, cell.layer, cell.row), -1);
        }
        if (HasFailure()) {
            return; // one lattice's report is enough to work from
        }
    }
}

} // namespace
