// The build's PNG reader against ImageMagick's, on the committed icons and on files ImageMagick
// writes in every way the reader takes or refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/PngImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What ImageMagick decodes the file to, as 8-bit RGBA.
Bytes imageMagickRgba(const std::string& path) {
    const std::string command = "convert '" + path + "' -depth 8 rgba:-";
    FILE* pipe = popen(command.c_str(), "r");
    Bytes rgba;
    if (pipe == nullptr) {
        return rgba;
    }
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        rgba.push_back(static_cast<std::uint8_t>(c));
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return rgba;
}

std::string icon(int size) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    return std::string(PELLORIA_ICONS) + "/" + name + "/apps/pelloria.png";
}

class PngImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("pelloria-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The 32 px icon written again by ImageMagick with OPTIONS, as NAME.png; OPTIONS may end in
    // the name of an output format, such as PNG24:.
    std::string rewritten(const std::string& name, const std::string& options) {
        const std::string path = (folder / (name + ".png")).string();
        const bool format = !options.empty() && options.back() == ':';
        const std::string command =
            "convert '" + icon(32) + "' " + options + (format ? "'" : " '") + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    std::string refusal(const Bytes& file) {
        try {
            PngImage::decode(file);
        } catch (const std::runtime_error& problem) {
            return problem.what();
        }
        return "(decoded)";
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(PngImageTest, DecodesEveryCommittedIconAsImageMagickDoes) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const PngImage image = PngImage::decode(readFile(icon(size)));
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        EXPECT_EQ(image.rgba, imageMagickRgba(icon(size))) << icon(size);
    }
}

TEST_F(PngImageTest, DecodesEveryFilterEveryBlockTypeAndRgbAsImageMagickDoes) {
    struct Case {
        const char* name;
        const char* options;
    };
    // ImageMagick's adaptive filtering gives this icon's rows all four filters, Sub, Up, Average
    // and Paeth, in each of the three kinds of deflate block; its filter 1 gives None throughout.
    const Case cases[] = {
        {"stored-blocks", "-define png:compression-level=0"},
        {"fixed-huffman-blocks", "-define png:compression-strategy=4"},
        {"dynamic-huffman-blocks", "-define png:compression-level=9"},
        {"unfiltered", "-define png:compression-filter=1"},
        {"rgb", "-background '#336699' -alpha remove -alpha off PNG24:"},
    };
    for (const Case& c : cases) {
        const std::string path = rewritten(c.name, c.options);
        const PngImage image = PngImage::decode(readFile(path));
        EXPECT_EQ(image.width, 32) << c.name;
        EXPECT_EQ(image.rgba, imageMagickRgba(path)) << c.name;
    }
}

TEST_F(PngImageTest, RefusesWhatItDoesNotReadSayingWhy) {
    struct Case {
        const char* name;
        const char* options;
        const char* message;
    };
    const Case cases[] = {
        {"interlaced", "-interlace PNG", "the image is interlaced; only non-interlaced images are read"},
        {"sixteen-bit", "-depth 16 PNG64:", "the image has 16 bits a sample; only 8 are read"},
        {"palette", "PNG8:", "the image is of colour type 3; only RGB (2) and RGBA (6) are read"},
        {"grey", "-colorspace Gray -alpha off -define png:color-type=0", "the image is of colour type 0;"},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(readFile(rewritten(c.name, c.options)));
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
    }
}

TEST_F(PngImageTest, RefusesDamagedFiles) {
    const Bytes good = readFile(icon(16));
    ASSERT_GT(good.size(), 100u);
    Bytes notPng = good;
    notPng[1] = 'Q';
    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size()) - 20);
    Bytes damaged = good;
    damaged[good.size() / 2] ^= 0x40; // inside the image data, so its chunk's checksum fails
    EXPECT_EQ(refusal(notPng), "not a PNG file");
    EXPECT_EQ(refusal(truncated), "a chunk runs past the end of the file");
    EXPECT_EQ(refusal(damaged), "the IDAT chunk's checksum does not match");
}

TEST(Inflate, RefusesAStreamWhoseChecksumDoesNotMatch) {
    // "a" stored in one block; the last four bytes are the Adler-32 of "b".
    const Bytes stream = {0x78, 0x01, 0x01, 0x01, 0x00, 0xfe, 0xff, 'a', 0x00, 0x63, 0x00, 0x63};
    Bytes good = stream;
    good[9] = 0x62;
    good[11] = 0x62;
    EXPECT_EQ(inflateZlib(good), Bytes{'a'});
    EXPECT_THROW(inflateZlib(stream), std::runtime_error);
}
