#pragma once

#include <cstdint>

// When the ticks are due: a slot every TICK_MICROS from the moment they start, the slots a stall
// has missed skipped, not made up. Microseconds of the pacer's clock.
class TickSchedule {
  public:
    static constexpr int64_t TICK_MICROS = 4000;

    // The first slot of the schedule through slot, spaced by period, that lies after now.
    static int64_t slotAfter(int64_t slot, int64_t now, int64_t period);
    // The whole milliseconds a GLUT timer armed at now needs to reach due: rounded up, 0 when due.
    static int millisToArm(int64_t due, int64_t now);

    // The first slot, at now.
    void start(int64_t now) { next = now; }
    int64_t nextSlot() const { return next; }
    // Whether a tick is due at now. A clock that stepped back (the millisecond timer's wrap)
    // restarts the schedule at now, which would otherwise hold the ticks off.
    bool dueAt(int64_t now);
    // The tick due has run at now: the next slot is the first after it.
    void ticked(int64_t now) { next = slotAfter(next, now, TICK_MICROS); }

  private:
    int64_t next = 0;
};
