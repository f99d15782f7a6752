#pragma once

#include "anim/Animation.h"
#include "anim/Glide.h"

// A short turn of the aim after w, s, a or d: heading 0 up (aimPitch toward 40 degrees), 1 down
// (toward -40), 2 left (aimYaw toward -45), 3 right (toward 45), at 0.06 degrees per ms.
class AimTurn : public Animation {
  public:
    AimTurn(AnimationList* owner, int heading);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    int heading;     // 0..3; any other value moves nothing
    int lastElapsed; // the age in ms seen by the latest update

  private:
    Glide glide() const;
};
