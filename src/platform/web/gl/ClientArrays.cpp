/*
 * Finds an array element by byte offset: packed three-float elements lie 12 bytes apart.
 */
#include "platform/web/gl/ClientArrays.h"

const float* ClientArrays::Array::element(int i) const {
    int step = stride != 0 ? stride : size * static_cast<int>(sizeof(float));
    return reinterpret_cast<const float*>(static_cast<const char*>(pointer) + static_cast<long>(i) * step);
}
