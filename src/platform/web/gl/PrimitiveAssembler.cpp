/*
 * Collects vertices until the mode's primitive is complete, then hands its triangles to the
 * caller's batch; begin() must set the mode first, and other modes would only pile up vertices.
 */
#include "platform/web/gl/PrimitiveAssembler.h"

#include <GL/gl.h>

void PrimitiveAssembler::begin(unsigned newMode) {
    mode = newMode;
    pending.clear();
    stripTriangles = 0;
}

void PrimitiveAssembler::add(const LitVertex& vertex, TriangleBatch& batch) {
    pending.push_back(vertex);
    if (mode == GL_TRIANGLES && pending.size() == 3) {
        batch.add(pending[0], pending[1], pending[2]);
        pending.clear();
    } else if (mode == GL_QUADS && pending.size() == 4) {
        batch.add(pending[0], pending[1], pending[3]);
        batch.add(pending[1], pending[2], pending[3]);
        pending.clear();
    } else if (mode == GL_TRIANGLE_STRIP && pending.size() == 3) {
        // Every other triangle of a strip is taken in reverse, so that all keep one winding.
        if (stripTriangles % 2 == 0) {
            batch.add(pending[0], pending[1], pending[2]);
        } else {
            batch.add(pending[1], pending[0], pending[2]);
        }
        ++stripTriangles;
        // The last two vertices stay for the next triangle: vertices 0 to 3 give (0, 1, 2), then
        // (2, 1, 3).
        pending.erase(pending.begin());
    }
}

void PrimitiveAssembler::end() {
    pending.clear();
    stripTriangles = 0;
}
