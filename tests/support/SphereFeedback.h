#pragma once

#include "playfield/Point3.h"

class Animation;

// Where and how large an animation drew its sphere, read back from the real GL pipeline.
struct DrawnSphere {
    int vertexCount;    // distinct vertices GL received; 0 when nothing was drawn
    Point3 center;      // world point: the mean of the distinct vertices
    double radius;      // world distance from the centre to the farthest vertex
    float diffuse[4];   // front diffuse material the drawing left behind: its display list's colour
    bool modelViewKept; // the model-view matrix was the same after the drawing as before it
};

// Runs the animation's draw in feedback mode, under an orthographic view of the whole box and a
// turned and shifted camera, and maps what GL received back into world space. Leaves the matrices
// and the material as it found them.
DrawnSphere captureDrawnSphere(Animation& animation);
