// The build's icon tool on PNGs of other kinds than the committed icons: it must build in the same
// pixels from each. That the committed icons' pixels are the window's is checked on the running
// game (tests/e2e/desktop.sh).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

namespace {

std::string icon(int size) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    return std::string(PELLORIA_ICONS) + "/" + name + "/apps/pelloria.png";
}

// The 16 px icon written again by libpng as a palette image: its 256 pixels have at most 256
// colours, so the palette holds every one of them exactly, with its alpha.
void writePaletteCopy(const std::string& from, const std::string& to) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, from.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;

    std::map<std::vector<png_byte>, png_byte> indexOf;
    std::vector<png_byte> colormap;
    std::vector<png_byte> indices;
    for (auto pixel = rgba.begin(); pixel != rgba.end(); pixel += 4) {
        const std::vector<png_byte> colour(pixel, pixel + 4);
        auto found = indexOf.find(colour);
        if (found == indexOf.end()) {
            ASSERT_LT(indexOf.size(), 256u);
            found = indexOf.emplace(colour, static_cast<png_byte>(indexOf.size())).first;
            colormap.insert(colormap.end(), colour.begin(), colour.end());
        }
        indices.push_back(found->second);
    }
    image.format = PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(indexOf.size());
    ASSERT_TRUE(png_image_write_to_file(&image, to.c_str(), 0, indices.data(), 0, colormap.data()))
        << image.message;
}

class WindowIconSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("pelloria-icon-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // The tool run on PNG: its exit status, and in SOURCE what it wrote but its comments, which
    // name the file it read.
    int run(const std::string& png, std::string& source) const {
        const std::string output = path("WindowIcon.cpp");
        std::filesystem::remove(output);
        const std::string command =
            "'" PELLORIA_WINDOW_ICON_SOURCE "' '" + output + "' '" + png + "' 2>'" + path("errors.txt") + "'";
        const int status = std::system(command.c_str());
        std::ifstream file(output);
        std::ostringstream kept;
        for (std::string line; std::getline(file, line);) {
            if (line.find("//") == std::string::npos) {
                kept << line << '\n';
            }
        }
        source = kept.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors() const {
        std::ifstream file(path("errors.txt"));
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(WindowIconSourceTest, BuildsInTheSamePixelsFromAPaletteCopyAsFromTheIcon) {
    const std::string palette = path("palette.png");
    writePaletteCopy(icon(16), palette);
    ASSERT_FALSE(HasFatalFailure());
    // A palette image indeed, as libpng reads its header.
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&header, palette.c_str())) << header.message;
    EXPECT_TRUE(header.format & PNG_FORMAT_FLAG_COLORMAP);
    png_image_free(&header);

    std::string fromIcon;
    std::string fromPalette;
    ASSERT_EQ(run(icon(16), fromIcon), 0) << errors();
    ASSERT_EQ(run(palette, fromPalette), 0) << errors();
    EXPECT_NE(fromIcon.find("    16, 16,\n"), std::string::npos) << fromIcon;
    EXPECT_EQ(fromPalette, fromIcon);
}

TEST_F(WindowIconSourceTest, BuildsInTheSamePixelsFromAnInterlacedCopyAsFromTheIcon) {
    const std::string interlaced = path("interlaced.png");
    const std::string command = "convert '" + icon(32) + "' -interlace PNG '" + interlaced + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string fromIcon;
    std::string fromInterlaced;
    ASSERT_EQ(run(icon(32), fromIcon), 0) << errors();
    ASSERT_EQ(run(interlaced, fromInterlaced), 0) << errors();
    EXPECT_EQ(fromInterlaced, fromIcon);
}

TEST_F(WindowIconSourceTest, RefusesAFileThatIsNoPngNamingItAndWritesNothing) {
    const std::string notPng = path("not.png");
    std::ofstream(notPng) << "not a PNG\n";
    std::string source;
    EXPECT_EQ(run(notPng, source), 1);
    EXPECT_EQ(source, "");
    EXPECT_NE(errors().find(notPng + ": "), std::string::npos) << errors();
}
