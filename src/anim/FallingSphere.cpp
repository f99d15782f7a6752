/*
 * Reads a sphere's colour and centre from the playfield once, then works out its fall from age
 * alone.
 */
#include "anim/FallingSphere.h"

#include "anim/EffectSupport.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"

FallingSphere::FallingSphere(int col, int layer, int row)
    : Animation(nullptr), color(game.playfield->cellAt(col, layer, row)), center{0.0, 0.0, 0.0} {
    game.playfield->cellCenter(col, layer, row, center);
}

bool FallingSphere::update() {
    return holdFireAndRedraw();
}

Point3 FallingSphere::positionAt(double age) const {
    return Point3{center.x, center.y - DRIFT_PER_MILLI * age, center.z - HALF_GRAVITY * age * age};
}

void FallingSphere::draw() {
    drawEffectSphere(color, positionAt(age()));
}

// From z = 4 the sphere falls 16 units, which takes sqrt(16 / 0.00002), about 894 ms.
bool FallingSphere::isFinished() {
    return positionAt(age()).z < BOTTOM_HEIGHT;
}
