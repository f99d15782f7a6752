#include <gtest/gtest.h>

#include <optional>

#include "anim/FallingSphere.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"

namespace {

// Cell (5, 0, 3) of the back layer: layer + row is odd, so the row is shifted +1 along x.
const int COL = 5;
const int LAYER = 0;
const int ROW = 3;
const Point3 CELL_CENTER = {3.5, 7 * 1.633 + 1, (7 * 1.732 - 0.577) * 0.5 - 3 * 1.732};
const int COLOR = 2;
const double RADIUS = 1.0; // never scaled

class FallingSphereTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        game.playfield->setCell(COL, LAYER, ROW, COLOR);
    }
};

TEST_F(FallingSphereTest, DriftsTowardThePlayerWhileItFallsStraightDown) {
    struct Case {
        int age;
        Point3 position;
    };
    const Case cases[] = {
        {0, CELL_CENTER},
        {300, {3.5, CELL_CENTER.y - 0.99, CELL_CENTER.z - 1.8}},
        {793, {3.5, CELL_CENTER.y - 0.0033 * 793, CELL_CENTER.z - 0.00002 * 793 * 793}},
    };
    FallingSphere sphere(COL, LAYER, ROW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advanceTo(c.age);

        DrawnSphere drawn = captureDrawnSphere(sphere);

        ASSERT_GT(drawn.vertexCount, 0);
        expectDrawnSphere(drawn, c.position, RADIUS, COLOR);
    }
}

TEST_F(FallingSphereTest, FinishesOnceStrictlyBelowMinusTwelve) {
    struct Case {
        const char* start;
        std::optional<double> height; // set over the cell's, where no cell lies at that height
        int lastAge;                  // the last age still above or at -12
    };
    const Case cases[] = {
        {"cell centre, height 0.5775", std::nullopt, 793},
        {"height 0", 0.0, 774},
        {"height -7, exactly -12 at 500", -7.0, 500},
    };
    ASSERT_EQ(-7.0 - 0.00002 * 500 * 500, -12.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        FallingSphere sphere(COL, LAYER, ROW);
        if (c.height) {
            sphere.center.z = *c.height;
        }

        advance(c.lastAge);
        EXPECT_FALSE(sphere.isFinished());
        advance(1);
        EXPECT_TRUE(sphere.isFinished());
    }
}

TEST_F(FallingSphereTest, UpdateHoldsBackTheNextShotAndAsksForRedraw) {
    FallingSphere sphere(COL, LAYER, ROW);
    game.readyToFire = true;

    EXPECT_TRUE(sphere.update());
    EXPECT_FALSE(game.readyToFire);
}

TEST_F(FallingSphereTest, KeepsTheColourAndCentreItWasBuiltFrom) {
    FallingSphere sphere(COL, LAYER, ROW);
    // What a drop does right after building the effect, and an advance of the back wall on top.
    game.playfield->setCell(COL, LAYER, ROW, EMPTY_CELL);
    game.playfield->lowerCeiling();

    DrawnSphere drawn = captureDrawnSphere(sphere);

    ASSERT_GT(drawn.vertexCount, 0);
    expectDrawnSphere(drawn, CELL_CENTER, RADIUS, COLOR);
}

} // namespace
