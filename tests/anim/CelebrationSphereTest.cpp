#include <gtest/gtest.h>

#include "anim/CelebrationSphere.h"
#include "app/GameState.h"
#include "playfield/SphereColors.h"
#include "support/GameFixture.h"
#include "support/SphereFeedback.h"

namespace {

// Vertices come back from GL as float window coordinates through float matrices.
const double GL_PLACES = 1e-4;

const int COLOR = 6;

class CelebrationSphereTest : public GameFixture {};

TEST_F(CelebrationSphereTest, GrowsFromNothingWhileThrownUpAndTowardThePlayer) {
    struct Case {
        int age;
        Point3 position;
        double scale;
    };
    const Case cases[] = {
        {0, {2.5, 5.5, 1.0}, 0.0},
        {200, {2.5, 5.5 - 0.66, 3.4}, 0.5},
        {400, {2.5, 5.5 - 1.32, 4.2}, 1.0},
        {1000, {2.5, 5.5 - 3.3, -3.0}, 1.0},
    };
    CelebrationSphere sphere(2.5f, 5.5f, 1.0f, COLOR);
    int now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advance(c.age - now);
        now = c.age;

        DrawnSphere drawn = captureDrawnSphere(sphere);

        ASSERT_GT(drawn.vertexCount, 0);
        EXPECT_NEAR(drawn.center.x, c.position.x, GL_PLACES);
        EXPECT_NEAR(drawn.center.y, c.position.y, GL_PLACES);
        EXPECT_NEAR(drawn.center.z, c.position.z, GL_PLACES);
        EXPECT_NEAR(drawn.radius, c.scale, GL_PLACES);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn.diffuse[i], SPHERE_COLORS[COLOR][i]) << "component " << i;
        }
        EXPECT_TRUE(drawn.modelViewKept);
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
    int now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        advance(c.age - now);
        now = c.age;
        EXPECT_EQ(sphere.isFinished(), c.finished);
    }
}

TEST_F(CelebrationSphereTest, UpdateAsksForRedrawAndLeavesReadyToFireAlone) {
    CelebrationSphere sphere(0.0f, 5.5f, 1.0f, COLOR);
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        game.readyToFire = ready;
        EXPECT_TRUE(sphere.update());
        EXPECT_EQ(game.readyToFire, ready);
    }
}

} // namespace
