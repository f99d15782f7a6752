#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include <GL/glut.h>

#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"

namespace {

// The starting ceiling: the centres of layer 0 for 8 layers.
const double START_CEILING_Y = 7 * 1.633 + 1;
// Half the box's depth along z and half the span of the stripe's horizontal quads.
const double BOX_HALF_DEPTH = (7 * 1.732 + 2.577) * 0.5;
const double STRIPE_HALF_DEPTH = (7 * 1.732 + 2.477) * 0.5;
const double STRIPE_HALF_WIDTH = 8.49;

// GL hands back window coordinates in single precision and the walk of translations adds up
// single-precision steps: a ten-thousandth is far above both and far below any lattice spacing.
const double TOLERANCE = 1e-4;

// The stripe's four quads as they should stand, whatever the ceiling.
struct StripeQuad {
    const char* wall;
    Point3 normal;
    Point3 corners[4];
};

std::vector<StripeQuad> stripeQuads() {
    const double w = STRIPE_HALF_WIDTH;
    const double hs = BOX_HALF_DEPTH;
    const double hf = STRIPE_HALF_DEPTH;
    return {
        {"left", {1, 0, 0}, {{-w, 2.633, hs}, {-w, 1.633, hs}, {-w, 1.633, -hs}, {-w, 2.633, -hs}}},
        {"right", {-1, 0, 0}, {{w, 2.633, hs}, {w, 1.633, hs}, {w, 1.633, -hs}, {w, 2.633, -hs}}},
        {"bottom", {0, -1, 0}, {{w, 2.633, -hf}, {w, 1.633, -hf}, {-w, 1.633, -hf}, {-w, 2.633, -hf}}},
        {"top", {0, -1, 0}, {{w, 2.633, hf}, {w, 1.633, hf}, {-w, 1.633, hf}, {-w, 2.633, hf}}},
    };
}

class PlayfieldDrawingTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A parallel view down the world z axis that holds the whole box wherever the ceiling
        // stands: nothing is clipped, and window coordinates map back to world ones linearly.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-30.0, 30.0, -30.0, 30.0, -30.0, 30.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(0, 0, game.windowWidth, game.windowHeight);
        view = View::current();
        polygonsPerSphere = unclippedPolygonCount([] { glCallList(game.playfield->displayListBase()); });
        polygonsPerCube = unclippedPolygonCount([] { glutSolidCube(1.0); });
        polygonsPerQuad = unclippedPolygonCount([] {
            glBegin(GL_QUADS);
            glVertex3f(0, 0, 0);
            glVertex3f(1, 0, 0);
            glVertex3f(1, 1, 0);
            glVertex3f(0, 1, 0);
            glEnd();
        });
    }

    void TearDown() override {
        const float initialAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, initialAmbient);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        GameFixture::TearDown();
    }

    Playfield& playfield() { return *game.playfield; }

    Point3 centerOf(int col, int layer, int row) {
        Point3 center{};
        playfield().cellCenter(col, layer, row, center);
        return center;
    }

    View view{};
    std::size_t polygonsPerSphere = 0;
    std::size_t polygonsPerCube = 0;
    std::size_t polygonsPerQuad = 0;
};

TEST_F(PlayfieldDrawingTest, EverySphereLandsOnItsCellCentreWithItsColoursList) {
    struct Case {
        int col, layer, row, color;
    };
    // Every parity of layer and of layer + row, in the order the walk meets them: layer by
    // layer from the one nearest the player, row by row from the top, left to right.
    const Case cases[] = {
        {1, 7, 0, 6}, // the last layer
        {2, 5, 4, 4}, // odd layer, odd sum, near the deadline
        {1, 2, 7, 3}, // the front layer of the starting block
        {3, 1, 2, 2}, // odd layer, odd sum: shifted +1 along x and +0.577 along z
        {7, 1, 7, 1}, // odd layer, even sum: x = 6.5, z about -5.77
        {0, 0, 0, 0}, // even layer, even sum
        {2, 0, 3, 1}, // even layer, odd sum: shifted +1 along x
        {6, 0, 3, 5}, // further along the same row
    };
    clearLattice();
    for (const Case& c : cases) {
        playfield().setCell(c.col, c.layer, c.row, c.color);
    }

    Feedback drawn = captureFeedback([] { game.playfield->drawSpheres(); });

    ASSERT_EQ(drawn.polygons.size(), std::size(cases) * polygonsPerSphere);
    std::size_t first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell (" << c.col << ", " << c.layer << ", " << c.row << ")");
        Point3 center = centerOf(c.col, c.layer, c.row);
        expectPointNear(centreOf(drawn.polygons, first, polygonsPerSphere, view), center, TOLERANCE);

        // The colour's own list called at the centre is lit alike, vertex by vertex.
        Feedback reference = captureFeedback([&] {
            glPushMatrix();
            glTranslated(center.x, center.y, center.z);
            glCallList(game.playfield->displayListBase() + static_cast<unsigned int>(c.color));
            glPopMatrix();
        });
        ASSERT_EQ(reference.polygons.size(), polygonsPerSphere);
        float worst = 0.0f;
        for (std::size_t i = 0; i < polygonsPerSphere; ++i) {
            const FeedbackPolygon& mine = drawn.polygons[first + i];
            for (std::size_t v = 0; v < mine.vertices.size(); ++v) {
                for (int channel = 0; channel < 4; ++channel) {
                    worst = std::max(worst, std::fabs(mine.vertices[v].color[channel] -
                                                      reference.polygons[i].vertices[v].color[channel]));
                }
            }
        }
        // The positions agree to single precision, so do the lit colours.
        EXPECT_LT(worst, 1e-3f);
        first += polygonsPerSphere;
    }
}

TEST_F(PlayfieldDrawingTest, AnEmptyLatticeDrawsNoSphere) {
    clearLattice();

    EXPECT_TRUE(captureFeedback([] { game.playfield->drawSpheres(); }).polygons.empty());
}

TEST_F(PlayfieldDrawingTest, DrawingLeavesTheModelViewMatrixAndItsStackAsFound) {
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"drawSpheres", [] { game.playfield->drawSpheres(); }},
        {"drawContainer", [] { game.playfield->drawContainer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glPushMatrix();
        glTranslatef(1.5f, -2.0f, 3.0f);
        glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
        GLfloat before[16];
        GLint depthBefore = 0;
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

        c.draw(); // the initial block of 116 spheres, or the box

        GLfloat after[16];
        GLint depthAfter = 0;
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        EXPECT_EQ(depthAfter, depthBefore);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(after[i], before[i]) << "element " << i;
        }
        glPopMatrix();
    }
}

TEST_F(PlayfieldDrawingTest, BlockAndBoxFollowTheCeilingWhileTheStripeStays) {
    struct Case {
        int lowerings;
        bool resetAfter;
        double ceilingY;
    };
    const Case cases[] = {
        {0, false, START_CEILING_Y},
        {1, false, START_CEILING_Y - 1.633},
        {2, false, START_CEILING_Y - 2 * 1.633},
        {2, true, START_CEILING_Y},
    };
    clearLattice();
    playfield().setCell(4, 2, 4, 3);
    const Point3 startCenter = centerOf(4, 2, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.lowerings << " lowerings" << (c.resetAfter ? " and a reset" : ""));
        playfield().resetCeiling();
        for (int i = 0; i < c.lowerings; ++i) {
            playfield().lowerCeiling();
        }
        if (c.resetAfter) {
            playfield().resetCeiling();
        }
        const double shift = c.ceilingY - START_CEILING_Y;

        Feedback spheres = captureFeedback([] { game.playfield->drawSpheres(); });
        ASSERT_EQ(spheres.polygons.size(), polygonsPerSphere);
        expectPointNear(centreOf(spheres.polygons, 0, polygonsPerSphere, view),
                        {startCenter.x, startCenter.y + shift, startCenter.z}, TOLERANCE);

        Feedback container = captureFeedback([] { game.playfield->drawContainer(); });
        ASSERT_EQ(container.polygons.size(), polygonsPerCube + 4 * polygonsPerQuad);
        Bounds box = boundsOf(distinctPoints(container.polygons, 0, polygonsPerCube, view));
        expectPointNear(box.low, {-8.5, c.ceilingY - 31, -BOX_HALF_DEPTH}, TOLERANCE);
        expectPointNear(box.high, {8.5, c.ceilingY + 1, BOX_HALF_DEPTH}, TOLERANCE);

        std::size_t first = polygonsPerCube;
        for (const StripeQuad& quad : stripeQuads()) {
            SCOPED_TRACE(quad.wall);
            std::vector<Point3> corners = distinctPoints(container.polygons, first, polygonsPerQuad, view);
            ASSERT_EQ(corners.size(), 4u);
            for (const Point3& expected : quad.corners) {
                bool found = std::any_of(corners.begin(), corners.end(),
                                         [&](const Point3& p) { return distance(p, expected) < TOLERANCE; });
                EXPECT_TRUE(found) << "no corner at (" << expected.x << ", " << expected.y << ", "
                                   << expected.z << ")";
            }
            first += polygonsPerQuad;
        }
    }
}

TEST_F(PlayfieldDrawingTest, StripeQuadsFaceTheWayTheirNormalsSay) {
    // Without ambient material the stripe's red channel is the diffuse term alone: light 0's
    // diffuse 0.8 times the cosine between the quad's normal and the way to the light, which
    // sits at (1.25, 3.75, 5) in eye space. Two views between them light every quad.
    struct Case {
        const char* view;
        float turnAboutZ;
    };
    const Case cases[] = {{"unturned", 0.0f}, {"turned half about z", 180.0f}};
    const float noAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, noAmbient);
    const Point3 light{1.25, 3.75, 5.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        glLoadIdentity();
        glRotatef(c.turnAboutZ, 0.0f, 0.0f, 1.0f);
        const double cosine = std::cos(c.turnAboutZ * 3.14159265358979 / 180.0);
        auto toEye = [&](const Point3& p) { return Point3{cosine * p.x, cosine * p.y, p.z}; };

        Feedback container = captureFeedback([] { game.playfield->drawContainer(); });
        ASSERT_EQ(container.polygons.size(), polygonsPerCube + 4 * polygonsPerQuad);

        std::size_t first = polygonsPerCube;
        View turned = View::current();
        for (const StripeQuad& quad : stripeQuads()) {
            SCOPED_TRACE(quad.wall);
            Point3 normal = toEye(quad.normal);
            for (std::size_t i = first; i < first + polygonsPerQuad; ++i) {
                for (const FeedbackVertex& vertex : container.polygons[i].vertices) {
                    Point3 at = toEye(turned.unproject(vertex));
                    Point3 toLight{light.x - at.x, light.y - at.y, light.z - at.z};
                    double lit = (normal.x * toLight.x + normal.y * toLight.y + normal.z * toLight.z) /
                                 distance(light, at);
                    // Lighting runs in single precision.
                    EXPECT_NEAR(vertex.color[0], 0.8 * std::max(0.0, lit), 1e-3);
                    EXPECT_NEAR(vertex.color[1], 0.0, 1e-6);
                    EXPECT_NEAR(vertex.color[3], 0.5, 1e-6);
                }
            }
            first += polygonsPerQuad;
        }
    }
}

TEST_F(PlayfieldDrawingTest, ContainerLeavesOneSidedLightingAndTheStripeMaterialBehind) {
    auto material = [](GLenum face, GLenum name) {
        std::vector<float> value(4, -1.0f);
        glGetMaterialfv(face, name, value.data());
        return value;
    };
    const std::vector<float> red{1.0f, 0.0f, 0.0f, 0.5f};
    ASSERT_EQ(material(GL_FRONT, GL_SPECULAR), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);

    playfield().drawContainer();

    GLint twoSided = -1;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(twoSided, 0);
    EXPECT_EQ(material(GL_FRONT, GL_DIFFUSE), red);
    EXPECT_EQ(material(GL_BACK, GL_DIFFUSE), red);
    EXPECT_EQ(material(GL_BACK, GL_SPECULAR), red);
    EXPECT_EQ(material(GL_BACK, GL_SHININESS)[0], 3.0f);
    // The spheres drawn later keep their dull front faces.
    EXPECT_EQ(material(GL_FRONT, GL_SPECULAR), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(material(GL_FRONT, GL_SHININESS)[0], 0.0f);
}

} // namespace
