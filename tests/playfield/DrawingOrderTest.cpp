// The lattice is drawn nearest the player first. These tests hold it against the walk from the
// back wall toward the player that drew it before: every sphere on the same matrix to the bit,
// and every frame the same pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <GL/glut.h>

#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/LatticeSpacing.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/GameFixture.h"
#include "time/GameClock.h"

namespace {

const int WINDOW_WIDTH = 640; // the tests' window, whatever size a reshape gives the frame
const int WINDOW_HEIGHT = 480;

int cellIndex(const Playfield& playfield, int col, int layer, int row) {
    return (layer * playfield.rows + row) * playfield.cols + col;
}

// The lattice as the frame drew it before: layer by layer from the back wall, row by row from the
// top, left to right, by relative translations. The reference the nearest-first walk is held
// against; it draws the cells given, with the playfield's shape, ceiling and display lists.
void drawFromTheBackWall(const Playfield& playfield, const std::vector<int>& cells) {
    const int cols = playfield.cols;
    const int rows = playfield.rows;
    glPushMatrix();
    glTranslatef(static_cast<float>(0.5 - cols), playfield.ceilingY,
                 static_cast<float>(((rows - 1) * ROW_SPACING - ODD_LAYER_SHIFT) * 0.5));
    for (int layer = 0; layer < playfield.layers; ++layer) {
        if (layer > 0) {
            glTranslatef(0.0f, static_cast<float>(-LAYER_SPACING), 0.0f);
        }
        glPushMatrix();
        int p = layer % 2;
        glTranslatef(static_cast<float>(p), 0.0f, static_cast<float>(ODD_LAYER_SHIFT * p));
        for (int row = 0; row < rows; ++row) {
            if (row > 0) {
                glTranslatef(0.0f, 0.0f, static_cast<float>(-ROW_SPACING));
            }
            glPushMatrix();
            int q = row % 2;
            glTranslatef(static_cast<float>(p == 1 && q == 1 ? q - 2 : q), 0.0f, 0.0f);
            for (int col = 0; col < cols; ++col) {
                int color = cells[cellIndex(playfield, col, layer, row)];
                if (color != EMPTY_CELL) {
                    glCallList(playfield.listBase + static_cast<unsigned int>(color));
                }
                glTranslatef(2.0f, 0.0f, 0.0f);
            }
            glPopMatrix();
        }
        glPopMatrix();
    }
    glPopMatrix();
}

// The block's shake as the frame gives it just before the lattice.
void shakeAsTheFrameDoes() {
    int shots = game.shotsSinceDrop;
    if (shots >= FIRST_SHAKING_COUNT && shots < FIRST_STRONG_SHAKING_COUNT) {
        int t = game.clock->elapsedMillis();
        glTranslatef(0.0f, static_cast<float>(0.05 * std::cos(0.0268 * t)), 0.0f);
    } else if (shots >= FIRST_STRONG_SHAKING_COUNT && shots < SHOTS_PER_ADVANCE) {
        int t = game.clock->elapsedMillis();
        glTranslatef(0.0f, static_cast<float>(0.1 * std::cos(0.0952 * t)), 0.0f);
    }
}

// Drawn last among the animations, it draws its cells from the back wall under the camera and
// the shake: right where the frame draws the lattice next.
class BackWallFirstLattice : public Animation {
  public:
    explicit BackWallFirstLattice(std::vector<int> taken) : Animation(nullptr), cells(std::move(taken)) {}
    bool update() override { return false; }
    void draw() override {
        glPushMatrix();
        shakeAsTheFrameDoes();
        drawFromTheBackWall(*game.playfield, cells);
        glPopMatrix();
    }
    bool isFinished() override { return false; }

    std::vector<int> cells;
};

// The playfield's cells, emptying it.
std::vector<int> takeCells(Playfield& playfield) {
    std::vector<int> cells(static_cast<std::size_t>(playfield.cols * playfield.layers * playfield.rows));
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                cells[cellIndex(playfield, col, layer, row)] = playfield.cellAt(col, layer, row);
                playfield.setCell(col, layer, row, EMPTY_CELL);
            }
        }
    }
    return cells;
}

void putCells(Playfield& playfield, const std::vector<int>& cells) {
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                playfield.setCell(col, layer, row, cells[cellIndex(playfield, col, layer, row)]);
            }
        }
    }
}

// The frame through the real onDisplay, with the lattice drawn from the back wall: the playfield
// is emptied for it, so that its own walk draws nothing, and the reference draws its cells.
void displayFromTheBackWall() {
    auto* reference = new BackWallFirstLattice(takeCells(*game.playfield));
    animations.items.push_back(reference);
    onDisplay();
    animations.items.pop_back();
    putCells(*game.playfield, reference->cells);
    delete reference;
}

// What a frame left on the screen and in the state it leaves for the next one.
struct Frame {
    std::vector<unsigned char> pixels; // RGBA of the whole window, bottom row first
    std::vector<float> state;          // materials, light 0, model-view matrix and stack depth
};

void appendFloats(std::vector<float>& to, GLenum face, GLenum name, int count) {
    float value[4] = {};
    glGetMaterialfv(face, name, value);
    to.insert(to.end(), value, value + count);
}

Frame readFrame() {
    Frame frame;
    frame.pixels.resize(static_cast<std::size_t>(WINDOW_WIDTH * WINDOW_HEIGHT * 4));
    // On this driver the swap leaves the frame in the back buffer.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        for (GLenum name : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) {
            appendFloats(frame.state, face, name, 4);
        }
        appendFloats(frame.state, face, GL_SHININESS, 1);
    }
    float light[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, light);
    frame.state.insert(frame.state.end(), light, light + 4);
    float modelview[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    frame.state.insert(frame.state.end(), modelview, modelview + 16);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    frame.state.push_back(static_cast<float>(depth));
    return frame;
}

::testing::AssertionResult samePixels(const Frame& expected, const Frame& actual) {
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); i += 4) {
        if (std::memcmp(&expected.pixels[i], &actual.pixels[i], 4) != 0) {
            first = differing == 0 ? i : first;
            ++differing;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    auto pixel = first / 4;
    auto rgb = [&](const Frame& frame) {
        return ::testing::PrintToString(
            std::vector<int>(frame.pixels.begin() + static_cast<long>(first),
                             frame.pixels.begin() + static_cast<long>(first) + 3));
    };
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << pixel % WINDOW_WIDTH << ", "
           << pixel / WINDOW_WIDTH << "): " << rgb(expected) << " against " << rgb(actual);
}

// A lattice the colours of the seed: every cell of the opening block, or every cell of all.
void colourFromSeed(unsigned int seed, bool everyCell) {
    Playfield& playfield = *game.playfield;
    std::srand(seed);
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                if (everyCell || playfield.cellAt(col, layer, row) != EMPTY_CELL) {
                    playfield.setCell(col, layer, row, std::rand() % SPHERE_COLOR_COUNT);
                }
            }
        }
    }
    game.currentColor = std::rand() % SPHERE_COLOR_COUNT;
    game.nextColor = std::rand() % SPHERE_COLOR_COUNT;
}

void openingBlock(unsigned int seed) {
    colourFromSeed(seed, false);
}

void placeLauncher(float x, float z, float yaw, float pitch) {
    game.launcherX = x;
    game.launcherZ = z;
    game.aimYaw = yaw;
    game.aimPitch = pitch;
}

struct State {
    std::string name;
    std::function<void()> prepare; // from a fresh game, whose clock reads 0
    bool latticeInView = true;
};

class DrawingOrderTest : public GameFixture {
  protected:
    void TearDown() override {
        onReshape(WINDOW_WIDTH, WINDOW_HEIGHT);
        GameFixture::TearDown();
    }

    // A fresh game, as each test starts with.
    void restart() {
        onReshape(WINDOW_WIDTH, WINDOW_HEIGHT);
        GameFixture::TearDown();
        GameFixture::SetUp();
    }

    void atMillis(int t) { advance(t - game.clock->elapsedMillis()); }
};

TEST_F(DrawingOrderTest, FramesShowTheSamePixelsAsTheWalkFromTheBackWall) {
    std::vector<State> states;
    for (unsigned int seed : {1u, 2u, 3u, 4u}) {
        states.push_back({"opening block of seed " + std::to_string(seed), [seed] { openingBlock(seed); }});
    }
    // The launcher and the aim at their limits: every corner, of the launcher alone, of the aim
    // alone and of both. Turned that far the opening block leaves the view, a full lattice does not;
    // with the launcher in a corner too the view may hold the walls alone.
    const int sides[] = {-1, 1};
    for (bool full : {false, true}) {
        std::string lattice = full ? "full lattice, " : "opening block, ";
        for (int x : sides) {
            for (int z : sides) {
                states.push_back(
                    {lattice + "launcher at corner " + std::to_string(x) + ", " + std::to_string(z),
                     [full, x, z] {
                         colourFromSeed(5, full);
                         placeLauncher(5.5f * static_cast<float>(x), 4.0f * static_cast<float>(z), 0.0f,
                                       0.0f);
                     }});
                states.push_back({lattice + "aim at corner " + std::to_string(x) + ", " + std::to_string(z),
                                  [full, x, z] {
                                      colourFromSeed(6, full);
                                      placeLauncher(0.0f, 0.0f, 45.0f * static_cast<float>(x),
                                                    40.0f * static_cast<float>(z));
                                  },
                                  full});
                for (int yaw : sides) {
                    for (int pitch : sides) {
                        states.push_back(
                            {lattice + "launcher at corner " + std::to_string(x) + ", " + std::to_string(z) +
                                 ", aim at corner " + std::to_string(yaw) + ", " + std::to_string(pitch),
                             [full, x, z, yaw, pitch] {
                                 colourFromSeed(7, full);
                                 placeLauncher(5.5f * static_cast<float>(x), 4.0f * static_cast<float>(z),
                                               45.0f * static_cast<float>(yaw),
                                               40.0f * static_cast<float>(pitch));
                             },
                             false});
                    }
                }
            }
        }
    }
    for (int shots = FIRST_SHAKING_COUNT; shots < SHOTS_PER_ADVANCE; ++shots) {
        for (int t : {0, 137, 1000, 4321}) {
            states.push_back(
                {std::to_string(shots) + " shots since the drop, at " + std::to_string(t) + " ms",
                 [this, shots, t] {
                     openingBlock(7);
                     game.shotsSinceDrop = shots;
                     atMillis(t);
                 }});
        }
    }
    // A sphere in the layer before the deadline lights the warning pulse at the next tick.
    for (int t : {0, 250, 750, 1200}) {
        states.push_back({"warning pulse at " + std::to_string(t) + " ms", [this, t] {
                              openingBlock(8);
                              game.playfield->setCell(3, game.playfield->deadlineLayer - 1, 4, 2);
                              atMillis(t);
                              onIdle();
                              ASSERT_TRUE(game.dangerLit);
                          }});
    }
    states.push_back({"defeat", [] {
                          openingBlock(9);
                          game.playfield->setCell(4, game.playfield->deadlineLayer, 3, 1);
                          game.lost = game.playfield->isOverrun();
                          onIdle(); // the end tick: the red light
                          ASSERT_TRUE(game.lost);
                      }});
    for (int t : {40, 160, 320}) {
        states.push_back({"a shot " + std::to_string(t) + " ms in flight", [this, t] {
                              openingBlock(10);
                              placeLauncher(-2.0f, 1.5f, 20.0f, -10.0f);
                              onIdle();
                              onKeyboard(' ', 0, 0);
                              ASSERT_FALSE(animations.items.empty());
                              advance(t);
                              onIdle();
                          }});
    }
    // A burst group in layer 0 and a sphere hanging from nothing, which falls.
    for (int t : {0, 120, 300, 480}) {
        states.push_back({"popping and falling spheres at " + std::to_string(t) + " ms", [this, t] {
                              openingBlock(11);
                              Playfield& playfield = *game.playfield;
                              for (int col = 2; col < 5; ++col) {
                                  playfield.setCell(col, 0, 0, 6);
                              }
                              playfield.setCell(4, 5, 4, 3);
                              ASSERT_TRUE(playfield.popMatches(animations, 3, 0, 0));
                              playfield.dropLoose(animations);
                              onIdle();
                              advance(t);
                              onIdle();
                          }});
    }
    for (int advances = 1; advances <= 3; ++advances) {
        states.push_back({"back wall advanced " + std::to_string(advances) + " times", [advances] {
                              openingBlock(12);
                              for (int i = 0; i < advances; ++i) {
                                  game.playfield->lowerCeiling();
                              }
                          }});
    }
    for (unsigned int seed : {13u, 14u}) {
        states.push_back(
            {"full lattice of seed " + std::to_string(seed), [seed] { colourFromSeed(seed, true); }});
    }
    states.push_back({"full lattice from a corner", [] {
                          colourFromSeed(15, true);
                          placeLauncher(5.5f, -4.0f, -45.0f, 40.0f);
                      }});
    states.push_back({"one sphere", [this] {
                          clearLattice();
                          game.playfield->setCell(3, 4, 3, 4);
                      }});
    // Straight ahead of the launcher, a sphere near the player hides one on the back wall.
    states.push_back({"a sphere hiding another", [this] {
                          clearLattice();
                          game.playfield->setCell(3, 0, 4, 1);
                          game.playfield->setCell(3, 6, 4, 2);
                      }});
    const int sizes[][2] = {{640, 240}, {320, 480}, {512, 480}, {640, 120}, {100, 480}, {333, 222}};
    for (const auto& size : sizes) {
        int width = size[0];
        int height = size[1];
        states.push_back({std::to_string(width) + " x " + std::to_string(height), [width, height] {
                              openingBlock(16);
                              placeLauncher(4.0f, -3.0f, -30.0f, 25.0f);
                              onReshape(width, height);
                          }});
    }

    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        restart();
        state.prepare();
        if (HasFatalFailure()) {
            return;
        }
        onDisplay(); // so that both frames below start from the state a frame leaves

        displayFromTheBackWall();
        Frame reference = readFrame();
        onDisplay();
        Frame nearestFirst = readFrame();

        EXPECT_TRUE(samePixels(reference, nearestFirst));
        EXPECT_EQ(reference.state, nearestFirst.state);
        if (state.latticeInView) { // not for want of spheres: the lattice shows in the frame
            std::vector<int> cells = takeCells(*game.playfield);
            onDisplay();
            EXPECT_FALSE(samePixels(reference, readFrame()));
            putCells(*game.playfield, cells);
        }
    }
}

// Where each sphere of a drawing stands, read from GL itself: the lattice's display lists are
// swapped for probes that mark their colour and send four points, the origin and the ends of
// the three unit axes. With each eye plane a unit axis, eye-linear texture coordinates are the
// points' eye coordinates as GL computed them: the origin's, with zeros beside ones, are the
// model-view matrix's translation column to the bit.
struct PlacedSphere {
    int color;
    std::array<std::uint32_t, 16> eye; // bits of (s, t, r, q) of the four points

    bool operator<(const PlacedSphere& other) const {
        return color != other.color ? color < other.color : eye < other.eye;
    }
    bool operator==(const PlacedSphere& other) const { return color == other.color && eye == other.eye; }
};

const int TEXTURE_VERTEX_FLOATS = 11; // GL_3D_COLOR_TEXTURE: x, y, z, r, g, b, a, s, t, r, q

std::vector<PlacedSphere> placedSpheres(Playfield& playfield, const std::function<void()>& draw) {
    unsigned int probes = glGenLists(SPHERE_COLOR_COUNT);
    for (int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        glNewList(probes + static_cast<unsigned int>(color), GL_COMPILE);
        glPassThrough(static_cast<float>(color));
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(1.0f, 0.0f, 0.0f);
        glVertex3f(0.0f, 1.0f, 0.0f);
        glVertex3f(0.0f, 0.0f, 1.0f);
        glEnd();
        glEndList();
    }
    unsigned int spheres = playfield.listBase;
    playfield.listBase = probes;

    glPushAttrib(GL_TEXTURE_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity(); // eye planes are taken under the model-view matrix
    const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
    const GLenum enables[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    for (int i = 0; i < 4; ++i) {
        float plane[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        plane[i] = 1.0f;
        glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(coords[i], GL_EYE_PLANE, plane);
        glEnable(enables[i]);
    }
    glPopMatrix();
    // GL computes texture coordinates only for a unit that textures.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glEnable(GL_TEXTURE_2D);
    // A parallel view that holds every eye point the game's camera makes, so none is clipped.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-128.0, 128.0, -128.0, 128.0, -128.0, 128.0);
    glMatrixMode(GL_MODELVIEW);

    std::vector<float> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint used = glRenderMode(GL_RENDER);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glDeleteTextures(1, &texture);
    playfield.listBase = spheres;
    glDeleteLists(probes, SPHERE_COLOR_COUNT);

    std::vector<PlacedSphere> placed;
    EXPECT_GE(used, 0) << "the feedback buffer overflowed";
    int color = -1;
    int points = 0;
    for (std::size_t at = 0; at < static_cast<std::size_t>(std::max(used, 0));) {
        auto token = static_cast<GLenum>(buffer[at++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            color = static_cast<int>(buffer[at++]);
            placed.push_back({color, {}});
            points = 0;
        } else if (token == GL_POINT_TOKEN) {
            if (color >= 0 && points < 4) {
                std::memcpy(&placed.back().eye[4 * points], &buffer[at + 7], 4 * sizeof(float));
                ++points;
            }
            at += TEXTURE_VERTEX_FLOATS;
        } else if (token == GL_POLYGON_TOKEN) {
            color = -1; // the box, the stripe, the marker and the preview
            at += 1 + static_cast<std::size_t>(buffer[at]) * TEXTURE_VERTEX_FLOATS;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            at += 2 * TEXTURE_VERTEX_FLOATS;
        } else {
            at += TEXTURE_VERTEX_FLOATS;
        }
    }
    return placed;
}

// The model-view matrix a frame leaves is its camera.
std::array<double, 16> cameraOfTheFrame() {
    std::array<double, 16> camera{};
    glGetDoublev(GL_MODELVIEW_MATRIX, camera.data());
    return camera;
}

TEST_F(DrawingOrderTest, EverySphereGetsTheMatrixOfTheWalkFromTheBackWall) {
    struct Lattice {
        const char* name;
        int cols, layers, rows; // 0: the game's own playfield
        int advances;
        bool full;
    };
    const Lattice lattices[] = {
        {"opening block", 0, 0, 0, 0, false},
        {"full lattice", 0, 0, 0, 0, true},
        {"back wall advanced once", 0, 0, 0, 1, true},
        {"back wall advanced twice", 0, 0, 0, 2, false},
        {"back wall advanced three times", 0, 0, 0, 3, true},
        {"1 x 1 x 1", 1, 1, 1, 0, true},
        {"3 x 5 x 4", 3, 5, 4, 0, true},
        {"16 x 12 x 9", 16, 12, 9, 1, true},
        {"8 x 20 x 8", 8, 20, 8, 0, true},
    };
    struct Sight {
        const char* name;
        float launcherX, launcherZ, yaw, pitch;
        int shotsSinceDrop, t;
    };
    const Sight sights[] = {
        {"straight ahead", 0.0f, 0.0f, 0.0f, 0.0f, 0, 0},
        {"launcher and aim in one corner", -5.5f, -4.0f, -45.0f, -40.0f, 0, 0},
        {"launcher and aim in the opposite corner", 5.5f, 4.0f, 45.0f, 40.0f, 0, 0},
        {"launcher in a corner, aim in another", 5.5f, -4.0f, -45.0f, 40.0f, 0, 0},
        {"between the limits, gentle shake", -2.0f, 1.5f, 20.0f, -10.0f, 17, 250},
        {"between the limits, strong shake", 3.25f, -0.75f, -12.5f, 33.0f, 19, 20},
    };
    for (const Lattice& lattice : lattices) {
        restart();
        Playfield* own = nullptr;
        if (lattice.cols > 0) {
            own = new Playfield(lattice.cols, lattice.layers, lattice.rows);
            std::swap(own, game.playfield);
        }
        Playfield& playfield = *game.playfield;
        colourFromSeed(21, lattice.full);
        for (int i = 0; i < lattice.advances; ++i) {
            playfield.lowerCeiling();
        }
        int occupied = 0;
        for (int layer = 0; layer < playfield.layers; ++layer) {
            for (int row = 0; row < playfield.rows; ++row) {
                for (int col = 0; col < playfield.cols; ++col) {
                    occupied += playfield.cellAt(col, layer, row) != EMPTY_CELL ? 1 : 0;
                }
            }
        }
        for (const Sight& sight : sights) {
            SCOPED_TRACE(::testing::Message() << lattice.name << ", " << sight.name);
            placeLauncher(sight.launcherX, sight.launcherZ, sight.yaw, sight.pitch);
            game.shotsSinceDrop = sight.shotsSinceDrop;
            atMillis(sight.t);

            std::vector<PlacedSphere> reference = placedSpheres(playfield, displayFromTheBackWall);
            std::vector<PlacedSphere> nearestFirst = placedSpheres(playfield, onDisplay);
            const std::array<double, 16> camera = cameraOfTheFrame();

            ASSERT_EQ(reference.size(), static_cast<std::size_t>(occupied));
            ASSERT_EQ(nearestFirst.size(), static_cast<std::size_t>(occupied));
            // The probes report real places: each origin lies where the camera sees a cell's
            // centre, up to the shake of at most 0.1 (cells lie at least 2 apart).
            for (const PlacedSphere& sphere : nearestFirst) {
                float eye[4];
                std::memcpy(eye, sphere.eye.data(), sizeof eye);
                bool onACell = false;
                for (int layer = 0; layer < playfield.layers && !onACell; ++layer) {
                    for (int row = 0; row < playfield.rows && !onACell; ++row) {
                        for (int col = 0; col < playfield.cols && !onACell; ++col) {
                            Point3 c{};
                            if (playfield.cellAt(col, layer, row) != sphere.color ||
                                !playfield.cellCenter(col, layer, row, c)) {
                                continue;
                            }
                            double dx =
                                camera[0] * c.x + camera[4] * c.y + camera[8] * c.z + camera[12] - eye[0];
                            double dy =
                                camera[1] * c.x + camera[5] * c.y + camera[9] * c.z + camera[13] - eye[1];
                            double dz =
                                camera[2] * c.x + camera[6] * c.y + camera[10] * c.z + camera[14] - eye[2];
                            onACell = std::sqrt(dx * dx + dy * dy + dz * dz) < 0.2 && eye[3] == 1.0f;
                        }
                    }
                }
                EXPECT_TRUE(onACell) << "a sphere of colour " << sphere.color << " at eye (" << eye[0] << ", "
                                     << eye[1] << ", " << eye[2] << ")";
            }
            // Only the order differs: the same colours on the same matrices, bit for bit.
            std::sort(reference.begin(), reference.end());
            std::sort(nearestFirst.begin(), nearestFirst.end());
            EXPECT_TRUE(reference == nearestFirst);
        }
        if (own != nullptr) {
            std::swap(own, game.playfield);
            glDeleteLists(own->displayListBase(), SPHERE_COLOR_COUNT);
            delete own;
        }
    }
}

// The victory view draws no sphere of the lattice, so the order it would take cannot show: the
// frame is the same with the lattice emptied, whatever it held, the shower flying or not.
TEST_F(DrawingOrderTest, VictoryViewShowsNoSphereOfTheLattice) {
    struct Case {
        const char* name;
        bool full;
        int advances;
        int showerSpheres;
    };
    const Case cases[] = {
        {"opening block", false, 0, 0},
        {"full lattice, the shower flying", true, 0, 4},
        {"back wall advanced twice, the shower flying", false, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        colourFromSeed(31, c.full);
        for (int i = 0; i < c.advances; ++i) {
            game.playfield->lowerCeiling();
        }
        game.won = true;
        onIdle(); // the end tick: the plain light and the back wall in its first place
        for (int i = 0; i < c.showerSpheres; ++i) {
            animations.add(new CelebrationSphere(0.0f, 5.5f, 1.0f, i));
            advance(150);
            onIdle();
        }
        onDisplay();
        Frame withLattice = readFrame();

        std::vector<int> cells = takeCells(*game.playfield);
        onDisplay();
        Frame withoutLattice = readFrame();
        putCells(*game.playfield, cells);

        EXPECT_TRUE(samePixels(withLattice, withoutLattice));
        EXPECT_EQ(withLattice.state, withoutLattice.state);
    }
}

} // namespace
