#pragma once

#include <functional>
#include <string>
#include <vector>

#include "anim/Animation.h"

// An animation whose answers the test sets. Every call it receives, and its deletion, is written
// to a log shared by the probes of one test, as "NAME update", "NAME draw", "NAME isFinished" and
// "NAME deleted", so that a test can read the order of a whole pass.
class ProbeAnimation : public Animation {
  public:
    using Log = std::vector<std::string>;

    ProbeAnimation(AnimationList* owner, std::string name, Log& log);
    // Also deletes the children it never got to add.
    ~ProbeAnimation() override;

    bool update() override;
    void draw() override;
    bool isFinished() override;

    std::string name;
    Log& log;
    bool updateResult = false;
    bool finishedResult = false;
    // Added to owner by the next update, in this order; owned by the probe until then.
    std::vector<Animation*> children;
    // Run inside update and isFinished before they answer, for probes that stand in for a kind
    // changing the game state.
    std::function<void()> onUpdate;
    std::function<void()> onIsFinished;
};
