/*
 * Writes the game out as one string, so that two games can be compared with a plain string
 * comparison. gameSnapshot adds the state, the light, the cells and then one line for each
 * animation, whose fields the describe overloads supply. It needs a GL context, a playfield and a
 * clock.
 */
#include "support/GameSnapshot.h"

#include <sstream>
#include <typeinfo>

#include <GL/gl.h>

#include "anim/AimTurn.h"
#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "anim/FallingSphere.h"
#include "anim/LauncherMove.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "support/RedrawCounter.h"
#include "time/GameClock.h"

namespace {

void describe(std::ostringstream& out, const Point3& p) {
    out << " (" << p.x << ", " << p.y << ", " << p.z << ")";
}

// The type's name and start time are written for every animation; one of a kind not handled below
// gets nothing more. The name's form depends on the compiler, so snapshots are comparable within
// one build only.
void describe(std::ostringstream& out, const Animation& animation) {
    out << typeid(animation).name() << " start " << animation.startMillis;
    if (const auto* shot = dynamic_cast<const Shot*>(&animation)) {
        out << " colour " << shot->color << " landed " << shot->landed << " matched " << shot->matched
            << " stepped to " << shot->lastStepMillis;
        describe(out, shot->origin);
        describe(out, shot->direction);
        describe(out, shot->position);
    } else if (const auto* turn = dynamic_cast<const AimTurn*>(&animation)) {
        out << " heading " << turn->heading << " seen " << turn->lastElapsed;
    } else if (const auto* move = dynamic_cast<const LauncherMove*>(&animation)) {
        out << " heading " << move->heading << " seen " << move->lastElapsed;
    } else if (const auto* popping = dynamic_cast<const PoppingSphere*>(&animation)) {
        out << " colour " << popping->color;
        describe(out, popping->center);
    } else if (const auto* falling = dynamic_cast<const FallingSphere*>(&animation)) {
        out << " colour " << falling->color;
        describe(out, falling->center);
    } else if (const auto* thrown = dynamic_cast<const CelebrationSphere*>(&animation)) {
        out << " colour " << thrown->color;
        describe(out, thrown->center);
    }
    out << "\n";
}

} // namespace

std::string gameSnapshot() {
    std::ostringstream out;
    // Keeps every bit of a floating-point value, so that a difference in the last place shows: 1.5
    // is written as 0x1.8p+0. Integers are unaffected.
    out << std::hexfloat;
    // The clock is read here, so two snapshots of an unchanged game agree only while its time
    // source stands still.
    out << "colours " << game.currentColor << " " << game.nextColor << " shots " << game.shotsSinceDrop
        << " launcher " << game.launcherX << " " << game.launcherZ << " aim " << game.aimYaw << " "
        << game.aimPitch << " won " << game.won << " lost " << game.lost << " ready " << game.readyToFire
        << " danger " << game.dangerLit << " end pending " << game.endScenePending << " window "
        << game.windowWidth << "x" << game.windowHeight << " clock " << game.clock->elapsedMillis()
        << " redraws " << redrawRequests() << "\n";
    float diffuse[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    out << "light " << diffuse[0] << " " << diffuse[1] << " " << diffuse[2] << " " << diffuse[3] << "\n";
    const Playfield& playfield = *game.playfield;
    out << "ceiling " << playfield.ceilingY << " deadline " << playfield.deadlineLayer << " cells";
    // Cells carry no coordinates: the place in the sequence tells which cell a number belongs to,
    // with the column changing fastest.
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                out << " " << playfield.cellAt(col, layer, row);
            }
        }
    }
    out << "\n";
    // The list's order is part of the snapshot: the same animations in another order give a
    // different string.
    for (const Animation* animation : animations.items) {
        describe(out, *animation);
    }
    return out.str();
}
