/*
 * Draws an animation into GL's feedback buffer instead of the screen and rebuilds the sphere from
 * the polygon vertices found there. The camera's matrices are read before the draw, and
 * unprojecting with them takes off the camera alone, so the animation's own placement stays in the
 * result. The buffer is then walked token by token, repeated vertices are dropped, and the rest
 * give the centre and radius.
 */
#include "support/SphereFeedback.h"

#include <cmath>
#include <vector>

#include <GL/glu.h>

#include "anim/Animation.h"

namespace {

// Vertices that map back within this distance of each other are one vertex of the sphere; the
// closest distinct vertices of the smallest sphere drawn lie hundreds of times farther apart.
const double SAME_VERTEX = 1e-4;
// A quad takes 14 of these floats, its token, its count and 4 times 3 coordinates, so 65536 hold
// about 4680 quads.
const int FEEDBACK_FLOATS = 1 << 16;

// Values that follow each feedback token, other than a polygon's.
int valuesAfter(GLfloat token) {
    // With GL_3D a vertex is 3 floats: these tokens carry one vertex, a line two. A wrong length
    // would make the walk take a coordinate for a token.
    if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
        token == GL_COPY_PIXEL_TOKEN) {
        return 3;
    }
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        return 6;
    }
    return 1; // pass-through
}

} // namespace

DrawnSphere captureDrawnSphere(Animation& animation) {
    glPushAttrib(GL_LIGHTING_BIT | GL_TRANSFORM_BIT);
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
    const GLfloat sentinel[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // A drawing that sets no diffuse colour leaves this one to be read back.
    glMaterialfv(GL_FRONT, GL_DIFFUSE, sentinel);

    GLdouble modelView[16];
    GLdouble projection[16];
    GLint viewport[4];
    GLfloat before[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_MODELVIEW_MATRIX, before);

    std::vector<GLfloat> buffer(FEEDBACK_FLOATS);
    glFeedbackBuffer(FEEDBACK_FLOATS, GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    animation.draw();
    // Negative when the buffer overflowed; the walk then reads nothing and vertexCount is 0.
    int used = glRenderMode(GL_RENDER);

    DrawnSphere drawn{};
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    drawn.modelViewKept = true;
    for (int i = 0; i < 16; ++i) {
        drawn.modelViewKept = drawn.modelViewKept && before[i] == after[i];
    }
    // Must come before glPopAttrib, which puts the earlier material back.
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, drawn.diffuse);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    std::vector<Point3> vertices;
    for (int i = 0; i < used;) {
        GLfloat token = buffer[i++];
        if (token != GL_POLYGON_TOKEN) {
            i += valuesAfter(token);
            continue;
        }
        int count = static_cast<int>(buffer[i++]);
        for (int v = 0; v < count; ++v, i += 3) {
            Point3 world{};
            gluUnProject(buffer[i], buffer[i + 1], buffer[i + 2], modelView, projection, viewport, &world.x,
                         &world.y, &world.z);
            // Neighbouring polygons repeat their shared vertices, which would weight the mean
            // towards them.
            bool seen = false;
            for (const Point3& known : vertices) {
                seen =
                    seen || std::hypot(world.x - known.x, world.y - known.y, world.z - known.z) < SAME_VERTEX;
            }
            if (!seen) {
                vertices.push_back(world);
            }
        }
    }

    drawn.vertexCount = static_cast<int>(vertices.size());
    // With no vertices nothing is divided, and centre and radius stay 0.
    for (const Point3& vertex : vertices) {
        drawn.center.x += vertex.x / drawn.vertexCount;
        drawn.center.y += vertex.y / drawn.vertexCount;
        drawn.center.z += vertex.z / drawn.vertexCount;
    }
    for (const Point3& vertex : vertices) {
        double distance =
            std::hypot(vertex.x - drawn.center.x, vertex.y - drawn.center.y, vertex.z - drawn.center.z);
        drawn.radius = std::fmax(drawn.radius, distance);
    }
    return drawn;
}
