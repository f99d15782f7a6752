#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <GL/glut.h>

#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"
#include "support/RedrawCounter.h"
#include "time/GameClock.h"

namespace {

// An animation that shows nothing but records the model-view matrix its draw finds, which is
// the camera as the frame left it for the animations, and marks the feedback where it is drawn.
class CameraProbe : public Animation {
  public:
    CameraProbe() : Animation(nullptr) {}
    bool update() override { return false; }
    void draw() override {
        glGetDoublev(GL_MODELVIEW_MATRIX, seen);
        glPassThrough(1.0f);
    }
    bool isFinished() override { return false; }

    double seen[16] = {};
};

// The game's degree factor, and the aim direction it gives.
Point3 aimOf(double yaw, double pitch) {
    double sy = std::sin(yaw * 0.01745328888888889);
    double sp = std::sin(pitch * 0.01745328888888889);
    return {sy, std::sqrt(1.0 - sy * sy - sp * sp), sp};
}

Point3 along(const Point3& from, const Point3& direction, double length) {
    return {from.x + direction.x * length, from.y + direction.y * length, from.z + direction.z * length};
}

// Eye coordinates of a world point (w = 1) or direction (w = 0) under a column-major matrix.
Point3 apply(const double (&m)[16], const Point3& p, double w) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * w,
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * w,
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * w};
}

// The matrix GL hands back is single precision and the points lie within about 10 units of the
// origin: a hundred-thousandth covers its rounding.
const double CAMERA_TOLERANCE = 1e-5;

// A camera at eye looking at centre, with world z up on the screen and no roll.
void expectCamera(const double (&m)[16], const Point3& eye, const Point3& centre) {
    expectPointNear(apply(m, eye, 1.0), {0.0, 0.0, 0.0}, CAMERA_TOLERANCE);
    expectPointNear(apply(m, centre, 1.0), {0.0, 0.0, -distance(eye, centre)}, CAMERA_TOLERANCE);
    Point3 up = apply(m, {0.0, 0.0, 1.0}, 0.0);
    EXPECT_NEAR(up.x, 0.0, CAMERA_TOLERANCE);
    EXPECT_GT(up.y, 0.0);
}

// Under the game's light a surface whose ambient and diffuse material is the colour shows the
// colour times 1 (global and light ambient together) up to 1.8 (the full diffuse 0.8 added),
// each channel clipped at 1, with the colour's alpha.
::testing::AssertionResult litIn(const FeedbackVertex& vertex, const float (&color)[4]) {
    int dimmest = 0;
    for (int channel = 1; channel < 3; ++channel) {
        dimmest = color[channel] < color[dimmest] ? channel : dimmest;
    }
    float gain = vertex.color[dimmest] / color[dimmest];
    bool matches =
        gain > 1.0f - 1e-4f && gain < 1.8f + 1e-4f && std::fabs(vertex.color[3] - color[3]) < 1e-6f;
    for (int channel = 0; channel < 3; ++channel) {
        matches = matches && std::fabs(vertex.color[channel] - std::min(1.0f, color[channel] * gain)) < 1e-4f;
    }
    if (matches) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "lit (" << vertex.color[0] << ", " << vertex.color[1] << ", " << vertex.color[2] << ", "
           << vertex.color[3] << ") is not colour (" << color[0] << ", " << color[1] << ", " << color[2]
           << ", " << color[3] << ")";
}

std::vector<float> frontMaterial(GLenum name) {
    std::vector<float> value(4, -1.0f);
    glGetMaterialfv(GL_FRONT, name, value.data());
    return value;
}

class FrameRenderingTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        savedWidth = game.windowWidth;
        savedHeight = game.windowHeight;
        // The viewport a frame sets, for what the tests draw themselves before one.
        glViewport(0, 0, savedWidth, savedHeight);
        probe = new CameraProbe;
        animations.add(probe);
        // A sphere from a display list reaches the rasteriser in more pieces than one drawn
        // directly, as the marker and preview are.
        polygonsPerListSphere = unclippedPolygonCount([] { glCallList(game.playfield->displayListBase()); });
        polygonsPerMarker = unclippedPolygonCount([] { glutSolidSphere(0.25, 5, 5); });
    }

    void TearDown() override {
        onReshape(savedWidth, savedHeight);
        glViewport(0, 0, savedWidth, savedHeight);
        GameFixture::TearDown();
    }

    // The view under which the animations were drawn in the latest frame.
    View cameraView() const {
        View view = View::current();
        std::memcpy(view.modelview, probe->seen, sizeof view.modelview);
        return view;
    }

    Point3 eye() const { return {game.launcherX, -8.0, game.launcherZ}; }

    Point3 centerOf(int col, int layer, int row) const {
        Point3 center{};
        game.playfield->cellCenter(col, layer, row, center);
        return center;
    }

    void atMillis(int t) { advance(t - game.clock->elapsedMillis()); }

    CameraProbe* probe = nullptr;
    std::size_t polygonsPerListSphere = 0;
    std::size_t polygonsPerMarker = 0;
    int savedWidth = 0;
    int savedHeight = 0;
};

TEST_F(FrameRenderingTest, PlayCameraLooksFromTheLauncherOneUnitAlongTheAim) {
    struct Case {
        float launcherX, launcherZ, yaw, pitch;
        Point3 centre;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, {0.0, -7.0, 0.0}},
        {2.0f, -1.0f, 0.0f, 0.0f, {2.0, -7.0, -1.0}},
        {0.0f, 0.0f, 45.0f, 0.0f, {0.7071067, -7.2928932, 0.0}},
        {0.0f, 0.0f, -45.0f, 0.0f, {-0.7071067, -7.2928932, 0.0}},
        {0.0f, 0.0f, 0.0f, 40.0f, {0.0, -7.2339555, 0.6427875}},
        {0.0f, 0.0f, 0.0f, -40.0f, {0.0, -7.2339555, -0.6427875}},
        // At both limits the aim still leads about 0.3 toward the back wall.
        {5.5f, 4.0f, 45.0f, 40.0f, {6.2071067, -7.7053402, 4.6427875}},
        {-5.5f, -4.0f, -45.0f, -40.0f, {-6.2071067, -7.7053402, -4.6427875}},
        {-3.0f, 2.5f, 20.0f, -10.0f, along({-3.0, -8.0, 2.5}, aimOf(20.0, -10.0), 1.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "launcher " << c.launcherX << ", " << c.launcherZ << ", aim "
                                          << c.yaw << ", " << c.pitch);
        game.launcherX = c.launcherX;
        game.launcherZ = c.launcherZ;
        game.aimYaw = c.yaw;
        game.aimPitch = c.pitch;

        onDisplay();

        expectCamera(probe->seen, eye(), c.centre);
    }
}

TEST_F(FrameRenderingTest, ShakeMovesBlockAndBoxButNotTheAnimations) {
    struct Case {
        int shotsSinceDrop;
        int t;
        double offset; // along y
    };
    const Case cases[] = {
        {15, 100, 0.0},        // still
        {16, 0, 0.05},         // 0.05 cos(0.0268 t)
        {16, 100, -0.0447672}, // 0.05 cos(2.68)
        {17, 250, 0.0457192},  // 0.05 cos(6.7)
        {18, 100, -0.0995470}, // 0.1 cos(0.0952 t): 0.1 cos(9.52)
        {19, 20, -0.0327072},  // 0.1 cos(1.904)
        {20, 100, 0.0},        // the back wall advances instead
    };
    clearLattice();
    game.playfield->setCell(4, 2, 4, 3);
    const Point3 sphere = centerOf(4, 2, 4);
    const double backWallY = game.playfield->ceilingY + 1.0;
    const double boxHalfDepth = (7 * 1.732 + 2.577) * 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.shotsSinceDrop << " shots since the drop, at " << c.t << " ms");
        game.shotsSinceDrop = c.shotsSinceDrop;
        atMillis(c.t);

        Feedback frame = captureFeedback(onDisplay);

        expectCamera(probe->seen, eye(), {0.0, -7.0, 0.0});
        ASSERT_GT(frame.polygons.size(), polygonsPerListSphere);
        View view = cameraView();
        // The feedback gives depth in single precision, about 17 units out: a ten-thousandth.
        expectPointNear(centreOf(frame.polygons, 0, polygonsPerListSphere, view),
                        {sphere.x, sphere.y + c.offset, sphere.z}, 1e-4);
        // The back wall lies wholly in view, so its corners reach the rasteriser as they are; the
        // side walls' long edges leave the view about 1.8 nearer than it.
        std::vector<Point3> corners;
        for (const Point3& p :
             distinctPoints(frame.polygons, polygonsPerListSphere, frame.polygons.size(), view)) {
            if (std::fabs(std::fabs(p.x) - 8.5) < 1e-3 && std::fabs(std::fabs(p.z) - boxHalfDepth) < 1e-3 &&
                p.y > game.playfield->ceilingY) {
                corners.push_back(p);
            }
        }
        ASSERT_FALSE(corners.empty());
        for (const Point3& corner : corners) {
            // About 21 units out.
            EXPECT_NEAR(corner.y, backWallY + c.offset, 1e-4);
        }
    }
}

// Also while the block shakes: the shake stays with the block and the box. The marker's colours
// are ones whose lit channels are either always or never clipped at 1, so that litIn can judge
// the vertices the near plane makes by interpolation; 3 and 4 are not.
TEST_F(FrameRenderingTest, MarkerAndPreviewShowBothColoursAlongTheAimAndNeverShake) {
    struct Case {
        float launcherX, launcherZ, yaw, pitch;
        int current, next;
        int shotsSinceDrop, t; // the block's shake, as in ShakeMovesBlockAndBoxButNotTheAnimations
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 2, 5, 0, 0},
        {3.0f, -2.0f, 45.0f, 40.0f, 6, 0, 0, 0},
        {-5.5f, 4.0f, -45.0f, -40.0f, 5, 4, 0, 0},
        {0.0f, 0.0f, 0.0f, 0.0f, 1, 3, 16, 0},       // the block +0.05 along y
        {3.0f, -2.0f, 45.0f, 40.0f, 0, 4, 17, 250},  // +0.0457
        {0.0f, 0.0f, 0.0f, 0.0f, 2, 3, 18, 100},     // -0.0995
        {-5.5f, 4.0f, -45.0f, -40.0f, 0, 1, 19, 20}, // -0.0327
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "aim " << c.yaw << ", " << c.pitch << ", colours " << c.current << " and " << c.next
                     << ", " << c.shotsSinceDrop << " shots since the drop at " << c.t << " ms");
        game.launcherX = c.launcherX;
        game.launcherZ = c.launcherZ;
        game.aimYaw = c.yaw;
        game.aimPitch = c.pitch;
        game.currentColor = c.current;
        game.nextColor = c.next;
        game.shotsSinceDrop = c.shotsSinceDrop;
        atMillis(c.t);

        Feedback frame = captureFeedback(onDisplay);

        View view = cameraView();
        Point3 aim = aimOf(c.yaw, c.pitch);
        // Near the eye the feedback's depth is fine: a hundred-thousandth of a unit.
        const double tolerance = 1e-5;

        // The preview comes last and lies wholly in view: a sphere of 1.5 tenths of 0.25 whose
        // centre is 1.1 along the aim.
        ASSERT_GT(frame.polygons.size(), polygonsPerMarker);
        std::size_t previewStart = frame.polygons.size() - polygonsPerMarker;
        Point3 previewCentre = along(eye(), aim, 1.1);
        expectPointNear(centreOf(frame.polygons, previewStart, polygonsPerMarker, view), previewCentre,
                        tolerance);
        for (const Point3& p : distinctPoints(frame.polygons, previewStart, polygonsPerMarker, view)) {
            EXPECT_NEAR(distance(p, previewCentre), 0.0375, tolerance);
        }
        for (std::size_t i = previewStart; i < frame.polygons.size(); ++i) {
            for (const FeedbackVertex& vertex : frame.polygons[i].vertices) {
                EXPECT_TRUE(litIn(vertex, SPHERE_COLORS[c.next]));
            }
        }

        // The marker, a tenth of 0.25 around the point one unit along the aim, is cut in half by
        // the near plane, which passes through its centre.
        Point3 markerCentre = along(eye(), aim, 1.0);
        double farthest = 0.0;
        bool anyMarker = false;
        for (std::size_t i = 0; i < previewStart; ++i) {
            const FeedbackPolygon& polygon = frame.polygons[i];
            if (distance(view.unproject(polygon.vertices.front()), markerCentre) > 0.1) {
                continue;
            }
            anyMarker = true;
            for (const FeedbackVertex& vertex : polygon.vertices) {
                double out = distance(view.unproject(vertex), markerCentre);
                EXPECT_LT(out, 0.025 + tolerance);
                farthest = std::max(farthest, out);
                EXPECT_TRUE(litIn(vertex, SPHERE_COLORS[c.current]));
            }
        }
        ASSERT_TRUE(anyMarker);
        EXPECT_NEAR(farthest, 0.025, tolerance);

        EXPECT_EQ(frontMaterial(GL_AMBIENT), (std::vector<float>{0.2f, 0.2f, 0.2f, 1.0f}));
    }
}

TEST_F(FrameRenderingTest, DefeatShowsTheBlockWithoutMarkerOrPreview) {
    clearLattice();
    game.playfield->setCell(4, 2, 4, 3);
    game.lost = true;

    Feedback frame = captureFeedback(onDisplay);

    View view = cameraView();
    expectCamera(probe->seen, eye(), {0.0, -7.0, 0.0});
    ASSERT_GT(frame.polygons.size(), polygonsPerListSphere);
    Point3 sphere = centerOf(4, 2, 4);
    EXPECT_LT(distance(centreOf(frame.polygons, 0, polygonsPerListSphere, view), sphere), 1e-4);
    Point3 markerCentre = along(eye(), {0.0, 1.0, 0.0}, 1.0);
    for (const Point3& p : distinctPoints(frame.polygons, 0, frame.polygons.size(), view)) {
        EXPECT_GT(distance(p, markerCentre), 0.2);
    }
}

TEST_F(FrameRenderingTest, VictoryViewShowsBoxAndTeapotFromTheSideThenTheAnimations) {
    // The teapot as GLUT makes it, before the frame places it.
    std::vector<Point3> teapot;
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-10.0, 10.0, -10.0, 10.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Feedback made = captureFeedback([] { glutSolidTeapot(3.0); });
        teapot = distinctPoints(made.polygons, 0, made.polygons.size(), View::current());
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    ASSERT_FALSE(teapot.empty());
    game.won = true; // the lattice still holds its 116 spheres

    Feedback frame = captureFeedback(onDisplay);

    expectCamera(probe->seen, {9.0, 1.0, 1.0}, {0.0, 6.0, 1.5});
    View view = cameraView();
    const double ceilingY = game.playfield->ceilingY;
    const double boxHalfDepth = (7 * 1.732 + 2.577) * 0.5;
    const double stripeHalfDepth = (7 * 1.732 + 2.477) * 0.5;
    std::vector<Point3> placed;
    for (const FeedbackPolygon& polygon : frame.polygons) {
        EXPECT_EQ(polygon.marksBefore, 0) << "something drawn after the animations";
        for (const FeedbackVertex& vertex : polygon.vertices) {
            Point3 p = view.unproject(vertex);
            if (vertex.color[3] == 1.0f) { // only the teapot's material is opaque
                EXPECT_NEAR(vertex.color[0], vertex.color[1], 1e-5);
                EXPECT_NEAR(vertex.color[1], vertex.color[2], 1e-5);
                placed.push_back(p);
                continue;
            }
            // Everything else lies on a wall of the box or of the stripe: no lattice sphere.
            // Up to about 30 units out the depth holds to a thousandth.
            auto on = [](double value, double plane) { return std::fabs(value - plane) < 1e-3; };
            bool onWall = on(std::fabs(p.x), 8.5) || on(std::fabs(p.x), 8.49) ||
                          on(std::fabs(p.z), boxHalfDepth) || on(std::fabs(p.z), stripeHalfDepth) ||
                          on(p.y, ceilingY + 1) || on(p.y, ceilingY - 31);
            EXPECT_TRUE(onWall) << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
    }
    ASSERT_FALSE(placed.empty());

    // Standing at (0, 10, 0) with its lid up along z and its spout toward the player, the
    // teapot's own (x, y, z) lands at (-z, 10 - x, y). The window's edges cut off its handle and
    // the flank nearer the camera; the spout, the lid, the bottom and the other flank are whole.
    Bounds made = boundsOf(teapot);
    Bounds seen = boundsOf(placed);
    const double tolerance = 1e-3;
    EXPECT_NEAR(seen.low.y, 10.0 - made.high.x, tolerance);
    EXPECT_NEAR(seen.low.z, made.low.y, tolerance);
    EXPECT_NEAR(seen.high.z, made.high.y, tolerance);
    EXPECT_NEAR(seen.low.x, -made.high.z, tolerance);
    // The spout's tip, nearest the player, stands where the made teapot's foremost point lands.
    auto byY = [](const Point3& a, const Point3& b) { return a.y < b.y; };
    auto byX = [](const Point3& a, const Point3& b) { return a.x < b.x; };
    Point3 tip = *std::min_element(placed.begin(), placed.end(), byY);
    Point3 madeTip = *std::max_element(teapot.begin(), teapot.end(), byX);
    expectPointNear(tip, {-madeTip.z, 10.0 - madeTip.x, madeTip.y}, tolerance);

    EXPECT_EQ(frontMaterial(GL_DIFFUSE), (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
}

TEST_F(FrameRenderingTest, ReshapeKeepsTheHorizontalFieldAndFollowsTheAspect) {
    struct Case {
        int width, height;
        double topAtNear; // 0.5 h / w
    };
    const Case cases[] = {{640, 480, 0.375}, {1280, 480, 0.1875}, {480, 960, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        GLint viewportBefore[4];
        glGetIntegerv(GL_VIEWPORT, viewportBefore);
        resetRedrawRequests();

        onReshape(c.width, c.height);

        EXPECT_EQ(game.windowWidth, c.width);
        EXPECT_EQ(game.windowHeight, c.height);
        double p[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        // The frustum's entries, from near 1 and far 100, in GL's single precision.
        const double expected[16] = {2, 0,           0,  0, 0, 1.0 / c.topAtNear, 0, 0, 0,
                                     0, -101.0 / 99, -1, 0, 0, -200.0 / 99,       0};
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(p[i], expected[i], 1e-6) << "element " << i;
        }
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_TRUE(std::equal(viewport, viewport + 4, viewportBefore)) << "the viewport waits for the frame";
        EXPECT_EQ(redrawRequests(), 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FrameRenderingTest, ReshapeToNothingAlongASideLeavesAUsableFrustum) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {{0, 0}, {0, 480}, {640, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);

        onReshape(c.width, c.height);

        EXPECT_EQ(game.windowWidth, c.width);
        EXPECT_EQ(game.windowHeight, c.height);
        double p[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        EXPECT_TRUE(std::all_of(p, p + 16, [](double v) { return std::isfinite(v); }));
        EXPECT_NEAR(p[0], 2.0, 1e-6);
        EXPECT_GT(p[5], 0.0);
        onDisplay();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FrameRenderingTest, FramePixelsShowTheBackgroundASphereAndTheStripe) {
    // The frame fills the lower left quarter of the window only, so the rest stays as the clear
    // left it; from the launcher's left end the stripe on the left wall is in view.
    onReshape(320, 240);
    clearLattice();
    game.playfield->setCell(1, 2, 5, 2);
    game.launcherX = -5.5f;

    onDisplay();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 320, 240}));
    // On this driver the swap leaves the frame in the back buffer.
    glReadBuffer(GL_BACK);
    View view = cameraView();
    auto pixelAt = [&](const Point3& world) {
        Point3 window = view.project(world);
        std::vector<float> rgb(3);
        glReadPixels(static_cast<GLint>(window.x), static_cast<GLint>(window.y), 1, 1, GL_RGB, GL_FLOAT,
                     rgb.data());
        return rgb;
    };
    std::vector<float> black(3, -1.0f);
    glReadPixels(480, 360, 1, 1, GL_RGB, GL_FLOAT, black.data());
    EXPECT_EQ(black, (std::vector<float>{0.0f, 0.0f, 0.0f}));

    // Colour 2 is blue: red and green alike, blue well above them.
    std::vector<float> sphere = pixelAt(centerOf(1, 2, 5));
    EXPECT_NEAR(sphere[0], sphere[1], 2.0 / 255);
    EXPECT_GT(sphere[2], sphere[0] + 0.15f);

    std::vector<float> stripe = pixelAt({-8.49, 2.133, 0.0});
    EXPECT_NEAR(stripe[1], stripe[2], 2.0 / 255);
    EXPECT_GT(stripe[0], stripe[1] + 0.1f);

    // Seen from inside, the back wall is lit with the back material's green diffuse; lit with
    // the front material it would face away from the light and show a dull grey.
    std::vector<float> wall = pixelAt({0.0, game.playfield->ceilingY + 1.0, 4.0});
    EXPECT_GT(wall[1], wall[2] + 0.15f);
}

} // namespace
