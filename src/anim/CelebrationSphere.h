#pragma once

#include "anim/Animation.h"
#include "playfield/Point3.h"

// A sphere of the victory shower: it grows from nothing, is thrown upward and falls away below
// height -12.
class CelebrationSphere : public Animation {
  public:
    CelebrationSphere(float x, float y, float z, int color);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    // World position and size at an age in ms.
    Point3 positionAt(double age) const;
    static double scaleAt(double age);

    int color;     // colour index 0..6
    Point3 center; // world point where it was thrown from
};
