// When the ticks are due, and the whole milliseconds GLUT's timers are armed for.
#include <gtest/gtest.h>

#include "app/TickSchedule.h"

namespace {

// Checks the arithmetic that places ticks on a fixed grid of microsecond slots and turns the wait
// for a slot into whole milliseconds. Times are passed in as plain numbers, so no clock or timer
// is involved. The first two tests call the static functions; the last follows one schedule
// through start, ticked and dueAt.
TEST(TickSchedule, TheNextTickIsTheFirstSlotAfterNowAndAStallSkipsTheSlotsItMissed) {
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
        EXPECT_EQ(TickSchedule::slotAfter(c.slot, c.now, TickSchedule::TICK_MICROS), c.expected);
    }
}

TEST(TickSchedule, TimersAreArmedForTheWholeMillisecondsLeftRoundedUp) {
    struct Case {
        int64_t due;
        int64_t now;
        int expected;
    };
    // Rounding up keeps a timer from firing before its slot: 16667 - 5000 leaves 11667
    // microseconds, armed as 12. A slot already reached gives 0, not a negative wait.
    const Case cases[] = {
        {4000, 0, 4},      {4000, 1, 4},      {4000, 3000, 1},   {4000, 3999, 1},
        {4000, 4000, 0},   {4000, 9000, 0},   {16667, 0, 17},    {16667, 5000, 12},
        {16667, 16000, 1}, {16667, 16667, 0}, {-4000, -8000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "due " << c.due << " at " << c.now);
        EXPECT_EQ(TickSchedule::millisToArm(c.due, c.now), c.expected);
    }
}

TEST(TickSchedule, ATickIsDueFromItsSlotAndAClockThatSteppedBackRestartsTheScheduleThere) {
    struct Case {
        const char* name;
        int64_t now;
        bool due;
        int64_t slotAfter; // the slot due once the question is asked
    };
    // Started at 10000, ticked at once: the next slot is 14000.
    const Case cases[] = {
        {"before the slot", 13999, false, 14000},
        {"on the slot", 14000, true, 14000},
        {"a tick spacing back", 10000, false, 14000},
        {"further back: due now", 9999, true, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickSchedule schedule;
        schedule.start(10000);
        schedule.ticked(10000);
        // Must come before nextSlot, because asking can move the slot. At 10000 the slot 14000 is
        // exactly one spacing ahead and stays; at 9999 it is 4001 ahead, so the slot becomes 9999.
        EXPECT_EQ(schedule.dueAt(c.now), c.due);
        EXPECT_EQ(schedule.nextSlot(), c.slotAfter);
    }
}

} // namespace
