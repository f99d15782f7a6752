#pragma once

#include "platform/web/gl/ClientArrays.h"
#include "platform/web/gl/DisplayLists.h"
#include "platform/web/gl/MatrixStack.h"
#include "platform/web/gl/PrimitiveAssembler.h"
#include "platform/web/gl/RasterTarget.h"
#include "platform/web/gl/TriangleBatch.h"
#include "platform/web/gl/VertexStage.h"

// The fixed-function GL state machine of the calls the game makes, one operation per GL call with
// GL's own arguments: matrices, immediate mode, client arrays, display lists and the lighting
// state. Each vertex goes through the transform and lighting stage and is grouped into triangles
// in `batch`, which goes to the target at glFlush, at glClear and before a change of the viewport
// or of the depth test; without a target the batch stays for the caller to read.
//
// A call with an enumerant outside the subset is refused: it names itself on stderr and aborts.
class FixedFunctionGl {
  public:
    RasterTarget* target = nullptr;
    TriangleBatch batch;

    // Matrices.
    void matrixMode(unsigned mode);
    void loadIdentity();
    void pushMatrix();
    void popMatrix();
    void translate(float x, float y, float z);
    void scale(float x, float y, float z);
    void rotate(float angle, float x, float y, float z);
    void frustum(double left, double right, double bottom, double top, double nearVal, double farVal);
    // GLU's look-at: the current matrix times the view from the eye toward the centre.
    void lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ,
                double upX, double upY, double upZ);

    // Immediate mode.
    void begin(unsigned mode);
    void end();
    void vertex(float x, float y, float z);
    void normal(float x, float y, float z);
    void color(float red, float green, float blue, float alpha);

    // Client arrays.
    void enableClientState(unsigned array, bool enabled);
    void vertexPointer(int size, unsigned type, int stride, const void* pointer);
    void normalPointer(unsigned type, int stride, const void* pointer);
    void texCoordPointer(int size, unsigned type, int stride, const void* pointer);
    void drawArrays(unsigned mode, int first, int count);
    void drawElements(unsigned mode, int count, unsigned type, const void* indices);

    // Display lists.
    unsigned genLists(int range);
    void newList(unsigned name, unsigned mode);
    void endList();
    void callList(unsigned name);
    void deleteLists(unsigned name, int range);

    // Lighting.
    void light(unsigned light, unsigned name, const float* values);
    void lightModel(unsigned name, int value);
    void material(unsigned face, unsigned name, const float* values);
    void shadeModel(unsigned mode);

    // State and framebuffer.
    void setCapability(unsigned capability, bool enabled);
    void clear(unsigned mask);
    void clearColor(float red, float green, float blue, float alpha);
    void viewport(int x, int y, int width, int height);
    void flush();
    // GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX and GL_CURRENT_COLOR; false for any other name.
    bool getFloat(unsigned name, float* values) const;

    // Window coordinates of a clip-space point under the current viewport: x, y in pixels, depth
    // in 0..1.
    void windowPosition(const float clip[4], float out[3]) const;

    // Names the call and the value it does not take, and aborts.
    [[noreturn]] static void refuse(const char* call, unsigned value);

  private:
    MatrixStack modelview;
    MatrixStack projection;
    MatrixStack* current = &modelview; // the stack that glMatrixMode selected
    // Whether the stage has the matrices of the stacks' tops; handed to it again at the next
    // vertex after a change.
    bool stageHasMatrices = false;

    VertexStage stage;
    float currentNormal[3] = {0.0f, 0.0f, 1.0f};
    float currentColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    ClientArrays arrays;
    PrimitiveAssembler assembler;
    bool inside = false; // between glBegin and glEnd
    int viewportBox[4] = {0, 0, 0, 0};

    DisplayLists lists;

    void matrixChanged() { stageHasMatrices = false; }
    // Refuses a primitive other than GL_TRIANGLES, GL_TRIANGLE_STRIP and GL_QUADS.
    static void requirePolygons(const char* call, unsigned mode);
    // Refuses a call that a display list does not record here.
    void outsideLists(const char* call) const;
    void arrayElement(int i);
    void replay(const DisplayList& list);
};
