#pragma once

#include "anim/Animation.h"
#include "playfield/Point3.h"

// A sphere of a burst group: it swells a little where it stood and shrinks away within 500 ms.
class PoppingSphere : public Animation {
  public:
    // Takes the colour and centre of the cell, which must still hold the sphere.
    PoppingSphere(int col, int layer, int row);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    // Size at an age in ms: 1 at 0, about 1.18 at its largest near 118 ms, 2/17 at 500 ms.
    static double scaleAt(double age);

    int color;     // colour index 0..6
    Point3 center; // world centre, where it stays
};
