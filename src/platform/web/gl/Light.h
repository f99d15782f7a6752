#pragma once

// GL's light 0 with its initial values. Colours are RGBA; the position is homogeneous and in eye
// coordinates, as glLightfv leaves it after the model-view matrix of its call.
struct Light {
    bool enabled = false;
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    // The attenuation 1 / (constant + linear d + quadratic d²) of a positional light at distance d.
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;
};
