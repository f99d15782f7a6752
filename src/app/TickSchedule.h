#pragma once

#include <cstdint>

// When the ticks are due, in microseconds of the pacer's clock: a slot every TICK_MICROS from the
// start, the slots a stall has missed skipped, not made up.
class TickSchedule {
  public:
    static constexpr int64_t TICK_MICROS = 4000;

    // The first slot after now of the schedule through slot spaced by period.
    static int64_t slotAfter(int64_t slot, int64_t now, int64_t period);
    // The whole milliseconds a GLUT timer armed at now needs to reach due: rounded up, 0 when due.
    static int millisToArm(int64_t due, int64_t now);

    void start(int64_t now) { next = now; } // the first slot, at now
    int64_t nextSlot() const { return next; }
    // Whether a tick is due at now. A clock that stepped back (the millisecond timer's wrap)
    // restarts the schedule at now, which would otherwise hold the ticks off.
    bool dueAt(int64_t now);
    void ticked(int64_t now) { next = slotAfter(next, now, TICK_MICROS); } // the due tick ran at now

  private:
    int64_t next = 0;
};
