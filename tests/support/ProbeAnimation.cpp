/*
 * An animation that logs each call under its name, runs the test's hooks and returns the results
 * the test chose.
 */
#include "support/ProbeAnimation.h"

#include <utility>

#include "anim/AnimationList.h"

ProbeAnimation::ProbeAnimation(AnimationList* owner, std::string name, Log& log)
    : Animation(owner), name(std::move(name)), log(log) {}

ProbeAnimation::~ProbeAnimation() {
    log.push_back(name + " deleted");
    // Only children not yet handed over by update are still here to delete.
    for (Animation* child : children) {
        delete child;
    }
}

bool ProbeAnimation::update() {
    log.push_back(name + " update");
    if (onUpdate) {
        onUpdate();
    }
    for (Animation* child : children) {
        owner->add(child);
    }
    // The list holds them now; keeping them would let the destructor delete them too.
    children.clear();
    return updateResult;
}

void ProbeAnimation::draw() {
    log.push_back(name + " draw");
}

bool ProbeAnimation::isFinished() {
    log.push_back(name + " isFinished");
    if (onIsFinished) {
        onIsFinished();
    }
    return finishedResult;
}
