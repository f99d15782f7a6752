/*
 * Derives counter and timer from the same nanoseconds() reading, so both advance together; the
 * timer's division drops the part below a millisecond, so 1999999 ns reads as 1.
 */
#include "time/NanosecondTimeSource.h"

namespace {

const int64_t NANOSECONDS_PER_SECOND = 1000000000;
const int64_t NANOSECONDS_PER_MILLISECOND = 1000000;

} // namespace

bool NanosecondTimeSource::queryCounterFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = NANOSECONDS_PER_SECOND;
    return true;
}

bool NanosecondTimeSource::queryCounter(int64_t& count) {
    count = nanoseconds();
    return true;
}

uint32_t NanosecondTimeSource::timerMillis() {
    // Keeping the low 32 bits is the wrap after 2^32 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(nanoseconds() / NANOSECONDS_PER_MILLISECOND));
}
