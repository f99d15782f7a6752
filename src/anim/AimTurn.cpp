/*
 * Turns one aim angle toward its limit. Both update and isFinished build the Glide afresh from the
 * heading, so lastElapsed is the only progress carried from tick to tick.
 */
#include "anim/AimTurn.h"

#include "app/GameState.h"

namespace {

// A full sweep of yaw from -45 to 45 degrees takes 90 / 0.06 = 1500 ms.
const double RATE_PER_MILLI = 0.06; // degrees per ms
const float LIMIT_PITCH = 40.0f;
const float LIMIT_YAW = 45.0f;

} // namespace

AimTurn::AimTurn(AnimationList* owner, int heading) : Animation(owner), heading(heading), lastElapsed(0) {}

Glide AimTurn::glide() const {
    switch (heading) {
    case HEADING_UP:
        return Glide{&game.aimPitch, true, LIMIT_PITCH, RATE_PER_MILLI};
    case HEADING_DOWN:
        return Glide{&game.aimPitch, false, -LIMIT_PITCH, RATE_PER_MILLI};
    case HEADING_LEFT:
        return Glide{&game.aimYaw, false, -LIMIT_YAW, RATE_PER_MILLI};
    case HEADING_RIGHT:
        return Glide{&game.aimYaw, true, LIMIT_YAW, RATE_PER_MILLI};
    default:
        return Glide{nullptr, true, 0.0f, RATE_PER_MILLI};
    }
}

bool AimTurn::update() {
    return glide().update(age(), lastElapsed);
}

void AimTurn::draw() {}

bool AimTurn::isFinished() {
    return glide().isFinished(lastElapsed);
}
