#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file decoded to 8-bit RGBA, for the build to embed the committed icons without a PNG
// library. Reads what our icon renderer writes, and refuses the rest with a message naming it:
// 8 bits a channel, RGB or RGBA, not interlaced.
class PngImage {
  public:
    // Throws std::runtime_error with a message saying what is wrong or not supported.
    static PngImage decode(const std::vector<std::uint8_t>& file);

    int width = 0;
    int height = 0;
    // Rows from the top, each pixel red, green, blue, alpha; opaque for an RGB file.
    std::vector<std::uint8_t> rgba;
};

// The raw data of a zlib stream (the deflate format with its header and checksum). Throws
// std::runtime_error on a malformed stream.
std::vector<std::uint8_t> inflateZlib(const std::vector<std::uint8_t>& stream);
