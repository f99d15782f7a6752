// The pacer's decisions on a clock set by hand to the microsecond: when the next tick and the next
// frame are due, and what each timer does when GLUT fires it, early, on time or after a stall.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/GameState.h"
#include "app/KeyCommands.h"
#include "app/PacerCallbacks.h"
#include "support/GameFixture.h"
#include "support/TimerLog.h"

namespace {

// These decisions tick, draw and arm nothing.
const PacedCalls NO_CALLS = {};

TEST(FramePacerDecisions, TheNextTickIsTheFirstSlotAfterNowAndAStallSkipsTheSlotsItMissed) {
    struct Case {
        const char* name;
        int64_t slot;
        int64_t now;
        int64_t expected;
    };
    const Case cases[] = {
        {"on the slot", 0, 0, 4000},
        {"just before the next slot", 0, 3999, 4000},
        {"on the next slot: that one is taken now", 0, 4000, 8000},
        {"late within the slot", 1000, 1700, 5000},
        {"a stall of 25 slots", 0, 100000, 104000},
        {"a stall ending just before a slot", 0, 99999, 100000},
        {"not yet due", 5000, 4000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FramePacer::slotAfter(c.slot, c.now, FramePacer::TICK_MICROS), c.expected);
    }
}

TEST(FramePacerDecisions, TimersAreArmedForTheWholeMillisecondsLeftRoundedUp) {
    struct Case {
        int64_t due;
        int64_t now;
        int expected;
    };
    const Case cases[] = {
        {4000, 0, 4},      {4000, 1, 4},      {4000, 3000, 1},   {4000, 3999, 1},
        {4000, 4000, 0},   {4000, 9000, 0},   {16667, 0, 17},    {16667, 5000, 12},
        {16667, 16000, 1}, {16667, 16667, 0}, {-4000, -8000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "due " << c.due << " at " << c.now);
        EXPECT_EQ(FramePacer::timerMillis(c.due, c.now), c.expected);
    }
}

TEST(FramePacerDecisions, AFrameIsDueAtOnceAfterAFrameSpacingAndOtherwiseAtTheNextSlot) {
    struct Case {
        const char* name;
        bool presented;
        int64_t last;
        int64_t spacing;
        int64_t now;
        int64_t expected;
    };
    const Case cases[] = {
        {"the first frame", false, 0, 16667, 123, 123},
        {"right after a frame", true, 10000, 16667, 10000, 26667},
        {"5 ms after a frame", true, 10000, 16667, 15000, 26667},
        {"a microsecond short of the spacing", true, 10000, 16667, 26666, 26667},
        {"exactly the spacing", true, 10000, 16667, 26667, 26667},
        {"long after", true, 10000, 16667, 500000, 500000},
        {"a clock that went back", true, 10000, 16667, 9000, 9000},
        {"swaps that wait for the refresh", true, 10000, 0, 10001, 10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimeSource source(true, 1000000);
        FramePacer pacer(source, NO_CALLS);
        pacer.framePresented = c.presented;
        pacer.lastFrameMicros = c.last;
        pacer.frameMicros = c.spacing;
        EXPECT_EQ(pacer.frameDueAt(c.now), c.expected);
    }
}

TEST(FramePacerDecisions, TheClockIsReadInMicrosecondsFromEitherReading) {
    ManualTimeSource counter(true, 3000000); // three counts a microsecond
    counter.counter = 3000000LL * 86400 + 7;
    EXPECT_EQ(FramePacer(counter, NO_CALLS).now(), 86400LL * 1000000 + 2);
    ManualTimeSource timer(false, 0);
    timer.timer = 4000000000u;
    EXPECT_EQ(FramePacer(timer, NO_CALLS).now(), 4000000000LL * 1000);
}

// The game's pacer and clock on a microsecond clock, in a fresh game at microsecond 0 whose first
// tick has not come yet; the GLUT timers it arms are read from the log.
class FramePacerTest : public GameFixture {
  protected:
    void SetUp() override {
        time.frequency = 1000000;
        GameFixture::SetUp();
        takeArmedTimers();
    }

    void at(int64_t microsecond) { time.counter = microsecond; }
    // The one timer armed since the last look: its milliseconds, or -1 when none was armed.
    static int armedMillis(TimerCallback callback) {
        std::vector<ArmedTimer> armed = takeArmedTimers();
        if (armed.empty()) {
            return -1;
        }
        EXPECT_EQ(armed.size(), 1u);
        EXPECT_EQ(armed.back().callback, callback);
        return static_cast<int>(armed.back().millis);
    }
};

TEST_F(FramePacerTest, TheTickTimerTicksOncePerSlotAndRearmsForWhatIsLeftWhenEarly) {
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0); // a glide keeps the ticks running for 35 ms
    struct Step {
        const char* name;
        int64_t firedAt;
        bool ticks;
        int armed; // milliseconds of the timer armed next
    };
    const Step steps[] = {
        {"the first tick, at the start", 0, true, 4},
        {"a millisecond early: no tick", 3200, false, 1},
        {"on its slot", 4000, true, 4},
        {"late within its slot", 8700, true, 4},
        {"a second time in the same slot", 9500, false, 3},
        {"after a stall of five slots", 30500, true, 2},
        {"on the slot after the stall", 32000, true, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        at(step.firedAt);
        int before = framePacer.tickCount;
        framePacer.tickTimerFired();
        EXPECT_EQ(framePacer.tickCount, before + (step.ticks ? 1 : 0));
        EXPECT_EQ(armedMillis(onTickTimer), step.armed);
        EXPECT_TRUE(framePacer.tickTimerArmed);
    }
    EXPECT_GT(game.launcherX, 0.0f);
}

TEST_F(FramePacerTest, AtRestNoTimerIsArmedUntilAKeyStartsTheTicksAgain) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    EXPECT_FALSE(framePacer.ticking);
    EXPECT_EQ(armedMillis(onTickTimer), -1);
    EXPECT_FALSE(framePacer.tickTimerArmed);

    at(5000000);
    framePacer.tickTimerFired(); // a timer left over finds the ticks stopped
    EXPECT_EQ(framePacer.tickCount, 1);
    EXPECT_EQ(armedMillis(onTickTimer), -1);

    at(7000123);
    onKeyboard('d', 0, 0);
    EXPECT_TRUE(framePacer.ticking);
    EXPECT_EQ(framePacer.nextTickMicros, 7000123);
    EXPECT_EQ(armedMillis(onTickTimer), 0); // the turn moves at the next pass of the loop
    onKeyboard('a', 0, 0);
    EXPECT_EQ(armedMillis(onTickTimer), -1); // one timer is enough
}

TEST_F(FramePacerTest, AFrameAskedForWithinASpacingWaitsForItsSlotAndShowsTheLatestState) {
    struct Step {
        const char* name;
        int64_t at;
        bool timer; // the frame timer fires; otherwise GLUT asks for a frame
        int framesAfter;
        int armed;
    };
    const Step steps[] = {
        {"the first frame, at once", 1000, false, 1, -1},
        {"5 ms later: waits for the slot", 6000, false, 1, 12},
        {"another request while it waits", 9000, false, 1, -1},
        {"the timer a millisecond early", 17000, true, 1, 1},
        {"the timer on the slot", 17667, true, 2, -1},
        {"a timer left over", 20000, true, 2, -1},
        {"long after: at once", 60000, false, 3, -1},
        {"a request 16 ms later", 76000, false, 3, 1},
        {"the timer late: the slot is kept", 77500, true, 4, -1},
        {"a request on the next slot", 93334, false, 5, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        at(step.at);
        if (step.timer) {
            framePacer.frameTimerFired();
        } else {
            framePacer.frameRequested();
        }
        EXPECT_EQ(framePacer.frameCount, step.framesAfter);
        EXPECT_EQ(armedMillis(onFrameTimer), step.armed);
    }
}

TEST_F(FramePacerTest, WhereSwapsWaitForTheRefreshEveryFrameIsDrawnAtOnce) {
    framePacer.frameMicros = 0;
    // Each swap comes back at the next refresh of a 60 Hz display, or of a 100 Hz one.
    const int64_t requests[] = {1000, 17667, 34334, 51001, 61001};
    for (int64_t request : requests) {
        at(request);
        framePacer.frameRequested();
    }
    EXPECT_EQ(framePacer.frameCount, 5);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    EXPECT_EQ(framePacer.frameMicros, 0);
}

TEST_F(FramePacerTest, SwapsSaidToWaitThatComeBackAtTheTicksPaceGetTheFramePaceBack) {
    framePacer.frameMicros = 0;
    at(1000);
    framePacer.frameRequested();
    at(9332); // 8332 us later: just under half a frame spacing
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.frameCount, 2);
    EXPECT_EQ(framePacer.frameMicros, FramePacer::FRAME_MICROS);
    at(13333);
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.frameCount, 2);
    EXPECT_EQ(armedMillis(onFrameTimer), 13); // the slot at 25999
}

} // namespace
