/*
 * Checks that the machine's time source is the single SystemTimeSource instance, then runs the
 * shared checks on its counter and on the default game clock.
 */
#include <gtest/gtest.h>

#include "platform/x11/SystemTimeSource.h"
#include "support/NanosecondClockChecks.h"

TEST(SystemTimeSource, IsTheMachinesClockThatTheGameRunsOn) {
    EXPECT_EQ(&TimeSource::machine(), &SystemTimeSource::instance());
}

TEST(SystemTimeSource, CounterNeverDecreasesAndTheTimerFollowsIt) {
    expectNanosecondCounterThatTheTimerFollows(SystemTimeSource::instance());
}

TEST(GameClock, DefaultClockRunsOnTheSystemCounterFromNearZero) {
    expectDefaultClockOnTheCounterFromNearZero();
}
