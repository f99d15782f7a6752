/*
 * Draws a play frame from a list of spheres chosen beforehand. After setUpState, prepare works out
 * the camera and one matrix per occupied cell, sorts them by distance, renders each sphere in a
 * colour that encodes its number, and keeps those whose number can be read back from the picture.
 * draw then replays that list with real lighting, followed by the box, stripe, marker and preview.
 */
#include "FloorScene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <GL/glu.h>
#include <GL/glut.h>

namespace {

const float PALETTE[7][4] = {
    {0.5f, 1.0f, 0.5f, 0.5f}, {1.0f, 0.2f, 0.2f, 0.5f}, {0.5f, 0.5f, 1.0f, 0.5f}, {0.8f, 0.8f, 0.2f, 0.5f},
    {0.8f, 0.8f, 0.8f, 0.5f}, {0.1f, 0.1f, 0.1f, 0.5f}, {1.0f, 0.5f, 1.0f, 0.5f},
};
const float WHITE_LIGHT[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const float LIGHT_AT[4] = {1.0f, 3.0f, 4.0f, 0.8f};
const float GL_DEFAULT_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1.0f};
const float WALL_SPECULAR[4] = {1.0f, 0.0f, 0.0f, 0.5f};
const float WALL_DIFFUSE[4] = {0.0f, 1.0f, 0.0f, 0.5f};
const float WALL_SHININESS[1] = {3.0f};
const float STRIPE_RED[4] = {1.0f, 0.0f, 0.0f, 0.5f};

const double ROW_PITCH = 1.732;
const double LAYER_PITCH = 1.633;
const double LAYER_OFFSET = 0.577;
// This is 3.141592 / 180, slightly below the true ratio; a more exact value could change the last
// bits of the aim, and with them the pixels.
const double RADIANS_PER_DEGREE = 0.01745328888888889;
const float EYE_Y = -8.0f;

// Picture of identities: each sphere in a flat colour of its own, everything else black.
unsigned int identityOf(const unsigned char* rgb) {
    // Undoes the split into bytes made in prepare: number 300 is drawn as red 44 and green 1, and
    // 44 + 256 gives 300 again.
    return static_cast<unsigned int>(rgb[0]) | static_cast<unsigned int>(rgb[1]) << 8 |
           static_cast<unsigned int>(rgb[2]) << 16;
}

} // namespace

FloorScene::FloorScene()
    : colors{}, ceilingY(static_cast<float>((LAYERS - 1) * LAYER_PITCH + 1)), listBase(0) {
    for (auto& layer : colors) {
        for (auto& row : layer) {
            std::fill(std::begin(row), std::end(row), -1);
        }
    }
    listBase = glGenLists(7);
    for (unsigned int color = 0; color < 7; ++color) {
        glNewList(listBase + color, GL_COMPILE);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, PALETTE[color]);
        glutSolidSphere(1.0, 5, 5);
        glEndList();
    }
}

FloorScene::~FloorScene() {
    glDeleteLists(listBase, 7);
}

// Both sizes must be above zero: width is a divisor, and a height of zero would give an empty
// frustum.
void FloorScene::setUpState(int clientWidth, int clientHeight) {
    width = clientWidth;
    height = clientHeight;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glLightfv(GL_LIGHT0, GL_AMBIENT, WHITE_LIGHT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, WHITE_LIGHT);
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_AT);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    double aspect = static_cast<double>(height) / width;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5 * aspect, 0.5 * aspect, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
}

void FloorScene::prepare() {
    aimX = static_cast<float>(std::sin(aimYaw * RADIANS_PER_DEGREE));
    aimZ = static_cast<float>(std::sin(aimPitch * RADIANS_PER_DEGREE));
    // The squares of the two sines must not add up to more than 1, or the root is not a number. A
    // yaw of 30 and a pitch of 0 give x = 0.5 and y = 0.866.
    aimY = std::sqrt(1.0f - aimX * aimX - aimZ * aimZ);

    // The picture places each sphere by the lattice's walk of relative steps, in single
    // precision; its model-view matrices are taken from GL as the walk leaves them.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    lookThroughTheAim();
    glGetFloatv(GL_MODELVIEW_MATRIX, camera);
    std::vector<Sphere> occupied;
    glTranslatef(static_cast<float>(0.5 - COLS), ceilingY,
                 static_cast<float>(((ROWS - 1) * ROW_PITCH - LAYER_OFFSET) * 0.5));
    for (int layer = 0; layer < LAYERS; ++layer) {
        if (layer > 0) {
            glTranslatef(0.0f, static_cast<float>(-LAYER_PITCH), 0.0f);
        }
        glPushMatrix();
        int odd = layer % 2;
        glTranslatef(static_cast<float>(odd), 0.0f, static_cast<float>(LAYER_OFFSET * odd));
        for (int row = 0; row < ROWS; ++row) {
            if (row > 0) {
                glTranslatef(0.0f, 0.0f, static_cast<float>(-ROW_PITCH));
            }
            glPushMatrix();
            // Layer 1, row 1 gives 0 - 1 = -1, which takes back the layer's shift; layer 0, row 1
            // gives 1.
            int shift = (layer + row) % 2 - odd; // the layer's x shift already made, the row's own
            glTranslatef(static_cast<float>(shift), 0.0f, 0.0f);
            for (int col = 0; col < COLS; ++col) {
                if (colors[layer][row][col] >= 0) {
                    Sphere sphere{};
                    sphere.color = colors[layer][row][col];
                    glGetFloatv(GL_MODELVIEW_MATRIX, sphere.modelView);
                    occupied.push_back(sphere);
                }
                glTranslatef(2.0f, 0.0f, 0.0f);
            }
            glPopMatrix();
        }
        glPopMatrix();
    }
    glLoadIdentity();
    // Nearest first, by the distance of the centre from the eye.
    auto distance = [](const Sphere& s) {
        // GL stores matrices by column, so elements 12 to 14 are the centre in eye space. The
        // squared distance orders the spheres just as well as the distance.
        const float* m = s.modelView;
        return m[12] * m[12] + m[13] * m[13] + m[14] * m[14];
    };
    // Spheres at equal distance keep the order of the walk, so the same scene gives the same
    // drawing order.
    std::stable_sort(occupied.begin(), occupied.end(),
                     [&](const Sphere& a, const Sphere& b) { return distance(a) < distance(b); });

    // Which spheres win a pixel when all are drawn nearest first, the box and stripe after them.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    // With lighting off, the materials set by the display lists have no effect and glColor alone
    // decides the pixel, so the numbers come through unshaded.
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    for (size_t i = 0; i < occupied.size(); ++i) {
        // Counting from 1 leaves 0 for black, which means no sphere. With 512 cells the numbers
        // need more than one byte.
        auto id = static_cast<unsigned int>(i + 1);
        glColor3ub(static_cast<GLubyte>(id & 0xff), static_cast<GLubyte>(id >> 8 & 0xff),
                   static_cast<GLubyte>(id >> 16 & 0xff));
        drawSphere(occupied[i]);
    }
    // Drawn in black, the box, stripe, marker and preview erase the number of any sphere they
    // cover, so a sphere hidden behind them is dropped too.
    glColor3ub(0, 0, 0);
    glLoadMatrixf(camera);
    drawBox();
    drawMarkerAndPreview();
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // By default GL pads rows to four bytes: a width of 641 would take 1924 bytes a row instead of
    // 1923 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::set<unsigned int> winners;
    for (size_t i = 0; i < pixels.size(); i += 3) {
        winners.insert(identityOf(&pixels[i]));
    }
    shown.clear();
    // Walking the sorted list keeps its order. A sphere left out won no pixel in this same drawing
    // order, so leaving it out does not change the picture.
    for (size_t i = 0; i < occupied.size(); ++i) {
        if (winners.count(static_cast<unsigned int>(i + 1)) != 0) {
            shown.push_back(occupied[i]);
        }
    }
}

void FloorScene::lookThroughTheAim() const {
    gluLookAt(eyeX, EYE_Y, eyeZ, eyeX + aimX, aimY + EYE_Y, eyeZ + aimZ, -aimX * aimZ, -aimY * aimZ,
              aimY * aimY + aimX * aimX);
}

void FloorScene::drawSphere(const Sphere& sphere) const {
    // Replaces the whole matrix, so no push or pop is needed, but the camera must be loaded again
    // before anything placed in world coordinates.
    glLoadMatrixf(sphere.modelView);
    glCallList(listBase + static_cast<unsigned int>(sphere.color));
}

void FloorScene::drawBox() const {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glPushMatrix();
    glTranslatef(0.0f, ceilingY - static_cast<float>(2 * LAYERS) + 1.0f, 0.0f);
    glScalef(static_cast<float>(2 * COLS + 1), static_cast<float>(4 * LAYERS),
             static_cast<float>((ROWS - 1) * ROW_PITCH + 2.577));
    glMaterialfv(GL_BACK, GL_SPECULAR, WALL_SPECULAR);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, WALL_DIFFUSE);
    glMaterialfv(GL_BACK, GL_SHININESS, WALL_SHININESS);
    glutSolidCube(1.0);
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);

    // 8.49 against the box's half width of 8.5; flat is likewise 0.05 short of the floor and
    // ceiling, which keeps the stripe in front of the walls.
    auto side = static_cast<float>(COLS + 0.49);
    auto high = static_cast<float>(((ROWS - 1) * ROW_PITCH + 2.577) * 0.5);
    auto flat = static_cast<float>(((ROWS - 1) * ROW_PITCH + 2.477) * 0.5);
    const float nearY = 1.633f;
    const float farY = 2.633f;
    glBegin(GL_QUADS);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, STRIPE_RED);
    glNormal3f(1.0f, 0.0f, 0.0f);
    glVertex3f(-side, farY, high);
    glVertex3f(-side, nearY, high);
    glVertex3f(-side, nearY, -high);
    glVertex3f(-side, farY, -high);
    glNormal3f(-1.0f, 0.0f, 0.0f);
    glVertex3f(side, farY, high);
    glVertex3f(side, nearY, high);
    glVertex3f(side, nearY, -high);
    glVertex3f(side, farY, -high);
    glNormal3f(0.0f, -1.0f, 0.0f);
    for (float level : {-flat, flat}) {
        glVertex3f(side, farY, level);
        glVertex3f(side, nearY, level);
        glVertex3f(-side, nearY, level);
        glVertex3f(-side, farY, level);
    }
    glEnd();
}

void FloorScene::drawMarkerAndPreview() const {
    glPushMatrix();
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, PALETTE[currentColor]);
    glTranslatef(eyeX + aimX, aimY + EYE_Y, eyeZ + aimZ);
    glScalef(0.1f, 0.1f, 0.1f);
    glutSolidSphere(0.25, 5, 5);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, PALETTE[nextColor]);
    glTranslatef(aimX, aimY, aimZ);
    glScalef(1.5f, 1.5f, 1.5f);
    glutSolidSphere(0.25, 5, 5);
    glPopMatrix();
    // Undoes the ambient colour set for the marker and preview, which the sphere lists would
    // otherwise inherit in the next frame.
    glMaterialfv(GL_FRONT, GL_AMBIENT, GL_DEFAULT_AMBIENT);
}

// Needs prepare first, and again after a change of block, eye or aim: the sphere matrices and
// camera are fixed there, while the marker reads the eye directly and would drift from the old
// view. The spheres come before the box so that the depth test rejects the wall behind them.
void FloorScene::draw() const {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    for (const Sphere& sphere : shown) {
        drawSphere(sphere);
    }
    glLoadMatrixf(camera);
    drawBox();
    drawMarkerAndPreview();
    glutSwapBuffers();
}
