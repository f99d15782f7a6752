#include "anim/EffectSupport.h"

#include <GL/glut.h>

#include "app/GameState.h"
#include "playfield/Playfield.h"

bool holdFireAndRedraw() {
    game.readyToFire = false;
    return true;
}

namespace {

void drawSphere(int color, double x, double y, double z, const double* scale) {
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    if (scale != nullptr) {
        auto s = static_cast<float>(*scale);
        glScalef(s, s, s);
    }
    glCallList(game.playfield->displayListBase() + static_cast<unsigned int>(color));
    glPopMatrix();
}

} // namespace

void drawEffectSphere(int color, double x, double y, double z, double scale) {
    drawSphere(color, x, y, z, &scale);
}

void drawEffectSphere(int color, double x, double y, double z) {
    drawSphere(color, x, y, z, nullptr);
}
