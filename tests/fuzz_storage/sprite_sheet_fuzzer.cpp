// Fuzz entry point for the plist sprite-sheet reader: the input is a plist.
// Besides not crashing, every frame it keeps must have finite geometry of
// a size a texture can have.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/sprite_sheet.h"

namespace {

bool sheetValue(float v) { return std::isfinite(v) && std::fabs(v) <= (1 << 20); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto sheet = engine::parseSpriteSheet(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!sheet) return 0;
    for (const auto& f : sheet->frames) {
        const bool ok = sheetValue(f.rect.origin.x) && sheetValue(f.rect.origin.y) &&
                        sheetValue(f.rect.size.width) && sheetValue(f.rect.size.height) &&
                        f.rect.size.width > 0 && f.rect.size.height > 0 && f.rect.origin.x >= 0 &&
                        f.rect.origin.y >= 0 && sheetValue(f.offset.x) && sheetValue(f.offset.y) &&
                        sheetValue(f.originalSize.width) && sheetValue(f.originalSize.height) &&
                        f.originalSize.width > 0 && f.originalSize.height > 0;
        if (!ok) {
            std::fprintf(stderr, "sprite_sheet_fuzzer: frame %s has geometry no sheet has\n", f.name.c_str());
            std::abort();
        }
    }
    return 0;
}
