/*
 * Runs drawing code with GL in feedback mode and turns the returned floats into values a test can
 * compare. captureFeedback splits the stream into polygons, a View taken before the drawing leads
 * their window coordinates back to world points, and distinctPoints drops the repeats so that a
 * mean and a radius can be measured. captureDrawnSphere joins these steps under a camera of its
 * own, and expectDrawnSphere checks the result. All of the capturing needs a current GL context.
 */
#include "support/Feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <GL/glu.h>

#include "anim/Animation.h"
#include "playfield/SphereColors.h"

namespace {

// Vertices come back from GL as float window coordinates through float matrices: a sphere read
// back holds its centre and radius to about four decimals.
const double SPHERE_PLACES = 1e-4;

// Room for the whole opening frame: 116 lattice spheres, the box and the marker.
const GLsizei FEEDBACK_FLOATS = 1 << 20;
const int COLOR_VERTEX_FLOATS = 7; // GL_3D_COLOR: x, y, z, r, g, b, a

// Takes seven floats from at: three of position, then four of colour, so at must lie at least
// seven before the buffer's end.
FeedbackVertex readVertex(const std::vector<float>& buffer, std::size_t at) {
    FeedbackVertex vertex{};
    std::memcpy(vertex.window, &buffer[at], sizeof vertex.window);
    std::memcpy(vertex.color, &buffer[at + 3], sizeof vertex.color);
    return vertex;
}

// Exact equality is enough, since a corner shared by polygons goes through the same matrices to
// the same floats. Depth counts, which keeps points on the near and far side of a sphere apart;
// colour does not.
bool sameWindowPosition(const FeedbackVertex& a, const FeedbackVertex& b) {
    return a.window[0] == b.window[0] && a.window[1] == b.window[1] && a.window[2] == b.window[2];
}

// The origin for no points at all.
Point3 meanOf(const std::vector<Point3>& points) {
    Point3 sum{0.0, 0.0, 0.0};
    for (const Point3& point : points) {
        sum.x += point.x;
        sum.y += point.y;
        sum.z += point.z;
    }
    // Dividing by 1 when there are no points avoids 0/0, which would give NaN coordinates.
    auto n = static_cast<double>(points.empty() ? 1 : points.size());
    return Point3{sum.x / n, sum.y / n, sum.z / n};
}

} // namespace

// Parses a stream in which each token is followed by its own number of values. A triangle takes 23
// floats: the token, the count 3 and three vertices of 7. Misjudging the length of one token would
// make every later one be read from the wrong place.
Feedback captureFeedback(const std::function<void()>& draw) {
    std::vector<float> buffer(FEEDBACK_FLOATS);
    // GL must be given the buffer before it enters feedback mode, and writes to it until the mode
    // is left.
    glFeedbackBuffer(FEEDBACK_FLOATS, GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number if they did
    // not fit.
    GLint used = glRenderMode(GL_RENDER);

    Feedback feedback;
    if (used < 0) { // the buffer overflowed: report nothing rather than half a drawing
        return feedback;
    }
    auto end = static_cast<std::size_t>(used);
    std::size_t at = 0;
    while (at < end) {
        auto token = static_cast<GLenum>(buffer[at++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++feedback.marks;
            // Skips the value that was passed to glPassThrough; only the number of markers is
            // kept.
            ++at;
        } else if (token == GL_POLYGON_TOKEN) {
            auto count = static_cast<std::size_t>(buffer[at++]);
            FeedbackPolygon polygon{{}, feedback.marks};
            for (std::size_t i = 0; i < count; ++i, at += COLOR_VERTEX_FLOATS) {
                polygon.vertices.push_back(readVertex(buffer, at));
            }
            feedback.polygons.push_back(polygon);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            // Each of these tokens carries a single vertex.
            at += COLOR_VERTEX_FLOATS;
        } else { // GL_LINE_TOKEN, GL_LINE_RESET_TOKEN
            at += 2 * COLOR_VERTEX_FLOATS;
        }
    }
    return feedback;
}

// Replaces both matrices so that clipping depends on the drawing's own coordinates alone, then
// restores them. The matrix mode is GL_MODELVIEW afterwards, whatever it was before, and the
// drawing must leave that mode set and its own matrix pushes popped.
std::size_t unclippedPolygonCount(const std::function<void()>& draw) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-10.0, 10.0, -10.0, 10.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    std::size_t count = captureFeedback(draw).polygons.size();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return count;
}

View View::current() {
    View view{};
    glGetDoublev(GL_MODELVIEW_MATRIX, view.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, view.projection);
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    return view;
}

// Undoes the viewport, projection and model-view of this view. Taken before a drawing adds its own
// transformations, the view leads to where those put the vertex in the world, not to the vertex's
// local coordinates.
Point3 View::unproject(const FeedbackVertex& vertex) const {
    Point3 world{};
    gluUnProject(vertex.window[0], vertex.window[1], vertex.window[2], modelview, projection, viewport,
                 &world.x, &world.y, &world.z);
    return world;
}

Point3 View::project(const Point3& world) const {
    Point3 window{};
    gluProject(world.x, world.y, world.z, modelview, projection, viewport, &window.x, &window.y, &window.z);
    return window;
}

// Repeats are found in window coordinates, before unprojecting, and the points keep the order of
// first appearance. A range past the end is cut short: with 8 polygons, first 5 and count 10 read
// polygons 5 to 7. Every vertex is compared with all those kept, so the time grows with the square
// of their number.
std::vector<Point3> distinctPoints(const std::vector<FeedbackPolygon>& polygons, std::size_t first,
                                   std::size_t count, const View& view) {
    std::vector<FeedbackVertex> seen;
    for (std::size_t i = first; i < first + count && i < polygons.size(); ++i) {
        for (const FeedbackVertex& vertex : polygons[i].vertices) {
            bool repeated = std::any_of(seen.begin(), seen.end(), [&](const FeedbackVertex& other) {
                return sameWindowPosition(vertex, other);
            });
            if (!repeated) {
                seen.push_back(vertex);
            }
        }
    }
    std::vector<Point3> points;
    for (const FeedbackVertex& vertex : seen) {
        points.push_back(view.unproject(vertex));
    }
    return points;
}

// Holds for a sphere drawn whole: clipping would add vertices at the cut and pull the mean away
// from the centre.
Point3 centreOf(const std::vector<FeedbackPolygon>& polygons, std::size_t first, std::size_t count,
                const View& view) {
    return meanOf(distinctPoints(polygons, first, count, view));
}

double distance(const Point3& a, const Point3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void expectPointNear(const Point3& actual, const Point3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Needs at least one point, as the box starts from the first. (1, 5, 0) and (3, 2, 0) give low (1,
// 2, 0) and high (3, 5, 0).
Bounds boundsOf(const std::vector<Point3>& points) {
    Bounds bounds{points.front(), points.front()};
    for (const Point3& p : points) {
        bounds.low = {std::min(bounds.low.x, p.x), std::min(bounds.low.y, p.y), std::min(bounds.low.z, p.z)};
        bounds.high = {std::max(bounds.high.x, p.x), std::max(bounds.high.y, p.y),
                       std::max(bounds.high.z, p.z)};
    }
    return bounds;
}

DrawnSphere captureDrawnSphere(const std::function<void()>& draw) {
    // Saves the material, matrix mode and viewport. The matrices themselves are not attributes, so
    // they are pushed separately below.
    glPushAttrib(GL_LIGHTING_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
    // The window's own size, whatever an earlier reshape left: a pixel then spans about a tenth
    // of a unit, and the float window coordinates hold the vertices to a few millionths.
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-30.0, 30.0, -30.0, 30.0, -30.0, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // A camera that is not the identity, so that a drawing which replaces the matrix instead of
    // multiplying it lands elsewhere.
    glTranslatef(0.25f, -0.5f, 0.75f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    // A colour to recognise: a drawing that sets no diffuse material leaves it in place, and it is
    // read back instead of a sphere's colour.
    const GLfloat sentinel[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, sentinel);
    // Taken after the camera is set and before the drawing runs, so that unprojecting removes the
    // camera and nothing else.
    const View view = View::current();

    Feedback feedback = captureFeedback(draw);

    DrawnSphere drawn{};
    const View after = View::current();
    drawn.modelViewKept =
        std::equal(std::begin(view.modelview), std::end(view.modelview), std::begin(after.modelview));
    // Must come before glPopAttrib, which puts the earlier material back.
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, drawn.diffuse);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    std::vector<Point3> vertices = distinctPoints(feedback.polygons, 0, feedback.polygons.size(), view);
    drawn.vertexCount = static_cast<int>(vertices.size());
    drawn.center = meanOf(vertices);
    // With no vertices the radius stays 0 and the centre is the origin; a feedback buffer that
    // overflowed ends the same way.
    for (const Point3& vertex : vertices) {
        drawn.radius = std::max(drawn.radius, distance(vertex, drawn.center));
    }
    return drawn;
}

DrawnSphere captureDrawnSphere(Animation& animation) {
    return captureDrawnSphere([&animation] { animation.draw(); });
}

// The colour must be a valid index into SPHERE_COLORS. Position and radius have a tolerance, while
// the material must match exactly.
void expectDrawnSphere(const DrawnSphere& drawn, const Point3& centre, double radius, int color) {
    expectPointNear(drawn.center, centre, SPHERE_PLACES);
    EXPECT_NEAR(drawn.radius, radius, SPHERE_PLACES);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn.diffuse[i], SPHERE_COLORS[color][i]) << "component " << i;
    }
    EXPECT_TRUE(drawn.modelViewKept);
}
