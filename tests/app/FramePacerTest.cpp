// The pacer on a clock set by hand to the microsecond: what each timer does when GLUT fires it,
// early, on time or after a stall, and when a frame asked for is drawn and swapped. The decisions
// it carries out are tested on their own in TickScheduleTest, FramePolicyTest and VsyncFramesTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// The clock alone: this pacer ticks, draws and arms nothing.
const PacedCalls NO_CALLS = {};

TEST(FramePacerClock, TheClockIsReadInMicrosecondsFromEitherReading) {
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
        int before = framePacer.state().ticks;
        framePacer.tickTimerFired();
        EXPECT_EQ(framePacer.state().ticks, before + (step.ticks ? 1 : 0));
        EXPECT_EQ(armedMillis(onTickTimer), step.armed);
        EXPECT_TRUE(framePacer.state().tickTimerArmed);
    }
    EXPECT_GT(game.launcherX, 0.0f);
}

TEST_F(FramePacerTest, AtRestNoTimerIsArmedUntilAKeyStartsTheTicksAgain) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    EXPECT_FALSE(framePacer.state().ticking);
    EXPECT_EQ(armedMillis(onTickTimer), -1);
    EXPECT_FALSE(framePacer.state().tickTimerArmed);

    at(5000000);
    framePacer.tickTimerFired(); // a timer left over finds the ticks stopped
    EXPECT_EQ(framePacer.state().ticks, 1);
    EXPECT_EQ(armedMillis(onTickTimer), -1);

    at(7000123);
    onKeyboard('d', 0, 0);
    EXPECT_TRUE(framePacer.state().ticking);
    EXPECT_EQ(framePacer.state().nextTickSlot, 7000123);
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
        EXPECT_EQ(framePacer.state().frames, step.framesAfter);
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
    EXPECT_EQ(framePacer.state().frames, 1);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    at(18500);
    framePacer.frameTimerFired();
    EXPECT_EQ(framePacer.state().frames, 2);
    EXPECT_EQ(framePacer.state().lastFrameSlot, 17667);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    at(19000);
    framePacer.frameTimerFired(); // as if GLUT held a second timer: nothing to draw
    EXPECT_EQ(framePacer.state().frames, 2);
    at(20000);
    framePacer.frameRequested(); // the next frame keeps to the slot after 17667
    EXPECT_EQ(framePacer.state().frames, 2);
    EXPECT_EQ(armedMillis(onFrameTimer), 15);
    at(34334);
    framePacer.frameTimerFired();
    EXPECT_EQ(framePacer.state().frames, 3);
    EXPECT_FALSE(framePacer.state().frameTimerArmed); // nothing left for the next test
}

TEST_F(FramePacerTest, WhereTheSystemAsksForEachFrameAtTheRefreshEachIsDrawnAtOnce) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    framePacer.followRefresh(RefreshSync::FramesAsked);
    // Asked for at each refresh of a 60 Hz display, or of a 100 Hz one.
    const int64_t requests[] = {1000, 17667, 34334, 51001, 61001};
    for (int64_t request : requests) {
        at(request);
        framePacer.frameRequested();
    }
    EXPECT_EQ(framePacer.state().frames, 5);
    EXPECT_EQ(armedMillis(onFrameTimer), -1);
    EXPECT_EQ(framePacer.state().refreshSync, RefreshSync::FramesAsked);
}

TEST_F(FramePacerTest, FramesSaidToComeAtTheRefreshThatComeAtTheTicksPaceGetTheFramePaceBack) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    framePacer.followRefresh(RefreshSync::FramesAsked);
    at(1000);
    framePacer.frameRequested();
    at(9332); // 8332 us later: just under half a frame spacing
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.state().frames, 2);
    EXPECT_EQ(framePacer.state().refreshSync, RefreshSync::NotSynced);
    at(13333);
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.state().frames, 2);
    EXPECT_EQ(armedMillis(onFrameTimer), 13); // the slot at 25999
}

// Frames that take their time on the clock, and swaps that may wait for a refresh every
// REFRESH_MICROS and come back swapLate after it, for pacers of the tests' own. The timers they arm
// are kept, each with the earliest microsecond GLUT may fire it: a microsecond into its last
// millisecond.
ManualTimeSource* drawClock = nullptr;
int64_t drawTakes = 0; // drawing and finishing
int64_t copyTakes = 0; // the swap's copy to the window, before it waits
int64_t swapLate = 0;  // how long after its refresh a swap that waits comes back
bool swapsReallyWait = true;
const int64_t REFRESH_MICROS = 16667;
int ticksRun = 0;
int swaps = 0;
int64_t lastSwapBack = 0;
int unsyncs = 0;

struct HeldTimer {
    void (FramePacer::*fire)();
    int64_t from;
};
std::vector<HeldTimer> heldTimers;
int armedMillis = -1; // the last timer armed, -1 for none

void takeTheFramesTime() {
    drawClock->counter += drawTakes;
}

void finishNothing() {}

void swapAtRefresh() {
    drawClock->counter += copyTakes;
    if (swapsReallyWait) {
        drawClock->counter = (drawClock->counter / REFRESH_MICROS + 1) * REFRESH_MICROS + swapLate;
    }
    ++swaps;
    lastSwapBack = drawClock->counter;
}

void countTick() {
    ++ticksRun;
}

void armNothing(unsigned int) {}

void hold(void (FramePacer::*fire)(), unsigned int millis) {
    armedMillis = static_cast<int>(millis);
    heldTimers.push_back({fire, millis == 0 ? drawClock->counter : drawClock->counter + millis * 1000 - 999});
}

void holdFrameTimer(unsigned int millis) {
    hold(&FramePacer::frameTimerFired, millis);
}

void holdSwapTimer(unsigned int millis) {
    hold(&FramePacer::swapTimerFired, millis);
}

void countUnsync() {
    ++unsyncs;
}

const PacedCalls SWAPPING_CALLS = {countTick,  takeTheFramesTime, finishNothing, swapAtRefresh,
                                   armNothing, holdFrameTimer,    holdSwapTimer, countUnsync};

// A pacer of the tests' own whose swaps wait for the refresh, on a clock set by hand.
struct SwappingPacer {
    ManualTimeSource source{true, 1000000};
    FramePacer pacer{source, SWAPPING_CALLS};

    SwappingPacer() {
        drawClock = &source;
        drawTakes = 3000;
        copyTakes = 0;
        swapLate = 0;
        swapsReallyWait = true;
        swaps = 0;
        lastSwapBack = 0;
        unsyncs = 0;
        heldTimers.clear();
        pacer.followRefresh(RefreshSync::SwapWaits);
    }
    // GLUT asks for a frame at, or the frame or the swap timer fires then; the milliseconds of the
    // timer armed in it, -1 for none.
    int request(int64_t at) { return call(&FramePacer::frameRequested, at); }
    int frameTimer(int64_t at) { return call(&FramePacer::frameTimerFired, at); }
    int swapTimer(int64_t at) { return call(&FramePacer::swapTimerFired, at); }
    int call(void (FramePacer::*event)(), int64_t at) {
        source.counter = at;
        armedMillis = -1;
        (pacer.*event)();
        return armedMillis;
    }
    // Frames asked for as soon as the last is swapped, each drawn and swapped on its timers, fired
    // as early as GLUT may.
    void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            request(source.counter);
            while (!pacer.state().allShown) {
                ASSERT_FALSE(heldTimers.empty()) << "a frame waits with no timer armed";
                auto first =
                    std::min_element(heldTimers.begin(), heldTimers.end(),
                                     [](const HeldTimer& a, const HeldTimer& b) { return a.from < b.from; });
                HeldTimer timer = *first;
                heldTimers.erase(first);
                call(timer.fire, std::max(source.counter, timer.from));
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
    PacedCalls gameCalls = framePacer.calls();
    PacedCalls slowCalls = gameCalls;
    slowCalls.draw = [] {
        drawFrame();
        takeTheFramesTime();
    };
    framePacer = FramePacer(time, slowCalls);
    framePacer.startTicks();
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
        EXPECT_EQ(framePacer.state().frames, step.frames);
        EXPECT_EQ(time.counter, step.endsAt);
    }
    // The glide's 36 ms, which the game clock reads as 35 (its float millionth lies below one), not
    // the 40 or more of a tick held back by the frame before it.
    EXPECT_NEAR(game.launcherX, 35 * 0.007, 1e-6);
    EXPECT_FALSE(framePacer.state().ticking);
    EXPECT_TRUE(framePacer.state().allShown);
    EXPECT_EQ(framePacer.state().lastFrameSlot, lastSlot);
    framePacer = FramePacer(time, gameCalls);
}

TEST_F(FramePacerTest, OnASlowRendererATapsFramesWaitForTheTicksAndTheGlideEndsOnTime) {
    // Each frame takes 7.6 ms of the clock, as with one llvmpipe thread.
    playSlowTap(time, 7600,
                {
                    {"the first tick, at the glide's age 0", 0, TickTimer, 0, 0},
                    {"its frame: it waits for the tick that moves", 0, Request, 0, 0},
                    {"that tick, and the frame after it", 4000, TickTimer, 1, 11600},
                    {"the tick at 8000, late", 11600, TickTimer, 1, 11600},
                    {"a request: the slot at 16667", 11600, Request, 1, 11600},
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
    // Frames of 12 ms hold the ticks back past the frames' slots; GLUT fires the frame timer first.
    playSlowTap(time, 12000,
                {
                    {"the first tick, at the glide's age 0", 0, TickTimer, 0, 0},
                    {"its frame: it waits for the tick that moves", 0, Request, 0, 0},
                    {"that tick, and the frame after it", 4000, TickTimer, 1, 16000},
                    {"a request: the slot at 16667", 16000, Request, 1, 16000},
                    {"the frame's slot, the tick at 8000 overdue: it waits", 16667, FrameTimer, 1, 16667},
                    {"that tick, the next due in 3.3 ms: it waits on", 16667, TickTimer, 1, 16667},
                    {"that tick, and the frame after it", 20000, TickTimer, 2, 32000},
                    {"a request: the slot at 33334", 32000, Request, 2, 32000},
                    {"the frame's slot, the tick at 24000 overdue: it waits", 33334, FrameTimer, 2, 33334},
                    {"that tick, the next due in 2.7 ms: it waits on", 33334, TickTimer, 2, 33334},
                    {"the glide's last tick on time, and its frame", 36000, TickTimer, 3, 48000},
                },
                33334);
}

TEST_F(FramePacerTest, AKeysFirstFrameFromRestIsDrawnRightAfterTheTickThatMovesAndShowsTheMove) {
    framePacer.tickTimerFired(); // the opening block: the first tick rests
    at(1000);
    framePacer.frameRequested(); // the opening frame, at once
    EXPECT_EQ(framePacer.state().frames, 1);
    at(200000);
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    framePacer.tickTimerFired(); // at the glide's age 0
    framePacer.frameRequested();
    EXPECT_EQ(framePacer.state().frames, 1);
    takeArmedTimers();
    float before = game.launcherX;
    at(204000);
    framePacer.tickTimerFired();
    EXPECT_GT(game.launcherX, before);
    EXPECT_EQ(framePacer.state().frames, 2);
    EXPECT_EQ(framePacer.state().lastFrameSlot, 200000);
    EXPECT_EQ(armedMillis(onTickTimer), 4);
}

TEST(FramePacerTicks, TheMillisecondTimersWrapBetweenTwoTicksHoldsNoTickBack) {
    ManualTimeSource source(false, 0); // no counter: the millisecond timer alone
    ticksRun = 0;
    FramePacer pacer(source, {countTick, takeTheFramesTime, finishNothing, swapAtRefresh, armNothing,
                              armNothing, armNothing, countUnsync});
    source.timer = 0xFFFFFFFFu - 2; // 3 ms before the wrap
    pacer.startTicks();
    pacer.tickTimerFired();
    EXPECT_EQ(ticksRun, 1);
    const uint32_t firings[] = {1, 5, 9}; // 4 ms after the last tick, then on the new schedule
    for (uint32_t millis : firings) {
        SCOPED_TRACE(millis);
        source.timer = millis;
        pacer.tickTimerFired();
        EXPECT_EQ(pacer.state().nextTickSlot, (millis + 4) * 1000LL);
    }
    EXPECT_EQ(ticksRun, 4);
}

TEST(FramePacerSwaps, WhereSwapsWaitAFrameIsDrawnInTimeForItsRefreshAndSwappedJustBeforeIt) {
    SwappingPacer swapping;
    FramePacer& pacer = swapping.pacer;
    enum Event { Asked, FrameFires, SwapFires };
    struct Step {
        const char* name;
        int64_t at;
        Event event;
        int frames;
        int armed;          // milliseconds of the timer armed, -1 for none
        int64_t lastSwap;   // when the last swap came back
        int64_t clockAfter; // where the clock stands after it
    };
    // Frames of 3 ms and a swap lead of 2.5 ms.
    const Step steps[] = {
        {"the first frame, at once: its swap finds the refresh at 16667", 1000, Asked, 1, -1, 16667, 16667},
        {"asked for: due 9.5 ms before the refresh at 33334", 20000, Asked, 1, 4, 16667, 20000},
        {"on its time: drawn, its swap due at 30834", 23834, FrameFires, 2, 4, 16667, 26834},
        {"asked for while the swap waits", 28000, Asked, 2, -1, 16667, 28000},
        {"the swap, back at its refresh; the frame asked for is due for 50001", 30834, SwapFires, 2, 8, 33334,
         33334},
        {"on its time: drawn", 40501, FrameFires, 3, 4, 33334, 43501},
        {"the swap's timer a millisecond early", 46600, SwapFires, 3, 1, 33334, 46600},
        {"the swap on its time", 47501, SwapFires, 3, -1, 50001, 50001},
        {"asked for soon after", 52000, Asked, 3, 6, 50001, 52000},
        {"on its time: drawn", 57168, FrameFires, 4, 4, 50001, 60168},
        {"a machine stalled past the refresh: swapped for the next", 67000, SwapFires, 4, 14, 50001, 67000},
        {"swapped then", 80835, SwapFires, 4, -1, 83335, 83335},
        {"asked for too late for 100002: due for 116669", 98000, Asked, 4, 10, 83335, 98000},
        {"on its time: drawn", 107169, FrameFires, 5, 4, 83335, 110169},
        {"swapped", 114169, SwapFires, 5, -1, 116669, 116669},
        {"asked for half a second after: drawn at once, the swap finds the refresh", 700000, Asked, 6, -1,
         716681, 716681},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        int armed = step.event == Asked        ? swapping.request(step.at)
                    : step.event == FrameFires ? swapping.frameTimer(step.at)
                                               : swapping.swapTimer(step.at);
        EXPECT_EQ(pacer.state().frames, step.frames);
        EXPECT_EQ(armed, step.armed);
        EXPECT_EQ(lastSwapBack, step.lastSwap);
        EXPECT_EQ(swapping.source.counter, step.clockAfter);
    }
    EXPECT_EQ(pacer.state().swapLeadMicros, VsyncFrames::LEAST_LEAD_MICROS);
    EXPECT_EQ(pacer.state().refreshSync, RefreshSync::SwapWaits);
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
        refreshes.push_back(lastSwapBack / REFRESH_MICROS);
    }
    // Two missed in a lead of 2.5 ms; in one of 3.5 ms, each frame at the refresh after the last.
    EXPECT_EQ(refreshes, (std::vector<int64_t>{3, 5, 6, 7}));
    EXPECT_EQ(pacer.state().swapLeadMicros, 3500);
    swapping.runFrames(VsyncFrames::HOLD_SWAPS);
    EXPECT_EQ(pacer.state().swapLeadMicros, 3250);
    EXPECT_EQ(lastSwapBack, (7 + VsyncFrames::HOLD_SWAPS) * REFRESH_MICROS); // none missed
    swapping.runFrames(VsyncFrames::HOLD_SWAPS);
    EXPECT_EQ(pacer.state().swapLeadMicros, 3000);
    swapping.runFrames(VsyncFrames::HOLD_SWAPS); // 2.75 ms misses twice, and grows to 3.75
    EXPECT_EQ(pacer.state().swapLeadMicros, 3750);
    EXPECT_EQ(pacer.state().refreshSync, RefreshSync::SwapWaits);
}

TEST(FramePacerSwaps, SwapsBackALittleAfterTheirRefreshKeepEachFrameAtTheNextRefreshAndTheLeastLead) {
    SwappingPacer swapping;
    FramePacer& pacer = swapping.pacer;
    std::mt19937 stream(32);
    swapping.runFrames(1);
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        swapLate = 20 + static_cast<int64_t>(stream() % 131); // 20 to 150 us, as a real display's
        int64_t refresh = lastSwapBack / REFRESH_MICROS;
        swapping.runFrames(1);
        ASSERT_EQ(lastSwapBack / REFRESH_MICROS, refresh + 1);
    }
    EXPECT_EQ(pacer.state().swapLeadMicros, VsyncFrames::LEAST_LEAD_MICROS);
    EXPECT_EQ(pacer.state().refreshSync, RefreshSync::SwapWaits);
    EXPECT_EQ(unsyncs, 0);
}

TEST(FramePacerSwaps,
     SwapsThatDoNotWaitAndFramesTooSlowForTheRefreshHandThePaceBackAndTheLastFrameIsSwapped) {
    struct Case {
        const char* name;
        bool swapsWait;
        int64_t drawTakes;
        int framesWaiting; // frames drawn before the frames keep their own pace
    };
    const Case cases[] = {
        {"swaps back before their refresh, the first not judged", false, 3000, 4},
        {"frames that take 8.4 ms", true, 8400, VsyncFrames::SLOW_DRAWS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwappingPacer swapping;
        FramePacer& pacer = swapping.pacer;
        swapsReallyWait = c.swapsWait;
        drawTakes = c.drawTakes;
        swapping.runFrames(c.framesWaiting - 1);
        EXPECT_EQ(pacer.state().refreshSync, RefreshSync::SwapWaits);
        EXPECT_EQ(unsyncs, 0);
        swapping.runFrames(1);
        EXPECT_EQ(pacer.state().refreshSync, RefreshSync::NotSynced);
        EXPECT_EQ(unsyncs, 1);
        EXPECT_TRUE(pacer.state().allShown);
        EXPECT_EQ(swaps, pacer.state().frames); // the frame that handed the pace back too
        // From now on, one frame spacing after the last.
        int64_t last = pacer.state().lastFrameSlot;
        EXPECT_EQ(swapping.request(last + 1000),
                  TickSchedule::millisToArm(last + FramePolicy::FRAME_MICROS, last + 1000));
    }
    swapsReallyWait = true;
}

} // namespace
