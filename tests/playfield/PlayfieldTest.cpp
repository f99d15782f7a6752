#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include <GL/glut.h>

#include "app/GameState.h"
#include "playfield/CellIndex.h"
#include "playfield/LatticeSpacing.h"
#include "playfield/Playfield.h"
#include "playfield/Point3.h"
#include "playfield/SphereColors.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"

namespace {

// A playfield of the test's own, whose display lists go when it does.
struct OwnedPlayfield {
    OwnedPlayfield(int cols, int layers, int rows) : field(cols, layers, rows) {}
    ~OwnedPlayfield() { glDeleteLists(field.displayListBase(), SPHERE_COLOR_COUNT); }
    Playfield field;
};

bool inInitialBlock(const Playfield& field, int col, int layer, int row) {
    return layer < 3 && layer <= row && row <= field.rows - 1 - layer && layer <= col &&
           col <= field.cols - 1 - layer;
}

std::vector<int> snapshot(const Playfield& field) {
    std::vector<int> cells;
    for (int layer = 0; layer < field.layers; ++layer) {
        for (int row = 0; row < field.rows; ++row) {
            for (int col = 0; col < field.cols; ++col) {
                cells.push_back(field.cellAt(col, layer, row));
            }
        }
    }
    return cells;
}

// Where row 0 of an even layer lies along z, for 8 rows.
const double TOP_ROW_Z = (7 * 1.732 - 0.577) * 0.5;

} // namespace

class PlayfieldTest : public GameFixture {
  protected:
    Playfield& field() { return *game.playfield; }
};

TEST_F(PlayfieldTest, StartsWithTheSteppedBlockOf116SpheresAndNoMarks) {
    Playfield& playfield = field();
    ASSERT_EQ(playfield.cols, 8);
    ASSERT_EQ(playfield.layers, 8);
    ASSERT_EQ(playfield.rows, 8);
    EXPECT_EQ(playfield.deadlineLayer, 7);
    EXPECT_EQ(playfield.ceilingY, static_cast<float>(7 * 1.633 + 1));

    const int expectedPerLayer[8] = {64, 36, 16, 0, 0, 0, 0, 0};
    int total = 0;
    for (int layer = 0; layer < 8; ++layer) {
        int inLayer = 0;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << col << ", " << layer << ", " << row);
                int color = playfield.cellAt(col, layer, row);
                if (inInitialBlock(playfield, col, layer, row)) {
                    EXPECT_GE(color, 0);
                    EXPECT_LT(color, SPHERE_COLOR_COUNT);
                    ++inLayer;
                } else {
                    EXPECT_EQ(color, -1);
                }
                EXPECT_EQ(playfield.marks[layer][row][col], 0);
            }
        }
        EXPECT_EQ(inLayer, expectedPerLayer[layer]) << "layer " << layer;
        total += inLayer;
    }
    EXPECT_EQ(total, 116);
}

TEST_F(PlayfieldTest, FillsTheBlockFromTheTimeSeededGeneratorInVisitingOrder) {
    // The constructor seeds with the calendar time: replay that seed, unless the second turned
    // while it ran, in which case the seed is unknown and the construction is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::time_t before = std::time(nullptr);
        OwnedPlayfield owned(8, 8, 8);
        int drawnAfterFill = std::rand();
        if (std::time(nullptr) != before) {
            continue;
        }
        std::srand(static_cast<unsigned int>(before));
        for (int layer = 0; layer < 8; ++layer) {
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 8; ++col) {
                    if (inInitialBlock(owned.field, col, layer, row)) {
                        EXPECT_EQ(owned.field.cellAt(col, layer, row), std::rand() % 7)
                            << "cell " << col << ", " << layer << ", " << row;
                    }
                }
            }
        }
        // One draw per sphere and none for the empty cells.
        EXPECT_EQ(std::rand(), drawnAfterFill);
        return;
    }
    FAIL() << "the clock's second turned during every construction";
}

TEST_F(PlayfieldTest, StoresCellsByLayerRowAndColumnInALatticeOfUnequalExtents) {
    OwnedPlayfield owned(6, 5, 10);
    Playfield& playfield = owned.field;
    EXPECT_EQ(playfield.deadlineLayer, 4);
    EXPECT_EQ(playfield.ceilingY, static_cast<float>(4 * 1.633 + 1));

    // Rows and columns from layer to extent - 1 - layer, in layers 0 to 2.
    const int expectedPerLayer[5] = {60, 32, 12, 0, 0};
    for (int layer = 0; layer < 5; ++layer) {
        int inLayer = 0;
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 6; ++col) {
                int color = playfield.cellAt(col, layer, row);
                EXPECT_EQ(color, playfield.colors[layer][row][col]);
                EXPECT_EQ(color != -1, inInitialBlock(playfield, col, layer, row));
                inLayer += color != -1 ? 1 : 0;
            }
        }
        EXPECT_EQ(inLayer, expectedPerLayer[layer]) << "layer " << layer;
    }

    playfield.setCell(5, 4, 9, 3);
    EXPECT_EQ(playfield.colors[4][9][5], 3);
    EXPECT_EQ(playfield.cellAt(5, 4, 9), 3);
}

TEST_F(PlayfieldTest, AnswersAddressesOutsideTheLatticeWithoutTouchingIt) {
    Playfield& playfield = field();
    const CellIndex outside[] = {
        {8, 0, 0}, {-1, 0, 0}, {0, 0, 8}, {0, -1, 0}, {0, 8, 0}, {0, 0, -1}, {-1, -1, -1}, {8, 8, 8},
    };
    const std::vector<int> before = snapshot(playfield);
    for (const CellIndex& cell : outside) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.col << ", " << cell.layer << ", " << cell.row);
        EXPECT_EQ(playfield.cellAt(cell.col, cell.layer, cell.row), -1);
        playfield.setCell(cell.col, cell.layer, cell.row, 3);
        Point3 center{11.0, 22.0, 33.0};
        EXPECT_FALSE(playfield.cellCenter(cell.col, cell.layer, cell.row, center));
        EXPECT_EQ(center.x, 11.0);
        EXPECT_EQ(center.y, 22.0);
        EXPECT_EQ(center.z, 33.0);
    }
    EXPECT_EQ(snapshot(playfield), before);
}

TEST_F(PlayfieldTest, PlacesCellCentresInTheHexagonalPacking) {
    struct Case {
        CellIndex cell;
        double x;
        double y;
        double z;
    };
    const Case cases[] = {
        {{0, 0, 0}, -7.5, 12.431, 5.7735},
        // Layer 1 and row 7 are both odd: no shift along x, the layer's shift along z.
        {{7, 1, 7}, 6.5, 10.798, -5.7735},
        {{0, 0, 1}, -6.5, 12.431, 4.0415},
        {{7, 0, 7}, 7.5, 12.431, -6.3505},
        {{3, 2, 4}, -1.5, 9.165, -1.1545},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cell " << c.cell.col << ", " << c.cell.layer << ", " << c.cell.row);
        Point3 center{};
        ASSERT_TRUE(field().cellCenter(c.cell.col, c.cell.layer, c.cell.row, center));
        EXPECT_EQ(center.x, c.x);
        // ceilingY is single precision: its rounding near 12.4 is below 1e-6.
        EXPECT_NEAR(center.y, c.y, 1e-6);
        // Sums of the decimal constants in double: their error is far below a billionth.
        EXPECT_NEAR(center.z, c.z, 1e-9);
    }
    // Layer 0 lies exactly at the ceiling.
    Point3 first{};
    ASSERT_TRUE(field().cellCenter(0, 0, 0, first));
    EXPECT_EQ(first.y, static_cast<double>(field().ceilingY));
}

TEST_F(PlayfieldTest, NearestCellOfEveryCellCentreIsThatCell) {
    OwnedPlayfield uneven(6, 5, 10);
    for (Playfield* playfield : {game.playfield, &uneven.field}) {
        // Also with the back wall advanced, when every centre has moved along y.
        for (int lowered = 0; lowered < 2; ++lowered) {
            for (int layer = 0; layer < playfield->layers; ++layer) {
                for (int row = 0; row < playfield->rows; ++row) {
                    for (int col = 0; col < playfield->cols; ++col) {
                        SCOPED_TRACE(testing::Message() << playfield->cols << "x" << playfield->layers << "x"
                                                        << playfield->rows << " lowered " << lowered
                                                        << " cell " << col << ", " << layer << ", " << row);
                        Point3 center{};
                        ASSERT_TRUE(playfield->cellCenter(col, layer, row, center));
                        CellIndex cell{-9, -9, -9};
                        playfield->nearestCell(center, cell);
                        EXPECT_EQ(cell.col, col);
                        EXPECT_EQ(cell.layer, layer);
                        EXPECT_EQ(cell.row, row);
                    }
                }
            }
            playfield->lowerCeiling();
        }
    }
}

TEST_F(PlayfieldTest, NearestCellClampsAndRoundsHalfUpWithTheParitiesOfTheUnclampedIndices) {
    const double ceiling = field().ceilingY;
    struct Case {
        const char* what;
        Point3 point;
        CellIndex expected;
    };
    // The exact halves were found by search: the index value computes to exactly k + 0.5 in
    // double, so the rounding rule alone decides.
    const Case cases[] = {
        {"far outside", {100.0, -100.0, 100.0}, {7, 7, 0}},
        {"far outside the other way", {-100.0, 100.0, -100.0}, {0, 0, 7}},
        // Layer -1 (parity -1): row 2, col 4. With the clamped layer's parity 0 it would be
        // (3, 0, 2), with a parity of +1 (3, 0, 3).
        {"beyond layer 0 by 0.8 spacings", {-1.0, ceiling + 0.8 * 1.633, 1.6167}, {4, 0, 2}},
        // Column value 2.5: 3, not the 2 of rounding half to even or of truncation.
        {"column half", {-2.5, ceiling, TOP_ROW_Z}, {3, 0, 0}},
        // Layer value 2.5: layer 3 and its odd parity; half to even would give (4, 2, 4).
        {"layer half", {0.0, 8.348499755859375, -0.5775}, {3, 3, 4}},
        // Row value 2.5: row 3; half to even would give (4, 0, 2).
        {"row half", {0.0, ceiling, 1.4434999999999998}, {3, 0, 3}},
        // Layer value -2.5: -2, even, before the clamp; rounding away from zero gives -3 and
        // the column 5.
        {"negative layer half", {0.0, 16.513499755859375, 0.5775}, {3, 0, 3}},
        // Row value -2.5: -2, even, before the clamp; rounding away from zero gives -3 and
        // the column 2.
        {"negative row half", {-5.0, ceiling, 10.1035}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellIndex cell{-9, -9, -9};
        field().nearestCell(c.point, cell);
        EXPECT_EQ(cell.col, c.expected.col);
        EXPECT_EQ(cell.layer, c.expected.layer);
        EXPECT_EQ(cell.row, c.expected.row);
    }
}

// Just past each far face, where the unclamped index is exactly the lattice's size: the centre
// the next cell would have, two cells on from a real one so that every parity is the real
// cell's, maps onto the last cell of that index.
TEST_F(PlayfieldTest, NearestCellClampsAnIndexOfExactlyTheSizeToTheLastCell) {
    OwnedPlayfield uneven(6, 5, 10);
    for (Playfield* playfield : {game.playfield, &uneven.field}) {
        const int cols = playfield->cols;
        const int layers = playfield->layers;
        const int rows = playfield->rows;
        auto expectNearest = [&](Point3 point, int col, int layer, int row) {
            SCOPED_TRACE(testing::Message() << cols << "x" << layers << "x" << rows << " towards cell " << col
                                            << ", " << layer << ", " << row);
            CellIndex cell{-9, -9, -9};
            playfield->nearestCell(point, cell);
            EXPECT_EQ(cell.col, col);
            EXPECT_EQ(cell.layer, layer);
            EXPECT_EQ(cell.row, row);
        };
        for (int layer = 0; layer < layers; ++layer) {
            for (int row = 0; row < rows; ++row) {
                for (int col = 0; col < cols; ++col) {
                    Point3 center{};
                    ASSERT_TRUE(playfield->cellCenter(col, layer, row, center));
                    if (col == cols - 2) {
                        expectNearest({center.x + 4.0, center.y, center.z}, cols - 1, layer, row);
                    }
                    if (layer == layers - 2) {
                        expectNearest({center.x, center.y - 2 * LAYER_SPACING, center.z}, col, layers - 1,
                                      row);
                    }
                    if (row == rows - 2) {
                        expectNearest({center.x, center.y, center.z - 2 * ROW_SPACING}, col, layer, rows - 1);
                    }
                }
            }
        }
    }
}

TEST_F(PlayfieldTest, BoardQueriesLookAtTheLayersAroundTheDeadline) {
    struct Case {
        int deadline;
        int layer; // the one sphere's layer, -1 for none
        bool inDanger;
        bool isOverrun;
        bool isCleared;
    };
    const Case cases[] = {
        {7, -1, false, false, true},
        {7, 0, false, false, false},
        {7, 4, false, false, false},
        {7, 5, true, false, false},
        {7, 6, true, false, false},
        {7, 7, false, true, true},
        {6, 3, false, false, false},
        {6, 4, true, false, false},
        {6, 5, true, false, false},
        {6, 6, false, true, true},
        {6, 7, false, true, true},
        {1, 0, true, false, false},
        {1, 1, false, true, true},
        {0, 0, false, true, true},
        {0, -1, false, false, true},
        {-1, 0, false, true, true},
        // Beyond the lattice, which no advance of the back wall reaches: nothing is overrun.
        {8, 7, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "deadline " << c.deadline << ", sphere in layer " << c.layer);
        clearLattice();
        field().resetCeiling();
        field().deadlineLayer = 7;
        for (int deadline = 7; deadline > c.deadline; --deadline) {
            field().lowerCeiling();
        }
        if (c.deadline > 7) {
            field().deadlineLayer = c.deadline;
        }
        ASSERT_EQ(field().deadlineLayer, c.deadline);
        if (c.layer >= 0) {
            // The last cell of its layer, so that only a complete scan finds it.
            field().setCell(7, c.layer, 7, 2);
        }
        EXPECT_EQ(field().inDanger(), c.inDanger);
        EXPECT_EQ(field().isOverrun(), c.isOverrun);
        EXPECT_EQ(field().isCleared(), c.isCleared);
    }
}

TEST_F(PlayfieldTest, BoardQueriesOnTheStartingBlock) {
    EXPECT_FALSE(field().inDanger());
    EXPECT_FALSE(field().isOverrun());
    EXPECT_FALSE(field().isCleared());
}

TEST_F(PlayfieldTest, LowerCeilingSubtractsInSinglePrecisionAndResetCeilingKeepsTheDeadline) {
    Playfield& playfield = field();
    const float start = playfield.ceilingY;
    float expected = start;
    for (int lowered = 1; lowered <= 7; ++lowered) {
        SCOPED_TRACE(lowered);
        playfield.lowerCeiling();
        expected -= 1.633f;
        EXPECT_EQ(playfield.ceilingY, expected);
        EXPECT_EQ(playfield.deadlineLayer, 7 - lowered);
        // The deadline layer's centres stay at y = 1, but for the float subtractions' drift.
        Point3 center{};
        ASSERT_TRUE(playfield.cellCenter(0, playfield.deadlineLayer, 0, center));
        EXPECT_NEAR(center.y, 1.0, 1e-5);
    }
    // Seven float subtractions, not the float of 0 * 1.633 + 1.
    EXPECT_EQ(playfield.ceilingY, 0.9999994039535522f);

    playfield.resetCeiling();
    EXPECT_EQ(playfield.ceilingY, start);
    EXPECT_EQ(playfield.deadlineLayer, 0);
}

TEST_F(PlayfieldTest, ResetCeilingAfterOneAdvanceLeavesTheDeadlineAtSix) {
    field().lowerCeiling();
    ASSERT_EQ(field().deadlineLayer, 6);
    field().resetCeiling();
    EXPECT_EQ(field().ceilingY, static_cast<float>(7 * 1.633 + 1));
    EXPECT_EQ(field().deadlineLayer, 6);
    Point3 center{};
    ASSERT_TRUE(field().cellCenter(0, 0, 0, center));
    EXPECT_EQ(center.y, static_cast<double>(static_cast<float>(7 * 1.633 + 1)));
}

TEST_F(PlayfieldTest, RandomPresentColorOnAnEmptyLatticeIsZeroWithoutDrawing) {
    clearLattice();
    std::srand(4242);
    int first = std::rand();
    std::srand(4242);
    EXPECT_EQ(field().randomPresentColor(), 0);
    EXPECT_EQ(std::rand(), first);
}

TEST_F(PlayfieldTest, RandomPresentColorWithOneColourDrawsOnce) {
    clearLattice();
    field().setCell(3, 0, 3, 4);
    field().setCell(7, 7, 7, 4);
    std::srand(4242);
    std::rand();
    int second = std::rand();
    std::srand(4242);
    EXPECT_EQ(field().randomPresentColor(), 4);
    EXPECT_EQ(std::rand(), second);
}

TEST_F(PlayfieldTest, RandomPresentColorPicksTheDrawnOneAmongThePresentColoursInAscendingOrder) {
    struct Placed {
        CellIndex cell;
        int color;
    };
    struct Case {
        std::vector<Placed> spheres;
        std::vector<int> present; // ascending
    };
    // Spheres beyond the deadline layer count too: the whole lattice is looked at.
    const Case cases[] = {
        {{{{7, 7, 7}, 6}, {{0, 0, 0}, 1}, {{4, 3, 2}, 3}, {{5, 0, 5}, 1}}, {1, 3, 6}},
        {{{{0, 7, 0}, 0}, {{7, 0, 7}, 6}}, {0, 6}},
        {{{{1, 1, 1}, 5}, {{2, 2, 2}, 2}, {{3, 3, 3}, 4}, {{4, 4, 4}, 0}}, {0, 2, 4, 5}},
        {{{{0, 0, 0}, 6},
          {{1, 0, 0}, 5},
          {{2, 0, 0}, 4},
          {{3, 0, 0}, 3},
          {{4, 0, 0}, 2},
          {{5, 0, 0}, 1},
          {{6, 0, 0}, 0}},
         {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.present.size() << " colours present");
        clearLattice();
        for (const Placed& sphere : c.spheres) {
            field().setCell(sphere.cell.col, sphere.cell.layer, sphere.cell.row, sphere.color);
        }
        std::set<int> seen;
        for (unsigned int seed : {1u, 77u, 20240601u}) {
            std::srand(seed);
            std::vector<int> drawn;
            for (int draw = 0; draw < 40; ++draw) {
                drawn.push_back(field().randomPresentColor());
            }
            std::srand(seed);
            for (int draw = 0; draw < 40; ++draw) {
                int r = std::rand() % static_cast<int>(c.present.size());
                EXPECT_EQ(drawn[draw], c.present[r]) << "seed " << seed << ", draw " << draw;
                seen.insert(drawn[draw]);
            }
        }
        EXPECT_EQ(seen, std::set<int>(c.present.begin(), c.present.end()));
    }
}

TEST_F(PlayfieldTest, EachDisplayListDrawsAUnitSphereOfFiveByFiveInItsColour) {
    const unsigned int base = field().displayListBase();
    for (int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        SCOPED_TRACE(color);
        const unsigned int list = base + static_cast<unsigned int>(color);
        ASSERT_TRUE(glIsList(list));
        DrawnSphere drawn = captureDrawnSphere([list] { glCallList(list); });
        // Five slices on each of four rings between the two poles.
        EXPECT_EQ(drawn.vertexCount, 22);
        expectDrawnSphere(drawn, {0.0, 0.0, 0.0}, 1.0, color);
    }
}

TEST_F(PlayfieldTest, DisplayListsSetNothingButTheFrontDiffuseColour) {
    const float sentinel[4] = {0.125f, 0.25f, 0.375f, 1.0f};
    glPushAttrib(GL_LIGHTING_BIT);
    for (int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        SCOPED_TRACE(color);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, sentinel);
        glCallList(field().displayListBase() + static_cast<unsigned int>(color));
        float backDiffuse[4];
        float frontAmbient[4];
        glGetMaterialfv(GL_BACK, GL_DIFFUSE, backDiffuse);
        glGetMaterialfv(GL_FRONT, GL_AMBIENT, frontAmbient);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_EQ(backDiffuse[channel], sentinel[channel]) << "channel " << channel;
            EXPECT_EQ(frontAmbient[channel], sentinel[channel]) << "channel " << channel;
        }
    }
    glPopAttrib();
}
