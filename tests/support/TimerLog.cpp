#include "support/TimerLog.h"

namespace {

std::vector<ArmedTimer> armed;

} // namespace

// The test executable is linked with --wrap=glutTimerFunc: the game's calls land here.
extern "C" void __real_glutTimerFunc(unsigned int millis, TimerCallback callback, int value);

extern "C" void __wrap_glutTimerFunc(unsigned int millis, TimerCallback callback, int value) {
    armed.push_back({millis, callback, value});
    __real_glutTimerFunc(millis, callback, value);
}

std::vector<ArmedTimer> takeArmedTimers() {
    std::vector<ArmedTimer> taken;
    taken.swap(armed);
    return taken;
}
