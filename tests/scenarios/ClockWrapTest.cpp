// A game whose clock passes 2^31 ms, where elapsedMillis turns negative: a shot's flight, its
// wait after a burst, the effects it leaves and the glides of the launcher and aim all end on
// time, their ages taken right across the wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "support/ListedAnimations.h"
#include "time/GameClock.h"

namespace {

const int64_t WRAP_MILLIS = int64_t{1} << 31;
const double SHOT_SPEED = 0.015; // units per ms

// Straight ahead from the launcher at (0, 0), the shot reaches the back layer's height 12.431
// at 1163 ms (12.43 at 1162) and takes the cell (3, 0, 3) there.
const int FLIGHT_MILLIS = 1163;

class ClockWrapTest : public GameFixture {
  protected:
    // Moves game time on until the clock reads the given milliseconds short of 2^31. The float
    // tick length runs the clock about 100 ms ahead of the counter there, so it walks the last
    // stretch one tick at a time.
    void advanceToBeforeWrap(int millisBeforeWrap) {
        time.advanceMillis(WRAP_MILLIS - millisBeforeWrap - 1000);
        int target = static_cast<int>(WRAP_MILLIS - millisBeforeWrap);
        while (game.clock->elapsedMillis() > 0 && game.clock->elapsedMillis() < target) {
            advance(1);
        }
        ASSERT_EQ(game.clock->elapsedMillis(), target);
    }

    // Moves game time on to the given age since a clock reading, then runs one idle tick. Just
    // after the wrap the float tick length makes the clock gain a millisecond on the counter.
    void tickAtAge(int since, int age) {
        while (GameClock::ageMillis(game.clock->elapsedMillis(), since) < age) {
            advance(1);
        }
        ASSERT_EQ(GameClock::ageMillis(game.clock->elapsedMillis(), since), age)
            << "the clock skipped this millisecond: move the checkpoint";
        onIdle();
    }

    // Arms the launcher with a first tick and fires straight ahead; the clock reading at the shot.
    int fireStraightAhead(int color) {
        onIdle();
        game.currentColor = color;
        onKeyboard(' ', 0, 0);
        return game.clock->elapsedMillis();
    }
};

TEST_F(ClockWrapTest, ShotFlyingAcrossTheWrapReachesTheBackLayerOnTime) {
    clearLattice();
    advanceToBeforeWrap(600);
    int firedAt = fireStraightAhead(2);
    ASSERT_NE(newestOf<Shot>(), nullptr);

    tickAtAge(firedAt, 900);
    ASSERT_LT(game.clock->elapsedMillis(), 0) << "the clock has not wrapped";
    ASSERT_NE(newestOf<Shot>(), nullptr);
    EXPECT_DOUBLE_EQ(newestOf<Shot>()->position.y, -5.0 + 900 * SHOT_SPEED);

    tickAtAge(firedAt, FLIGHT_MILLIS - 1);
    ASSERT_NE(newestOf<Shot>(), nullptr);
    EXPECT_FALSE(newestOf<Shot>()->landed || newestOf<Shot>()->matched);
    EXPECT_EQ(game.playfield->cellAt(3, 0, 3), -1);

    tickAtAge(firedAt, FLIGHT_MILLIS);
    EXPECT_EQ(newestOf<Shot>(), nullptr);
    EXPECT_EQ(game.playfield->cellAt(3, 0, 3), 2);
    EXPECT_EQ(game.shotsSinceDrop, 1);
}

// A stall of 2 s across the wrap: the late tick still flies every millisecond of it, so the
// shot stops in front of the sphere in its path, in the cell that ticks 1 ms apart give it.
TEST_F(ClockWrapTest, ShotStalledAcrossTheWrapStopsInFrontOfTheBlockAsWithoutTheStall) {
    const CellIndex inThePath{3, 2, 3};
    clearLattice();
    game.playfield->setCell(inThePath.col, inThePath.layer, inThePath.row, 5);
    auto landedCells = [] {
        std::vector<CellIndex> found;
        const Playfield& field = *game.playfield;
        for (int layer = 0; layer < field.layers; ++layer) {
            for (int row = 0; row < field.rows; ++row) {
                for (int col = 0; col < field.cols; ++col) {
                    if (field.cellAt(col, layer, row) == 2) {
                        found.push_back({col, layer, row});
                    }
                }
            }
        }
        return found;
    };

    advanceToBeforeWrap(600);
    int firedAt = fireStraightAhead(2);
    tickAtAge(firedAt, 2000);
    ASSERT_LT(game.clock->elapsedMillis(), 0) << "the clock has not wrapped";
    EXPECT_EQ(newestOf<Shot>(), nullptr);
    std::vector<CellIndex> stalled = landedCells();
    ASSERT_EQ(stalled.size(), 1u);
    EXPECT_EQ(stalled[0].layer, inThePath.layer + 1) << "in front of the sphere in its path";
    EXPECT_EQ(game.playfield->cellAt(inThePath.col, inThePath.layer, inThePath.row), 5);

    game.playfield->setCell(stalled[0].col, stalled[0].layer, stalled[0].row, -1);
    fireStraightAhead(2);
    for (int ticks = 0; newestOf<Shot>() != nullptr && ticks < 2000; ++ticks) {
        advance(1);
        onIdle();
    }
    std::vector<CellIndex> unstalled = landedCells();
    ASSERT_EQ(unstalled.size(), 1u);
    EXPECT_EQ(unstalled[0].col, stalled[0].col);
    EXPECT_EQ(unstalled[0].layer, stalled[0].layer);
    EXPECT_EQ(unstalled[0].row, stalled[0].row);
}

TEST_F(ClockWrapTest, WaitAfterBurstAcrossTheWrapEndsAfter300MsAndItsEffectsOnTime) {
    // Two spheres of the shot's colour beside its landing cell, out of its reach in flight; a
    // sphere of another colour hanging only from one of them; one more far off keeps the game on.
    const int shotColor = 4;
    const int otherColor = 1;
    clearLattice();
    game.playfield->setCell(2, 0, 3, shotColor);
    game.playfield->setCell(3, 0, 2, shotColor);
    game.playfield->setCell(2, 1, 3, otherColor);
    game.playfield->setCell(0, 0, 0, otherColor);

    // The burst comes 150 ms before the wrap.
    advanceToBeforeWrap(FLIGHT_MILLIS + 150);
    int firedAt = fireStraightAhead(shotColor);
    tickAtAge(firedAt, FLIGHT_MILLIS);
    ASSERT_NE(newestOf<Shot>(), nullptr);
    ASSERT_TRUE(newestOf<Shot>()->matched);
    ASSERT_EQ(countOf<PoppingSphere>(), 3);
    int burstAt = newestOf<Shot>()->startMillis;
    ASSERT_EQ(burstAt, game.clock->elapsedMillis());

    tickAtAge(burstAt, 300);
    ASSERT_LT(game.clock->elapsedMillis(), 0) << "the clock has not wrapped";
    ASSERT_NE(newestOf<Shot>(), nullptr);
    EXPECT_FALSE(newestOf<Shot>()->landed);
    EXPECT_EQ(game.playfield->cellAt(2, 1, 3), otherColor);
    EXPECT_EQ(countOf<FallingSphere>(), 0);

    tickAtAge(burstAt, 301);
    int droppedAt = game.clock->elapsedMillis();
    EXPECT_EQ(newestOf<Shot>(), nullptr);
    EXPECT_EQ(game.playfield->cellAt(2, 1, 3), -1);
    EXPECT_EQ(countOf<FallingSphere>(), 1);
    EXPECT_EQ(game.shotsSinceDrop, 1);
    EXPECT_FALSE(game.won);

    tickAtAge(burstAt, 500);
    EXPECT_EQ(countOf<PoppingSphere>(), 3);
    tickAtAge(burstAt, 501);
    EXPECT_EQ(countOf<PoppingSphere>(), 0);

    // The island fell from its cell's height z and is gone once z - 0.00002 t² is below -12.
    Point3 center{};
    game.playfield->cellCenter(2, 1, 3, center);
    int fallEnd = 0;
    while (center.z - 0.00002 * fallEnd * fallEnd >= -12.0) {
        ++fallEnd;
    }
    tickAtAge(droppedAt, fallEnd - 1);
    EXPECT_EQ(countOf<FallingSphere>(), 1);
    tickAtAge(droppedAt, fallEnd);
    EXPECT_EQ(countOf<FallingSphere>(), 0);
}

TEST_F(ClockWrapTest, GlidesAcrossTheWrapMoveByTheirAgesAndEndAt35Ms) {
    advanceToBeforeWrap(20);
    int pressedAt = game.clock->elapsedMillis();
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    onKeyboard('d', 0, 0);
    ASSERT_EQ(animations.items.size(), 2u);

    // Ages 16, 33 and 50 move by 16, 17 and 17 ms' worth, summed in float as the state holds them.
    float launcherX = 0.0f;
    float aimYaw = 0.0f;
    const int ages[] = {16, 33, 50};
    int previous = 0;
    for (int age : ages) {
        SCOPED_TRACE(age);
        tickAtAge(pressedAt, age);
        launcherX = static_cast<float>(launcherX + (age - previous) * 0.007);
        aimYaw = static_cast<float>(aimYaw + (age - previous) * 0.06);
        previous = age;
        EXPECT_FLOAT_EQ(game.launcherX, launcherX);
        EXPECT_FLOAT_EQ(game.aimYaw, aimYaw);
        EXPECT_EQ(animations.items.size(), age < 35 ? 2u : 0u);
    }
    EXPECT_LT(game.clock->elapsedMillis(), 0) << "the clock has not wrapped";
    EXPECT_NEAR(game.launcherX, 0.35f, 1e-6f); // float sums of 0.007-steps
}

} // namespace
