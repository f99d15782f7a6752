#pragma once

// A 4 x 4 matrix of floats in GL's order: column-major, element (row r, column c) at m[c * 4 + r].
// Every operation rounds to float at each step, as a float GL pipeline does, so that the matrices
// come out as Mesa's do.
struct Matrix4 {
    float m[16];

    static Matrix4 identity();
    // The frustum and the rotation as glFrustum and glRotatef build them; angle in degrees.
    static Matrix4 frustum(float left, float right, float bottom, float top, float nearVal, float farVal);
    static Matrix4 rotation(float angle, float x, float y, float z);

    // this × other: other acts first on a vertex.
    Matrix4 times(const Matrix4& other) const;
    // this × translation and this × scaling, the way glTranslatef and glScalef change the top.
    void translate(float x, float y, float z);
    void scale(float x, float y, float z);

    // this × (x, y, z, w).
    void transform(const float in[4], float out[4]) const;
    // The transpose of the inverse of the upper-left 3 × 3, as a row-major 3 × 3: what carries
    // normals. The identity when that part is singular.
    void normalMatrix(float out[9]) const;
};
