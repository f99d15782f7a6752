/*
 * Builds the matrices that carry vertices from object space to clip space. The at() helpers hide
 * the column-major storage, so the formulas read by row and column as on paper. times() returns a
 * new matrix, while translate() and scale() change their own in place, touching just the columns
 * that such a product alters.
 */
#include "platform/web/gl/Matrix4.h"

#include <cmath>

namespace {

// A double, so that the angle is converted and its sine and cosine taken in double before the one
// rounding to float.
const double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;

float& at(Matrix4& a, int row, int column) {
    return a.m[column * 4 + row];
}
float at(const Matrix4& a, int row, int column) {
    return a.m[column * 4 + row];
}

} // namespace

Matrix4 Matrix4::identity() {
    Matrix4 a{};
    for (int i = 0; i < 4; ++i) {
        at(a, i, i) = 1.0f;
    }
    return a;
}

// Each difference is a divisor, so the two values of a pair must not be equal. With near 1 and far
// 3 the third row holds -2 and -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w = 3, the
// depths -1 and 1.
Matrix4 Matrix4::frustum(float left, float right, float bottom, float top, float nearVal, float farVal) {
    Matrix4 a{};
    at(a, 0, 0) = (2.0f * nearVal) / (right - left);
    at(a, 0, 2) = (right + left) / (right - left);
    at(a, 1, 1) = (2.0f * nearVal) / (top - bottom);
    at(a, 1, 2) = (top + bottom) / (top - bottom);
    at(a, 2, 2) = -(farVal + nearVal) / (farVal - nearVal);
    at(a, 2, 3) = -(2.0f * farVal * nearVal) / (farVal - nearVal);
    at(a, 3, 2) = -1.0f;
    return a;
}

Matrix4 Matrix4::rotation(float angle, float x, float y, float z) {
    auto s = static_cast<float>(std::sin(angle * DEGREES_TO_RADIANS));
    auto c = static_cast<float>(std::cos(angle * DEGREES_TO_RADIANS));
    Matrix4 a = identity();
    // About one axis the other entries stay exactly 0 and 1, as in GL's own implementations.
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        // Only the sign of the axis counts here, not its length: 90 degrees about (0, 0, 5) gives
        // s = 1 and turns the x axis onto the y axis.
        float sign = z < 0.0f ? -1.0f : 1.0f;
        at(a, 0, 0) = c;
        at(a, 1, 1) = c;
        at(a, 0, 1) = -sign * s;
        at(a, 1, 0) = sign * s;
        return a;
    }
    if (x == 0.0f && z == 0.0f && y != 0.0f) {
        float sign = y < 0.0f ? -1.0f : 1.0f;
        at(a, 0, 0) = c;
        at(a, 2, 2) = c;
        at(a, 0, 2) = sign * s;
        at(a, 2, 0) = -sign * s;
        return a;
    }
    if (y == 0.0f && z == 0.0f && x != 0.0f) {
        float sign = x < 0.0f ? -1.0f : 1.0f;
        at(a, 1, 1) = c;
        at(a, 2, 2) = c;
        at(a, 1, 2) = -sign * s;
        at(a, 2, 1) = sign * s;
        return a;
    }
    auto length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
    if (length <= 1.0e-4f) {
        return a; // no axis: GL leaves the matrix alone
    }
    // The general formula below holds only for an axis of length 1.
    x /= length;
    y /= length;
    z /= length;
    float one = 1.0f - c;
    at(a, 0, 0) = (one * x * x) + c;
    at(a, 0, 1) = (one * x * y) - z * s;
    at(a, 0, 2) = (one * z * x) + y * s;
    at(a, 1, 0) = (one * x * y) + z * s;
    at(a, 1, 1) = (one * y * y) + c;
    at(a, 1, 2) = (one * y * z) - x * s;
    at(a, 2, 0) = (one * z * x) - y * s;
    at(a, 2, 1) = (one * y * z) + x * s;
    at(a, 2, 2) = (one * z * z) + c;
    return a;
}

Matrix4 Matrix4::times(const Matrix4& other) const {
    Matrix4 product{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            at(product, row, column) =
                at(*this, row, 0) * at(other, 0, column) + at(*this, row, 1) * at(other, 1, column) +
                at(*this, row, 2) * at(other, 2, column) + at(*this, row, 3) * at(other, 3, column);
        }
    }
    return product;
}

void Matrix4::translate(float x, float y, float z) {
    for (int row = 0; row < 4; ++row) {
        // Columns 0 to 2 are read but not written, so no copy is needed. After scale(2, 1, 1) on
        // the identity, translate(3, 0, 0) puts 2 × 3 = 6 here in row 0.
        at(*this, row, 3) =
            at(*this, row, 0) * x + at(*this, row, 1) * y + at(*this, row, 2) * z + at(*this, row, 3);
    }
}

void Matrix4::scale(float x, float y, float z) {
    for (int row = 0; row < 4; ++row) {
        at(*this, row, 0) *= x;
        at(*this, row, 1) *= y;
        at(*this, row, 2) *= z;
    }
}

// The arrays must not overlap: each row reads all of in after earlier rows have been written to
// out.
void Matrix4::transform(const float in[4], float out[4]) const {
    for (int row = 0; row < 4; ++row) {
        out[row] = at(*this, row, 0) * in[0] + at(*this, row, 1) * in[1] + at(*this, row, 2) * in[2] +
                   at(*this, row, 3) * in[3];
    }
}

void Matrix4::normalMatrix(float out[9]) const {
    // The inverse's transpose is the cofactor matrix over the determinant.
    float a = at(*this, 0, 0), b = at(*this, 0, 1), c = at(*this, 0, 2);
    float d = at(*this, 1, 0), e = at(*this, 1, 1), f = at(*this, 1, 2);
    float g = at(*this, 2, 0), h = at(*this, 2, 1), i = at(*this, 2, 2);
    float cofactor[9] = {e * i - f * h, f * g - d * i, d * h - e * g, c * h - b * i, a * i - c * g,
                         b * g - a * h, b * f - c * e, c * d - a * f, a * e - b * d};
    float determinant = a * cofactor[0] + b * cofactor[1] + c * cofactor[2];
    for (int k = 0; k < 9; ++k) {
        // A diagonal of 2, 4, 1 has the cofactors 4, 2, 8 and the determinant 8, which gives 0.5,
        // 0.25, 1. In the singular case k = 0, 4, 8 are the diagonal.
        out[k] = determinant == 0.0f ? (k % 4 == 0 ? 1.0f : 0.0f) : cofactor[k] / determinant;
    }
}
