/*
 * Checks the size, end and effect on firing of a popping sphere, built from a cell that the
 * fixture fills beforehand. Ages come from the fixture's clock, and drawings are captured in
 * feedback mode and compared with worked values.
 */
#include <gtest/gtest.h>

#include "anim/PoppingSphere.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"

namespace {

// Cell (3, 1, 2): layer + row is odd, so the row is shifted +1 along x, and the odd layer +0.577
// along z.
const int COL = 3;
const int LAYER = 1;
const int ROW = 2;
// Along x this is 2 * 3 - 7.5 + 1 = -0.5, and the y of layer 1 is 10.798.
const Point3 CELL_CENTER = {-0.5, 6 * 1.633 + 1, (7 * 1.732 - 0.577) * 0.5 + 0.577 - 2 * 1.732};
const int COLOR = 5;

class PoppingSphereTest : public GameFixture {
  protected:
    // The effect takes its colour from the cell when it is built, so the cell must be filled
    // before any test constructs one.
    void SetUp() override {
        GameFixture::SetUp();
        game.playfield->setCell(COL, LAYER, ROW, COLOR);
    }
};

TEST_F(PoppingSphereTest, SwellsAndShrinksAwayAtItsCellCentre) {
    struct Case {
        int age;
        double scale;
    };
    // The scale rises above 1 before it shrinks, and at 500 ms it is still 2 / 17, not zero, so
    // the sphere is drawn to its last age.
    const Case cases[] = {{0, 1.0}, {118, 1.1775548}, {250, 0.75}, {500, 2.0 / 17.0}};
    PoppingSphere sphere(COL, LAYER, ROW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advanceTo(c.age);

        DrawnSphere drawn = captureDrawnSphere(sphere);

        ASSERT_GT(drawn.vertexCount, 0);
        expectDrawnSphere(drawn, CELL_CENTER, c.scale, COLOR);
    }
}

TEST_F(PoppingSphereTest, FinishesOnlyOnceOlderThanFiveHundredMilliseconds) {
    struct Case {
        int age;
        bool finished;
    };
    const Case cases[] = {{0, false}, {500, false}, {501, true}};
    PoppingSphere sphere(COL, LAYER, ROW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advanceTo(c.age);
        EXPECT_EQ(sphere.isFinished(), c.finished);
    }
}

TEST_F(PoppingSphereTest, UpdateHoldsBackTheNextShotAndAsksForRedraw) {
    PoppingSphere sphere(COL, LAYER, ROW);
    // Set to true first, so that the false below can only come from update.
    game.readyToFire = true;

    EXPECT_TRUE(sphere.update());
    EXPECT_FALSE(game.readyToFire);
}

TEST_F(PoppingSphereTest, KeepsTheColourAndCentreItWasBuiltFrom) {
    PoppingSphere sphere(COL, LAYER, ROW);
    // What a burst does right after building the effect, and an advance of the back wall on top.
    game.playfield->setCell(COL, LAYER, ROW, EMPTY_CELL);
    // Moves the lattice itself, so a centre looked up again at drawing time would no longer match
    // CELL_CENTER.
    game.playfield->lowerCeiling();
    advance(250);

    DrawnSphere drawn = captureDrawnSphere(sphere);

    ASSERT_GT(drawn.vertexCount, 0);
    expectDrawnSphere(drawn, CELL_CENTER, 0.75, COLOR);
}

} // namespace
