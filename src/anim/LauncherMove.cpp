/*
 * Maps a heading to one launcher coordinate, direction and limit, and leaves the stepping to
 * Glide.
 */
#include "anim/LauncherMove.h"

#include "app/GameState.h"

namespace {

// An update at exactly 35 ms completes a move of 0.245 units.
const double RATE_PER_MILLI = 0.007;
const float LIMIT_Z = 4.0f;
const float LIMIT_X = 5.5f;

} // namespace

LauncherMove::LauncherMove(AnimationList* owner, int heading)
    : Animation(owner), heading(heading), lastElapsed(0) {}

// Built afresh for each call; between calls only heading and lastElapsed are kept.
Glide LauncherMove::glide() const {
    switch (heading) {
    case HEADING_UP:
        return Glide{&game.launcherZ, true, LIMIT_Z, RATE_PER_MILLI};
    case HEADING_DOWN:
        return Glide{&game.launcherZ, false, -LIMIT_Z, RATE_PER_MILLI};
    case HEADING_LEFT:
        return Glide{&game.launcherX, false, -LIMIT_X, RATE_PER_MILLI};
    case HEADING_RIGHT:
        return Glide{&game.launcherX, true, LIMIT_X, RATE_PER_MILLI};
    default:
        // Moves nothing, yet runs out its 35 ms.
        return Glide{nullptr, true, 0.0f, RATE_PER_MILLI};
    }
}

bool LauncherMove::update() {
    return glide().update(age(), lastElapsed);
}

void LauncherMove::draw() {}

bool LauncherMove::isFinished() {
    return glide().isFinished(lastElapsed);
}
