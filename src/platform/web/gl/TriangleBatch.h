#pragma once

#include <cstddef>
#include <vector>

#include "platform/web/gl/LitVertex.h"

// Triangles ready for the rasteriser, three vertices each, as one interleaved array of floats:
// clip x, y, z, w, then red, green, blue, alpha.
class TriangleBatch {
  public:
    static const std::size_t FLOATS_PER_VERTEX = 8;

    std::vector<float> floats;

    // The triangle a, b, c (in that order) with the colours of its facing.
    void add(const LitVertex& a, const LitVertex& b, const LitVertex& c);
    std::size_t vertexCount() const { return floats.size() / FLOATS_PER_VERTEX; }
    bool empty() const { return floats.empty(); }
    void clear() { floats.clear(); }

    // Whether the triangle a, b, c faces the viewer: it turns counter-clockwise in window
    // coordinates. Taken from clip coordinates, so that it is the facing of the part in front
    // of the eye even when a vertex lies behind it.
    static bool frontFacing(const LitVertex& a, const LitVertex& b, const LitVertex& c);
};
