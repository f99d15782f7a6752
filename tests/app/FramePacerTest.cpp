// The pacer's decisions on a clock set by hand to the microsecond: when the next tick and the next
// frame are due, and what each timer does when GLUT fires it, early, on time or after a stall.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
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
        bool swapsWait;
        int64_t lastSwap;
        int64_t now;
        int64_t expected;
    };
    // Where swaps wait, frames of 3 ms and a swap lead of 2.5 ms: 9.5 ms before the refresh.
    const Case cases[] = {
        {"the first frame", false, 0, false, 0, 123, 123},
        {"right after a frame", true, 10000, false, 0, 10000, 26667},
        {"5 ms after a frame", true, 10000, false, 0, 15000, 26667},
        {"a microsecond short of the spacing", true, 10000, false, 0, 26666, 26667},
        {"exactly the spacing", true, 10000, false, 0, 26667, 26667},
        {"long after", true, 10000, false, 0, 500000, 500000},
        {"a clock that went back", true, 10000, false, 0, 9000, 9000},
        {"swaps that wait: in time for the refresh after the last swap", true, 10000, true, 16667, 17000,
         23834},
        {"swaps that wait: within that time", true, 10000, true, 16667, 26000, 26000},
        {"swaps that wait: the last start that makes it", true, 10000, true, 16667, 27834, 27834},
        {"swaps that wait: too late for it, in time for the next", true, 10000, true, 16667, 27835, 40501},
        {"swaps that wait: long after, the refreshes unknown", true, 10000, true, 16667, 520000, 520000},
        {"swaps that wait: the first frame", false, 0, true, 0, 700, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimeSource source(true, 1000000);
        FramePacer pacer(source, NO_CALLS);
        pacer.framePresented = c.presented;
        pacer.lastFrameMicros = c.last;
        pacer.swapsWait = c.swapsWait;
        pacer.swappedOnce = c.swapsWait && c.presented;
        pacer.lastSwapMicros = c.lastSwap;
        pacer.drawMicros = c.swapsWait ? 3000 : 0;
        EXPECT_EQ(pacer.frameDueAt(c.now), c.expected);
    }
}

TEST(FramePacerDecisions, WhereSwapsWaitAFrameIsShownAtTheFirstRefreshWithinHalfASecondWhoseSwapLeadItMakes) {
    struct Case {
        const char* name;
        bool swappedOnce;
        int64_t done;
        int64_t expected;
    };
    // The last swap came back at 16667, and swaps are issued 2.5 ms before the refresh.
    const Case cases[] = {
        {"drawn right after it", true, 16667, 33334},      {"drawn by the swap lead", true, 30834, 33334},
        {"a microsecond later", true, 30835, 50001},       {"drawn by the next one's", true, 47501, 50001},
        {"drawn by the 30th one's", true, 514177, 516677}, {"later: not known", true, 514178, 0},
        {"a clock that went back", true, 16000, 0},        {"no swap has come back yet", false, 20000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimeSource source(true, 1000000);
        FramePacer pacer(source, NO_CALLS);
        pacer.swapsWait = true;
        pacer.swappedOnce = c.swappedOnce;
        pacer.lastSwapMicros = 16667;
        EXPECT_EQ(pacer.refreshAfterDrawing(c.done), c.expected);
    }
}

TEST(FramePacerDecisions, ADueFrameWaitsForTheNextTickWhenItWouldHoldThatTickBackLongerThanItWaits) {
    struct Case {
        const char* name;
        bool ticking;
        bool swapsWait;
        int64_t nextTick;
        int64_t drawMicros; // how long the last frame took
        int64_t now;
        bool expected;
    };
    // Where swaps wait, the last swap came back at 16667 and the next refresh is at 33334.
    const Case cases[] = {
        {"a tick due in 2 ms, frames of 7.6 ms", true, false, 36000, 7600, 33334, true},
        {"a tick due in 4 ms, frames of 3.2 ms", true, false, 4000, 3200, 0, false},
        {"a tick due in 1.6 ms, frames of 3.4 ms", true, false, 20000, 3400, 18400, true},
        {"a tick due halfway through the frame", true, false, 20000, 3400, 18300, false},
        {"a tick due in 4 ms, frames of 7.6 ms: held back 3.6 ms", true, false, 8000, 7600, 4000, false},
        {"a tick due in 3.3 ms, frames of 7.6 ms: held back 4.3 ms", true, false, 20000, 7600, 16667, true},
        {"a tick due now, before any frame", true, false, 5000, 0, 5000, true},
        {"a tick overdue", true, false, 4000, 0, 4500, true},
        {"no ticks", false, false, 36000, 7600, 33334, false},
        {"swaps that wait: a tick due in 1.5 ms, and after it still in time for 33334", true, true, 22500,
         5000, 21000, true},
        {"swaps that wait: a tick due in 1 ms, and after it too late", true, true, 26000, 5000, 25000, false},
        {"swaps that wait: a tick overdue", true, true, 24000, 5000, 25000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimeSource source(true, 1000000);
        FramePacer pacer(source, NO_CALLS);
        pacer.ticking = c.ticking;
        pacer.swapsWait = c.swapsWait;
        pacer.swappedOnce = c.swapsWait;
        pacer.lastSwapMicros = 16667;
        pacer.nextTickMicros = c.nextTick;
        pacer.drawMicros = c.drawMicros;
        EXPECT_EQ(pacer.frameWaitsForTick(c.now), c.expected);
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
    framePacer.tickTimerFired(); // the opening block: the first tick rests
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

TEST_F(FramePacerTest, ARequestAfterAWaitingFramesSlotWhileItsTimerIsArmedGetsOneFrameOnThatSlot) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    at(1000);
    framePacer.frameRequested();
    at(6000);
    framePacer.frameRequested();
    EXPECT_EQ(armedMillis(onFrameTimer), 12); // for the slot at 17667
    at(18200);                                // the timer is late, and GLUT asks again
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.frameCount, 1);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    at(18500);
    framePacer.frameTimerFired();
    EXPECT_EQ(framePacer.frameCount, 2);
    EXPECT_EQ(framePacer.lastFrameMicros, 17667);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    at(19000);
    framePacer.frameTimerFired(); // as if GLUT held a second timer: nothing to draw
    EXPECT_EQ(framePacer.frameCount, 2);
    at(20000);
    framePacer.frameRequested(); // the next frame keeps to the slot after 17667
    EXPECT_EQ(framePacer.frameCount, 2);
    EXPECT_EQ(armedMillis(onFrameTimer), 15);
    at(34334);
    framePacer.frameTimerFired();
    EXPECT_EQ(framePacer.frameCount, 3);
    EXPECT_FALSE(framePacer.frameTimerArmed); // nothing left for the next test
}

TEST_F(FramePacerTest, WhereTheSystemAsksForEachFrameAtTheRefreshEachIsDrawnAtOnce) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    framePacer.drawsAtRefresh();
    // Asked for at each refresh of a 60 Hz display, or of a 100 Hz one.
    const int64_t requests[] = {1000, 17667, 34334, 51001, 61001};
    for (int64_t request : requests) {
        at(request);
        framePacer.frameRequested();
    }
    EXPECT_EQ(framePacer.frameCount, 5);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    EXPECT_TRUE(framePacer.atRefresh);
}

TEST_F(FramePacerTest, FramesSaidToComeAtTheRefreshThatComeAtTheTicksPaceGetTheFramePaceBack) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    framePacer.drawsAtRefresh();
    at(1000);
    framePacer.frameRequested();
    at(9332); // 8332 us later: just under half a frame spacing
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.frameCount, 2);
    EXPECT_FALSE(framePacer.atRefresh);
    at(13333);
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.frameCount, 2);
    EXPECT_EQ(armedMillis(onFrameTimer), 13); // the slot at 25999
}

// Frames that take their time on the clock, and swaps that may wait for a refresh every
// REFRESH_MICROS, for pacers of the tests' own.
ManualTimeSource* drawClock = nullptr;
int64_t drawTakes = 0; // drawing and finishing
int64_t copyTakes = 0; // the swap's copy to the window, before it waits
bool swapsReallyWait = true;
const int64_t REFRESH_MICROS = 16667;
int ticksRun = 0;
int unsyncs = 0;

void takeTheFramesTime() {
    drawClock->counter += drawTakes;
}

void finishNothing() {}

void swapAtRefresh() {
    drawClock->counter += copyTakes;
    if (swapsReallyWait) {
        drawClock->counter = (drawClock->counter / REFRESH_MICROS + 1) * REFRESH_MICROS;
    }
}

void countTick() {
    ++ticksRun;
}

void armNothing(unsigned int, int) {}

int armedFrameMillis = -1;

void noteFrameTimer(unsigned int millis, int) {
    armedFrameMillis = static_cast<int>(millis);
}

void countUnsync() {
    ++unsyncs;
}

const PacedCalls SWAPPING_CALLS = {countTick,      takeTheFramesTime, finishNothing, swapAtRefresh,
                                   noteFrameTimer, noteFrameTimer,    countUnsync};

// A pacer of the tests' own whose swaps wait for the refresh, on a clock set by hand.
struct SwappingPacer {
    ManualTimeSource source{true, 1000000};
    FramePacer pacer{source, SWAPPING_CALLS};

    SwappingPacer() {
        drawClock = &source;
        drawTakes = 3000;
        copyTakes = 0;
        swapsReallyWait = true;
        unsyncs = 0;
        pacer.swapsWaitForRefresh();
    }
    // GLUT asks for a frame at, or the frame timer fires then; the milliseconds of the frame timer
    // armed in it, -1 for none.
    int request(int64_t at) {
        source.counter = at;
        armedFrameMillis = -1;
        pacer.frameRequested();
        return armedFrameMillis;
    }
    int timer(int64_t at) {
        source.counter = at;
        armedFrameMillis = -1;
        pacer.frameTimerFired();
        return armedFrameMillis;
    }
    // Frames asked for as soon as the last is swapped, each drawn and swapped on its timers.
    void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            request(source.counter);
            while (pacer.framePending || pacer.swapPending) {
                timer(std::max(source.counter, pacer.swapPending ? pacer.swapRefresh - pacer.swapLeadMicros
                                                                 : pacer.frameDueAt(source.counter)));
            }
        }
    }
};

enum TapEvent { TickTimer, FrameTimer, Request };

struct TapStep {
    const char* name;
    int64_t at;
    TapEvent event;
    int frames;
    int64_t endsAt; // where the clock stands after it
};

// A tap of Right on a renderer whose frames take frameTakes of the clock, the timers firing and
// GLUT asking for frames at the steps' moments; the frame drawn last is on lastSlot.
void playSlowTap(ManualTimeSource& time, int64_t frameTakes, const std::vector<TapStep>& steps,
                 int64_t lastSlot) {
    drawClock = &time;
    drawTakes = frameTakes;
    void (*draw)() = framePacer.calls.draw;
    framePacer.calls.draw = [] {
        drawFrame();
        takeTheFramesTime();
    };
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    for (const TapStep& step : steps) {
        SCOPED_TRACE(step.name);
        time.counter = step.at;
        switch (step.event) {
        case TickTimer:
            framePacer.tickTimerFired();
            break;
        case FrameTimer:
            framePacer.frameTimerFired();
            break;
        case Request:
            framePacer.frameRequested();
            break;
        }
        EXPECT_EQ(framePacer.frameCount, step.frames);
        EXPECT_EQ(time.counter, step.endsAt);
    }
    framePacer.calls.draw = draw;
    // The glide's 36 ms, which the game clock reads as 35 (its float millionth lies below one), not
    // the 40 or more of a tick held back by the frame before it.
    EXPECT_NEAR(game.launcherX, 35 * 0.007, 1e-6);
    EXPECT_FALSE(framePacer.ticking);
    EXPECT_FALSE(framePacer.framePending);
    EXPECT_EQ(framePacer.lastFrameMicros, lastSlot);
}

TEST_F(FramePacerTest, OnASlowRendererATapsFramesWaitForTheTicksAndTheGlideEndsOnTime) {
    // Each frame takes 7.6 ms of the clock, as with one llvmpipe thread.
    playSlowTap(time, 7600,
                {
                    {"the first tick", 0, TickTimer, 0, 0},
                    {"its frame, at once", 0, Request, 1, 7600},
                    {"the tick that waited for it", 7600, TickTimer, 1, 7600},
                    {"a request: the slot at 16667", 7600, Request, 1, 7600},
                    {"a tick", 8000, TickTimer, 1, 8000},
                    {"a tick", 12000, TickTimer, 1, 12000},
                    {"a tick", 16000, TickTimer, 1, 16000},
                    {"the frame's slot, a tick due in 3.3 ms: it waits", 16667, FrameTimer, 1, 16667},
                    {"that tick, and the frame after it", 20000, TickTimer, 2, 27600},
                    {"the tick at 24000, late", 27600, TickTimer, 2, 27600},
                    {"a request: the slot at 33334", 27600, Request, 2, 27600},
                    {"a tick", 28000, TickTimer, 2, 28000},
                    {"a tick", 32000, TickTimer, 2, 32000},
                    {"the frame's slot, a tick due in 2.7 ms: it waits", 33334, FrameTimer, 2, 33334},
                    {"the glide's last tick on time, and its frame", 36000, TickTimer, 3, 43600},
                },
                33334);
}

TEST_F(FramePacerTest, AFrameThatWaitedForALateTickWaitsForTheNextWhenThatComesWithinATickSpacingOfItsSlot) {
    // Frames of 12 ms: the second holds the ticks at 24000 to 32000 back past the third's slot.
    playSlowTap(time, 12000,
                {
                    {"the first tick", 0, TickTimer, 0, 0},
                    {"its frame, at once", 0, Request, 1, 12000},
                    {"the tick at 4000, late", 12000, TickTimer, 1, 12000},
                    {"a request: the slot at 16667", 12000, Request, 1, 12000},
                    {"a tick", 16000, TickTimer, 1, 16000},
                    {"the frame's slot, a tick due in 3.3 ms: it waits", 16667, FrameTimer, 1, 16667},
                    {"that tick, and the frame after it", 20000, TickTimer, 2, 32000},
                    {"a request: the slot at 33334", 32000, Request, 2, 32000},
                    {"the frame's slot, the tick at 24000 overdue: it waits", 33400, FrameTimer, 2, 33400},
                    {"that tick, the next due in 2.6 ms: it waits on", 33400, TickTimer, 2, 33400},
                    {"the glide's last tick on time, and its frame", 36000, TickTimer, 3, 48000},
                },
                33334);
}

TEST(FramePacerTicks, TheMillisecondTimersWrapBetweenTwoTicksHoldsNoTickBack) {
    ManualTimeSource source(false, 0); // no counter: the millisecond timer alone
    ticksRun = 0;
    FramePacer pacer(source, {countTick, takeTheFramesTime, finishNothing, swapAtRefresh, armNothing,
                              armNothing, countUnsync});
    source.timer = 0xFFFFFFFFu - 2; // 3 ms before the wrap
    pacer.startTicks();
    pacer.tickTimerFired();
    EXPECT_EQ(ticksRun, 1);
    const uint32_t firings[] = {1, 5, 9}; // 4 ms after the last tick, then on the new schedule
    for (uint32_t millis : firings) {
        SCOPED_TRACE(millis);
        source.timer = millis;
        pacer.tickTimerFired();
        EXPECT_EQ(pacer.nextTickMicros, (millis + 4) * 1000LL);
    }
    EXPECT_EQ(ticksRun, 4);
}

TEST(FramePacerSwaps, WhereSwapsWaitAFrameIsDrawnInTimeForItsRefreshAndSwappedJustBeforeIt) {
    SwappingPacer swapping;
    FramePacer& pacer = swapping.pacer;
    struct Step {
        const char* name;
        int64_t at;
        bool timer; // the frame timer fires; otherwise GLUT asks for a frame
        int frames;
        int armed;          // milliseconds of the frame timer armed, -1 for none
        int64_t lastSwap;   // when the last swap came back
        int64_t clockAfter; // where the clock stands after it
    };
    // Frames of 3 ms and a swap lead of 2.5 ms.
    const Step steps[] = {
        {"the first frame, at once: its swap finds the refresh at 16667", 1000, false, 1, -1, 16667, 16667},
        {"asked for: due 9.5 ms before the refresh at 33334", 20000, false, 1, 4, 16667, 20000},
        {"on its time: drawn, its swap due at 30834", 23834, true, 2, 4, 16667, 26834},
        {"asked for while the swap waits", 28000, false, 2, -1, 16667, 28000},
        {"the swap, back at its refresh; the frame asked for is due for 50001", 30834, true, 2, 8, 33334,
         33334},
        {"on its time: drawn", 40501, true, 3, 4, 33334, 43501},
        {"the swap's timer a millisecond early", 46600, true, 3, 1, 33334, 46600},
        {"the swap on its time", 47501, true, 3, -1, 50001, 50001},
        {"asked for soon after", 52000, false, 3, 6, 50001, 52000},
        {"on its time: drawn", 57168, true, 4, 4, 50001, 60168},
        {"a machine stalled past the refresh: swapped for the next", 67000, true, 4, 14, 50001, 67000},
        {"swapped then", 80835, true, 4, -1, 83335, 83335},
        {"asked for too late for 100002: due for 116669", 98000, false, 4, 10, 83335, 98000},
        {"on its time: drawn", 107169, true, 5, 4, 83335, 110169},
        {"swapped", 114169, true, 5, -1, 116669, 116669},
        {"asked for half a second after: drawn at once, the swap finds the refresh", 700000, false, 6, -1,
         716681, 716681},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        int armed = step.timer ? swapping.timer(step.at) : swapping.request(step.at);
        EXPECT_EQ(pacer.frameCount, step.frames);
        EXPECT_EQ(armed, step.armed);
        EXPECT_EQ(pacer.lastSwapMicros, step.lastSwap);
        EXPECT_EQ(swapping.source.counter, step.clockAfter);
    }
    EXPECT_EQ(pacer.swapLeadMicros, FramePacer::LEAST_SWAP_LEAD_MICROS);
    EXPECT_TRUE(pacer.swapsWait);
    EXPECT_EQ(unsyncs, 0);
}

TEST(FramePacerSwaps, ASwapLeadTooShortForTheCopyGrowsAndALongRunOnTimeTrimsIt) {
    SwappingPacer swapping;
    FramePacer& pacer = swapping.pacer;
    copyTakes = 2900; // issued 2.5 ms before the refresh, the swap misses it
    swapping.runFrames(1);
    std::vector<int64_t> refreshes;
    for (int frame = 0; frame < 4; ++frame) {
        swapping.runFrames(1);
        refreshes.push_back(pacer.lastSwapMicros / REFRESH_MICROS);
    }
    // Two missed in a lead of 2.5 ms; in one of 3.5 ms, each frame at the refresh after the last.
    EXPECT_EQ(refreshes, (std::vector<int64_t>{3, 5, 6, 7}));
    EXPECT_EQ(pacer.swapLeadMicros, 3500);
    swapping.runFrames(FramePacer::SWAP_LEAD_HOLD_FRAMES);
    EXPECT_EQ(pacer.swapLeadMicros, 3250);
    EXPECT_EQ(pacer.lastSwapMicros, (7 + FramePacer::SWAP_LEAD_HOLD_FRAMES) * REFRESH_MICROS); // none missed
    swapping.runFrames(FramePacer::SWAP_LEAD_HOLD_FRAMES);
    EXPECT_EQ(pacer.swapLeadMicros, 3000);
    swapping.runFrames(FramePacer::SWAP_LEAD_HOLD_FRAMES); // 2.75 ms misses twice, and grows to 3.75
    EXPECT_EQ(pacer.swapLeadMicros, 3750);
    EXPECT_TRUE(pacer.swapsWait);
}

TEST(FramePacerSwaps, SwapsThatDoNotWaitAndFramesTooSlowForTheRefreshHandThePaceBack) {
    struct Case {
        const char* name;
        bool swapsWait;
        int64_t drawTakes;
        int framesWaiting; // frames drawn before the frames keep their own pace
    };
    const Case cases[] = {
        {"swaps back before their refresh, the first not judged", false, 3000, 4},
        {"frames that take 8.4 ms", true, 8400, FramePacer::SLOW_DRAWS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwappingPacer swapping;
        FramePacer& pacer = swapping.pacer;
        swapsReallyWait = c.swapsWait;
        drawTakes = c.drawTakes;
        swapping.runFrames(c.framesWaiting - 1);
        EXPECT_TRUE(pacer.swapsWait);
        EXPECT_EQ(unsyncs, 0);
        swapping.runFrames(1);
        EXPECT_FALSE(pacer.swapsWait);
        EXPECT_EQ(unsyncs, 1);
        EXPECT_FALSE(pacer.swapPending);
        // From now on, one frame spacing after the last.
        int64_t last = pacer.lastFrameMicros;
        EXPECT_EQ(swapping.request(last + 1000),
                  FramePacer::timerMillis(last + FramePacer::FRAME_MICROS, last + 1000));
    }
    swapsReallyWait = true;
}

} // namespace
