// The vsync policy's decisions, on swaps that come back a little after their refresh as a real
// display's do: when a frame is due, which refresh it makes, when its swap lead grows or shrinks,
// and when the swaps or the frames give the pace back.
#include <gtest/gtest.h>

#include <vector>

#include "app/TickSchedule.h"
#include "app/VsyncFrames.h"

namespace {

const int64_t REFRESH = VsyncFrames::FRAME_MICROS;

// A policy whose last swap came back at 16667, its lead the least.
VsyncFrames swappedAt16667() {
    VsyncFrames frames;
    frames.swapBack(0, 16667);
    return frames;
}

TEST(VsyncFrames, AFrameIsDueInTimeForTheRefreshItCanMakeWithATickSpacingToSpare) {
    struct Case {
        const char* name;
        bool drawn;
        int64_t now;
        int64_t expected;
    };
    // Frames of 3 ms and a swap lead of 2.5 ms: 9.5 ms before the refresh.
    const Case cases[] = {
        {"in time for the refresh after the last swap", true, 17000, 23834},
        {"within that time", true, 26000, 26000},
        {"the last start that makes it", true, 27834, 27834},
        {"too late for it, in time for the next", true, 27835, 40501},
        {"long after, the refreshes unknown", true, 520000, 520000},
        {"the first frame", false, 700, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(swappedAt16667().frameDueAt(c.drawn, 10000, 3000, c.now), c.expected);
    }
}

TEST(VsyncFrames, AFrameIsShownAtTheFirstRefreshWithinHalfASecondWhoseSwapLeadItMakes) {
    struct Case {
        const char* name;
        int64_t done;
        int64_t expected;
    };
    // The last swap came back at 16667, and swaps are issued 2.5 ms before the refresh.
    const Case cases[] = {
        {"drawn right after it", 16667, 33334},      {"drawn by the swap lead", 30834, 33334},
        {"a microsecond later", 30835, 50001},       {"drawn by the next one's", 47501, 50001},
        {"drawn by the 30th one's", 514177, 516677}, {"later: not known", 514178, 0},
        {"a clock that went back", 16000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(swappedAt16667().refreshAfterDrawing(c.done), c.expected);
    }
    EXPECT_EQ(VsyncFrames().refreshAfterDrawing(20000), 0) << "no swap has come back yet";
}

TEST(VsyncFrames, ADueFrameWaitsForATickOnlyWhenItStillMakesItsRefresh) {
    struct Case {
        const char* name;
        int64_t nextTick;
        int64_t now;
        bool expected;
    };
    // Frames of 5 ms; the next refresh is at 33334, its swap lead beginning at 30834.
    const Case cases[] = {
        {"a tick due in 1.5 ms, and after it still in time for 33334", 22500, 21000, true},
        {"a tick due in 1 ms, and after it too late", 26000, 25000, false},
        {"a tick overdue", 24000, 25000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(swappedAt16667().waitsForTick(c.nextTick, 5000, c.now), c.expected);
    }
}

TEST(VsyncFrames, OnlyFramesSlowInARowGiveThePaceBack) {
    struct Case {
        const char* name;
        std::vector<int64_t> draws;
        bool keeps; // after the last
    };
    const int64_t slow = VsyncFrames::SLOW_DRAW_MICROS + 1;
    const Case cases[] = {
        {"one slow frame", {slow}, true},
        {"two in a row", {slow, slow}, false},
        {"slow, quick, then slow", {slow, 3000, slow}, true},
        {"exactly the limit, twice", {VsyncFrames::SLOW_DRAW_MICROS, VsyncFrames::SLOW_DRAW_MICROS}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VsyncFrames frames;
        bool keeps = true;
        for (int64_t draw : c.draws) {
            keeps = frames.drawn(0, draw);
        }
        EXPECT_EQ(keeps, c.keeps);
    }
}

// Swaps meant for the refreshes after 16667 in turn, each back so many microseconds after its
// refresh (negative: before it).
struct SwapRun {
    const char* name;
    std::vector<int64_t> backAfter;
    bool keeps; // the policy still fits after the last
};

bool playSwaps(VsyncFrames& frames, const std::vector<int64_t>& backAfter) {
    int64_t refresh = 16667;
    bool keeps = true;
    for (int64_t after : backAfter) {
        refresh += REFRESH;
        keeps = frames.swapBack(refresh, refresh + after) && keeps;
    }
    return keeps;
}

TEST(VsyncFrames, OnlySwapsEarlyInARowShowThatTheSwapsDoNotWait) {
    const int64_t early = -VsyncFrames::EARLY_BY_MICROS - 1;
    const SwapRun runs[] = {
        {"three early", {early, early, early}, false},
        {"early, on time, early, on time, early", {early, 40, early, 20, early}, true},
        {"two early", {early, early}, true},
        {"just within the early limit, three times", {-250, -250, -250}, true},
        {"on time, then three early", {90, early, early, early}, false},
    };
    for (const SwapRun& run : runs) {
        SCOPED_TRACE(run.name);
        VsyncFrames frames = swappedAt16667();
        EXPECT_EQ(playSwaps(frames, run.backAfter), run.keeps);
    }
}

TEST(VsyncFrames, TheSwapLeadGrowsAfterTwoMissedRefreshesAndStaysLeastForSwapsBackALittleLate) {
    struct Case {
        const char* name;
        std::vector<int64_t> backAfter;
        int64_t lead;
    };
    const int64_t missed = VsyncFrames::MISSED_BY_MICROS;
    std::vector<int64_t> aLittleLate;
    for (int swap = 0; swap < 200; ++swap) {
        aLittleLate.push_back(20 + swap * 37 % 131); // 20 to 150 us after the refresh
    }
    const Case cases[] = {
        {"back 20 to 150 us late", aLittleLate, VsyncFrames::LEAST_LEAD_MICROS},
        {"one missed", {missed}, 2500},
        {"two missed, apart", {missed, 50, 50, missed}, 3500},
        {"missed just short of half a refresh", {missed - 1, missed - 1}, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VsyncFrames frames = swappedAt16667();
        EXPECT_TRUE(playSwaps(frames, c.backAfter));
        EXPECT_EQ(frames.swapLeadMicros(), c.lead);
    }
    VsyncFrames frames = swappedAt16667();
    playSwaps(frames, std::vector<int64_t>(2 * VsyncFrames::MISSES_TO_GROW * 20, missed));
    EXPECT_EQ(frames.swapLeadMicros(), VsyncFrames::LONGEST_LEAD_MICROS) << "the longest";
    EXPECT_EQ(VsyncFrames::LONGEST_LEAD_MICROS, REFRESH - TickSchedule::TICK_MICROS);
    playSwaps(frames, std::vector<int64_t>(VsyncFrames::HOLD_SWAPS - 1, 100));
    EXPECT_EQ(frames.swapLeadMicros(), VsyncFrames::LONGEST_LEAD_MICROS);
    playSwaps(frames, {100});
    EXPECT_EQ(frames.swapLeadMicros(), VsyncFrames::LONGEST_LEAD_MICROS - VsyncFrames::LEAD_TRIM_MICROS);
}

} // namespace
