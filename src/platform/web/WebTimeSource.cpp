#include "platform/web/WebTimeSource.h"

#include <emscripten.h>

namespace {

const int64_t NANOSECONDS_PER_SECOND = 1000000000;
const double NANOSECONDS_PER_MILLISECOND = 1000000.0;

// Milliseconds as a double, fractions included, since the page opened.
int64_t monotonicNanoseconds() {
    return static_cast<int64_t>(emscripten_get_now() * NANOSECONDS_PER_MILLISECOND);
}

} // namespace

bool WebTimeSource::queryCounterFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = NANOSECONDS_PER_SECOND;
    return true;
}

bool WebTimeSource::queryCounter(int64_t& count) {
    count = monotonicNanoseconds();
    return true;
}

uint32_t WebTimeSource::timerMillis() {
    // Keeping the low 32 bits is the wrap after 2^32 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(monotonicNanoseconds() / 1000000));
}

WebTimeSource& WebTimeSource::instance() {
    static WebTimeSource source;
    return source;
}

TimeSource& TimeSource::machine() {
    return WebTimeSource::instance();
}
