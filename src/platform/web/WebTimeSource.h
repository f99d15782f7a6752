#pragma once

#include "time/TimeSource.h"

// The browser's monotonic clock (performance.now, through emscripten_get_now), offered as the
// desktop's is: a nanosecond counter and a wrapping millisecond timer.
class WebTimeSource : public TimeSource {
  public:
    bool queryCounterFrequency(int64_t& ticksPerSecond) override;
    bool queryCounter(int64_t& count) override;
    uint32_t timerMillis() override;

    // The one instance the game's clock runs on.
    static WebTimeSource& instance();
};
