#pragma once

#include "platform/web/gl/RasterTarget.h"

// Draws the GL subset's triangles on the page's WebGL context: one buffer upload and one draw per
// batch, through a shader that only passes on the clip coordinates and interpolates the colours
// that the subset has already lit. Made on first use, once the context exists.
//
// The browser may take the context away (a GPU reset, too many contexts). While it is lost
// nothing reaches WebGL; when the browser gives it back, the program and the buffer are made
// again, the clear colour, the viewport and the depth test given again, and a frame asked for,
// which draws the game's state as it is then. If the context stays lost for LOST_FOR_GOOD_MILLIS,
// the page's status line says that the picture is gone; a return after that takes the words back.
class WebGlRenderer : public RasterTarget {
  public:
    static const int LOST_FOR_GOOD_MILLIS = 3000;

    // Registers for the canvas's context events: the page's canvas, `#canvas`, must exist.
    WebGlRenderer();

    void drawTriangles(const TriangleBatch& batch) override;
    void clear(unsigned mask) override;
    void clearColor(float red, float green, float blue, float alpha) override;
    void viewport(int x, int y, int width, int height) override;
    void depthTest(bool enabled) override;

    // WebGL's own answer to glGetFloatv, for the names the subset does not keep; the values stay
    // as they are while the context is lost.
    void queryFloat(unsigned name, float* values) const;

  private:
    bool lost = false;
    long lostTimer = 0; // the status line's timer while the context is lost, 0 for none
    bool saidLost = false;

    unsigned program = 0;
    unsigned buffer = 0;
    int clipAttribute = -1;
    int colorAttribute = -1;

    // What the subset set, for a restored context, which starts with WebGL's defaults.
    float clearRGBA[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int viewportBox[4] = {0, 0, 0, 0};
    bool viewportSet = false;
    bool depthTestOn = false;

    void prepare();
    void contextLost();
    void contextRestored();
    void lostForGood();
};
