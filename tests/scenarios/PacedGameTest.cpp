// Whole games played through the pacer as GLUT's main loop plays them, on a clock set by hand to
// the microsecond: keys first, then every timer whose whole milliseconds have come, then the frame
// GLUT was asked for. The loop passes come every millisecond, or at random spacings as a busy
// machine gives them, and a frame takes no time or as long as a slow renderer's. The same game is
// then driven tick by tick, onIdle called directly at the moments the pacer ticked, and must pass
// through the same states; where the frames take their time, onDisplay is called at the moments the
// pacer drew, and every frame must show the same pixels, the last before each rest the game as it
// stands. The pacer's own promises are checked on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "app/PacerCallbacks.h"
#include "app/TickSchedule.h"
#include "app/VsyncFrames.h"
#include "support/GameFixture.h"
#include "support/GameSnapshot.h"
#include "support/RedrawCounter.h"
#include "support/TimerLog.h"
#include "support/WinnableBlock.h"
#include "time/TimeSource.h"

namespace {

const unsigned char SPACE = 32;
const unsigned int SHOWER_SEED = 11;
const int64_t MICROS_PER_MILLI = 1000;

// A key of the script, pressed at its millisecond of the game.
struct Press {
    int64_t millis;
    bool special;
    int key;
};

// What happened in a paced game, in order: a key or a tick, at its microsecond.
struct Happening {
    enum Kind { Key, Tick } kind;
    int64_t micros;
    Press press;
    std::string state; // the snapshot after it
};

// A frame the pacer drew: when, after how many happenings, and a digest of its pixels.
struct Frame {
    int64_t micros;
    size_t happeningsBefore;
    uint64_t pixels;
};

struct PacedRun {
    std::vector<Happening> happenings;
    std::vector<int64_t> frames;    // when each frame was drawn
    std::vector<Frame> shown;       // the same frames, with what they showed
    std::vector<int64_t> requests;  // when each redraw was asked for
    std::vector<int64_t> restsFrom; // when the ticks stopped
    std::vector<int64_t> wakes;     // when the ticks started again
    int timersLeftAtRest = 0;       // timers still armed once the game rested and its frame was drawn
    int64_t endMicros = 0;
};

// One timer as GLUT holds it: due at a whole millisecond of GLUT's clock.
struct HeldTimer {
    int64_t dueMillis;
    long order;
    ArmedTimer timer;
};

// FNV-1a over the window's pixels as the last frame left them, eight bytes at a time.
uint64_t pixelDigest() {
    std::vector<uint64_t> pixels((static_cast<size_t>(game.windowWidth) * game.windowHeight + 1) / 2);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, game.windowWidth, game.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint64_t digest = 14695981039346656037ULL;
    for (uint64_t word : pixels) {
        digest = (digest ^ word) * 1099511628211ULL;
    }
    return digest;
}

// The pacer's frame in the paced games: the game's own, taking its time on the clock, and its
// pixels taken where the run compares them.
ManualTimeSource* frameClock = nullptr;
int64_t frameTakes = 0;
bool takePixels = false;
uint64_t lastPixels = 0;
int64_t lastDrawnAt = 0;

void drawTakingTime() {
    lastDrawnAt = frameClock->counter;
    drawFrame();
    lastPixels = takePixels ? pixelDigest() : 0;
    frameClock->counter += frameTakes;
}

const int64_t REFRESH_MICROS = FramePolicy::FRAME_MICROS;
std::vector<int64_t> swapsBack; // when each swap that waited came back

// The swap of a display whose swaps wait for its refresh: back at the next 1/60 s of the clock.
void swapAtRefresh() {
    showFrame();
    frameClock->counter = (frameClock->counter / REFRESH_MICROS + 1) * REFRESH_MICROS;
    swapsBack.push_back(frameClock->counter);
}

class PacedGameTest : public GameFixture {
  protected:
    void SetUp() override {
        time.frequency = 1000000;
        GameFixture::SetUp();
        gameCalls = framePacer.calls();
    }
    // No later test finds the pacer drawing on this fixture's clock.
    void TearDown() override {
        framePacer = FramePacer(TimeSource::machine(), gameCalls);
        GameFixture::TearDown();
    }

    int64_t micros() const { return time.counter; }

    static void pressKey(const Press& press) {
        if (press.special) {
            onSpecialKey(press.key, 0, 0);
        } else {
            onKeyboard(static_cast<unsigned char>(press.key), 0, 0);
        }
    }

    void startGame(RefreshSync sync = RefreshSync::NotSynced) {
        TearDown();
        time.counter = 0;
        SetUp();
        frameClock = &time;
        PacedCalls calls = gameCalls;
        calls.draw = drawTakingTime;
        calls.swap = sync == RefreshSync::SwapWaits ? swapAtRefresh : showFrame;
        swapsBack.clear();
        prepareWinnableBlock();
        std::srand(SHOWER_SEED);
        takeArmedTimers();
        // GLUT holds the one tick timer initWindow arms, and nothing else.
        held.clear();
        framePacer = FramePacer(time, calls);
        framePacer.startTicks();
        framePacer.followRefresh(sync);
        hold(0);
    }

    // The loop passes come spaced by nextStep(), in microseconds, until the last key is a
    // second behind; each frame takes drawMicros. The frames meet the refresh as sync says: where
    // the system asks for them at the refresh, a redraw asked for waits for the first pass of the
    // next 1/60 s.
    template <typename Step>
    PacedRun playPaced(const std::vector<Press>& presses, int64_t endMillis, Step nextStep,
                       int64_t drawMicros = 0, RefreshSync sync = RefreshSync::NotSynced) {
        startGame(sync);
        frameTakes = drawMicros;
        takePixels = drawMicros > 0;
        int64_t lastRefresh = -1;
        PacedRun run;
        size_t nextPress = 0;
        bool redrawAsked = false;
        size_t restsChecked = 0;
        // A tick runs before the frame drawn in the same callback: it happened when that began.
        auto record = [&](Happening::Kind kind, int64_t at, const Press& press) {
            int64_t now = time.counter;
            time.counter = at; // the snapshot reads the clock too
            run.happenings.push_back({kind, at, press, gameSnapshot()});
            time.counter = now;
            if (redrawRequests() > 0) {
                run.requests.push_back(at);
                redrawAsked = true;
            }
        };
        auto drawn = [&] {
            run.frames.push_back(lastDrawnAt);
            run.shown.push_back({lastDrawnAt, run.happenings.size(), lastPixels});
        };
        while (micros() < endMillis * MICROS_PER_MILLI) {
            int64_t glutMillis = micros() / MICROS_PER_MILLI;
            for (; nextPress < presses.size() && presses[nextPress].millis * MICROS_PER_MILLI <= micros();
                 ++nextPress) {
                bool wasTicking = framePacer.state().ticking;
                resetRedrawRequests();
                pressKey(presses[nextPress]);
                record(Happening::Key, micros(), presses[nextPress]);
                if (!wasTicking && framePacer.state().ticking) {
                    run.wakes.push_back(micros());
                }
            }
            hold(glutMillis);
            // Timers due now, earliest first, and those they arm for now in the same pass.
            while (true) {
                auto due =
                    std::min_element(held.begin(), held.end(), [](const HeldTimer& a, const HeldTimer& b) {
                        return a.dueMillis != b.dueMillis ? a.dueMillis < b.dueMillis : a.order < b.order;
                    });
                if (due == held.end() || due->dueMillis > glutMillis) {
                    break;
                }
                ArmedTimer timer = due->timer;
                held.erase(due);
                int ticks = framePacer.state().ticks;
                int frames = framePacer.state().frames;
                bool wasTicking = framePacer.state().ticking;
                resetRedrawRequests();
                int64_t firedAt = micros();
                timer.callback(timer.value);
                if (framePacer.state().ticks != ticks) {
                    record(Happening::Tick, firedAt, {});
                    if (wasTicking && !framePacer.state().ticking) {
                        run.restsFrom.push_back(firedAt);
                    }
                }
                if (framePacer.state().frames != frames) {
                    drawn();
                }
                hold(glutMillis);
            }
            bool atRefresh = micros() / REFRESH_MICROS != lastRefresh;
            lastRefresh = micros() / REFRESH_MICROS;
            if (redrawAsked && (sync != RefreshSync::FramesAsked || atRefresh)) {
                redrawAsked = false;
                int frames = framePacer.state().frames;
                onDisplayRequest();
                if (framePacer.state().frames != frames) {
                    drawn();
                }
                hold(glutMillis);
            }
            bool allDrawn = framePacer.state().allShown && !redrawAsked;
            if (!framePacer.state().ticking && allDrawn && restsChecked < run.restsFrom.size()) {
                restsChecked = run.restsFrom.size();
                if (takePixels && !run.shown.empty()) {
                    // At rest, the last frame shows the game as it now stands.
                    onDisplay();
                    EXPECT_EQ(pixelDigest(), run.shown.back().pixels)
                        << "the last change before the rest from " << run.restsFrom.back()
                        << " us is not shown";
                }
            }
            if (!framePacer.state().ticking && allDrawn) {
                // Leftovers find nothing to do; after them nothing may stay armed.
                for (const HeldTimer& timer : held) {
                    timer.timer.callback(timer.timer.value);
                }
                held.clear();
                hold(glutMillis);
                run.timersLeftAtRest += static_cast<int>(held.size());
            }
            time.counter += nextStep();
        }
        run.endMicros = micros();
        return run;
    }

    // The same presses and ticks at the same microseconds, onIdle called directly, and where the
    // paced run kept its pixels a frame drawn wherever the pacer drew one.
    void expectSameGameTickByTick(const PacedRun& paced) {
        startGame();
        size_t nextFrame = 0;
        for (size_t i = 0; i < paced.happenings.size(); ++i) {
            const Happening& happening = paced.happenings[i];
            time.counter = happening.micros;
            resetRedrawRequests();
            if (happening.kind == Happening::Tick) {
                onIdle();
            } else {
                pressKey(happening.press);
            }
            std::string state = gameSnapshot();
            if (state != happening.state) {
                ADD_FAILURE() << "the games part after happening " << i << " at " << happening.micros
                              << " us\npaced:\n"
                              << happening.state << "tick by tick:\n"
                              << state;
                return;
            }
            for (; takePixels && nextFrame < paced.shown.size() &&
                   paced.shown[nextFrame].happeningsBefore == i + 1;
                 ++nextFrame) {
                const Frame& frame = paced.shown[nextFrame];
                time.counter = frame.micros;
                onDisplay();
                if (pixelDigest() != frame.pixels) {
                    ADD_FAILURE() << "the frames part at " << frame.micros << " us, after happening " << i;
                    return;
                }
            }
        }
        EXPECT_EQ(nextFrame, takePixels ? paced.shown.size() : 0);
    }

    // Ticks on the 4 ms schedule from each wake, one a slot, late by at most lateness, or
    // lateAfterRest until the loop pass after the first swap that waited came back after the wake;
    // frames at most 61 in any second and every redraw request drawn within a frame spacing and
    // lateness.
    static void expectPaced(const PacedRun& run, int64_t lateness, int64_t lateAfterRest = -1) {
        int64_t origin = 0;
        int64_t lastSlot = -1;
        int64_t firstRefreshEnds = -1;
        size_t nextWake = 0;
        for (const Happening& happening : run.happenings) {
            if (happening.kind != Happening::Tick) {
                continue;
            }
            if (nextWake < run.wakes.size() && run.wakes[nextWake] <= happening.micros) {
                origin = run.wakes[nextWake++];
                lastSlot = -1;
                auto swap = std::lower_bound(swapsBack.begin(), swapsBack.end(), origin);
                firstRefreshEnds = swap == swapsBack.end() ? -1 : *swap + MICROS_PER_MILLI;
            }
            int64_t slot = (happening.micros - origin) / TickSchedule::TICK_MICROS;
            bool afterRest = happening.micros <= firstRefreshEnds;
            EXPECT_GT(slot, lastSlot) << "two ticks in one slot at " << happening.micros;
            EXPECT_LE(happening.micros - origin - slot * TickSchedule::TICK_MICROS,
                      afterRest && lateAfterRest >= 0 ? lateAfterRest : lateness)
                << "a tick late at " << happening.micros
                << (afterRest ? ", the first refresh after a rest" : "");
            lastSlot = slot;
        }
        for (size_t i = 0; i + 61 < run.frames.size(); ++i) {
            EXPECT_GE(run.frames[i + 61] - run.frames[i], 1000000)
                << "62 frames in a second from " << run.frames[i];
        }
        for (int64_t request : run.requests) {
            if (request > run.endMicros - REFRESH_MICROS - lateness) {
                break; // the shower runs on past the end of the run
            }
            auto drawn = std::lower_bound(run.frames.begin(), run.frames.end(), request);
            ASSERT_NE(drawn, run.frames.end()) << "the redraw asked for at " << request << " was never drawn";
            EXPECT_LE(*drawn - request, REFRESH_MICROS + lateness) << "asked for at " << request;
        }
        EXPECT_EQ(run.timersLeftAtRest, 0);
        EXPECT_FALSE(run.restsFrom.empty());
    }

    std::vector<HeldTimer> held;
    long order = 0;
    PacedCalls gameCalls{};

  private:
    // Takes the timers armed since the last look into GLUT's list, due from GLUT's millisecond.
    void hold(int64_t glutMillis) {
        for (const ArmedTimer& timer : takeArmedTimers()) {
            held.push_back({glutMillis + timer.millis, order++, timer});
        }
    }
};

// The winnable block: taps of the arrows and aim keys, rests, an arrow held with its key
// repeats, the two shots that burst both pairs, the victory and ten seconds of its shower.
std::vector<Press> winningPresses() {
    std::vector<Press> presses;
    int64_t at = 500;
    for (int tap = 0; tap < 16; ++tap, at += 300) {
        presses.push_back({at, true, GLUT_KEY_LEFT});
    }
    presses.push_back({at += 200, false, 'a'});
    presses.push_back({at += 400, false, 'd'});
    presses.push_back({at += 1200, false, SPACE});
    at += 3000;
    for (int repeat = 0; repeat < 32; ++repeat, at += 33) {
        presses.push_back({at, true, GLUT_KEY_RIGHT}); // held: a repeat every 33 ms
    }
    presses.push_back({at += 2000, false, SPACE});
    presses.push_back({at += 3000, false, SPACE}); // after the victory: ignored
    return presses;
}

const int64_t WINNING_END_MILLIS = 20000;

TEST_F(PacedGameTest, AGameLoopedEveryMillisecondTicksEvery4MsAndPassesThroughTheSameStates) {
    PacedRun run = playPaced(winningPresses(), WINNING_END_MILLIS, [] { return MICROS_PER_MILLI; });
    EXPECT_TRUE(game.won);
    expectPaced(run, 0);
    expectSameGameTickByTick(run);
    EXPECT_TRUE(game.won);
}

TEST_F(PacedGameTest, AGameWhoseFramesTakeLongerThanATickSpacingPassesThroughTheSameStatesAndPixels) {
    const int64_t frameMicros = 7600; // one llvmpipe thread's frame
    PacedRun run = playPaced(
        winningPresses(), WINNING_END_MILLIS, [] { return MICROS_PER_MILLI; }, frameMicros);
    EXPECT_TRUE(game.won);
    // A tick waits at most for the frame being drawn; a frame, for its slot and the next tick.
    expectPaced(run, frameMicros + TickSchedule::TICK_MICROS + MICROS_PER_MILLI);
    expectSameGameTickByTick(run);
}

TEST_F(PacedGameTest, AGameWhoseSwapsWaitForTheRefreshPassesThroughTheSameStatesAndPixels) {
    const int64_t frameMicros = 3000;
    PacedRun run = playPaced(
        winningPresses(), WINNING_END_MILLIS, [] { return MICROS_PER_MILLI; }, frameMicros,
        RefreshSync::SwapWaits);
    EXPECT_TRUE(game.won);
    EXPECT_EQ(framePacer.state().refreshSync, RefreshSync::SwapWaits);
    EXPECT_EQ(framePacer.state().swapLeadMicros, VsyncFrames::LEAST_LEAD_MICROS);
    // A tick waits at most for a frame or for a swap issued its swap lead before the refresh and a
    // loop pass late; after a rest, for a frame and a swap that finds the refresh itself.
    expectPaced(run, VsyncFrames::LEAST_LEAD_MICROS + frameMicros + MICROS_PER_MILLI,
                frameMicros + REFRESH_MICROS + MICROS_PER_MILLI);
    expectSameGameTickByTick(run);
}

TEST_F(PacedGameTest, AGameWhoseFramesAreAskedForAtTheRefreshPassesThroughTheSameStatesAndPixels) {
    const int64_t frameMicros = 3000;
    PacedRun run = playPaced(
        winningPresses(), WINNING_END_MILLIS, [] { return MICROS_PER_MILLI; }, frameMicros,
        RefreshSync::FramesAsked);
    EXPECT_TRUE(game.won);
    EXPECT_EQ(framePacer.state().refreshSync, RefreshSync::FramesAsked);
    // A tick waits at most for the frame being drawn; a frame, for the refresh that asks for it.
    expectPaced(run, frameMicros + MICROS_PER_MILLI);
    expectSameGameTickByTick(run);
}

TEST_F(PacedGameTest, AGameLoopedAtRandomSpacingsPassesThroughTheSameStatesAsTickedByHand) {
    std::mt19937 stream(20240611);
    // Mostly short passes, now and then a stall of up to 60 ms.
    auto step = [&stream] {
        auto roll = stream() % 100;
        return static_cast<int64_t>(roll < 95 ? 50 + stream() % 3000 : 3000 + stream() % 57000);
    };
    PacedRun run = playPaced(winningPresses(), WINNING_END_MILLIS, step);
    expectPaced(run, 60000 + MICROS_PER_MILLI);
    expectSameGameTickByTick(run);
}

} // namespace
