// Fuzz entry point for the .fnt reader: the input is a font file. Besides
// not crashing, every number it keeps must lie in the range a font can have.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/font.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "bitmap_font_fuzzer: %s\n", what);
    std::abort();
}

bool pixelValue(float v) { return std::isfinite(v) && std::fabs(v) <= 65536; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto font = engine::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!font) return 0;
    check(font->lineHeight > 0 && pixelValue(font->lineHeight) && pixelValue(font->base), "line height");
    check(font->pages.size() <= 256, "page count");
    for (const auto& [id, g] : font->glyphs) {
        check(id == g.id && id <= 0x10FFFF, "glyph id");
        check(g.page >= 0 && g.page <= 255, "glyph page");
        check(pixelValue(g.rect.origin.x) && pixelValue(g.rect.origin.y) && pixelValue(g.rect.size.width) &&
                  pixelValue(g.rect.size.height) && g.rect.origin.x >= 0 && g.rect.size.width >= 0,
              "glyph rectangle");
        check(pixelValue(g.xOffset) && pixelValue(g.yOffset) && pixelValue(g.xAdvance), "glyph offsets");
    }
    for (const auto& [pair, amount] : font->kernings)
        check((pair >> 32) <= 0x10FFFF && pixelValue(amount), "kerning");
    return 0;
}
