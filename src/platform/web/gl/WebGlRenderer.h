#pragma once

#include "platform/web/gl/RasterTarget.h"

// Draws the GL subset's triangles on the page's WebGL context: one buffer upload and one draw per
// batch, through a shader that only passes on the clip coordinates and interpolates the colours
// that the subset has already lit. Made on first use, once the context exists.
class WebGlRenderer : public RasterTarget {
  public:
    void drawTriangles(const TriangleBatch& batch) override;
    void clear(unsigned mask) override;
    void clearColor(float red, float green, float blue, float alpha) override;
    void viewport(int x, int y, int width, int height) override;
    void depthTest(bool enabled) override;

    // WebGL's own answer to glGetFloatv, for the names the subset does not keep.
    static void queryFloat(unsigned name, float* values);

  private:
    unsigned program = 0;
    unsigned buffer = 0;
    int clipAttribute = -1;
    int colorAttribute = -1;

    void prepare();
};
