/*
 * Checks the path, growth and end of a celebration sphere at chosen ages on the fixture's clock.
 * The sphere is drawn in feedback mode, and the captured centre, scale and colour are compared
 * with worked values.
 */
#include <gtest/gtest.h>

#include "anim/CelebrationSphere.h"
#include "app/GameState.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"

namespace {

const int COLOR = 6;

class CelebrationSphereTest : public GameFixture {};

TEST_F(CelebrationSphereTest, GrowsFromNothingWhileThrownUpAndTowardThePlayer) {
    struct Case {
        int age;
        Point3 position;
        double scale;
    };
    // The height follows 1 + 0.016 t - 0.00002 t * t: at 200 ms that is 1 + 3.2 - 0.8 = 3.4.
    // Meanwhile y falls by 0.0033 per ms, and the scale is t / 400 until it stays at 1.
    const Case cases[] = {
        {0, {2.5, 5.5, 1.0}, 0.0},
        {200, {2.5, 5.5 - 0.66, 3.4}, 0.5},
        {400, {2.5, 5.5 - 1.32, 4.2}, 1.0},
        {1000, {2.5, 5.5 - 3.3, -3.0}, 1.0},
    };
    CelebrationSphere sphere(2.5f, 5.5f, 1.0f, COLOR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advanceTo(c.age);

        DrawnSphere drawn = captureDrawnSphere(sphere);

        ASSERT_GT(drawn.vertexCount, 0);
        expectDrawnSphere(drawn, c.position, c.scale, COLOR);
    }
}

TEST_F(CelebrationSphereTest, FinishesAboutThirteenHundredMillisecondsAfterItWasThrown) {
    struct Case {
        int age;
        bool finished;
    };
    // Thrown from height 1 it is back at -12 at 1300 ms.
    const Case cases[] = {{0, false}, {1299, false}, {1301, true}};
    CelebrationSphere sphere(0.0f, 5.5f, 1.0f, COLOR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advanceTo(c.age);
        EXPECT_EQ(sphere.isFinished(), c.finished);
    }
}

TEST_F(CelebrationSphereTest, UpdateAsksForRedrawAndLeavesReadyToFireAlone) {
    CelebrationSphere sphere(0.0f, 5.5f, 1.0f, COLOR);
    // Both values are tried because an update that always stored one of them would pass with the
    // other.
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        game.readyToFire = ready;
        EXPECT_TRUE(sphere.update());
        EXPECT_EQ(game.readyToFire, ready);
    }
}

} // namespace
