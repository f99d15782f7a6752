#include <gtest/gtest.h>

#include <cstdint>
#include <emscripten.h>

#include "platform/web/WebTimeSource.h"
#include "time/GameClock.h"

TEST(WebTimeSource, IsTheMachinesClockThatTheGameRunsOn) {
    EXPECT_EQ(&TimeSource::machine(), &WebTimeSource::instance());
}

TEST(WebTimeSource, CounterIsTheBrowsersMonotonicClockInNanoseconds) {
    WebTimeSource& source = WebTimeSource::instance();
    int64_t frequency = 0;
    ASSERT_TRUE(source.queryCounterFrequency(frequency));
    EXPECT_EQ(frequency, 1000000000);

    for (int reading = 0; reading < 1000; ++reading) {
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
    WebTimeSource& source = WebTimeSource::instance();
    int64_t previous = 0;
    source.queryCounter(previous);
    for (int reading = 0; reading < 100000; ++reading) {
        int64_t count = 0;
        source.queryCounter(count);
        ASSERT_GE(count, previous);
        previous = count;
    }

    // The timer is the counter in whole milliseconds, kept to its low 32 bits.
    int64_t before = 0;
    int64_t after = 0;
    source.queryCounter(before);
    uint32_t timer = source.timerMillis();
    source.queryCounter(after);
    uint32_t span = static_cast<uint32_t>(after / 1000000 - before / 1000000);
    EXPECT_LE(timer - static_cast<uint32_t>(before / 1000000), span);
    EXPECT_LE(static_cast<uint32_t>(after / 1000000) - timer, span);
}

TEST(GameClock, DefaultClockRunsOnTheBrowsersClockFromNearZero) {
    GameClock clock;
    int start = clock.elapsedMillis();
    EXPECT_TRUE(clock.usePerformanceCounter);
    EXPECT_EQ(clock.frequency, 1000000000);
    EXPECT_GE(start, 0);
    // Only a bound against a wrong origin, not a speed claim.
    EXPECT_LT(start, 1000);
    EXPECT_GE(clock.elapsedMillis(), start);
}
