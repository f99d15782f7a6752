/*
 * Flies a thrown sphere along a path computed from its age alone, so late or uneven ticks add no
 * error and update has nothing to advance, only a redraw to ask for.
 */
#include "anim/CelebrationSphere.h"

#include <algorithm>

#include "anim/EffectSupport.h"

namespace {

const double THROW_PER_MILLI = 0.016; // upward speed when thrown
// Full size comes at 1 / 0.0025 = 400 ms; scaleAt caps it there.
const double GROWTH_PER_MILLI = 0.0025;

} // namespace

CelebrationSphere::CelebrationSphere(float x, float y, float z, int color)
    : Animation(nullptr), color(color), center{x, y, z} {}

bool CelebrationSphere::update() {
    return true;
}

Point3 CelebrationSphere::positionAt(double age) const {
    return Point3{center.x, center.y - DRIFT_PER_MILLI * age,
                  center.z + THROW_PER_MILLI * age - HALF_GRAVITY * age * age};
}

double CelebrationSphere::scaleAt(double age) {
    return std::min(GROWTH_PER_MILLI * age, 1.0);
}

void CelebrationSphere::draw() {
    double t = age();
    drawEffectSphere(color, positionAt(t), scaleAt(t));
}

bool CelebrationSphere::isFinished() {
    return positionAt(age()).z < BOTTOM_HEIGHT;
}
