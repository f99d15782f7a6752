#include "app/FrameRendering.h"

#include <cmath>

#include <GL/glu.h>
#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/Point3.h"
#include "playfield/SphereColors.h"
#include "time/GameClock.h"

namespace {

const float EYE_Y = -8.0f; // the launcher's camera stands at the open front of the box

// The block shakes along y while the back wall is about to advance: gently at first, twice as
// far and faster over the last shots before it does.
const double GENTLE_SHAKE = 0.05;
const double GENTLE_SHAKE_RATE = 0.0268; // radians per ms
const double STRONG_SHAKE = 0.1;
const double STRONG_SHAKE_RATE = 0.0952;

// The aim marker is a tiny sphere one unit along the aim, on the near plane; the preview of
// the next colour lies just behind it and shows as a rim around it.
const double MARKER_RADIUS = 0.25;
const int MARKER_SLICES = 5;
const int MARKER_STACKS = 5;
const float MARKER_SCALE = 0.1f;
const float PREVIEW_SCALE = 1.5f;
const float DEFAULT_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1.0f};

// The victory camera stands just outside the right wall, so close that the near plane cuts the
// wall away, and looks across the box at the teapot standing where the block hung. The teapot
// is modelled with y up: tilted upright onto z, then turned so that its spout faces the player.
const Point3 VICTORY_EYE{9.0, 1.0, 1.0};
const Point3 VICTORY_CENTER{0.0, 6.0, 1.5};
const float TEAPOT_Y = 10.0f;
const float TEAPOT_TURN = -90.0f;   // degrees about z
const float TEAPOT_UPRIGHT = 90.0f; // degrees about x
const float TEAPOT_DIFFUSE[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const double TEAPOT_SIZE = 3.0;

const double FRUSTUM_HALF_WIDTH = 0.5;
const double NEAR_PLANE = 1.0;
const double FAR_PLANE = 100.0;

void startFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, game.windowWidth, game.windowHeight);
    glLoadIdentity();
}

void shakeBlock() {
    int shots = game.shotsSinceDrop;
    if (shots >= FIRST_SHAKING_COUNT && shots < FIRST_STRONG_SHAKING_COUNT) {
        int t = game.clock->elapsedMillis();
        glTranslatef(0.0f, static_cast<float>(GENTLE_SHAKE * std::cos(GENTLE_SHAKE_RATE * t)), 0.0f);
    } else if (shots >= FIRST_STRONG_SHAKING_COUNT && shots < SHOTS_PER_ADVANCE) {
        int t = game.clock->elapsedMillis();
        glTranslatef(0.0f, static_cast<float>(STRONG_SHAKE * std::cos(STRONG_SHAKE_RATE * t)), 0.0f);
    }
}

void drawPlayView() {
    auto sy = static_cast<float>(std::sin(game.aimYaw * DEGREES_TO_RADIANS));
    auto sp = static_cast<float>(std::sin(game.aimPitch * DEGREES_TO_RADIANS));
    float f = std::sqrt(1.0f - sy * sy - sp * sp);

    startFrame();
    // Up is the world's z axis with its component along the aim taken out.
    gluLookAt(game.launcherX, EYE_Y, game.launcherZ, game.launcherX + sy, f + EYE_Y, game.launcherZ + sp,
              -sy * sp, -f * sp, f * f + sy * sy);
    animations.drawAll(); // shots and effects do not shake

    glPushMatrix();
    shakeBlock();
    game.playfield->drawSpheres();
    game.playfield->drawContainer();
    glPopMatrix();

    if (!game.lost) {
        glPushMatrix();
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, SPHERE_COLORS[game.currentColor]);
        glTranslatef(game.launcherX + sy, f + EYE_Y, game.launcherZ + sp);
        glScalef(MARKER_SCALE, MARKER_SCALE, MARKER_SCALE);
        glutSolidSphere(MARKER_RADIUS, MARKER_SLICES, MARKER_STACKS);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, SPHERE_COLORS[game.nextColor]);
        glTranslatef(sy, f, sp);
        glScalef(PREVIEW_SCALE, PREVIEW_SCALE, PREVIEW_SCALE);
        glutSolidSphere(MARKER_RADIUS, MARKER_SLICES, MARKER_STACKS);
        glPopMatrix();
        // Back to GL's initial ambient, which every sphere of the lattice is drawn with.
        glMaterialfv(GL_FRONT, GL_AMBIENT, DEFAULT_AMBIENT);
    }
}

void drawVictoryView() {
    startFrame();
    gluLookAt(VICTORY_EYE.x, VICTORY_EYE.y, VICTORY_EYE.z, VICTORY_CENTER.x, VICTORY_CENTER.y,
              VICTORY_CENTER.z, 0.0, 0.0, 1.0);
    game.playfield->drawContainer();

    glPushMatrix();
    glMaterialfv(GL_FRONT, GL_DIFFUSE, TEAPOT_DIFFUSE);
    glTranslatef(0.0f, TEAPOT_Y, 0.0f);
    glRotatef(TEAPOT_TURN, 0.0f, 0.0f, 1.0f);
    glRotatef(TEAPOT_UPRIGHT, 1.0f, 0.0f, 0.0f);
    glutSolidTeapot(TEAPOT_SIZE);
    glPopMatrix();

    animations.drawAll();
}

} // namespace

void onDisplay() {
    drawFrame();
    showFrame();
}

void drawFrame() {
    if (game.won) {
        drawVictoryView();
    } else {
        drawPlayView();
    }
}

void showFrame() {
    glutSwapBuffers();
    glFlush();
}

void onReshape(int width, int height) {
    game.windowWidth = width;
    game.windowHeight = height;
    // A window shrunk to nothing along one side is taken as one pixel there, so that the
    // frustum never degenerates.
    loadProjection(static_cast<double>(height > 0 ? height : 1) / (width > 0 ? width : 1));
}

void loadProjection(double heightToWidth) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-FRUSTUM_HALF_WIDTH, FRUSTUM_HALF_WIDTH, -FRUSTUM_HALF_WIDTH * heightToWidth,
              FRUSTUM_HALF_WIDTH * heightToWidth, NEAR_PLANE, FAR_PLANE);
    glMatrixMode(GL_MODELVIEW);
}
