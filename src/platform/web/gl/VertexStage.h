#pragma once

#include "platform/web/gl/Lighting.h"
#include "platform/web/gl/LitVertex.h"
#include "platform/web/gl/Matrix4.h"

// Transform and lighting, the stage between a vertex as glVertex gives it and the primitive it
// belongs to: to clip coordinates by the projection times the model view, and coloured either by
// GL 1.1's lighting of its eye-space position and normal or by the current colour.
class VertexStage {
  public:
    Lighting lighting;
    bool lightingEnabled = false;  // GL_LIGHTING
    bool normalizeNormals = false; // GL_NORMALIZE

    // The matrices that the vertices from now on go through.
    void useMatrices(const Matrix4& modelview, const Matrix4& projection);

    // The vertex at the object-space point (x, y, z, w) with the current normal and colour.
    LitVertex process(const float object[4], const float normal[3], const float color[4]) const;

  private:
    Matrix4 modelview{};
    Matrix4 modelviewProjection{};
    float normalMatrix[9] = {}; // row-major: what carries object-space normals to eye space
};
