// Drawing the block, its box and the deadline stripe under the current camera.
#include "playfield/Playfield.h"

#include <GL/glut.h>

#include "playfield/LatticeSpacing.h"
#include "playfield/SphereColors.h"

namespace {

// The box's depth along z, wall to wall: the rows' span plus a sphere's width and a margin.
const double BOX_DEPTH_MARGIN = 2.577;
// The stripe's quads on the bottom and top walls stand a little further in.
const double STRIPE_DEPTH_MARGIN = 2.477;
// The side quads stand 0.01 inside the side walls.
const double STRIPE_SIDE_INSET = 0.49;
// Fixed world heights, not following the back wall: the deadline layer's centres always lie at
// y = 1, so the stripe covers the front half of the layer before it, the last that may hold spheres.
const float STRIPE_NEAR_Y = 1.633f;
const float STRIPE_FAR_Y = 2.633f;

const float BOX_BACK_SPECULAR[4] = {1.0f, 0.0f, 0.0f, 0.5f};
const float BOX_DIFFUSE[4] = {0.0f, 1.0f, 0.0f, 0.5f};
const float BOX_BACK_SHININESS[1] = {3.0f};
const float STRIPE_DIFFUSE[4] = {1.0f, 0.0f, 0.0f, 0.5f};

} // namespace

// Walks the lattice by relative translations, which is cheaper than placing each sphere from
// its centre: the sum of the steps is the cell's centre, up to single precision. The layers go
// nearest the player first, so that the depth test turns the hidden parts of the farther ones
// away before they are shaded. Each layer is reached by the very steps of a walk from the back
// wall, one translation at a time, so every sphere gets the same matrix, to the bit, as in that
// walk: only the order changes, and the pixels do not.
void Playfield::drawSpheres() const {
    for (int layer = layers - 1; layer >= 0; --layer) {
        glPushMatrix();
        glTranslatef(static_cast<float>(0.5 - cols), ceilingY,
                     static_cast<float>(((rows - 1) * ROW_SPACING - ODD_LAYER_SHIFT) * 0.5));
        for (int step = 0; step < layer; ++step) {
            glTranslatef(0.0f, static_cast<float>(-LAYER_SPACING), 0.0f);
        }
        int p = layer % 2;
        glTranslatef(static_cast<float>(p), 0.0f, static_cast<float>(ODD_LAYER_SHIFT * p));
        for (int row = 0; row < rows; ++row) {
            if (row > 0) {
                glTranslatef(0.0f, 0.0f, static_cast<float>(-ROW_SPACING));
            }
            glPushMatrix();
            int q = row % 2;
            // The layer's own x shift cancels the row's when both are odd.
            glTranslatef(static_cast<float>(p == 1 && q == 1 ? q - 2 : q), 0.0f, 0.0f);
            for (int col = 0; col < cols; ++col) {
                int color = colors[layer][row][col];
                if (color != EMPTY_CELL) {
                    glCallList(listBase + static_cast<unsigned int>(color));
                }
                glTranslatef(2.0f, 0.0f, 0.0f);
            }
            glPopMatrix();
        }
        glPopMatrix();
    }
}

void Playfield::drawContainer() const {
    // The camera stands inside the box: its inner faces are lit with the back material.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glPushMatrix();
    glTranslatef(0.0f, ceilingY - static_cast<float>(2 * layers) + 1.0f, 0.0f);
    glScalef(static_cast<float>(2 * cols + 1), static_cast<float>(4 * layers),
             static_cast<float>((rows - 1) * ROW_SPACING + BOX_DEPTH_MARGIN));
    glMaterialfv(GL_BACK, GL_SPECULAR, BOX_BACK_SPECULAR);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, BOX_DIFFUSE);
    glMaterialfv(GL_BACK, GL_SHININESS, BOX_BACK_SHININESS);
    glutSolidCube(1.0);
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);

    auto w = static_cast<float>(cols + STRIPE_SIDE_INSET);
    auto hs = static_cast<float>(((rows - 1) * ROW_SPACING + BOX_DEPTH_MARGIN) * 0.5);
    auto hf = static_cast<float>(((rows - 1) * ROW_SPACING + STRIPE_DEPTH_MARGIN) * 0.5);
    glBegin(GL_QUADS);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, STRIPE_DIFFUSE);
    glNormal3f(1.0f, 0.0f, 0.0f); // left wall
    glVertex3f(-w, STRIPE_FAR_Y, hs);
    glVertex3f(-w, STRIPE_NEAR_Y, hs);
    glVertex3f(-w, STRIPE_NEAR_Y, -hs);
    glVertex3f(-w, STRIPE_FAR_Y, -hs);
    glNormal3f(-1.0f, 0.0f, 0.0f); // right wall
    glVertex3f(w, STRIPE_FAR_Y, hs);
    glVertex3f(w, STRIPE_NEAR_Y, hs);
    glVertex3f(w, STRIPE_NEAR_Y, -hs);
    glVertex3f(w, STRIPE_FAR_Y, -hs);
    // The horizontal quads face the player, not their walls.
    glNormal3f(0.0f, -1.0f, 0.0f); // bottom wall
    glVertex3f(w, STRIPE_FAR_Y, -hf);
    glVertex3f(w, STRIPE_NEAR_Y, -hf);
    glVertex3f(-w, STRIPE_NEAR_Y, -hf);
    glVertex3f(-w, STRIPE_FAR_Y, -hf);
    glNormal3f(0.0f, -1.0f, 0.0f); // top wall
    glVertex3f(w, STRIPE_FAR_Y, hf);
    glVertex3f(w, STRIPE_NEAR_Y, hf);
    glVertex3f(-w, STRIPE_NEAR_Y, hf);
    glVertex3f(-w, STRIPE_FAR_Y, hf);
    glEnd();
}
