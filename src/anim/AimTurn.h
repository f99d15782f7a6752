#pragma once

#include "anim/Animation.h"
#include "anim/Glide.h"

// A short turn of the aim after w, s, a or d: HEADING_UP (aimPitch toward 40 degrees), DOWN
// (toward -40), LEFT (aimYaw toward -45), RIGHT (toward 45), at 0.06 degrees per ms.
class AimTurn : public Animation {
  public:
    AimTurn(AnimationList* owner, int heading);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    int heading;     // HEADING_UP..HEADING_RIGHT (0..3); any other value moves nothing
    int lastElapsed; // the age in ms seen by the latest update

  private:
    Glide glide() const;
};
