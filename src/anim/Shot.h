#pragma once

#include "anim/Animation.h"
#include "playfield/Point3.h"

// The fired sphere. It flies straight from the launcher along the aim, bounces off the side
// walls, and sticks where it touches a sphere or reaches the height of layer 0. When that
// bursts a group it waits 300 ms, then drops the loose spheres and decides victory.
//
//   flying  --attach, no burst-->  done
//   flying  --attach, burst--->    waiting  --after 300 ms-->  done
class Shot : public Animation {
  public:
    // Starts 3 units along the aim from the launcher, at y -5 whatever the aim.
    Shot(AnimationList* owner, int color);

    bool update() override;
    void draw() override;
    // Refreshes lost from the playfield on every call. A landed shot counts itself in
    // shotsSinceDrop and is finished; any other holds readyToFire down for this tick.
    bool isFinished() override;

    // Contact test against the nearest cell's neighbours; on contact the shot is written into
    // the nearest cell itself, at the millisecond lastStepMillis. True when it attached.
    bool collideAndAttach();
    // The cell holds a sphere within 2 (two radii) of the shot's centre.
    bool touchesSphere(int col, int layer, int row) const;

    int color;        // colour index 0..6
    bool landed;      // done: attached without a burst, or the wait after a burst is over
    bool matched;     // attached with a burst, waiting
    Point3 origin;    // start of the current straight segment: the launch point or last bounce
    Point3 direction; // unit flight direction
    Point3 position;  // current centre
    // The millisecond the flight was last stepped to: the next update flies every millisecond
    // from here to the present. Starts at startMillis.
    int lastStepMillis;

  private:
    // Flies the one millisecond lastStepMillis, as a tick then would: the position, the wall
    // bounces, the contact test and the test against layer 0's height. True when it attached.
    bool flyStep(double backLayerY);
    // Writes the shot into the cell and bursts what it completes.
    void attachTo(int col, int layer, int row, int attachedAt);
};
