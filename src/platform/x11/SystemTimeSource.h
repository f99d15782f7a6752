#pragma once

#include "time/NanosecondTimeSource.h"

// The machine's monotonic clock (std::chrono::steady_clock).
class SystemTimeSource : public NanosecondTimeSource {
  public:
    // The one instance the game's clock runs on.
    static SystemTimeSource& instance();

  protected:
    int64_t nanoseconds() override;
};
