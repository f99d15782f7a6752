#include "platform/web/WebTimeSource.h"

#include <emscripten.h>

namespace {

const double NANOSECONDS_PER_MILLISECOND = 1000000.0;

} // namespace

int64_t WebTimeSource::nanoseconds() {
    // Milliseconds since the page opened, as a double with their fractions.
    return static_cast<int64_t>(emscripten_get_now() * NANOSECONDS_PER_MILLISECOND);
}

WebTimeSource& WebTimeSource::instance() {
    static WebTimeSource source;
    return source;
}

TimeSource& TimeSource::machine() {
    return WebTimeSource::instance();
}
