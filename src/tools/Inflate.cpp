// Deflate's decoder, written from its format's description: stored, fixed and dynamic Huffman
// blocks, in a zlib wrapper whose Adler-32 checksum is checked.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tools/PngImage.h"

namespace {

const int MAX_CODE_BITS = 15;
const int LITERAL_CODES = 288;
const int DISTANCE_CODES = 30;
const int END_OF_BLOCK = 256;

// Indexed by the symbol minus 257, with the extra bits added to the base: symbol 266 is index 9,
// base 13 with one extra bit, so a length of 13 or 14.
const std::array<int, 29> LENGTH_BASE = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const std::array<int, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const std::array<int, 30> DISTANCE_BASE = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const std::array<int, 30> DISTANCE_EXTRA = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the code lengths of its code-length code.
const std::array<int, 19> CODE_LENGTH_ORDER = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

[[noreturn]] void malformed(const char* what) {
    throw std::runtime_error(std::string("malformed compressed data: ") + what);
}

// Bits from the least significant of each byte on, as deflate packs them.
class BitReader {
  public:
    BitReader(const std::vector<std::uint8_t>& data, std::size_t start, std::size_t end)
        : data(data), position(start), end(end) {}

    // The first bit read becomes the lowest of the result. From the byte 0x06, bits(1) gives 0 and
    // then bits(2) gives 3. A count of 0 reads nothing and returns 0, which codes without extra
    // bits rely on.
    int bits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (position == end) {
                malformed("it ends in the middle of a block");
            }
            value |= ((data[position] >> bit) & 1) << i;
            if (++bit == 8) {
                bit = 0;
                ++position;
            }
        }
        return value;
    }

    // At a byte boundary this does nothing, so no whole byte is lost.
    void skipToByte() {
        if (bit != 0) {
            bit = 0;
            ++position;
        }
    }

    // Ignores the bit position, so the caller must have called skipToByte first.
    std::uint8_t byte() {
        if (position == end) {
            malformed("a stored block runs past its end");
        }
        return data[position++];
    }

    // The byte holding the next unread bit; it is the first untouched byte only after skipToByte.
    std::size_t offset() const { return position; }

  private:
    const std::vector<std::uint8_t>& data;
    std::size_t position;
    std::size_t end;
    int bit = 0;
};

// A canonical Huffman code, decoded one bit at a time: counts of codes of each length and the
// symbols in code order.
class Huffman {
  public:
    // Each length must lie in 0..15, and 0 means that the symbol has no code. A counting sort
    // orders symbols by length, then by value: lengths {2, 1, 0, 2} give the symbols {1, 0, 3},
    // whose codes are 0, 10 and 11.
    Huffman(const int* lengths, int symbols) {
        for (int s = 0; s < symbols; ++s) {
            ++count[lengths[s]];
        }
        count[0] = 0;
        // One slot more than the lengths need: the last ends up as the number of coded symbols,
        // which sizes the symbol table.
        std::array<int, MAX_CODE_BITS + 2> next{};
        for (int length = 1; length <= MAX_CODE_BITS; ++length) {
            next[length + 1] = next[length] + count[length];
        }
        symbol.resize(next[MAX_CODE_BITS + 1]);
        for (int s = 0; s < symbols; ++s) {
            if (lengths[s] != 0) {
                symbol[next[lengths[s]]++] = s;
            }
        }
    }

    // At each length, first is the lowest code of that length and index is its place in symbol.
    // With lengths {2, 1, 0, 2} and the bits 1, 1: at length 1 the code 1 is out of range, so
    // index becomes 1 and first 2; at length 2 the code 3 gives symbol[1 + 3 - 2], which is 3.
    int decode(BitReader& in) const {
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= MAX_CODE_BITS; ++length) {
            code |= in.bits(1);
            if (code - first < count[length]) {
                return symbol[index + code - first];
            }
            index += count[length];
            first = (first + count[length]) << 1;
            code <<= 1;
        }
        malformed("a Huffman code that is not in its table");
    }

  private:
    std::array<int, MAX_CODE_BITS + 1> count{};
    std::vector<int> symbol;
};

// The output doubles as the window for copies. It carries over from block to block, so a distance
// may reach into data written by an earlier block.
void inflateBlock(BitReader& in, std::vector<std::uint8_t>& out, const Huffman& literals,
                  const Huffman& distances) {
    while (true) {
        const int symbol = literals.decode(in);
        if (symbol < END_OF_BLOCK) {
            out.push_back(static_cast<std::uint8_t>(symbol));
            continue;
        }
        if (symbol == END_OF_BLOCK) {
            return;
        }
        const int lengthCode = symbol - END_OF_BLOCK - 1;
        if (lengthCode >= static_cast<int>(LENGTH_BASE.size())) {
            malformed("a length code beyond 285");
        }
        // The stream holds the length's extra bits before the distance code, so these reads must
        // keep their order.
        const int length = LENGTH_BASE[lengthCode] + in.bits(LENGTH_EXTRA[lengthCode]);
        const int distanceCode = distances.decode(in);
        if (distanceCode >= DISTANCE_CODES) {
            malformed("a distance code beyond 29");
        }
        // Distance code 4 has base 5 and one extra bit, so it means 5 or 6 bytes back.
        const std::size_t distance = DISTANCE_BASE[distanceCode] + in.bits(DISTANCE_EXTRA[distanceCode]);
        if (distance > out.size()) {
            malformed("a distance back past the start");
        }
        // Copies byte by byte because source and target may overlap: distance 1 with length 5
        // repeats the last byte five times. The growing size moves the source along.
        for (int i = 0; i < length; ++i) {
            out.push_back(out[out.size() - distance]);
        }
    }
}

void inflateStored(BitReader& in, std::vector<std::uint8_t>& out) {
    // A stored block's length field starts on a byte boundary, so the bits left after the block
    // type are dropped.
    in.skipToByte();
    // Little-endian 16-bit fields, read in two steps: the order of the reads matters.
    int length = in.byte();
    length |= in.byte() << 8;
    int complement = in.byte();
    complement |= in.byte() << 8;
    // A length of 5 must come with 0xfffa. A length of 0 is valid and copies nothing.
    if ((length ^ 0xffff) != complement) {
        malformed("a stored block's length and its complement differ");
    }
    for (int i = 0; i < length; ++i) {
        out.push_back(in.byte());
    }
}

void inflateFixed(BitReader& in, std::vector<std::uint8_t>& out) {
    std::array<int, LITERAL_CODES> literalLengths{};
    for (int s = 0; s < LITERAL_CODES; ++s) {
        // Symbols 286 and 287 have no meaning, but they take up codes in the fixed table;
        // inflateBlock refuses them if they turn up.
        literalLengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    }
    std::array<int, DISTANCE_CODES> distanceLengths{};
    // Only 30 of the 32 five-bit patterns get a code; the other two match nothing in decode.
    distanceLengths.fill(5);
    inflateBlock(in, out, Huffman(literalLengths.data(), LITERAL_CODES),
                 Huffman(distanceLengths.data(), DISTANCE_CODES));
}

// Works in two stages: a small code is read first, and it decodes the lengths that define the
// block's literal and distance codes.
void inflateDynamic(BitReader& in, std::vector<std::uint8_t>& out) {
    // The added 257 means the literal lengths always include an entry for END_OF_BLOCK, which is
    // looked up below.
    const int literalCount = in.bits(5) + 257;
    const int distanceCount = in.bits(5) + 1;
    const int codeLengthCount = in.bits(4) + 4;
    // Lengths that the block leaves out stay 0, so those symbols get no code.
    std::array<int, 19> codeLengthLengths{};
    for (int i = 0; i < codeLengthCount; ++i) {
        codeLengthLengths[CODE_LENGTH_ORDER[i]] = in.bits(3);
    }
    const Huffman codeLengths(codeLengthLengths.data(), 19);

    // Literal and distance lengths form one sequence, because a repeat may run from the first set
    // into the second.
    std::vector<int> lengths;
    while (static_cast<int>(lengths.size()) < literalCount + distanceCount) {
        const int symbol = codeLengths.decode(in);
        if (symbol < 16) {
            lengths.push_back(symbol);
            continue;
        }
        int repeated = 0;
        int times = 0;
        // Symbol 16 repeats the previous length 3 to 6 times; 17 writes 3 to 10 zeros and 18
        // writes 11 to 138.
        if (symbol == 16) {
            if (lengths.empty()) {
                malformed("a repeat of no code length");
            }
            repeated = lengths.back();
            times = 3 + in.bits(2);
        } else if (symbol == 17) {
            times = 3 + in.bits(3);
        } else {
            times = 11 + in.bits(7);
        }
        // Checked before inserting, so the list ends at exactly the two counts together, as the
        // split into two tables requires.
        if (static_cast<int>(lengths.size()) + times > literalCount + distanceCount) {
            malformed("code lengths repeated past their count");
        }
        lengths.insert(lengths.end(), times, repeated);
    }
    // Without a code for this symbol, inflateBlock could end only by throwing.
    if (lengths[END_OF_BLOCK] == 0) {
        malformed("a block without an end code");
    }
    inflateBlock(in, out, Huffman(lengths.data(), literalCount),
                 Huffman(lengths.data() + literalCount, distanceCount));
}

// Reducing at every byte keeps both sums below 65521, so each fits 16 bits. The single byte 97
// gives a = 98 and b = 98, so 0x00620062.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

} // namespace

std::vector<std::uint8_t> inflateZlib(const std::vector<std::uint8_t>& stream) {
    // Two header bytes and four checksum bytes; this also keeps the size() - 4 below from
    // wrapping.
    if (stream.size() < 6) {
        malformed("too short for a zlib stream");
    }
    const int method = stream[0] & 0x0f;
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x9c is 30876,
    // or 31 * 996.
    if (method != 8 || (stream[0] << 8 | stream[1]) % 31 != 0 || (stream[1] & 0x20) != 0) {
        malformed("not a zlib stream of deflate without a preset dictionary");
    }
    // The reader stops before the checksum, so a truncated block fails instead of decoding
    // checksum bytes as data.
    BitReader in(stream, 2, stream.size() - 4);
    std::vector<std::uint8_t> out;
    bool last = false;
    while (!last) {
        last = in.bits(1) == 1;
        switch (in.bits(2)) {
        case 0:
            inflateStored(in, out);
            break;
        case 1:
            inflateFixed(in, out);
            break;
        case 2:
            inflateDynamic(in, out);
            break;
        default:
            malformed("a block of the reserved type 3");
        }
    }
    // The last block may end inside a byte; the checksum starts at the next whole one.
    in.skipToByte();
    const std::size_t end = in.offset();
    if (end != stream.size() - 4) {
        malformed("data after the last block");
    }
    const std::uint32_t checksum = static_cast<std::uint32_t>(stream[end]) << 24 | stream[end + 1] << 16 |
                                   stream[end + 2] << 8 | stream[end + 3];
    if (checksum != adler32(out)) {
        malformed("its Adler-32 checksum does not match");
    }
    return out;
}
