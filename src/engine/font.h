#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

// Metrics a text layout needs, in points.
class Font : public RefCounted {
public:
    virtual float getLineHeight() const = 0;
    // Distance from the top of a line to its baseline.
    virtual float getAscent() const = 0;
    // Pen advance of a code point (0 for one the font lacks).
    virtual float getAdvance(char32_t cp) const = 0;
    virtual float getKerning(char32_t left, char32_t right) const = 0;
    virtual bool hasGlyph(char32_t cp) const = 0;
};

// A TrueType font at one size (points = pixels at scale 1), measured with
// FreeType; the backend renders it with the same file and size.
class TrueTypeFont : public Font {
public:
    // Shared per (file, size); null (one stderr line) when the file is
    // missing or not a font. The file is resolved through Files.
    static Ref<TrueTypeFont> get(const std::string& file, float size);
    // The first file's font, which takes each character it lacks from the
    // first of the others that has it: text whose script is not known in
    // advance (players' names). Null when the first file cannot be opened;
    // a fallback that cannot is left out.
    static Ref<TrueTypeFont> getChain(const std::vector<std::string>& files, float size);
    ~TrueTypeFont() override;

    const std::string& getFile() const { return file_; }
    const std::string& getFullPath() const { return fullPath_; }
    float getSize() const { return size_; }
    // This font and its fallbacks' files, in order; one file for a plain font.
    const std::vector<std::string>& getChainFiles() const { return chainFiles_; }
    // The font of the chain that draws cp: this one when no fallback has it either.
    const TrueTypeFont& fontFor(char32_t cp) const;

    float getLineHeight() const override { return lineHeight_; }
    float getAscent() const override { return ascent_; }
    float getAdvance(char32_t cp) const override;
    float getKerning(char32_t left, char32_t right) const override;
    bool hasGlyph(char32_t cp) const override;

    struct Face;  // FreeType's face, shared by every size of a file

private:
    TrueTypeFont() = default;
    bool ownsGlyph(char32_t cp) const;
    std::string file_, fullPath_;
    std::vector<std::string> chainFiles_;
    std::vector<Ref<TrueTypeFont>> fallbacks_;
    float size_ = 0;
    float lineHeight_ = 0, ascent_ = 0;
    std::shared_ptr<Face> face_;
    mutable std::unordered_map<char32_t, float> advances_;
};

// One glyph of a bitmap font, in page pixels.
struct BitmapGlyph {
    char32_t id = 0;
    Rect rect;                       // x, y = top-left in the page, y down
    float xOffset = 0, yOffset = 0;  // from the pen position / line top, y down
    float xAdvance = 0;
    int page = 0;
};

// What a text .fnt file holds (info/common/page/chars/char/kernings/kerning lines).
struct BitmapFontData {
    float lineHeight = 0, base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // file names, relative to the .fnt
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kernings;  // (first << 32 | second) -> amount
};
// nullopt when the text has no common line or no char lines.
std::optional<BitmapFontData> parseBitmapFont(std::string_view text);

// A bitmap font (.fnt with PNG pages). Its pixel values turn into points
// like texture pixels do.
class BitmapFont : public Font {
public:
    // Shared per file; null (one stderr line) when the .fnt or a page is missing.
    static Ref<BitmapFont> get(const std::string& fntFile);

    const BitmapFontData& getData() const { return data_; }
    Texture* getPage(int index) const;
    const BitmapGlyph* getGlyph(char32_t cp) const;
    // Page pixels per point (the director's, read at each call).
    float getPixelsPerPoint() const;

    float getLineHeight() const override;
    float getAscent() const override;
    float getAdvance(char32_t cp) const override;
    float getKerning(char32_t left, char32_t right) const override;
    bool hasGlyph(char32_t cp) const override;

private:
    BitmapFont() = default;
    BitmapFontData data_;
    std::vector<Ref<Texture>> pages_;
};

// Drops the shared fonts (tests; a content scale change).
void clearFontCaches();

}  // namespace engine
