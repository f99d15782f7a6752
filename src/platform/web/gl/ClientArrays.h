#pragma once

// The client-side arrays that glDrawArrays and glDrawElements read from: float vertices of three
// coordinates, float normals and float texture coordinates, each with its byte stride (0 = packed).
struct ClientArrays {
    struct Array {
        bool enabled = false;
        int size = 0;   // components per element
        int stride = 0; // bytes from one element to the next; 0 = size floats
        const void* pointer = nullptr;

        // The components of element i.
        const float* element(int i) const;
    };

    Array vertex;
    Array normal;
    Array texCoord;
};
