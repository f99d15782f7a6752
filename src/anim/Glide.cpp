/*
 * Moves one float by elapsed time and stops it at its limit.
 */
#include "anim/Glide.h"

#include "time/GameClock.h"

bool Glide::atLimit() const {
    return increasing ? *value >= limit : *value <= limit;
}

bool Glide::update(int age, int& lastElapsed) {
    int delta = GameClock::ageMillis(age, lastElapsed);
    // Stored before the early returns, so a glide with a null value still ends by its duration.
    lastElapsed = age;
    if (value == nullptr) {
        return true;
    }
    if (atLimit()) {
        return false;
    }
    double moved = increasing ? *value + delta * rate : *value - delta * rate;
    // At 0.007 per ms, 10 ms from 3.95 gives 4.02, stored as 4.
    bool reached = increasing ? moved >= limit : moved <= limit;
    *value = reached ? limit : static_cast<float>(moved);
    return true;
}

bool Glide::isFinished(int lastElapsed) const {
    if (lastElapsed >= DURATION_MILLIS) {
        return true;
    }
    return value != nullptr && atLimit();
}
