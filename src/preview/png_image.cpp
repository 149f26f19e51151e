/*
 * Writes a page's dots to a file through libpng as a one-bit grayscale image, one row at a time.
 * The image covers the paper when the page knows its size and otherwise ends at the outermost
 * dots. Failures come back as a message that starts with the file's path.
 */
#include "preview/png_image.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace gtd::preview {

namespace {
constexpr int kInchMetres100 = 3937;  // dots per inch to dots per metre: x 10000 / 254

// The whole sheet where the page knows its paper, else as far as the dots go.
int image_width(const PrintedPage& page) {
    // At least 1, because PNG allows no zero width and a page with neither paper nor dots gives 0.
    return std::max(1, page.has_paper() ? page.paper_width() : page.width());
}
int image_height(const PrintedPage& page) {
    return std::max(1, page.has_paper() ? page.paper_height() : page.height());
}
}  // namespace

Result<Nothing, std::string> write_png(const PrintedPage& page, const std::filesystem::path& file) {
    auto fail = [&](const char* why) -> Result<Nothing, std::string> {
        return failure(file.string() + ": " + why);
    };
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!out) return fail("cannot be created");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail("no memory for the image");
    }
    // With no error callback given, libpng reports a failure by jumping back here, so this point
    // is set before the writing calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("cannot be written");
    }
    png_init_io(png, out.get());
    const int width = image_width(page), height = image_height(page);
    // One bit per dot, 1 = white, so the paper stays white.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Multiplied before dividing: 300 dots an inch become 1181100 / 100 = 11811 a metre.
    png_set_pHYs(png, info, static_cast<png_uint_32>(page.dots_across() * kInchMetres100 / 100),
                 static_cast<png_uint_32>(page.dots_down() * kInchMetres100 / 100),
                 PNG_RESOLUTION_METER);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>((width + 7) / 8));
    for (int y = 0; y < height; ++y) {
        // The buffer is reused, so each row starts white again; x = 10 then clears 0x20 in byte 1.
        std::fill(row.begin(), row.end(), png_byte{0xFF});
        for (int x = 0; x < width; ++x)
            if (page.dot(x, y)) row[x / 8] &= static_cast<png_byte>(~(0x80 >> (x % 8)));
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace gtd::preview
