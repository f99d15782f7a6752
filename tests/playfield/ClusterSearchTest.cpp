/*
 * Checks how the playfield finds connected spheres: the neighbour table, the search that bursts a
 * group of one colour, and the one that drops spheres no longer held from layer 0. The tests write
 * a lattice by hand, run popMatches or dropLoose, then compare the marks, the cells left and the
 * effects added to the global animations list. Expected cells are sorted into scan order, because
 * the helpers read the lattice and the effects in that order. A test that searches more than once
 * calls deleteAnimations in between, so that each check sees only its own effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"

namespace {

using Key = std::tuple<int, int, int>; // col, layer, row: printable and comparable

// Gives a cell equality, an order for sets and a readable form in failure messages. The tuple
// compares the column first, so a set of keys is not in scan order.
Key key(const CellIndex& cell) {
    return {cell.col, cell.layer, cell.row};
}

// A sphere written by hand.
struct Sphere {
    CellIndex cell;
    int color;
};

// Layer, then row, then col: the order in which the searches hand out their effects.
bool scansBefore(const CellIndex& a, const CellIndex& b) {
    // Column 7 of row 0 comes before column 0 of row 1, and both come before anything in layer 1.
    return std::tie(a.layer, a.row, a.col) < std::tie(b.layer, b.row, b.col);
}

std::vector<CellIndex> inScanOrder(std::vector<CellIndex> cells) {
    std::sort(cells.begin(), cells.end(), scansBefore);
    return cells;
}

// The list holds the newest first: reversed, it is the order of creation.
template <typename Effect> std::vector<const Effect*> effectsInCreationOrder() {
    std::vector<const Effect*> effects;
    for (auto it = animations.items.rbegin(); it != animations.items.rend(); ++it) {
        // An effect of another type becomes a null entry instead of being skipped, so the count
        // stays true and expectEffectsFor can report the stranger by its place.
        effects.push_back(dynamic_cast<const Effect*>(*it));
    }
    return effects;
}

class ClusterSearchTest : public GameFixture {
  protected:
    Playfield& field() { return *game.playfield; }

    // A cell outside the lattice has no centre: the test is marked as failed but runs on with the
    // point as it stands. So gap and touching, which build on this, are only for cells inside.
    Point3 centre(const CellIndex& cell) {
        Point3 point{};
        EXPECT_TRUE(field().cellCenter(cell.col, cell.layer, cell.row, point));
        return point;
    }

    double gap(const CellIndex& a, const CellIndex& b) {
        Point3 p = centre(a);
        Point3 q = centre(b);
        return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
    }

    // Touching spheres, judged by the geometry alone, so that hand-made lattices are checked
    // independently of the neighbour table under test.
    bool touching(const CellIndex& a, const CellIndex& b) { return std::fabs(gap(a, b) - 2.0) < 0.001; }

    // The lattice is emptied first, so the spheres given are all it holds and nothing of the
    // starting block or an earlier case can join a group.
    void place(const std::vector<Sphere>& spheres) {
        clearLattice();
        for (const Sphere& sphere : spheres) {
            field().setCell(sphere.cell.col, sphere.cell.layer, sphere.cell.row, sphere.color);
        }
    }

    // Empty cells are included, so two snapshots have the same length and comparing them shows a
    // sphere that moved as well as one that vanished or changed colour.
    std::vector<int> colours() {
        std::vector<int> all;
        forEachCell(
            [&](const CellIndex& cell) { all.push_back(field().cellAt(cell.col, cell.layer, cell.row)); });
        return all;
    }

    std::vector<CellIndex> markedCells() {
        std::vector<CellIndex> marked;
        forEachCell([&](const CellIndex& cell) {
            // The marks are indexed by layer, row and column, while the playfield's methods take
            // column, layer and row.
            if (field().marks[cell.layer][cell.row][cell.col] != 0) {
                marked.push_back(cell);
            }
        });
        return marked;
    }

    std::vector<CellIndex> occupiedCells() {
        std::vector<CellIndex> occupied;
        forEachCell([&](const CellIndex& cell) {
            if (field().cellAt(cell.col, cell.layer, cell.row) != -1) {
                occupied.push_back(cell);
            }
        });
        return occupied;
    }

    // Every cell, in scan order.
    template <typename Visit> void forEachCell(Visit visit) {
        // This nesting must match scansBefore: markedCells and occupiedCells are compared as
        // lists, without sorting, against expectations put through inScanOrder.
        for (int layer = 0; layer < field().layers; ++layer) {
            for (int row = 0; row < field().rows; ++row) {
                for (int col = 0; col < field().cols; ++col) {
                    visit(CellIndex{col, layer, row});
                }
            }
        }
    }

    // One effect per cell, created in scan order, each with the colour and centre its cell had.
    template <typename Effect> void expectEffectsFor(const std::vector<Sphere>& spheres) {
        std::vector<Sphere> expected = spheres;
        std::sort(expected.begin(), expected.end(),
                  [](const Sphere& a, const Sphere& b) { return scansBefore(a.cell, b.cell); });
        std::vector<const Effect*> effects = effectsInCreationOrder<Effect>();
        // Stops here on a wrong count, since the loop below uses one index for both lists.
        ASSERT_EQ(effects.size(), expected.size());
        for (std::size_t i = 0; i < effects.size(); ++i) {
            SCOPED_TRACE(::testing::PrintToString(key(expected[i].cell)));
            ASSERT_NE(effects[i], nullptr) << "another kind of animation in the list";
            Point3 point = centre(expected[i].cell);
            EXPECT_EQ(effects[i]->color, expected[i].color);
            EXPECT_DOUBLE_EQ(effects[i]->center.x, point.x);
            EXPECT_DOUBLE_EQ(effects[i]->center.y, point.y);
            EXPECT_DOUBLE_EQ(effects[i]->center.z, point.z);
        }
    }
};

std::vector<CellIndex> cellsOf(const std::vector<Sphere>& spheres) {
    std::vector<CellIndex> cells;
    for (const Sphere& sphere : spheres) {
        cells.push_back(sphere.cell);
    }
    return cells;
}

std::vector<Key> keys(const std::vector<CellIndex>& cells) {
    std::vector<Key> all;
    for (const CellIndex& cell : cells) {
        all.push_back(key(cell));
    }
    return all;
}

} // namespace

TEST_F(ClusterSearchTest, NeighboursOfEvenAndOddLayerCellsComeInContactOrder) {
    struct Case {
        CellIndex cell;
        CellIndex expected[Playfield::NEIGHBOUR_COUNT];
    };
    // Both cells lie in an even row. Entries 1 and 2 are the left and right neighbours, 3 to 6 lie
    // in the rows before and after, 7 to 9 in the layer behind and 10 to 12 in the layer in front.
    // The side changes with the layer's parity: from column 3, entries 3 and 4 are columns 2 and 3
    // in layer 2, but 3 and 4 in layer 1.
    const Case cases[] = {
        {{3, 2, 2},
         {{2, 2, 2},
          {4, 2, 2},
          {2, 2, 1},
          {3, 2, 1},
          {2, 2, 3},
          {3, 2, 3},
          {3, 1, 2},
          {2, 1, 2},
          {3, 1, 3},
          {3, 3, 2},
          {2, 3, 2},
          {3, 3, 3}}},
        {{3, 1, 2},
         {{2, 1, 2},
          {4, 1, 2},
          {3, 1, 1},
          {4, 1, 1},
          {3, 1, 3},
          {4, 1, 3},
          {4, 0, 2},
          {3, 0, 2},
          {3, 0, 1},
          {4, 2, 2},
          {3, 2, 2},
          {3, 2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(key(c.cell)));
        CellIndex around[Playfield::NEIGHBOUR_COUNT];
        Playfield::neighbours(c.cell.col, c.cell.layer, c.cell.row, around);
        for (int i = 0; i < Playfield::NEIGHBOUR_COUNT; ++i) {
            // Entries are numbered from 1, as in the names of the burst cases below.
            EXPECT_EQ(key(around[i]), key(c.expected[i])) << "entry " << i + 1;
        }
    }
}

// Over the whole lattice, the table lists exactly the cells whose spheres touch, each once.
TEST_F(ClusterSearchTest, NeighboursAreExactlyTheInsideCellsTwoApartAndTheRelationIsSymmetric) {
    forEachCell([&](const CellIndex& cell) {
        SCOPED_TRACE(::testing::PrintToString(key(cell)));
        CellIndex around[Playfield::NEIGHBOUR_COUNT];
        Playfield::neighbours(cell.col, cell.layer, cell.row, around);
        std::vector<Key> listed;
        Point3 unused{};
        for (const CellIndex& next : around) {
            // The table also gives positions beyond the faces, and cellCenter's result tells them
            // apart. They must be skipped before gap, which would fail the test on them.
            if (!field().cellCenter(next.col, next.layer, next.row, unused)) {
                continue; // outside: does not exist
            }
            listed.push_back(key(next));
            // The spacings are decimal roundings of the exact packing: a thousandth covers them.
            EXPECT_NEAR(gap(cell, next), 2.0, 0.001);
            CellIndex back[Playfield::NEIGHBOUR_COUNT];
            Playfield::neighbours(next.col, next.layer, next.row, back);
            EXPECT_TRUE(std::any_of(std::begin(back), std::end(back),
                                    [&](const CellIndex& b) { return key(b) == key(cell); }))
                << "not listed back by " << ::testing::PrintToString(key(next));
        }
        // The second opinion: every other cell is measured against this one, using geometry alone.
        // The limit of 2.001 allows the same thousandth as the check above.
        std::set<Key> close;
        forEachCell([&](const CellIndex& other) {
            if (key(other) != key(cell) && gap(cell, other) < 2.001) {
                close.insert(key(other));
            }
        });
        EXPECT_EQ(std::set<Key>(listed.begin(), listed.end()), close);
        // The set drops repeats, so a cell listed twice would pass the comparison above; only the
        // length of the list gives it away.
        EXPECT_EQ(listed.size(), close.size()) << "a neighbour listed twice";
    });
}

TEST_F(ClusterSearchTest, CellsOnTheFacesHaveFewerNeighbours) {
    struct Case {
        CellIndex cell;
        int insideNeighbours;
    };
    // For the top left corner, of the twelve entries only the right neighbour (1, 0, 0), the one
    // below (0, 0, 1) and two in front, (0, 1, 0) and (0, 1, 1), are inside: 4. On the back wall
    // away from the edges just entries 7 to 9 drop out, which leaves 9.
    const Case cases[] = {
        {{3, 3, 3}, 12}, // inside
        {{3, 0, 3}, 9},  // on the back wall: nothing behind
        {{3, 7, 3}, 9},  // on the front face: nothing in front
        {{0, 0, 0}, 4},  // top left corner of the back wall
        {{7, 0, 7}, 3},  // bottom right corner of the back wall, its row shifted outward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(key(c.cell)));
        CellIndex around[Playfield::NEIGHBOUR_COUNT];
        Playfield::neighbours(c.cell.col, c.cell.layer, c.cell.row, around);
        Point3 unused{};
        EXPECT_EQ(std::count_if(
                      std::begin(around), std::end(around),
                      [&](const CellIndex& n) { return field().cellCenter(n.col, n.layer, n.row, unused); }),
                  c.insideNeighbours);
    }
}

TEST_F(ClusterSearchTest, VisitCellIgnoresCellsOutsideTheLattice) {
    // Every cell holds the colour searched for, so a position outside that was wrongly mapped onto
    // a real cell would match, raising the counter and leaving a mark.
    std::vector<Sphere> everywhere;
    forEachCell([&](const CellIndex& cell) { everywhere.push_back({cell, 2}); });
    place(everywhere);
    const CellIndex outside[] = {{-1, 0, 0}, {8, 0, 0}, {0, -1, 0}, {0, 8, 0}, {0, 0, -1}, {0, 0, 8}};
    for (const CellIndex& cell : outside) {
        SCOPED_TRACE(::testing::PrintToString(key(cell)));
        field().clearMarks();
        for (auto mode : {Playfield::SearchMode::SameColor, Playfield::SearchMode::AnySphere}) {
            int counter = 1;
            field().visitCell(mode, &counter, 2, cell.col, cell.layer, cell.row);
            EXPECT_EQ(counter, 1);
            EXPECT_TRUE(markedCells().empty());
        }
    }
}

TEST_F(ClusterSearchTest, WithoutAGroupOfThreeNothingBurstsAndNothingChanges) {
    struct Case {
        const char* name;
        std::vector<Sphere> spheres;
        CellIndex start;
        // Left empty, it means that the marks are not checked, not that there must be none.
        std::vector<CellIndex> marked; // the group the search found
    };
    const std::vector<Sphere> pair = {
        {{3, 3, 3}, 2}, {{4, 3, 3}, 2},                 // the pair
        {{2, 3, 3}, 5}, {{3, 3, 2}, 1}, {{3, 2, 3}, 6}, // touching them, other colours
    };
    const Case cases[] = {
        // The start cell is counted once, as the group's first member, not again by its neighbour.
        {"a pair", pair, {3, 3, 3}, {{3, 3, 3}, {4, 3, 3}}},
        {"a pair, searched from its other sphere", pair, {4, 3, 3}, {{3, 3, 3}, {4, 3, 3}}},
        // A search for the colour of an empty cell would flood the empty lattice.
        {"an empty start cell", pair, {5, 3, 3}, {}},
        {"a start cell outside", pair, {8, 3, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.spheres);
        // Taken after place, so it records this case's lattice, empty cells included.
        std::vector<int> before = colours();
        EXPECT_FALSE(field().popMatches(animations, c.start.col, c.start.layer, c.start.row));
        EXPECT_EQ(colours(), before);
        EXPECT_TRUE(animations.items.empty());
        if (!c.marked.empty()) {
            EXPECT_EQ(keys(markedCells()), keys(inScanOrder(c.marked)));
        }
        deleteAnimations();
    }
}

TEST_F(ClusterSearchTest, GroupOfThreeOrMoreBurstsWholeIntoPoppingSpheresInScanOrder) {
    struct Case {
        const char* name;
        std::vector<Sphere> group;  // one colour, connected
        std::vector<Sphere> others; // must stay
        CellIndex start;
    };
    // Nine spheres: the whole first row of layer 0 and one in layer 1 at its left end. The search
    // starts at column 7, so it must travel along the row before it can reach the sphere in front.
    std::vector<Sphere> longRow;
    for (int col = 0; col < 8; ++col) {
        longRow.push_back({{col, 0, 0}, 2});
    }
    longRow.push_back({{0, 1, 0}, 2}); // in front of the row's first sphere
    const Case cases[] = {
        {"three in a row",
         {{{2, 4, 5}, 3}, {{3, 4, 5}, 3}, {{4, 4, 5}, 3}},
         {{{5, 4, 5}, 1}, {{3, 4, 4}, 0}},
         {2, 4, 5}},
        {"a chain through three layers, from its back end",
         {{{4, 0, 2}, 6}, {{3, 1, 2}, 6}, {{3, 2, 2}, 6}},
         {{{3, 0, 2}, 1}, {{4, 1, 2}, 5}},
         {4, 0, 2}},
        // Each of these groups holds together only through the start cell's neighbours in the
        // layers behind and in front: two of entries 7 to 12, nothing within a layer.
        {"even layer, entries 7 and 10", {{{3, 2, 2}, 4}, {{3, 1, 2}, 4}, {{3, 3, 2}, 4}}, {}, {3, 2, 2}},
        {"even layer, entries 8 and 11", {{{3, 2, 2}, 4}, {{2, 1, 2}, 4}, {{2, 3, 2}, 4}}, {}, {3, 2, 2}},
        {"even layer, entries 9 and 12", {{{3, 2, 2}, 4}, {{3, 1, 3}, 4}, {{3, 3, 3}, 4}}, {}, {3, 2, 2}},
        {"odd layer, entries 7 and 10", {{{3, 1, 2}, 4}, {{4, 0, 2}, 4}, {{4, 2, 2}, 4}}, {}, {3, 1, 2}},
        {"odd layer, entries 8 and 11", {{{3, 1, 2}, 4}, {{3, 0, 2}, 4}, {{3, 2, 2}, 4}}, {}, {3, 1, 2}},
        {"odd layer, entries 9 and 12", {{{3, 1, 2}, 4}, {{3, 0, 1}, 4}, {{3, 2, 1}, 4}}, {}, {3, 1, 2}},
        {"spheres already there joined by the new one at the far end", longRow, {{{0, 0, 1}, 5}}, {7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sphere> all = c.group;
        all.insert(all.end(), c.others.begin(), c.others.end());
        place(all);
        for (const Sphere& sphere : c.others) {
            for (const Sphere& member : c.group) {
                // Guards the case itself: a sphere of the group's colour touching a member would
                // belong to the group and burst with it, so the expectations below would be wrong.
                ASSERT_FALSE(sphere.color == member.color && touching(sphere.cell, member.cell));
            }
        }

        EXPECT_TRUE(field().popMatches(animations, c.start.col, c.start.layer, c.start.row));
        // The marks outlive the burst, so the group the search found can still be read after its
        // cells have been emptied.
        EXPECT_EQ(keys(markedCells()), keys(inScanOrder(cellsOf(c.group))));
        expectEffectsFor<PoppingSphere>(c.group);
        EXPECT_EQ(keys(occupiedCells()), keys(inScanOrder(cellsOf(c.others))));
        for (const Sphere& sphere : c.others) {
            EXPECT_EQ(field().cellAt(sphere.cell.col, sphere.cell.layer, sphere.cell.row), sphere.color);
        }
        deleteAnimations();
    }
}

// The start cell lies on a corner, so every search step near the faces meets cells outside.
TEST_F(ClusterSearchTest, LatticeFullOfOneColourBurstsWholeFromACorner) {
    std::vector<Sphere> everywhere;
    forEachCell([&](const CellIndex& cell) { everywhere.push_back({cell, 5}); });
    for (const CellIndex& corner : {CellIndex{0, 0, 0}, CellIndex{7, 7, 7}}) {
        SCOPED_TRACE(::testing::PrintToString(key(corner)));
        // Filled anew for each corner, as the burst before has emptied the lattice.
        place(everywhere);
        EXPECT_TRUE(field().popMatches(animations, corner.col, corner.layer, corner.row));
        expectEffectsFor<PoppingSphere>(everywhere);
        EXPECT_TRUE(occupiedCells().empty());
        deleteAnimations();
    }
}

TEST_F(ClusterSearchTest, NothingFallsWhileEverySphereHangsFromLayerZero) {
    // The starting block, with a chain of mixed colours from its front reaching the last layer.
    const std::vector<Sphere> chain = {
        {{4, 3, 2}, 0}, {{5, 4, 2}, 1}, {{5, 5, 2}, 2}, {{6, 6, 2}, 3}, {{6, 7, 2}, 4}};
    // A sphere of the starting block in layer 2, from which the chain sets out. The check below
    // makes sure that the block really has it; otherwise the chain would hang from nothing.
    CellIndex previous{4, 2, 2};
    ASSERT_NE(field().cellAt(previous.col, previous.layer, previous.row), -1);
    for (const Sphere& link : chain) {
        // Each link must touch the one before, or the rest of the chain would be loose and rightly
        // fall. As neighbouring links differ in colour, only a search that ignores colour can
        // follow them.
        ASSERT_TRUE(touching(previous, link.cell));
        field().setCell(link.cell.col, link.cell.layer, link.cell.row, link.color);
        previous = link.cell;
    }
    std::vector<int> before = colours();

    field().dropLoose(animations);

    EXPECT_TRUE(animations.items.empty());
    EXPECT_EQ(colours(), before);
}

TEST_F(ClusterSearchTest, EverySphereFallsInScanOrderWhenLayerZeroIsEmpty) {
    // Written out of scan order: one connected lump and a lone sphere.
    const std::vector<Sphere> spheres = {{{5, 3, 6}, 6}, {{3, 1, 2}, 0}, {{2, 1, 2}, 4},
                                         {{3, 2, 2}, 0}, {{0, 1, 7}, 3}, {{3, 1, 1}, 1}};
    // With no sphere in layer 0, touching one another holds nothing up. The effects are expected
    // as (3, 1, 1), (2, 1, 2), (3, 1, 2), (0, 1, 7), (3, 2, 2), (5, 3, 6), given as column, layer,
    // row.
    place(spheres);

    field().dropLoose(animations);

    expectEffectsFor<FallingSphere>(spheres);
    EXPECT_TRUE(occupiedCells().empty());
}

TEST_F(ClusterSearchTest, IslandHeldOnlyThroughABurstGroupFallsOnceTheGroupIsGone) {
    // The island's only way to layer 0 runs through the group: from (5, 4, 2) to (4, 3, 2), (4, 2,
    // 2), (3, 1, 2) and this anchor. Its colour differs from the group's, so it stays when they
    // burst.
    const Sphere anchor{{3, 0, 2}, 1};
    const std::vector<Sphere> group = {{{3, 1, 2}, 0}, {{4, 2, 2}, 0}, {{4, 3, 2}, 0}};
    const std::vector<Sphere> island = {{{5, 4, 2}, 2}, {{6, 4, 2}, 3}};
    // Held through spheres of other colours: stays whatever happens to the group.
    const std::vector<Sphere> mixedChain = {{{3, 0, 5}, 1}, {{4, 1, 5}, 3}, {{4, 2, 5}, 4}};
    // Over a sphere of layer 0 but with an empty layer between: not held.
    const Sphere floating{{0, 2, 7}, 5};
    const Sphere underFloating{{0, 0, 7}, 6};

    std::vector<Sphere> all = {anchor, floating, underFloating};
    for (const auto* part : {&group, &island, &mixedChain}) {
        all.insert(all.end(), part->begin(), part->end());
    }
    place(all);
    ASSERT_TRUE(touching(anchor.cell, group[0].cell));
    ASSERT_TRUE(touching(group[2].cell, island[0].cell));
    ASSERT_TRUE(touching(island[0].cell, island[1].cell));
    ASSERT_TRUE(touching(mixedChain[0].cell, mixedChain[1].cell));
    ASSERT_TRUE(touching(mixedChain[1].cell, mixedChain[2].cell));
    // The island touches nothing but itself and the group's front sphere.
    for (const Sphere& sphere : all) {
        // The island's own spheres and the group's front sphere are left out, since they are meant
        // to touch the island.
        bool inIsland = key(sphere.cell) == key(island[0].cell) || key(sphere.cell) == key(island[1].cell);
        if (inIsland || key(sphere.cell) == key(group[2].cell)) {
            continue;
        }
        for (const Sphere& piece : island) {
            ASSERT_FALSE(touching(sphere.cell, piece.cell)) << ::testing::PrintToString(key(sphere.cell));
        }
        // When the loop reaches the floating sphere itself this still holds: its distance to
        // itself is 0, not 2.
        ASSERT_FALSE(touching(sphere.cell, floating.cell));
    }

    // While the group is in place the island hangs from the anchor, so the floating sphere alone
    // may fall.
    field().dropLoose(animations);
    expectEffectsFor<FallingSphere>({floating});
    deleteAnimations();

    // Started from the middle sphere, the search has to spread both toward the wall and toward the
    // player to count three.
    ASSERT_TRUE(field().popMatches(animations, 4, 2, 2));
    // The popping spheres must go before the next check, which accepts nothing but falling ones in
    // the list. The burst leaves the island where it is; it takes the second dropLoose to bring it
    // down.
    deleteAnimations();
    field().dropLoose(animations);

    expectEffectsFor<FallingSphere>(island);
    // Both lie in layer 0 and so need no neighbour to hold them; the mixed chain stays through its
    // own sphere there.
    std::vector<CellIndex> staying = {anchor.cell, underFloating.cell};
    for (const Sphere& sphere : mixedChain) {
        staying.push_back(sphere.cell);
    }
    EXPECT_EQ(keys(occupiedCells()), keys(inScanOrder(staying)));
}
