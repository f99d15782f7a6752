#include "support/IdleRegistration.h"

namespace {

IdleCallback registered = nullptr;
int registrations = 0;

} // namespace

// The test executable is linked with --wrap=glutIdleFunc: the game's calls land here.
extern "C" void __real_glutIdleFunc(IdleCallback callback);

extern "C" void __wrap_glutIdleFunc(IdleCallback callback) {
    registered = callback;
    ++registrations;
    __real_glutIdleFunc(callback);
}

IdleCallback idleRegistration() {
    return registered;
}

int idleRegistrations() {
    return registrations;
}

void resetIdleRegistrations() {
    registrations = 0;
}
