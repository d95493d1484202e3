// The generator's PNG writer: cairo's pixels back exactly, rows that read back fast, no partial files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"
#include "png_writer.h"

namespace fs = std::filesystem;
using assetgen::Canvas;

namespace {

// Gradients in colour and alpha, so every channel and many alpha levels occur.
void drawSample(Canvas& c, bool translucent) {
    cairo_t* cr = c.cr();
    // The colours change along x only, so without the circle drawn later each row would equal the
    // one above it. The circle is what makes neighbouring rows differ.
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, c.width(), 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 0.9, 0.1, 0.2, translucent ? 0.0 : 1.0);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 0.2, 0.8, 0.3, translucent ? 0.37 : 1.0);
    cairo_pattern_add_color_stop_rgba(across, 1, 0.1, 0.3, 0.95, 1.0);
    cairo_set_source(cr, across);
    cairo_paint(cr);
    cairo_pattern_destroy(across);
    // 6.3 is just over a full turn (about 6.283), so the arc closes into a disc. On the 301 by 117
    // canvas its radius is 39.
    cairo_arc(cr, c.width() / 2.0, c.height() / 2.0, c.height() / 3.0, 0, 6.3);
    cairo_set_source_rgba(cr, 1, 1, 0.5, translucent ? 0.6 : 1.0);
    cairo_fill(cr);
}

// Premultiplied pixels as cairo reads a file back.
std::vector<std::uint32_t> readBack(const fs::path& p, cairo_format_t* format) {
    // On failure cairo returns a surface in an error state, not a null pointer, so the status
    // decides. A file that can't be read gives an empty vector and leaves *format as the caller
    // set it.
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    std::vector<std::uint32_t> px;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        *format = cairo_image_surface_get_format(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < h; ++y) {
            // The stride is in bytes and may be larger than the pixels of a row need, so rows are
            // copied one at a time and any padding stays out of the comparison. One 32-bit word
            // per pixel holds for both formats expected here, ARGB32 and RGB24.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            px.insert(px.end(), row, row + w);
        }
    }
    cairo_surface_destroy(s);
    return px;
}

// PNG stores its numbers with the high byte first. Each byte is widened to unsigned before its
// shift, since a byte of 128 or more shifted by 24 would not fit a signed int. The bytes 0, 0, 1,
// 45 give 301.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The filter type byte at the start of every row of a non-interlaced 8-bit file.
std::set<int> rowFilters(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    std::vector<unsigned char> idat;
    std::uint32_t width = 0, height = 0, channels = 0;
    // Chunks start after the 8-byte signature. Each has 12 bytes around its body: length, type and
    // checksum, four bytes each. The loop needs at least those 12 before it reads a header.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t n = be32(&file[at]);
        // A length that runs past the end of the file stops the walk before the body is touched.
        if (at + 12 + n > file.size()) break;
        const unsigned char* body = &file[at + 8];
        if (std::memcmp(&file[at + 4], "IHDR", 4) == 0) {
            // The header body holds the width at byte 0, the height at 4 and the colour type at 9.
            // Type 6 is RGBA with four channels; anything else is counted as RGB with three.
            width = be32(body), height = be32(body + 4), channels = body[9] == 6 ? 4 : 3;
        } else if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            // All IDAT bodies together form one zlib stream that may be cut at any byte, so they
            // are joined before being unpacked.
            idat.insert(idat.end(), body, body + n);
        }
        at += 12 + n;
    }
    // One filter byte comes before the pixels of each row: 301 RGBA pixels take 1 + 1204 = 1205
    // bytes.
    const std::size_t rowBytes = 1 + std::size_t{width} * channels;
    std::vector<unsigned char> raw(rowBytes * height);
    uLongf size = raw.size();
    std::set<int> filters;
    // uncompress takes the buffer's capacity in size and leaves the unpacked length there. A
    // damaged stream or a wrong length gives -1, which is no filter type and so fails the caller's
    // range check.
    if (uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK || size != raw.size()) return {-1};
    for (std::uint32_t y = 0; y < height; ++y) filters.insert(raw[y * rowBytes]);
    return filters;
}

class PngWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so the tests of this fixture can run side by side.
        // It is removed first in case an aborted run left one behind.
        dir_ = fs::temp_directory_path() /
               ("png_writer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngWriter, ReadsBackAsCairosOwnFileWithoutAverageOrPaethRows) {
    struct Case {
        const char* name;
        bool opaqueSurface, translucent;
        // The format cairo chooses when it loads the file. Opaque pixels on an alpha surface must
        // come back as RGB24, so the writer has to look at the pixels and not just at the
        // surface's format.
        cairo_format_t readAs;
    };
    for (const Case& c : {Case{"translucent", false, true, CAIRO_FORMAT_ARGB32},
                          Case{"opaque pixels, alpha surface", false, false, CAIRO_FORMAT_RGB24},
                          Case{"opaque surface", true, false, CAIRO_FORMAT_RGB24}}) {
        SCOPED_TRACE(c.name);
        Canvas canvas(301, 117, c.opaqueSurface);
        drawSample(canvas, c.translucent);
        const fs::path ours = dir_ / "ours.png", cairos = dir_ / "cairo.png";
        ASSERT_TRUE(canvas.writePng(ours.string()));
        ASSERT_EQ(cairo_surface_write_to_png(canvas.surface(), cairos.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_format_t oursFormat = CAIRO_FORMAT_INVALID, cairoFormat = CAIRO_FORMAT_INVALID;
        const auto expected = readBack(cairos, &cairoFormat);
        // Two failed reads would both be empty and compare equal, so the reference must have its
        // full 35217 pixels first.
        ASSERT_EQ(expected.size(), 301u * 117u);
        EXPECT_TRUE(readBack(ours, &oursFormat) == expected);
        EXPECT_EQ(oursFormat, c.readAs);
        EXPECT_EQ(oursFormat, cairoFormat);
        // Types 0 to 2 are None, Sub and Up; 3 and 4 are Average and Paeth. The -1 of an
        // unreadable file fails here too.
        for (int filter : rowFilters(ours))
            EXPECT_TRUE(filter >= 0 && filter <= 2) << "row filter " << filter;
        EXPECT_FALSE(fs::exists(dir_ / "ours.png.part"));
    }
}

TEST_F(PngWriter, AFailedWriteLeavesNoFileAndKeepsWhatWasThere) {
    Canvas canvas(8, 8);
    drawSample(canvas, true);
    // The parent folder doesn't exist, and the writer must report that without creating it.
    EXPECT_FALSE(canvas.writePng((dir_ / "missing" / "x.png").string()));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    // A directory in the way: the rename fails and the directory stays as it was.
    fs::create_directories(dir_ / "taken" / "inside");
    EXPECT_FALSE(canvas.writePng((dir_ / "taken").string()));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(dir_ / "taken.part"));
}

}  // namespace
