/*
 * Turns the bytes of a PNG file into RGBA pixels in one pass over its chunks. The loop checks each
 * chunk's bounds and checksum, takes the size and channel count from IHDR and gathers the IDAT
 * data in one buffer. Only after IEND does that buffer go through inflateZlib and then unfilter,
 * which needs the size and channels found earlier. RGB pixels gain an opaque alpha at the end.
 * Each refusal throws, so no partly decoded image is returned.
 */
#include "tools/PngImage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

const std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
const int COLOR_RGB = 2;
const int COLOR_RGBA = 6;
// Far beyond any icon; keeps a damaged header from asking for gigabytes.
const int MAX_SIDE = 4096;

[[noreturn]] void refuse(const std::string& why) {
    throw std::runtime_error(why);
}

std::uint32_t bigEndian(const std::vector<std::uint8_t>& data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

// Covers the bytes from start up to but not including end.
std::uint32_t crc32(const std::vector<std::uint8_t>& data, std::size_t start, std::size_t end) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = start; i < end; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // When the low bit is 1, 0u - 1u wraps to a mask of all ones and the polynomial is
            // applied; when it is 0, the mask is 0 and only the shift remains.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xffffffffu;
}

// Picks the neighbour nearest to left + up - upLeft, with ties going to left, then up. For 10, 20
// and 12 the estimate is 18, the differences are 8, 2 and 6, and up wins. The arithmetic is in int
// because the estimate can leave 0..255.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes each row's filter in place, in the raw data that holds a filter byte before every row.
std::vector<std::uint8_t> unfilter(const std::vector<std::uint8_t>& raw, int width, int height,
                                   int channels) {
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // An RGB image of 2 x 3 pixels has a stride of 6 and needs (6 + 1) * 3 = 21 bytes. Every index
    // below relies on this match.
    if (raw.size() != (stride + 1) * height) {
        refuse("the image data holds " + std::to_string(raw.size()) + " bytes, not the " +
               std::to_string((stride + 1) * height) + " that its size needs");
    }
    std::vector<std::uint8_t> pixels(stride * height);
    for (int y = 0; y < height; ++y) {
        const int filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = &pixels[y * stride];
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            // Neighbours come from the restored pixels, not the filtered input, so bytes must be
            // handled left to right and rows top down. Left means the same channel one pixel back;
            // outside the image it counts as 0.
            const int left = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0;
            const int up = above != nullptr ? above[x] : 0;
            const int upLeft =
                above != nullptr && x >= static_cast<std::size_t>(channels) ? above[x - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                predicted = left;
                break;
            case 2:
                predicted = up;
                break;
            case 3:
                // The sum is an int, so it can reach 510 before halving without losing its top
                // bit.
                predicted = (left + up) / 2;
                break;
            case 4:
                predicted = paeth(left, up, upLeft);
                break;
            default:
                refuse("row " + std::to_string(y) + " has the unknown filter " + std::to_string(filter));
            }
            // The cast keeps the sum modulo 256, as the filters expect: 200 + 100 becomes 44.
            row[x] = static_cast<std::uint8_t>(in[x] + predicted);
        }
    }
    return pixels;
}

} // namespace

PngImage PngImage::decode(const std::vector<std::uint8_t>& file) {
    if (file.size() < SIGNATURE.size() || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), file.begin())) {
        refuse("not a PNG file");
    }
    PngImage image;
    // Stays 0 until an IHDR has been accepted, so it also tells whether the header has been seen.
    int channels = 0;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = SIGNATURE.size(); !ended;) {
        // Even an empty chunk takes 12 bytes: length, type and checksum, 4 each. This also makes
        // the reads of length and type stay inside the file.
        if (file.size() - at < 12) {
            refuse("the file ends before its IEND chunk");
        }
        const std::uint32_t length = bigEndian(file, at);
        // Subtracting on the file's side avoids a sum with length that could overflow.
        if (length > file.size() - at - 12) {
            refuse("a chunk runs past the end of the file");
        }
        const std::string type(file.begin() + static_cast<long>(at) + 4,
                               file.begin() + static_cast<long>(at) + 8);
        const std::size_t data = at + 8;
        // The checksum covers the type and the data but not the length field.
        if (bigEndian(file, data + length) != crc32(file, at + 4, data + length)) {
            refuse("the " + type + " chunk's checksum does not match");
        }
        if (type == "IHDR") {
            if (length != 13) {
                refuse("the IHDR chunk is not 13 bytes long");
            }
            const std::uint32_t width = bigEndian(file, data);
            const std::uint32_t height = bigEndian(file, data + 4);
            const int depth = file[data + 8];
            const int color = file[data + 9];
            const int interlace = file[data + 12];
            // Tested while still unsigned, so a huge value cannot turn negative in the casts to
            // int below.
            if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
                refuse("the image is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; only 1 to " + std::to_string(MAX_SIDE) + " a side are read");
            }
            if (depth != 8) {
                refuse("the image has " + std::to_string(depth) + " bits a sample; only 8 are read");
            }
            if (color != COLOR_RGB && color != COLOR_RGBA) {
                refuse("the image is of colour type " + std::to_string(color) +
                       "; only RGB (2) and RGBA (6) are read, not grey or a palette");
            }
            if (file[data + 10] != 0 || file[data + 11] != 0) {
                refuse("the image uses an unknown compression or filter method");
            }
            if (interlace != 0) {
                refuse("the image is interlaced; only non-interlaced images are read");
            }
            image.width = static_cast<int>(width);
            image.height = static_cast<int>(height);
            channels = color == COLOR_RGBA ? 4 : 3;
        } else if (channels == 0) {
            refuse("the file does not begin with an IHDR chunk");
        } else if (type == "IDAT") {
            // Chunk borders mean nothing to the compressed stream, and a code may straddle two
            // chunks, so the pieces are joined before inflating.
            compressed.insert(compressed.end(), file.begin() + static_cast<long>(data),
                              file.begin() + static_cast<long>(data + length));
        } else if (type == "IEND") {
            // Ends the loop; bytes after IEND are not looked at.
            ended = true;
        } else if (type == "tRNS") {
            // A transparent colour would change the pixels; our icons carry an alpha channel.
            refuse("the image has a tRNS chunk; only alpha channels are read");
        } else if (type != "PLTE" && (type[0] & 0x20) == 0) {
            // A palette only suggests colours for an RGB image; other critical chunks would matter.
            refuse("the image has the critical chunk " + type + ", which is not read");
        }
        // Steps over the data and its 4-byte checksum. PLTE and chunks whose type starts with a
        // lower-case letter, which marks them as optional, get here with nothing taken from them.
        at = data + length + 4;
    }
    if (compressed.empty()) {
        refuse("the image has no IDAT chunk");
    }
    const std::vector<std::uint8_t> pixels =
        unfilter(inflateZlib(compressed), image.width, image.height, channels);
    if (channels == 4) {
        image.rgba = pixels;
        return image;
    }
    image.rgba.reserve(pixels.size() / 3 * 4);
    // unfilter returned width * 3 bytes a row, so the steps of three end exactly at the size.
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        image.rgba.insert(image.rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 0xff});
    }
    return image;
}
