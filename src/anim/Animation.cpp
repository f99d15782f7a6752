/*
 * Ages are measured on the game clock, so they stand still when it does.
 */
#include "anim/Animation.h"

#include "app/GameState.h"
#include "time/GameClock.h"

Animation::Animation(AnimationList* owner) : startMillis(game.clock->elapsedMillis()), owner(owner) {}

int Animation::age() const {
    return GameClock::ageMillis(game.clock->elapsedMillis(), startMillis);
}
