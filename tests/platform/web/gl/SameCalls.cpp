/*
 * Runs one call sequence on either implementation and turns the outcome into matrices, feedback
 * polygons or pixels that can be compared. Mesa's state belongs to the shared context, so its runs
 * sit between saveMesaState and restoreMesaState, with results read before the restore. The
 * subset's state lives in its object, so a new one per run is enough. Matrix runs start from
 * identities; feedback and pixel runs first set up gameView.
 */
#include "SameCalls.h"

#include <gtest/gtest.h>

namespace {

const int WINDOW_WIDTH = 640;
const int WINDOW_HEIGHT = 480;

// The game's view at the start: the window, its frustum and a camera at the origin.
template <class Gl> void gameView(Gl& gl) {
    // Both identities are needed because frustum multiplies and the matrices may hold earlier
    // work. The model view is selected last, so the sequence's transforms go there. The frustum is
    // 1 by 0.75, the shape of the 640 x 480 viewport.
    gl.viewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.frustum(-0.5, 0.5, -0.375, 0.375, 1.0, 100.0);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
}

// Attribute groups hold the matrix mode but not the matrices, which is why the matrices are pushed
// separately. The attributes go first, while the caller's mode is still selected. On return the
// model view is current, as it is in a new context.
void saveMesaState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void restoreMesaState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // The attributes come back last: the mode changes above would otherwise overwrite the caller's
    // matrix mode.
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace

Matrices mesaMatrices(const SameCalls& calls) {
    saveMesaState();
    MesaGl gl;
    calls.onMesa(gl);
    Matrices matrices{};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrices.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, matrices.projection);
    restoreMesaState();
    return matrices;
}

Matrices subsetMatrices(const SameCalls& calls) {
    FixedFunctionGl gl;
    calls.onSubset(gl);
    Matrices matrices{};
    gl.getFloat(GL_MODELVIEW_MATRIX, matrices.modelview);
    gl.getFloat(GL_PROJECTION_MATRIX, matrices.projection);
    return matrices;
}

Feedback mesaFeedback(const SameCalls& calls) {
    saveMesaState();
    MesaGl gl;
    gameView(gl);
    // The view is set up outside the capture, so the capture wraps only the sequence itself.
    Feedback feedback = captureFeedback([&] { calls.onMesa(gl); });
    restoreMesaState();
    return feedback;
}

std::vector<unsigned char> mesaPixels(const SameCalls& calls) {
    saveMesaState();
    MesaGl gl;
    gameView(gl);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    calls.onMesa(gl);
    glFinish();
    std::vector<unsigned char> pixels(4 * WINDOW_WIDTH * WINDOW_HEIGHT);
    // Rows are packed without padding to match the buffer of 4 * 640 * 480 = 1228800 bytes. This
    // setting is client state and the read buffer is server state, so both attribute pops are
    // needed to undo them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    restoreMesaState();
    return pixels;
}

Feedback subsetFeedback(const SameCalls& calls) {
    FixedFunctionGl gl;
    gameView(gl);
    calls.onSubset(gl);
    Feedback feedback;
    const std::vector<float>& floats = gl.batch.floats;
    const std::size_t n = TriangleBatch::FLOATS_PER_VERTEX;
    // The batch is a flat run of vertices, n floats each and three to a triangle, so the second
    // triangle starts at 3 * n. Colour sits in floats 4 to 7 of a vertex. The length must be a
    // multiple of 3 * n, or the last triangle would read past the end; an empty batch gives no
    // polygons.
    for (std::size_t at = 0; at < floats.size(); at += 3 * n) {
        FeedbackPolygon triangle{{}, 0};
        for (std::size_t v = 0; v < 3; ++v) {
            FeedbackVertex vertex{};
            gl.windowPosition(&floats[at + v * n], vertex.window);
            for (std::size_t i = 0; i < 4; ++i) {
                vertex.color[i] = floats[at + v * n + 4 + i];
            }
            triangle.vertices.push_back(vertex);
        }
        feedback.polygons.push_back(triangle);
    }
    return feedback;
}

void expectSameFeedback(const Feedback& mesa, const Feedback& subset, double pixels, double color) {
    // The counts are asserted first because the loops index the subset's lists by Mesa's sizes. A
    // failed assertion leaves only this function, so a caller looping over sequences goes on to
    // the next.
    ASSERT_EQ(subset.polygons.size(), mesa.polygons.size());
    for (std::size_t p = 0; p < mesa.polygons.size(); ++p) {
        const auto& expected = mesa.polygons[p].vertices;
        const auto& actual = subset.polygons[p].vertices;
        ASSERT_EQ(actual.size(), expected.size()) << "polygon " << p;
        for (std::size_t v = 0; v < expected.size(); ++v) {
            for (int i = 0; i < 3; ++i) {
                // Depth is in 0..1, a far finer unit than a pixel: compared to a thousandth of one.
                double tolerance = i == 2 ? pixels / 1000.0 : pixels;
                EXPECT_NEAR(actual[v].window[i], expected[v].window[i], tolerance)
                    << "polygon " << p << ", vertex " << v << ", window coordinate " << i;
            }
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(actual[v].color[i], expected[v].color[i], color)
                    << "polygon " << p << ", vertex " << v << ", colour component " << i;
            }
        }
    }
}

void expectSameFeedbackForEach(const std::vector<SameCalls>& cases) {
    for (const SameCalls& calls : cases) {
        SCOPED_TRACE(calls.name);
        Feedback mesa = mesaFeedback(calls);
        // Without this, two empty results would count as equal. Failing here ends the whole loop,
        // not just this sequence.
        ASSERT_FALSE(mesa.polygons.empty());
        expectSameFeedback(mesa, subsetFeedback(calls), SAME_PIXELS, SAME_COLOR);
    }
}
