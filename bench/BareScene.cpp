/*
 * Draws two kinds of frame with fixed-function GL calls, from public fields that the caller fills.
 * The constructor compiles the sphere lists, setUpState then sets light and projection, and both
 * frame methods clear, place the camera, draw and swap. Materials, light model and matrices are GL
 * state shared between these steps, so a step must leave behind what later ones rely on.
 */
#include "BareScene.h"

#include <cstdlib>

#include <GL/glu.h>
#include <GL/glut.h>

// Every value below is the game's own, computed the same way in the same precision, so that a
// bare frame is the game's frame pixel for pixel.
namespace {

const float SPHERE_COLORS[7][4] = {
    {0.5f, 1.0f, 0.5f, 0.5f}, {1.0f, 0.2f, 0.2f, 0.5f}, {0.5f, 0.5f, 1.0f, 0.5f}, {0.8f, 0.8f, 0.2f, 0.5f},
    {0.8f, 0.8f, 0.8f, 0.5f}, {0.1f, 0.1f, 0.1f, 0.5f}, {1.0f, 0.5f, 1.0f, 0.5f},
};

const float LIGHT_AMBIENT[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const float LIGHT_DIFFUSE[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const float LIGHT_POSITION[4] = {1.0f, 3.0f, 4.0f, 0.8f};

const float EYE_Y = -8.0f;
const float DEFAULT_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1.0f};
const float TEAPOT_DIFFUSE[4] = {0.8f, 0.8f, 0.8f, 1.0f};

// The lattice walk: first sphere, layer, odd-layer, row and column steps.
const auto FIRST_X = static_cast<float>(0.5 - BareScene::COLS);
// Seven row gaps make 12.124; less 0.577 and halved, even layers run from z = 5.7735 down to
// -6.3505. Odd layers sit 0.577 higher, from 6.3505 to -5.7735, so together they are centred on z
// = 0.
const auto FIRST_Z = static_cast<float>(((BareScene::ROWS - 1) * 1.732 - 0.577) * 0.5);
const auto LAYER_STEP = static_cast<float>(-1.633);
const auto ODD_LAYER_Z = static_cast<float>(0.577);
const auto ROW_STEP = static_cast<float>(-1.732);

const auto BOX_SCALE_X = static_cast<float>(2 * BareScene::COLS + 1);
const auto BOX_SCALE_Y = static_cast<float>(4 * BareScene::LAYERS);
const auto BOX_SCALE_Z = static_cast<float>((BareScene::ROWS - 1) * 1.732 + 2.577);
const float BOX_BACK_SPECULAR[4] = {1.0f, 0.0f, 0.0f, 0.5f};
const float BOX_DIFFUSE[4] = {0.0f, 1.0f, 0.0f, 0.5f};
const float BOX_BACK_SHININESS[1] = {3.0f};

// The box is 8.5 wide to each side, so at 8.49 the stripe lies just inside the wall; in the same
// plane the two would fight over the depth test.
const auto STRIPE_W = static_cast<float>(BareScene::COLS + 0.49);
const auto STRIPE_HS = static_cast<float>(((BareScene::ROWS - 1) * 1.732 + 2.577) * 0.5);
const auto STRIPE_HF = static_cast<float>(((BareScene::ROWS - 1) * 1.732 + 2.477) * 0.5);
const float STRIPE_NEAR_Y = 1.633f;
const float STRIPE_FAR_Y = 2.633f;
const float STRIPE_DIFFUSE[4] = {1.0f, 0.0f, 0.0f, 0.5f};

} // namespace

BareScene::BareScene() : colors{}, ceilingY(static_cast<float>((LAYERS - 1) * 1.633 + 1)), listBase(0) {
    for (auto& layer : colors) {
        for (auto& row : layer) {
            for (int& cell : row) {
                // 0 is a real colour, so zeroed cells would be drawn as spheres.
                cell = -1;
            }
        }
    }
    listBase = glGenLists(7);
    for (unsigned int color = 0; color < 7; ++color) {
        glNewList(listBase + color, GL_COMPILE);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, SPHERE_COLORS[color]);
        glutSolidSphere(1.0, 5, 5);
        glEndList();
    }
}

BareScene::~BareScene() {
    glDeleteLists(listBase, 7);
}

void BareScene::setUpState() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT_DIFFUSE);
    // GL transforms the position by the current model-view matrix, so the identity loaded above
    // fixes the light to the camera, whatever gluLookAt does later.
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    reshape(width, height);
}

void BareScene::reshape(int clientWidth, int clientHeight) {
    width = clientWidth;
    height = clientHeight;
    // 480 over 640 gives 0.75. A size of 0 counts as 1, which avoids a division by zero and a
    // frustum of no height, which GL rejects.
    double ratio = static_cast<double>(height > 0 ? height : 1) / (width > 0 ? width : 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5 * ratio, 0.5 * ratio, 1.0, 100.0);
    // The frame methods load the identity without choosing a matrix mode, so model-view must be
    // the one left current.
    glMatrixMode(GL_MODELVIEW);
}

void BareScene::fillOpeningBlock() {
    for (int layer = 0; layer < LAYERS; ++layer) {
        for (int row = 0; row < ROWS; ++row) {
            for (int col = 0; col < COLS; ++col) {
                // The layers hold 8 x 8, 6 x 6 and 4 x 4 spheres, 116 in all. Only these cells
                // draw a random number, so the loop order decides which colour of a seed's
                // sequence lands where.
                bool inBlock = layer < 3 && layer <= row && row <= ROWS - 1 - layer && layer <= col &&
                               col <= COLS - 1 - layer;
                colors[layer][row][col] = inBlock ? std::rand() % 7 : -1;
            }
        }
    }
}

// Positions build up from relative steps, so empty cells must be stepped over too. Each pop undoes
// the steps made inside a row or layer, while the layer step stays on the outer matrix.
void BareScene::drawSpheres() const {
    glPushMatrix();
    glTranslatef(FIRST_X, ceilingY, FIRST_Z);
    for (int layer = 0; layer < LAYERS; ++layer) {
        if (layer > 0) {
            glTranslatef(0.0f, LAYER_STEP, 0.0f);
        }
        glPushMatrix();
        int p = layer % 2;
        glTranslatef(static_cast<float>(p), 0.0f, ODD_LAYER_Z * static_cast<float>(p));
        for (int row = 0; row < ROWS; ++row) {
            if (row > 0) {
                glTranslatef(0.0f, 0.0f, ROW_STEP);
            }
            glPushMatrix();
            int q = row % 2;
            // An odd layer has already moved 1 to the right, so its odd rows move back by 1: the
            // totals for even and odd rows are 0 and 1 in even layers, 1 and 0 in odd ones.
            glTranslatef(static_cast<float>(p == 1 && q == 1 ? q - 2 : q), 0.0f, 0.0f);
            for (int col = 0; col < COLS; ++col) {
                int color = colors[layer][row][col];
                if (color != -1) {
                    glCallList(listBase + static_cast<unsigned int>(color));
                }
                glTranslatef(2.0f, 0.0f, 0.0f);
            }
            glPopMatrix();
        }
        glPopMatrix();
    }
    glPopMatrix();
}

void BareScene::drawContainer() const {
    // The play camera is inside the box and sees its back faces, which need the back material and
    // reversed normals.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glPushMatrix();
    // With ceilingY at 12.431 the box spans y from -18.569 to 13.431, so its far wall touches the
    // spheres of layer 0 and the eye at -8 is inside.
    glTranslatef(0.0f, ceilingY - static_cast<float>(2 * LAYERS) + 1.0f, 0.0f);
    glScalef(BOX_SCALE_X, BOX_SCALE_Y, BOX_SCALE_Z);
    glMaterialfv(GL_BACK, GL_SPECULAR, BOX_BACK_SPECULAR);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, BOX_DIFFUSE);
    glMaterialfv(GL_BACK, GL_SHININESS, BOX_BACK_SHININESS);
    glutSolidCube(1.0);
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);

    glBegin(GL_QUADS);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, STRIPE_DIFFUSE);
    glNormal3f(1.0f, 0.0f, 0.0f);
    glVertex3f(-STRIPE_W, STRIPE_FAR_Y, STRIPE_HS);
    glVertex3f(-STRIPE_W, STRIPE_NEAR_Y, STRIPE_HS);
    glVertex3f(-STRIPE_W, STRIPE_NEAR_Y, -STRIPE_HS);
    glVertex3f(-STRIPE_W, STRIPE_FAR_Y, -STRIPE_HS);
    glNormal3f(-1.0f, 0.0f, 0.0f);
    glVertex3f(STRIPE_W, STRIPE_FAR_Y, STRIPE_HS);
    glVertex3f(STRIPE_W, STRIPE_NEAR_Y, STRIPE_HS);
    glVertex3f(STRIPE_W, STRIPE_NEAR_Y, -STRIPE_HS);
    glVertex3f(STRIPE_W, STRIPE_FAR_Y, -STRIPE_HS);
    glNormal3f(0.0f, -1.0f, 0.0f);
    glVertex3f(STRIPE_W, STRIPE_FAR_Y, -STRIPE_HF);
    glVertex3f(STRIPE_W, STRIPE_NEAR_Y, -STRIPE_HF);
    glVertex3f(-STRIPE_W, STRIPE_NEAR_Y, -STRIPE_HF);
    glVertex3f(-STRIPE_W, STRIPE_FAR_Y, -STRIPE_HF);
    glNormal3f(0.0f, -1.0f, 0.0f);
    glVertex3f(STRIPE_W, STRIPE_FAR_Y, STRIPE_HF);
    glVertex3f(STRIPE_W, STRIPE_NEAR_Y, STRIPE_HF);
    glVertex3f(-STRIPE_W, STRIPE_NEAR_Y, STRIPE_HF);
    glVertex3f(-STRIPE_W, STRIPE_FAR_Y, STRIPE_HF);
    glEnd();
}

void BareScene::drawPlayFrame() const {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    glLoadIdentity();
    // The up vector is the z axis less its part along the aim: (0, 0, 1) for an aim of (0, 1, 0).
    // It shrinks to nothing for an aim straight along z, which gluLookAt cannot use.
    gluLookAt(eyeX, EYE_Y, eyeZ, eyeX + aimX, aimY + EYE_Y, eyeZ + aimZ, -aimX * aimZ, -aimY * aimZ,
              aimY * aimY + aimX * aimX);

    glPushMatrix();
    drawSpheres();
    drawContainer();
    glPopMatrix();

    glPushMatrix();
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, SPHERE_COLORS[currentColor]);
    glTranslatef(eyeX + aimX, aimY + EYE_Y, eyeZ + aimZ);
    glScalef(0.1f, 0.1f, 0.1f);
    glutSolidSphere(0.25, 5, 5);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, SPHERE_COLORS[nextColor]);
    // This step is scaled by 0.1 as well, so the preview sits 1.1 from the eye; its radius of
    // 0.0375 against the marker's 0.025 leaves a rim showing around the marker.
    glTranslatef(aimX, aimY, aimZ);
    glScalef(1.5f, 1.5f, 1.5f);
    glutSolidSphere(0.25, 5, 5);
    glPopMatrix();
    // The sphere lists set only the diffuse colour, so without this the next frame's spheres would
    // keep the preview's ambient colour.
    glMaterialfv(GL_FRONT, GL_AMBIENT, DEFAULT_AMBIENT);

    glutSwapBuffers();
    glFlush();
}

void BareScene::drawVictoryFrame() const {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    glLoadIdentity();
    gluLookAt(9.0, 1.0, 1.0, 0.0, 6.0, 1.5, 0.0, 0.0, 1.0);
    drawContainer();

    glPushMatrix();
    glMaterialfv(GL_FRONT, GL_DIFFUSE, TEAPOT_DIFFUSE);
    glTranslatef(0.0f, 10.0f, 0.0f);
    // The rotation written last acts first: it stands the teapot's y axis up along z, then this
    // one turns its x axis towards -y.
    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glutSolidTeapot(3.0);
    glPopMatrix();

    for (const Sphere& sphere : celebration) {
        glPushMatrix();
        glTranslatef(sphere.x, sphere.y, sphere.z);
        glScalef(sphere.scale, sphere.scale, sphere.scale);
        glCallList(listBase + static_cast<unsigned int>(sphere.color));
        glPopMatrix();
    }

    glutSwapBuffers();
    glFlush();
}
