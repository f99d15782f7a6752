/*
 * Draws effect spheres from the playfield's display lists, restoring the matrix afterwards, and
 * lets effects block firing.
 */
#include "anim/EffectSupport.h"

#include <GL/glut.h>

#include "app/GameState.h"
#include "playfield/Playfield.h"

bool holdFireAndRedraw() {
    game.readyToFire = false;
    return true;
}

namespace {

void translateTo(const Point3& center) {
    glTranslatef(static_cast<float>(center.x), static_cast<float>(center.y), static_cast<float>(center.z));
}

void callSphereList(int color) {
    // Lists follow the base in colour order, so color must be a valid index and the playfield must
    // exist.
    glCallList(game.playfield->displayListBase() + static_cast<unsigned int>(color));
}

} // namespace

void drawEffectSphere(int color, const Point3& center, double scale) {
    glPushMatrix();
    translateTo(center);
    auto s = static_cast<float>(scale);
    // Scaling after the translation leaves the sphere's centre where it was put.
    glScalef(s, s, s);
    callSphereList(color);
    glPopMatrix();
}

void drawEffectSphere(int color, const Point3& center) {
    glPushMatrix();
    translateTo(center);
    callSphereList(color);
    glPopMatrix();
}
