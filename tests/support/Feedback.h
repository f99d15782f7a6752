#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "playfield/Point3.h"

class Animation;

// What GL's feedback mode reports of a drawing: each polygon as it reaches the rasteriser, after
// clipping, with its vertices in window coordinates and their lit colours.
struct FeedbackVertex {
    float window[3]; // x, y in pixels, depth 0..1
    float color[4];  // RGBA after lighting
};

struct FeedbackPolygon {
    std::vector<FeedbackVertex> vertices;
    int marksBefore; // glPassThrough markers met before this polygon
};

struct Feedback {
    std::vector<FeedbackPolygon> polygons;
    int marks = 0; // glPassThrough markers met in all
};

// Runs the drawing in feedback mode (GL_3D_COLOR) and reads back what it produced.
Feedback captureFeedback(const std::function<void()>& draw);

// How many polygons a drawing within 10 units of the origin yields when none of it is clipped.
std::size_t unclippedPolygonCount(const std::function<void()>& draw);

// The transformation from world to window coordinates at one moment.
struct View {
    double modelview[16];
    double projection[16];
    int viewport[4];

    // The current model-view and projection matrices and viewport.
    static View current();
    Point3 unproject(const FeedbackVertex& vertex) const;
    // Window coordinates of a world point: x, y in pixels and depth.
    Point3 project(const Point3& world) const;
};

// The world positions of the vertices of polygons [first, first + count), each position once
// even where several polygons share it.
std::vector<Point3> distinctPoints(const std::vector<FeedbackPolygon>& polygons, std::size_t first,
                                   std::size_t count, const View& view);
// The mean of the distinct vertices: the centre of a whole GLUT sphere.
Point3 centreOf(const std::vector<FeedbackPolygon>& polygons, std::size_t first, std::size_t count,
                const View& view);
double distance(const Point3& a, const Point3& b);
// Each coordinate within the tolerance of the expected one.
void expectPointNear(const Point3& actual, const Point3& expected, double tolerance);

// The smallest box along the axes that holds every point.
struct Bounds {
    Point3 low;
    Point3 high;
};
Bounds boundsOf(const std::vector<Point3>& points);

// Where and how large a drawing put its sphere, read back from the real GL pipeline.
struct DrawnSphere {
    int vertexCount;    // distinct vertices GL received; 0 when nothing was drawn
    Point3 center;      // world point: the mean of the distinct vertices
    double radius;      // world distance from the centre to the farthest vertex
    float diffuse[4];   // front diffuse material the drawing left behind: its display list's colour
    bool modelViewKept; // the model-view matrix was the same after the drawing as before it
};

// Runs the drawing in feedback mode, under an orthographic view of the whole box and a turned and
// shifted camera, and maps what GL received back into world space. Leaves the matrices, the
// viewport and the material as it found them.
DrawnSphere captureDrawnSphere(const std::function<void()>& draw);
// The same for an animation's draw.
DrawnSphere captureDrawnSphere(Animation& animation);

// The drawing put a sphere of the radius in the colour's display list's material at the centre,
// and left the model-view matrix as it found it.
void expectDrawnSphere(const DrawnSphere& drawn, const Point3& centre, double radius, int color);
