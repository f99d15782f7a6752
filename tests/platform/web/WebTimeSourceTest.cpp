/*
 * Holds the web time source against the browser's own clock: it must be the one that
 * TimeSource::machine() hands out, its counter must lie between two direct readings taken around
 * it, and the timer and the default game clock must follow that counter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <emscripten.h>

#include "platform/web/WebTimeSource.h"
#include "support/NanosecondClockChecks.h"

TEST(WebTimeSource, IsTheMachinesClockThatTheGameRunsOn) {
    EXPECT_EQ(&TimeSource::machine(), &WebTimeSource::instance());
}

TEST(WebTimeSource, CounterIsTheBrowsersMonotonicClockInNanoseconds) {
    WebTimeSource& source = WebTimeSource::instance();
    for (int reading = 0; reading < 1000; ++reading) {
        // The browser's reading is in milliseconds, hence the factor of 1000000 in the bounds.
        double before = emscripten_get_now();
        int64_t count = 0;
        source.queryCounter(count);
        double after = emscripten_get_now();
        // Truncated to whole nanoseconds: a nanosecond below the earlier reading at most.
        ASSERT_GE(static_cast<double>(count), before * 1000000.0 - 1.0);
        ASSERT_LE(static_cast<double>(count), after * 1000000.0);
    }
}

TEST(WebTimeSource, CounterNeverDecreasesAndTheTimerFollowsIt) {
    expectNanosecondCounterThatTheTimerFollows(WebTimeSource::instance());
}

TEST(GameClock, DefaultClockRunsOnTheBrowsersClockFromNearZero) {
    expectDefaultClockOnTheCounterFromNearZero();
}
