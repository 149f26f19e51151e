#include "preview/pdf_document.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/text/cp866.hpp"

namespace gtd::preview {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
constexpr Paper kA4{210 / kMillimetresPerInch * kPointsPerInch,
                    297 / kMillimetresPerInch* kPointsPerInch};
constexpr Paper kFanfold{210 / kMillimetresPerInch * kPointsPerInch, 12 * kPointsPerInch};
constexpr std::uint8_t kLaserBit = 0x04;  // the printer block's laser printer
// Where the print head (or the laser's printable area) begins on the sheet, at most; a page
// whose print is wider or taller than the paper leaves less, down to none.
constexpr double kMargin = kPointsPerInch / 4;
constexpr const char* kFontFamily = "DejaVu Sans Mono";
// The share of a text line above the baseline.
constexpr double kAscent = 0.8;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

std::string utf8_of(const std::vector<std::uint8_t>& row) {
    std::size_t end = row.size();
    while (end > 0 && row[end - 1] == ' ') --end;
    std::string out;
    for (std::size_t i = 0; i < end; ++i) cp866::append_utf8(out, cp866::to_unicode(row[i]));
    return out;
}

// The text of a page, in points from the top left corner of its printable area.
struct TextGeometry {
    double character_width = 0, font_size = 0;
    double points_per_unit = 0;
    double width = 0, height = 0;
};

TextGeometry text_geometry(const PrintedPage& page) {
    TextGeometry g;
    g.character_width = kPointsPerInch / page.characters_per_inch();
    g.points_per_unit = kPointsPerInch / page.vertical_units();
    // A line as tall as the rows lie apart, at most a character and a half wide.
    std::size_t widest = 0;
    for (const auto& [y, row] : page.rows()) {
        widest = std::max(widest, row.size());
        g.height = std::max(g.height, static_cast<double>(y) * g.points_per_unit);
    }
    g.font_size = g.character_width / 0.6;
    g.width = static_cast<double>(widest) * g.character_width;
    g.height += g.font_size;
    return g;
}

void draw_dots(cairo_t* cr, const PrintedPage& page, double left, double top) {
    const int width = std::max(1, page.width()), height = std::max(1, page.height());
    Surface dots(cairo_image_surface_create(CAIRO_FORMAT_A1, width, height), cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(dots.get());
    const int stride = cairo_image_surface_get_stride(dots.get());
    if (data == nullptr) return;
    cairo_surface_flush(dots.get());
    // A1 keeps 32 pixels in a native word, the first pixel in the lowest bit on this host.
    for (int y = 0; y < height; ++y) {
        unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::memset(row, 0, static_cast<std::size_t>(stride));
        for (int x = 0; x < width; ++x) {
            if (!page.dot(x, y)) continue;
            std::uint32_t word;
            std::memcpy(&word, row + (x / 32) * 4, sizeof word);
            word |= std::uint32_t{1} << (x % 32);
            std::memcpy(row + (x / 32) * 4, &word, sizeof word);
        }
    }
    cairo_surface_mark_dirty(dots.get());
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, kPointsPerInch / page.dots_across(), kPointsPerInch / page.dots_down());
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(dots.get());
    cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
}

void draw_text(cairo_t* cr, const PrintedPage& page, const TextGeometry& g, double left,
               double top) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, g.font_size);
    // The font's own advance stretched to the printer's pitch, so columns stay columns.
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "0", &extents);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(
        &matrix,
        extents.x_advance > 0 ? g.font_size * g.character_width / extents.x_advance : g.font_size,
        g.font_size);
    cairo_set_font_matrix(cr, &matrix);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const auto& [y, row] : page.rows()) {
        const std::string text = utf8_of(row);
        if (text.empty()) continue;
        cairo_move_to(cr, left,
                      top + static_cast<double>(y) * g.points_per_unit + kAscent * g.font_size);
        cairo_show_text(cr, text.c_str());
    }
}

// The margin before a print of that extent on paper of that extent: kMargin where the paper
// has room, less where it has not.
double margin_for(double print, double paper) {
    return std::clamp((paper - print) / 2, 0.0, kMargin);
}

}  // namespace

Paper paper_of_printer(std::uint8_t printer_bits) {
    return (printer_bits & kLaserBit) != 0 ? kA4 : kFanfold;
}

Paper paper_of_job(const std::vector<std::uint8_t>& job) {
    return job_is_pcl(job) ? kA4 : kFanfold;
}

Result<Nothing, std::string> write_pdf(const std::vector<PrintedPage>& pages, Paper paper,
                                       const std::filesystem::path& file) {
    auto fail = [&](const char* why) -> Result<Nothing, std::string> {
        return failure(file.string() + ": " + why);
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"),
                                                        std::fclose);
    if (!out) return fail("cannot be created");
    Surface pdf(
        cairo_pdf_surface_create_for_stream(write_to_file, out.get(), paper.width, paper.height),
        cairo_surface_destroy);
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "gtd-print-preview");
    Context cr(cairo_create(pdf.get()), cairo_destroy);
    for (const auto& page : pages) {
        const TextGeometry text = text_geometry(page);
        // A laser sheet's dots are the downloaded characters its text rows hold: the text
        // stands for them.
        const bool image = page.has_dots() && !(page.has_paper() && !page.rows().empty());
        const double image_width = image ? page.width() * kPointsPerInch / page.dots_across() : 0;
        const double image_height = image ? page.height() * kPointsPerInch / page.dots_down() : 0;
        const double print_width = std::max(text.width, image_width);
        const double print_height = std::max(text.height, image_height);
        const Paper sheet{std::max(paper.width, print_width), std::max(paper.height, print_height)};
        const double left = margin_for(print_width, sheet.width);
        const double top = margin_for(print_height, sheet.height);
        cairo_pdf_surface_set_size(pdf.get(), sheet.width, sheet.height);
        if (image) draw_dots(cr.get(), page, left, top);
        draw_text(cr.get(), page, text, left, top);
        cairo_show_page(cr.get());
    }
    const cairo_status_t drawn = cairo_status(cr.get());
    cr.reset();
    cairo_surface_finish(pdf.get());
    const cairo_status_t finished = cairo_surface_status(pdf.get());
    pdf.reset();
    if (drawn != CAIRO_STATUS_SUCCESS) return fail(cairo_status_to_string(drawn));
    if (finished != CAIRO_STATUS_SUCCESS) return fail(cairo_status_to_string(finished));
    const bool written = !std::ferror(out.get());
    if (std::fclose(out.release()) != 0 || !written) return fail("cannot be written");
    return {};
}

void release_pdf_caches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace gtd::preview
