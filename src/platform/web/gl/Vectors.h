#pragma once

#include <cmath>

// The small vector steps that the subset's transforms and lighting share, each in float as a
// float GL pipeline takes it.

inline void copy4(const float* from, float* to) {
    for (int i = 0; i < 4; ++i) {
        to[i] = from[i];
    }
}

inline float dot3(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline float length3(const float a[3]) {
    return static_cast<float>(std::sqrt(dot3(a, a)));
}

// A zero vector stays as it is.
inline void normalize3(float a[3]) {
    float l = length3(a);
    if (l > 0.0f) {
        a[0] /= l;
        a[1] /= l;
        a[2] /= l;
    }
}

inline void cross3(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
