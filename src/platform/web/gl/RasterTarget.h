#pragma once

#include "platform/web/gl/TriangleBatch.h"

// What the GL subset hands its finished triangles and its framebuffer state to: WebGL in the
// browser. Calls arrive in the order of the GL calls that caused them.
class RasterTarget {
  public:
    virtual ~RasterTarget() = default;
    virtual void drawTriangles(const TriangleBatch& batch) = 0;
    // GL_COLOR_BUFFER_BIT and GL_DEPTH_BUFFER_BIT, as glClear takes them.
    virtual void clear(unsigned mask) = 0;
    virtual void clearColor(float red, float green, float blue, float alpha) = 0;
    virtual void viewport(int x, int y, int width, int height) = 0;
    virtual void depthTest(bool enabled) = 0;
};
