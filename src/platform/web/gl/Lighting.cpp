/*
 * Computes the lit colour of a vertex from one light and the material of the face seen, and keeps
 * the front and back materials. The sum starts with emission and the model's ambient light, gains
 * the light's attenuated ambient, diffuse and specular parts, and is clamped at the end. Positions
 * and normals are in eye coordinates, and the normal is used at the length it comes with.
 */
#include "platform/web/gl/Lighting.h"

#include <algorithm>
#include <cmath>
#include <GL/gl.h>

#include "platform/web/gl/Vectors.h"

namespace {

const float MAX_SHININESS = 128.0f;

// The vector from the vertex to the light, with homogeneous points taken as GL takes them: a
// point with w = 0 is a direction, any other stands for (x, y, z) / w.
void towardLight(const float vertex[4], const float light[4], float out[3]) {
    for (int i = 0; i < 3; ++i) {
        if (light[3] != 0.0f && vertex[3] != 0.0f) {
            // Light (2, 4, 6, 2) stands for (1, 2, 3); from vertex (0, 0, 1, 1) that gives (1, 2,
            // 2), a distance of 3.
            out[i] = light[i] / light[3] - vertex[i] / vertex[3];
        } else if (vertex[3] != 0.0f) {
            out[i] = light[i];
        } else if (light[3] != 0.0f) {
            out[i] = -vertex[i];
        } else {
            out[i] = light[i] - vertex[i];
        }
    }
}

} // namespace

void Lighting::color(const float position[4], const float normal[3], bool backFace, float out[4]) const {
    const Material& material = backFace ? back : front;
    float n[3] = {normal[0], normal[1], normal[2]};
    // The back is lit as a surface facing the other way, so its normal is reversed.
    if (backFace) {
        n[0] = -n[0];
        n[1] = -n[1];
        n[2] = -n[2];
    }
    float sum[3];
    for (int i = 0; i < 3; ++i) {
        sum[i] = material.emission[i] + material.ambient[i] * modelAmbient[i];
    }
    if (light.enabled) {
        float vp[3];
        towardLight(position, light.position, vp);
        float attenuation = 1.0f;
        // A directional light has no distance and keeps an attenuation of 1.
        if (light.position[3] != 0.0f) {
            // Measured before normalize3 makes the length 1. At distance 3, constant 1, linear 1
            // and quadratic 0 give 1 / 4.
            float d = length3(vp);
            attenuation = 1.0f / (light.constantAttenuation + light.linearAttenuation * d +
                                  light.quadraticAttenuation * d * d);
        }
        normalize3(vp);
        float diffuse = std::max(dot3(n, vp), 0.0f);
        // The eye sits at infinity along +z: the half-way vector between it and the light.
        float h[3] = {vp[0], vp[1], vp[2] + 1.0f};
        normalize3(h);
        // A surface turned from the light gets no highlight; without the test, a shininess of 0
        // would give pow(0, 0) = 1.
        float specular = diffuse > 0.0f ? std::pow(std::max(dot3(n, h), 0.0f), material.shininess) : 0.0f;
        for (int i = 0; i < 3; ++i) {
            sum[i] += attenuation * (material.ambient[i] * light.ambient[i] +
                                     diffuse * material.diffuse[i] * light.diffuse[i] +
                                     specular * material.specular[i] * light.specular[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        out[i] = std::clamp(sum[i], 0.0f, 1.0f);
    }
    // Alpha comes from the diffuse material alone; the light does not alter it.
    out[3] = std::clamp(material.diffuse[3], 0.0f, 1.0f);
}

void Lighting::setMaterial(unsigned face, unsigned name, const float* values) {
    if (name == GL_SHININESS && (values[0] < 0.0f || values[0] > MAX_SHININESS)) {
        return; // GL's GL_INVALID_VALUE
    }
    // GL_FRONT leaves only the front material in the list, GL_BACK only the back, and
    // GL_FRONT_AND_BACK both.
    for (Material* m : {face != GL_BACK ? &front : nullptr, face != GL_FRONT ? &back : nullptr}) {
        if (m == nullptr) {
            continue;
        }
        if (name == GL_AMBIENT || name == GL_AMBIENT_AND_DIFFUSE) {
            copy4(values, m->ambient);
        }
        if (name == GL_DIFFUSE || name == GL_AMBIENT_AND_DIFFUSE) {
            copy4(values, m->diffuse);
        }
        if (name == GL_SPECULAR) {
            copy4(values, m->specular);
        }
        if (name == GL_EMISSION) {
            copy4(values, m->emission);
        }
        if (name == GL_SHININESS) {
            m->shininess = values[0];
        }
    }
}
