#pragma once

#include <vector>

#include "platform/web/gl/LitVertex.h"
#include "platform/web/gl/TriangleBatch.h"

// Groups the vertices between glBegin and glEnd into triangles, the way GL's rasteriser receives
// them: GL_TRIANGLES by threes, GL_TRIANGLE_STRIP each new vertex with the two before it, and
// GL_QUADS as the two triangles (0, 1, 3) and (1, 2, 3), Mesa's split, so that a quad's colours
// are interpolated as on the desktop.
class PrimitiveAssembler {
  public:
    // The mode is one of GL_TRIANGLES, GL_TRIANGLE_STRIP and GL_QUADS.
    void begin(unsigned mode);
    void add(const LitVertex& vertex, TriangleBatch& batch);
    // Drops an unfinished primitive, as GL does.
    void end();

  private:
    unsigned mode = 0;
    std::vector<LitVertex> pending; // the vertices of the primitive being built
    int stripTriangles = 0;         // triangles of the current strip so far, for its winding
};
