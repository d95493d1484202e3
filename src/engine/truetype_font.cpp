/*
 * Loads fonts through FreeType and measures the advances and kerning of their characters. Fonts
 * are cached by file and size, and fonts of one file share a single face, so each measurement
 * first sets its own size on it. A chain is a font with fallbacks: each character is measured by
 * the first font that has it. The font caches own their entries until clearTrueTypeFontCache(),
 * while the face cache only observes.
 */
#include <ft2build.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include FT_FREETYPE_H

#include "engine/files.h"
#include "engine/font.h"
#include "engine/missing_asset.h"

namespace engine {

// One FreeType face per font file, shared by every size of it; the size is
// set before each measurement.
struct TrueTypeFont::Face {
    FT_Face face = nullptr;  // read from its file as FreeType needs it, not held whole
    // No valid size equals -1, so the first setSize() always reaches FreeType.
    float currentSize = -1;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    bool setSize(float size) {
        if (size == currentSize) return true;
        // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
        // The width of 0 means the same as the height.
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) != 0)
            return false;
        currentSize = size;
        return true;
    }
};

namespace {

FT_Library library() {
    // Started once, on first use; a failed start stays null, and get() then opens no new face.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

std::map<std::string, std::weak_ptr<TrueTypeFont::Face>>& faces() {
    // Weak entries let a face close with the last font using it. The map itself is never deleted,
    // so it stays usable during program exit.
    static auto* m = new std::map<std::string, std::weak_ptr<TrueTypeFont::Face>>;
    return *m;
}

std::map<std::pair<std::string, int>, Ref<TrueTypeFont>>& fonts() {
    static auto* m = new std::map<std::pair<std::string, int>, Ref<TrueTypeFont>>;
    return *m;
}

std::map<std::pair<std::vector<std::string>, int>, Ref<TrueTypeFont>>& chains() {
    // The order of the files is part of the key, because it decides which fallback is asked first.
    static auto* m = new std::map<std::pair<std::vector<std::string>, int>, Ref<TrueTypeFont>>;
    return *m;
}

// Sizes are kept to 1/64 point, as FreeType takes them.
int sizeKey(float size) { return static_cast<int>(std::lround(size * 64.0f)); }

}  // namespace

Ref<TrueTypeFont> TrueTypeFont::get(const std::string& file, float size) {
    if (size <= 0) return nullptr;
    // Sizes that round to the same 1/64 share a font: 12 and 12.005 both give 768.
    const auto key = std::make_pair(file, sizeKey(size));
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;

    const std::string full = Files::fullPath(file);
    std::shared_ptr<Face> face = full.empty() ? nullptr : faces()[full].lock();
    std::error_code error;
    if (!face && !full.empty() && library() && std::filesystem::is_regular_file(full, error)) {
        face = std::make_shared<Face>();
        // A face without scalable outlines is refused too; the reset closes it.
        if (FT_New_Face(library(), full.c_str(), 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face))
            face.reset();
        else
            faces()[full] = face;
    }
    // Failures are not cached, so a later call tries the file again.
    if (!face || !face->setSize(size)) {
        reportMissing("font", file);
        return nullptr;
    }
    Ref<TrueTypeFont> f(new TrueTypeFont);
    f->file_ = file;
    f->fullPath_ = full;
    f->size_ = size;
    f->face_ = face;
    f->chainFiles_ = {file};
    // Rounded up as the renderer rounds them, so boxes and pictures agree.
    const FT_Fixed scale = face->face->size->metrics.y_scale;
    f->ascent_ = std::ceil(static_cast<float>(FT_MulFix(face->face->ascender, scale)) / 64.0f);
    f->lineHeight_ = std::ceil(static_cast<float>(FT_MulFix(face->face->height, scale)) / 64.0f);
    fonts()[key] = f;
    return f;
}

TrueTypeFont::~TrueTypeFont() = default;

Ref<TrueTypeFont> TrueTypeFont::getChain(const std::vector<std::string>& files, float size) {
    if (files.empty()) return nullptr;
    if (files.size() == 1) return get(files.front(), size);
    const auto key = std::make_pair(files, sizeKey(size));
    auto it = chains().find(key);
    if (it != chains().end()) return it->second;
    Ref<TrueTypeFont> first = get(files.front(), size);
    // The first file is required, since the chain takes its face, ascent and line height from it.
    if (!first) return nullptr;
    // A copy of the plain font, so the plain one keeps drawing alone.
    Ref<TrueTypeFont> f(new TrueTypeFont);
    f->file_ = first->file_;
    f->fullPath_ = first->fullPath_;
    f->size_ = size;
    f->face_ = first->face_;
    f->ascent_ = first->ascent_;
    f->lineHeight_ = first->lineHeight_;
    f->chainFiles_ = files;
    // A fallback that fails to load is left out, yet the chain is cached, so that file is not
    // tried again for it until the cache is cleared.
    for (std::size_t i = 1; i < files.size(); ++i)
        if (Ref<TrueTypeFont> fallback = get(files[i], size)) f->fallbacks_.push_back(fallback);
    chains()[key] = f;
    return f;
}

// FreeType returns index 0 for a character the face does not map.
bool TrueTypeFont::ownsGlyph(char32_t cp) const { return FT_Get_Char_Index(face_->face, cp) != 0; }

const TrueTypeFont& TrueTypeFont::fontFor(char32_t cp) const {
    if (fallbacks_.empty() || ownsGlyph(cp)) return *this;
    for (const Ref<TrueTypeFont>& f : fallbacks_)
        if (f->ownsGlyph(cp)) return *f;
    // No font has the character, so the first one stands in with its missing-glyph box.
    return *this;
}

float TrueTypeFont::getAdvance(char32_t cp) const {
    // This goes one level deep: fallbacks come from get() and have no fallbacks of their own, so
    // fontFor() returns the fallback itself.
    if (const TrueTypeFont& f = fontFor(cp); &f != this) return f.getAdvance(cp);
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    float adv = 0;
    // Another size of the same file may have used the shared face since the last call.
    if (face_->setSize(size_)) {
        // A character the font lacks is drawn as its missing-glyph box: measure that.
        const FT_UInt index = FT_Get_Char_Index(face_->face, cp);
        if (FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT) == 0)
            adv = static_cast<float>(face_->face->glyph->advance.x) / 64.0f;
    }
    // A failed measurement is stored as 0 as well and is not repeated.
    advances_[cp] = adv;
    return adv;
}

float TrueTypeFont::getKerning(char32_t left, char32_t right) const {
    // Pairs across two fonts of a chain are not kerned.
    if (const TrueTypeFont& f = fontFor(left); &f != this)
        return &fontFor(right) == &f ? f.getKerning(left, right) : 0;
    if (&fontFor(right) != this) return 0;
    if (!FT_HAS_KERNING(face_->face) || !face_->setSize(size_)) return 0;
    FT_Vector k{};
    const FT_UInt l = FT_Get_Char_Index(face_->face, left), r = FT_Get_Char_Index(face_->face, right);
    // The missing-glyph box is never kerned. The result is in 1/64 pixel, so -64 draws the pair
    // one pixel closer.
    if (l == 0 || r == 0 || FT_Get_Kerning(face_->face, l, r, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return static_cast<float>(k.x) / 64.0f;
}

// When no font has the character, fontFor() returns this one, whose own check then gives false.
bool TrueTypeFont::hasGlyph(char32_t cp) const { return fontFor(cp).ownsGlyph(cp); }

void clearTrueTypeFontCache() {
    // Fonts still held elsewhere live on, and their faces with them; a later get() makes a new
    // font but can share such a face.
    chains().clear();
    fonts().clear();
}

}  // namespace engine
