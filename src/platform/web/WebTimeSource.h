#pragma once

#include "time/NanosecondTimeSource.h"

// The browser's monotonic clock (performance.now, through emscripten_get_now), offered as the
// desktop's is.
class WebTimeSource : public NanosecondTimeSource {
  public:
    // The one instance the game's clock runs on.
    static WebTimeSource& instance();

  protected:
    int64_t nanoseconds() override;
};
