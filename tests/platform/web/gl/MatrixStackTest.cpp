/*
 * Runs named sequences of matrix calls through the system's GL and through FixedFunctionGl, then
 * compares the resulting model view and projection matrices entry by entry. Each sequence is a
 * single generic lambda that sameCalls stores once for each implementation, so both receive
 * identical arguments in identical order. The Mesa half needs a current GL context, while the
 * subset starts from a fresh object per sequence. A last test drives MatrixStack directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SameCalls.h"

namespace {

// Both build every matrix in single precision by the same steps, so they agree to the last bits:
// an entry may differ by a couple of float steps of the matrix's largest entry (GL's own
// implementations are free to order the sums differently), not more.
const double FLOAT_STEPS = 4.0 * 1.1920929e-7;

// Times 180 this gives 3.141592, a little short of pi, so a more exact constant would shift the
// camera's sines. It serves playCamera alone; gl.rotate takes degrees.
const double DEGREES_TO_RADIANS = 0.01745328888888889; // the game's factor

// The play camera as the game places it: from the launcher at (x, -8, z) one unit along the aim.
template <class Gl> void playCamera(Gl& gl, float x, float z, float yaw, float pitch) {
    // The aim is the unit vector (sy, f, sp), with f taking whatever length the two sines leave.
    // For yaw 30 and pitch -20, sy is 0.5, sp about -0.342 and f about 0.796. The squares of the
    // sines must not add up to more than 1, or the root is NaN; at yaw -45 and pitch 40 they reach
    // about 0.913.
    auto sy = static_cast<float>(std::sin(yaw * DEGREES_TO_RADIANS));
    auto sp = static_cast<float>(std::sin(pitch * DEGREES_TO_RADIANS));
    auto f = static_cast<float>(std::sqrt(1.0f - sy * sy - sp * sp));
    // The up vector is the z axis less its part along the aim: its dot product with (sy, f, sp) is
    // zero because f * f + sy * sy equals 1 - sp * sp. At rest it is (0, 0, 1) and the camera
    // looks along +y. It is shorter than 1 when pitched, which lookAt has to cope with.
    gl.lookAt(x, -8.0, z, x + sy, f - 8.0f, z + sp, -sy * sp, -f * sp, f * f + sy * sy);
}

std::vector<SameCalls> cases() {
    return {
        sameCalls("GameProjection",
                  [](auto& gl) {
                      gl.matrixMode(GL_PROJECTION);
                      gl.frustum(-0.5, 0.5, -0.375, 0.375, 1.0, 100.0);
                      gl.matrixMode(GL_MODELVIEW);
                  }),
        sameCalls("WideAndTallWindows",
                  [](auto& gl) {
                      gl.matrixMode(GL_PROJECTION);
                      // Height over width: 450 / 800 is 0.5625, so the frustum keeps its width of
                      // 1 and reaches 0.28125 up and down.
                      double wide = 450.0 / 800.0;
                      gl.frustum(-0.5, 0.5, -0.5 * wide, 0.5 * wide, 1.0, 100.0);
                      gl.pushMatrix();
                      // frustum multiplies onto the current matrix, so without the identity the
                      // second one would be combined with the pushed copy of the first.
                      gl.loadIdentity();
                      double tall = 601.0 / 299.0;
                      gl.frustum(-0.5, 0.5, -0.5 * tall, 0.5 * tall, 1.0, 100.0);
                      gl.popMatrix();
                      gl.matrixMode(GL_MODELVIEW);
                  }),
        sameCalls("PlayCameraAtRest", [](auto& gl) { playCamera(gl, 0.0f, 0.0f, 0.0f, 0.0f); }),
        sameCalls("PlayCameraMovedAndTurned", [](auto& gl) { playCamera(gl, 3.5f, -2.25f, 30.0f, -20.0f); }),
        sameCalls("PlayCameraAtTheAimLimits", [](auto& gl) { playCamera(gl, -7.0f, 6.0f, -45.0f, 40.0f); }),
        sameCalls("MarkerAndPreview",
                  [](auto& gl) {
                      playCamera(gl, 1.0f, 0.5f, 12.0f, 7.0f);
                      gl.pushMatrix();
                      gl.translate(1.2079f, -7.0241f, 0.6218f);
                      gl.scale(0.1f, 0.1f, 0.1f);
                      gl.pushMatrix();
                      // This offset is shrunk by the scale before it: 0.2079 moves the origin only
                      // 0.02079. The scales multiply too, to 0.15.
                      gl.translate(0.2079f, 0.9759f, 0.1218f);
                      gl.scale(1.5f, 1.5f, 1.5f);
                  }),
        sameCalls("LatticeWalk",
                  [](auto& gl) {
                      playCamera(gl, 0.0f, 0.0f, 0.0f, 0.0f);
                      gl.translate(0.0f, 0.0472f, 0.0f); // a shake
                      gl.pushMatrix();
                      gl.translate(-7.5f, 12.431f, 5.7735f);
                      gl.translate(0.0f, -1.633f, 0.0f);
                      gl.pushMatrix();
                      gl.translate(1.0f, 0.0f, 0.577f);
                      // The steps stay separate calls because each one rounds the translation
                      // column again; one call with the sum, -8.66, could end on different last
                      // bits. With the column loop the walk's offset from the camera comes to
                      // about (4.5, 10.8452, -2.3095).
                      for (int row = 0; row < 5; ++row) {
                          gl.translate(0.0f, 0.0f, -1.732f);
                      }
                      gl.pushMatrix();
                      gl.translate(-1.0f, 0.0f, 0.0f);
                      for (int col = 0; col < 6; ++col) {
                          gl.translate(2.0f, 0.0f, 0.0f);
                      }
                  }),
        sameCalls("BoxAfterTwoAdvances",
                  [](auto& gl) {
                      playCamera(gl, -2.0f, 1.0f, -5.0f, 3.0f);
                      gl.pushMatrix();
                      // The offset is -5.835. Coming before the scale, it is not stretched by the
                      // factor of 32 in y.
                      gl.translate(0.0f, 9.165f - 16.0f + 1.0f, 0.0f);
                      gl.scale(17.0f, 32.0f, 14.701f);
                  }),
        sameCalls("VictoryCameraAndTeapot",
                  [](auto& gl) {
                      gl.lookAt(9.0, 1.0, 1.0, 0.0, 6.0, 1.5, 0.0, 0.0, 1.0);
                      gl.pushMatrix();
                      gl.translate(0.0f, 10.0f, 0.0f);
                      // Each call multiplies on the right, so a vertex meets the turn about x
                      // first, then the one about z, then the translation. The point (0, 1, 0)
                      // becomes (0, 0, 1), stays there in the second turn and ends at (0, 10, 1).
                      gl.rotate(-90.0f, 0.0f, 0.0f, 1.0f);
                      gl.rotate(90.0f, 1.0f, 0.0f, 0.0f);
                  }),
        sameCalls("RotationsAboutEveryKindOfAxis",
                  [](auto& gl) {
                      // The axes are deliberately not all of unit length, since GL normalises
                      // them: (1, 2, 3) has length 3.74. A negative axis reverses the turn, so 15
                      // degrees about (0, 0, -2) equals -15 about +z.
                      gl.rotate(33.0f, 1.0f, 2.0f, 3.0f);
                      gl.rotate(-47.0f, 0.0f, -1.0f, 0.0f);
                      gl.rotate(120.0f, -1.0f, 0.0f, 0.0f);
                      gl.rotate(15.0f, 0.0f, 0.0f, -2.0f);
                      gl.rotate(200.0f, -0.5f, 0.25f, 0.0f);
                  }),
        sameCalls("PopRestoresWhatPushSaved",
                  [](auto& gl) {
                      gl.translate(1.0f, 2.0f, 3.0f);
                      // After the pops only the translation by (1, 2, 3) is left in the model
                      // view, and the projection is the identity again.
                      gl.pushMatrix();
                      gl.scale(2.0f, 3.0f, 4.0f);
                      gl.rotate(10.0f, 0.0f, 1.0f, 0.0f);
                      gl.popMatrix();
                      gl.matrixMode(GL_PROJECTION);
                      gl.pushMatrix();
                      gl.frustum(-1.0, 1.0, -1.0, 1.0, 1.0, 10.0);
                      gl.popMatrix();
                      gl.matrixMode(GL_MODELVIEW);
                  }),
    };
}

// The tolerance grows with the largest expected entry, because rounding in a sum follows its
// biggest terms. Starting at 1.0 keeps it from falling below about 4.8e-7; a largest entry of 17
// would allow about 8.1e-6.
void expectSameMatrix(const float* actual, const float* expected, const char* which) {
    double largest = 1.0;
    for (int i = 0; i < 16; ++i) {
        largest = std::max(largest, std::abs(double(expected[i])));
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], FLOAT_STEPS * largest) << which << " element " << i;
    }
}

TEST(MatrixStack, MatricesAreMesasForTheSameCalls) {
    for (const SameCalls& calls : cases()) {
        SCOPED_TRACE(calls.name);
        Matrices mesa = mesaMatrices(calls);
        Matrices subset = subsetMatrices(calls);
        expectSameMatrix(subset.modelview, mesa.modelview, "model view");
        expectSameMatrix(subset.projection, mesa.projection, "projection");
    }
}

TEST(MatrixStack, PoppingTheLastMatrixIsIgnored) {
    MatrixStack stack;
    stack.top().translate(1.0f, 2.0f, 3.0f);
    stack.pop();
    EXPECT_EQ(stack.depth(), 1u);
    // Matrices are stored column by column, so entries 12 to 14 hold the translation and 13 is its
    // y.
    EXPECT_EQ(stack.top().m[13], 2.0f);
}

} // namespace
