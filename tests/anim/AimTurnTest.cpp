#include <gtest/gtest.h>

#include <cmath>

#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "support/GameFixture.h"

namespace {

class AimTurnTest : public GameFixture {
  protected:
    // Ticks every tickMillis until no motion is left; the age of the last tick.
    int tickUntilStill(int tickMillis) {
        int age = 0;
        while (!animations.items.empty() && age < 1000) {
            advance(tickMillis);
            age += tickMillis;
            onIdle();
        }
        return age;
    }
};

// Whatever the ticks, one press turns the aim by the rate times the age at its last update:
// 35 ms or the first tick after it.
TEST_F(AimTurnTest, OnePressTurnsByTheRateTimesTheAgeOfItsLastTick) {
    struct Case {
        int tickMillis;
        int lastAge;
    };
    const Case cases[] = {{35, 35}, {7, 35}, {16, 48}, {12, 36}, {50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickMillis);
        game.aimYaw = 0.0f;
        onKeyboard('d', 0, 0);
        EXPECT_EQ(tickUntilStill(c.tickMillis), c.lastAge);
        // A few float roundings of sums below 3 degrees: each within 1.2e-7.
        EXPECT_NEAR(game.aimYaw, 0.06 * c.lastAge, 1e-6);
    }
    EXPECT_EQ(game.aimPitch, 0.0f);
}

// A held key repeats faster than one motion lasts, so motions overlap; together they still stop
// exactly at the limits, and never beyond them in between.
TEST_F(AimTurnTest, HeldKeysTurnTheAimIntoEachCornerAndNoFurther) {
    struct Case {
        unsigned char vertical;
        unsigned char horizontal;
        float pitch;
        float yaw;
    };
    const Case cases[] = {{'w', 'd', 40.0f, 45.0f}, {'s', 'a', -40.0f, -45.0f}, {'w', 'a', 40.0f, -45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        for (int millis = 0; millis < 1500; millis += 10) {
            if (millis % 30 == 0) {
                onKeyboard(c.vertical, 0, 0);
                onKeyboard(c.horizontal, 0, 0);
            }
            advance(10);
            onIdle();
            ASSERT_LE(std::fabs(game.aimPitch), 40.0f);
            ASSERT_LE(std::fabs(game.aimYaw), 45.0f);
        }
        EXPECT_EQ(game.aimPitch, c.pitch);
        EXPECT_EQ(game.aimYaw, c.yaw);
        tickUntilStill(10);
    }
    EXPECT_EQ(game.launcherX, 0.0f);
    EXPECT_EQ(game.launcherZ, 0.0f);
}

} // namespace
