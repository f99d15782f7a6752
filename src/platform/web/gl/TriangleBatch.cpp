#include "platform/web/gl/TriangleBatch.h"

namespace {

void append(std::vector<float>& floats, const LitVertex& vertex, bool front) {
    const float* color = front ? vertex.front : vertex.back;
    floats.insert(floats.end(), vertex.clip, vertex.clip + 4);
    floats.insert(floats.end(), color, color + 4);
}

} // namespace

void TriangleBatch::add(const LitVertex& a, const LitVertex& b, const LitVertex& c) {
    bool front = frontFacing(a, b, c);
    append(floats, a, front);
    append(floats, b, front);
    append(floats, c, front);
}

bool TriangleBatch::frontFacing(const LitVertex& a, const LitVertex& b, const LitVertex& c) {
    // The determinant of the rows (x, y, w) is w_a w_b w_c times twice the signed area in normalised
    // device coordinates; where w changes sign it still gives the orientation of the visible part.
    double determinant = double(a.clip[0]) * (double(b.clip[1]) * c.clip[3] - double(b.clip[3]) * c.clip[1]) -
                         double(a.clip[1]) * (double(b.clip[0]) * c.clip[3] - double(b.clip[3]) * c.clip[0]) +
                         double(a.clip[3]) * (double(b.clip[0]) * c.clip[1] - double(b.clip[1]) * c.clip[0]);
    return determinant > 0.0;
}
