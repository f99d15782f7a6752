/*
 * Checks WindowsTimeSource against the Windows timers, then GameClock running on top of it. Since
 * time moves between two calls, most checks read the system's timer before and after the tested
 * reading and require it to lie between them. The clock is tried both with the performance counter
 * and with a source that denies having one, which makes it use the millisecond timer.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <windows.h>

#include <mmsystem.h>

#include "time/GameClock.h"
#include "platform/windows/WindowsTimeSource.h"

namespace {

int64_t performanceCounter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

// Windows fixes this rate at boot, so a later query can be compared with an earlier one for
// equality.
int64_t performanceFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

// The clock's own arithmetic on a tick count, to bracket its readings by the system's.
int millisOf(int64_t ticks, float tickSeconds) {
    // The product is formed in double and cut to whole milliseconds: 300000 ticks of 1e-7 seconds
    // give 30. More ticks cannot give fewer milliseconds, so bounds taken on ticks still hold
    // after the cut.
    return static_cast<int>(
        static_cast<int64_t>(static_cast<double>(ticks) * static_cast<double>(tickSeconds) * 1000));
}

// Windows without a high-resolution counter: the same timer, no counter.
class TimerOnlySource : public WindowsTimeSource {
  public:
    // The base call still fills in a rate, so a clock that looked at the number instead of the
    // result would be caught by the check for a frequency of 1000.
    bool queryCounterFrequency(int64_t& ticksPerSecond) override {
        WindowsTimeSource::queryCounterFrequency(ticksPerSecond);
        return false;
    }
};

} // namespace

TEST(WindowsTimeSource, IsTheMachinesClockThatTheGameRunsOn) {
    // Compares addresses: both must be the very same object, not two equal ones.
    EXPECT_EQ(&TimeSource::machine(), &WindowsTimeSource::instance());
}

TEST(WindowsTimeSource, CounterIsThePerformanceCounterAndNeverDecreases) {
    WindowsTimeSource& source = WindowsTimeSource::instance();
    int64_t frequency = 0;
    ASSERT_TRUE(source.queryCounterFrequency(frequency));
    EXPECT_EQ(frequency, performanceFrequency());
    EXPECT_GT(frequency, 0);

    int64_t before = performanceCounter();
    int64_t count = 0;
    source.queryCounter(count);
    int64_t after = performanceCounter();
    EXPECT_LE(before, count);
    EXPECT_LE(count, after);

    int64_t previous = count;
    for (int reading = 0; reading < 100000; ++reading) {
        source.queryCounter(count);
        // Equal neighbours are allowed, as two readings can fall within one tick. The assertion
        // stops at the first step backwards instead of reporting thousands.
        ASSERT_GE(count, previous);
        previous = count;
    }
}

TEST(WindowsTimeSource, TimerIsTheMultimediaTimer) {
    WindowsTimeSource& source = WindowsTimeSource::instance();
    DWORD before = timeGetTime();
    uint32_t timer = source.timerMillis();
    DWORD after = timeGetTime();
    // Unsigned differences, right across the timer's wrap.
    EXPECT_LE(timer - before, after - before);
    // With before at 4294967294, timer at 1 and after at 2, the differences are 3 and 1 against a
    // span of 4. A timer one millisecond earlier than before would give 4294967295 and fail.
    EXPECT_LE(after - timer, after - before);
}

TEST(WindowsTimeSource, DefaultClockRunsOnThePerformanceCounterFromNearZero) {
    GameClock clock;
    int start = clock.elapsedMillis();
    EXPECT_TRUE(clock.usePerformanceCounter);
    EXPECT_EQ(clock.frequency, performanceFrequency());
    // Exact equality holds only if the clock divides in double and rounds to float once, as here.
    EXPECT_EQ(clock.tickSeconds, static_cast<float>(1.0 / static_cast<double>(performanceFrequency())));
    EXPECT_GE(start, 0);
    // Only a bound against a wrong origin (a reading since boot would be far larger), not a speed
    // claim: a second is generous even on a loaded machine.
    EXPECT_LT(start, 1000);
}

TEST(WindowsTimeSource, CounterModeReadsThePerformanceCounterThroughTheClocksArithmetic) {
    int64_t beforeStart = performanceCounter();
    GameClock clock(WindowsTimeSource::instance());
    int64_t afterStart = performanceCounter();
    ASSERT_TRUE(clock.usePerformanceCounter);
    EXPECT_LE(beforeStart, clock.startCount);
    EXPECT_LE(clock.startCount, afterStart);

    Sleep(30);
    int64_t before = performanceCounter();
    int elapsed = clock.elapsedMillis();
    int64_t after = performanceCounter();
    EXPECT_LE(millisOf(before - clock.startCount, clock.tickSeconds), elapsed);
    EXPECT_LE(elapsed, millisOf(after - clock.startCount, clock.tickSeconds));
    // afterStart is no earlier than the clock's own start, so this lower bound does not rely on
    // the start the clock recorded.
    EXPECT_GE(elapsed, millisOf(before - afterStart, clock.tickSeconds));
}

TEST(WindowsTimeSource, WithoutACounterTheClockFallsBackToTheMultimediaTimer) {
    TimerOnlySource source;
    DWORD beforeStart = timeGetTime();
    GameClock clock(source);
    DWORD afterStart = timeGetTime();
    EXPECT_FALSE(clock.usePerformanceCounter);
    EXPECT_EQ(clock.frequency, 1000);
    // As a float, a thousandth is slightly too large, so 30 ticks come to just over 30
    // milliseconds and are cut to 30, not 29.
    EXPECT_EQ(clock.tickSeconds, 0.001f);
    EXPECT_LE(clock.startMillis - beforeStart, afterStart - beforeStart);

    Sleep(30);
    DWORD before = timeGetTime();
    int elapsed = clock.elapsedMillis();
    DWORD after = timeGetTime();
    // Far below 5 h 51 min, where the float thousandth would put the clock a millisecond ahead.
    EXPECT_LE(static_cast<int>(before - clock.startMillis), elapsed);
    // The subtraction is done unsigned and only then cast, so a timer wrap during the test does no
    // harm.
    EXPECT_LE(elapsed, static_cast<int>(after - clock.startMillis));
    EXPECT_GE(elapsed, static_cast<int>(before - afterStart));
}
