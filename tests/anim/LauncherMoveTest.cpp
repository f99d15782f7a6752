#include <gtest/gtest.h>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "support/GameFixture.h"
#include "support/RedrawCounter.h"

namespace {

// The launcher's own examples; the rules it shares with the aim turn are in GlideTest.
class LauncherMoveTest : public GameFixture {};

// Each tick adds the time since the previous one, so the whole glide is the rate times the age
// at the last update; the motion ends in the tick that first sees 35 ms.
TEST_F(LauncherMoveTest, TicksAtSixteenThirtyThreeAndFiftyMoveBySixteenSeventeenSeventeenSteps) {
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    ASSERT_EQ(animations.items.size(), 1u);

    struct Step {
        int age;
        int delta;
        bool ends;
    };
    const Step steps[] = {{16, 16, false}, {33, 17, false}, {50, 17, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.age);
        float before = game.launcherZ;
        resetRedrawRequests();
        advanceTo(step.age);
        onIdle();
        EXPECT_EQ(game.launcherZ, static_cast<float>(before + step.delta * 0.007));
        EXPECT_EQ(redrawRequests(), 1);
        EXPECT_EQ(animations.items.empty(), step.ends);
    }
    // Three float roundings of sums near 0.35: each within half a float step, about 1.5e-8.
    EXPECT_NEAR(game.launcherZ, 0.35, 1e-7);
    EXPECT_EQ(game.launcherX, 0.0f);
}

TEST_F(LauncherMoveTest, AFirstTickFortyMillisLateMovesPointTwoEightInOneStepAndEnds) {
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    advance(40);
    onIdle();
    EXPECT_EQ(game.launcherX, static_cast<float>(40 * 0.007));
    EXPECT_FLOAT_EQ(game.launcherX, 0.28f);
    EXPECT_TRUE(animations.items.empty());
}

// The glide at the limit is updated first and moves nothing; the other then pulls the launcher
// away before the glide's end test. Its age still counts, so it ends by the 35 ms rule.
TEST_F(LauncherMoveTest, AGlideAtItsLimitCountsItsAgeEvenWhenItMovesNothing) {
    game.launcherX = 5.5f;
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    advance(40);
    onIdle();
    EXPECT_TRUE(animations.items.empty());
    EXPECT_EQ(game.launcherX, static_cast<float>(5.5f - 40 * 0.007));
}

TEST_F(LauncherMoveTest, AnArrowAtItsLimitStillAddsAMotionThatEndsInItsFirstTickWithoutARedraw) {
    game.launcherX = -5.5f;
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    ASSERT_EQ(animations.items.size(), 1u);
    advance(16);
    onIdle();
    EXPECT_EQ(game.launcherX, -5.5f);
    EXPECT_TRUE(animations.items.empty());
    EXPECT_EQ(redrawRequests(), 0);
}

} // namespace
