#include "platform/x11/SystemTimeSource.h"

#include <chrono>

namespace {

const int64_t NANOSECONDS_PER_SECOND = 1000000000;

int64_t monotonicNanoseconds() {
    auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

} // namespace

bool SystemTimeSource::queryCounterFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = NANOSECONDS_PER_SECOND;
    return true;
}

bool SystemTimeSource::queryCounter(int64_t& count) {
    count = monotonicNanoseconds();
    return true;
}

uint32_t SystemTimeSource::timerMillis() {
    // Keeping the low 32 bits is the wrap after 2^32 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(monotonicNanoseconds() / 1000000));
}

SystemTimeSource& SystemTimeSource::instance() {
    static SystemTimeSource source;
    return source;
}

TimeSource& TimeSource::machine() {
    return SystemTimeSource::instance();
}
