#pragma once

#include "anim/Animation.h"
#include "anim/Glide.h"

// A short glide of the launcher after an arrow key: HEADING_UP (launcherZ toward 4), DOWN
// (toward -4), LEFT (launcherX toward -5.5), RIGHT (toward 5.5), at 0.007 units per ms.
class LauncherMove : public Animation {
  public:
    LauncherMove(AnimationList* owner, int heading);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    int heading;     // HEADING_UP..HEADING_RIGHT (0..3); any other value moves nothing
    int lastElapsed; // the age in ms seen by the latest update

  private:
    Glide glide() const;
};
