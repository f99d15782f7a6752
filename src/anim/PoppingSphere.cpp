/*
 * Copies a cell's colour and centre, then draws the sphere there at a size that depends only on
 * its age.
 */
#include "anim/PoppingSphere.h"

#include <cmath>

#include "anim/EffectSupport.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"

namespace {

const int LIFETIME_MILLIS = 500;
const double GROWTH_PER_MILLI = 0.002;
const double SHRINK_PER_MILLI = 0.004;

} // namespace

PoppingSphere::PoppingSphere(int col, int layer, int row)
    : Animation(nullptr), color(game.playfield->cellAt(col, layer, row)), center{0.0, 0.0, 0.0} {
    game.playfield->cellCenter(col, layer, row, center);
}

bool PoppingSphere::update() {
    return holdFireAndRedraw();
}

// The fourth power hardly counts at first, then outweighs the growth: at 250 ms the size is 1.5 /
// 2 = 0.75.
double PoppingSphere::scaleAt(double age) {
    return (1 + GROWTH_PER_MILLI * age) / (1 + std::pow(SHRINK_PER_MILLI * age, 4));
}

void PoppingSphere::draw() {
    drawEffectSphere(color, center, scaleAt(age()));
}

bool PoppingSphere::isFinished() {
    return age() > LIFETIME_MILLIS;
}
