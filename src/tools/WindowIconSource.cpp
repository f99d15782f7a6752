// Writes the C++ source of the window's icon from the committed icon PNGs, for the build: one
// array in the layout of the _NET_WM_ICON property, each size as its width, its height and its
// pixels as 0xAARRGGBB, rows from the top. libpng reads the PNGs, whatever their kind, as 8-bit
// RGBA.
//   window_icon_source OUTPUT PNG...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <png.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT PNG...\n", argv[0]);
        return 2;
    }
    std::ostringstream source;
    source << "// Made by the build from the icon PNGs in data/icons: change those, not this.\n"
              "#include \"platform/x11/WindowIcon.h\"\n\n"
              "const unsigned long WINDOW_ICON[] = {\n";
    std::size_t length = 0;
    for (int i = 2; i < argc; ++i) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::vector<png_byte> rgba;
        bool read = png_image_begin_read_from_file(&image, argv[i]) != 0;
        if (read) {
            image.format = PNG_FORMAT_RGBA;
            rgba.resize(PNG_IMAGE_SIZE(image));
            read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
        }
        if (!read) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[i], image.message);
            png_image_free(&image);
            return 1;
        }
        source << "    // " << argv[i] << "\n    " << image.width << ", " << image.height << ",";
        for (std::size_t p = 0; p < rgba.size(); p += 4) {
            const unsigned long argb = static_cast<unsigned long>(rgba[p + 3]) << 24 |
                                       static_cast<unsigned long>(rgba[p]) << 16 |
                                       static_cast<unsigned long>(rgba[p + 1]) << 8 | rgba[p + 2];
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08lx,", argb);
            source << (p / 4 % 8 == 0 ? "\n    " : " ") << hex;
        }
        source << "\n";
        length += 2 + rgba.size() / 4;
    }
    source << "};\n\nconst int WINDOW_ICON_LENGTH = " << length << ";\n";

    std::ofstream out(argv[1], std::ios::binary);
    out << source.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
