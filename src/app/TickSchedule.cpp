/*
 * Works out tick slots and timer delays in whole microseconds.
 */
#include "app/TickSchedule.h"

namespace {

const int64_t MICROS_PER_MILLI = 1000;

} // namespace

int64_t TickSchedule::slotAfter(int64_t slot, int64_t now, int64_t period) {
    if (now < slot) {
        return slot;
    }
    // Slot 0, period 4000, now 9000: 9000 / 4000 + 1 = 3, giving 12000; now exactly on a slot
    // gives the next one.
    return slot + ((now - slot) / period + 1) * period;
}

int TickSchedule::millisToArm(int64_t due, int64_t now) {
    if (due <= now) {
        return 0;
    }
    return static_cast<int>((due - now + MICROS_PER_MILLI - 1) / MICROS_PER_MILLI);
}

bool TickSchedule::dueAt(int64_t now) {
    if (next - now > TICK_MICROS) {
        next = now;
    }
    return now >= next;
}
