/*
 * Supplies the steady clock's reading in nanoseconds; it never runs backward, but its zero point
 * is arbitrary, so only differences mean anything.
 */
#include "platform/x11/SystemTimeSource.h"

#include <chrono>

int64_t SystemTimeSource::nanoseconds() {
    auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

SystemTimeSource& SystemTimeSource::instance() {
    static SystemTimeSource source;
    return source;
}

TimeSource& TimeSource::machine() {
    return SystemTimeSource::instance();
}
