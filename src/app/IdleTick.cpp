#include "app/IdleTick.h"

#include <cmath>
#include <cstdlib>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "app/FramePacer.h"
#include "app/GameState.h"
#include "app/LightColors.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "time/GameClock.h"

namespace {

// The warning light pulses between grey-white and red while spheres near the deadline.
const double PULSE_RATE = 0.0021; // radians per ms
const double PULSE_OFFSET = 0.2;
const double PULSE_CAP = 0.8;

const int CELEBRATION_CHANCE = 50; // one in this many ticks throws a sphere
const float CELEBRATION_X = 0.0f;
const float CELEBRATION_Y = 5.5f;
const float CELEBRATION_Z = 1.0f;

// No more ticks, and no timer to wake the process, until something starts them again.
void rest() {
    framePacer.stopTicks();
}

// Nothing left that a later play tick could change: no animation, the fire command armed, no
// warning pulse, no shake, and the game still on. Only a key can start something again.
bool playAtRest() {
    return animations.items.empty() && game.readyToFire && !game.dangerLit &&
           game.shotsSinceDrop < FIRST_SHAKING_COUNT && !game.won && !game.lost;
}

void playTick() {
    game.readyToFire = true;
    animations.updateAll();
    animations.removeFinished();

    if (game.playfield->inDanger()) {
        game.dangerLit = true;
        int t = game.clock->elapsedMillis();
        double v = std::fabs(std::sin(t * PULSE_RATE)) + PULSE_OFFSET;
        if (v > PULSE_CAP) {
            v = PULSE_CAP;
        }
        const float diffuse[4] = {0.8f, static_cast<float>(v), static_cast<float>(v), 1.0f};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glutPostRedisplay();
    } else if (game.dangerLit) {
        game.dangerLit = false;
        glLightfv(GL_LIGHT0, GL_DIFFUSE, PLAIN_LIGHT_DIFFUSE);
    }

    if (game.shotsSinceDrop >= FIRST_SHAKING_COUNT && game.shotsSinceDrop < SHOTS_PER_ADVANCE) {
        glutPostRedisplay();
    }
    if (game.shotsSinceDrop == SHOTS_PER_ADVANCE) {
        game.playfield->lowerCeiling();
        game.shotsSinceDrop = 0;
        game.lost = game.playfield->isOverrun();
        return; // the advance may have brought the block into danger, which the next tick shows
    }
    if (playAtRest()) {
        rest();
    }
}

void endTick(bool won, bool lost) {
    if (game.endScenePending) {
        game.endScenePending = false;
        if (lost) {
            glLightfv(GL_LIGHT0, GL_DIFFUSE, DEFEAT_DIFFUSE);
            glutPostRedisplay();
        } else {
            glLightfv(GL_LIGHT0, GL_DIFFUSE, PLAIN_LIGHT_DIFFUSE);
            game.playfield->resetCeiling(); // the victory view shows the box in its first place
        }
        if (!won) {
            rest(); // after a defeat nothing changes any more
        }
        return;
    }
    if (!won) {
        rest(); // the remaining animations stay frozen
        return;
    }
    animations.updateAll();
    animations.removeFinished();
    if (std::rand() % CELEBRATION_CHANCE == 0) {
        int color = std::rand() % SPHERE_COLOR_COUNT;
        animations.add(new CelebrationSphere(CELEBRATION_X, CELEBRATION_Y, CELEBRATION_Z, color));
    }
}

} // namespace

// The phase is read once: what changes during the tick takes effect from the next one.
void onIdle() {
    bool won = game.won;
    bool lost = game.lost;
    if (!won && !lost) {
        playTick();
    } else {
        endTick(won, lost);
    }
}

void wakeIdle() {
    framePacer.startTicks();
}
