#pragma once

#include "platform/web/gl/Light.h"
#include "platform/web/gl/Material.h"

// GL 1.1's lighting of a vertex by light 0, the light model's ambient colour and the material of
// the face: colours RGBA in 0..1.
class Lighting {
  public:
    Light light;
    Material front;
    Material back;
    float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    bool twoSide = false; // whether back faces are lit with the back material and the normal turned

    // glMaterialfv: the parameter GL_AMBIENT, GL_DIFFUSE, GL_AMBIENT_AND_DIFFUSE, GL_SPECULAR,
    // GL_EMISSION or GL_SHININESS of GL_FRONT, GL_BACK or GL_FRONT_AND_BACK. A shininess outside
    // 0..128 changes nothing, as in GL.
    void setMaterial(unsigned face, unsigned name, const float* values);

    // The colour of a vertex at the eye-space position (x, y, z, w) with the eye-space normal,
    // lit with the front material or with the back material and the normal turned around. The
    // normal is used as it is: GL_NORMALIZE is the caller's.
    void color(const float position[4], const float normal[3], bool backFace, float out[4]) const;
};
