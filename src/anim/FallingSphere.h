#pragma once

#include "anim/Animation.h"
#include "playfield/Point3.h"

// A sphere cut off from the back wall: it drops out of the lattice, drifting toward the player,
// until it is below height -12.
class FallingSphere : public Animation {
  public:
    // Takes the colour and centre of the cell, which must still hold the sphere.
    FallingSphere(int col, int layer, int row);

    bool update() override;
    void draw() override;
    bool isFinished() override;

    // World position at an age in ms.
    Point3 positionAt(double age) const;

    int color;     // colour index 0..6
    Point3 center; // world centre where it started
};
