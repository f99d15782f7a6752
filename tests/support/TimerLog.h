#pragma once

#include <vector>

// Every timer the game hands to glutTimerFunc, which still receives it, so that a test can fire
// them on its own clock as GLUT's main loop fires them on the machine's.
using TimerCallback = void (*)(int);
struct ArmedTimer {
    unsigned int millis;
    TimerCallback callback;
    int value;
};
// The timers armed since the last take, in the order they were armed; takes them off the log.
std::vector<ArmedTimer> takeArmedTimers();
