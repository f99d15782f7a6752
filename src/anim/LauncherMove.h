#pragma once

#include "anim/Animation.h"
#include "anim/Glide.h"

// A short glide of the launcher after an arrow key: heading 0 up (launcherZ toward 4), 1 down
// (toward -4), 2 left (launcherX toward -5.5), 3 right (toward 5.5), at 0.007 units per ms.
class LauncherMove : public Animation {
  public:
    LauncherMove(AnimationList* owner, int heading);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    int heading;     // 0..3; any other value moves nothing
    int lastElapsed; // the age in ms seen by the latest update

  private:
    Glide glide() const;
};
