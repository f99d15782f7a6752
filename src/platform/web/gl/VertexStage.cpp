/*
 * Turns an object-space vertex into clip coordinates and a colour for each facing. useMatrices()
 * must run before process() and after each matrix change, because the products are kept here and
 * start as zeros.
 */
#include "platform/web/gl/VertexStage.h"

#include "platform/web/gl/Vectors.h"

void VertexStage::useMatrices(const Matrix4& newModelview, const Matrix4& projection) {
    modelview = newModelview;
    modelviewProjection = projection.times(modelview);
    modelview.normalMatrix(normalMatrix);
}

LitVertex VertexStage::process(const float object[4], const float normal[3], const float color[4]) const {
    LitVertex lit{};
    modelviewProjection.transform(object, lit.clip);
    if (!lightingEnabled) {
        copy4(color, lit.front);
        copy4(color, lit.back);
        return lit;
    }
    float eye[4];
    modelview.transform(object, eye);
    float n[3];
    for (int row = 0; row < 3; ++row) {
        n[row] = normalMatrix[row * 3] * normal[0] + normalMatrix[row * 3 + 1] * normal[1] +
                 normalMatrix[row * 3 + 2] * normal[2];
    }
    // Scaling in the model view changes the normal's length, so this comes after the transform.
    if (normalizeNormals) {
        normalize3(n);
    }
    lighting.color(eye, n, false, lit.front);
    if (lighting.twoSide) {
        lighting.color(eye, n, true, lit.back);
    } else {
        // The batch picks a colour by facing, so the back needs one too.
        copy4(lit.front, lit.back);
    }
    return lit;
}
