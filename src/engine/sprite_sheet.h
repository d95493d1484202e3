#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// One frame entry of a plist sprite sheet, in texture pixels (see SpriteFrame).
struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct SpriteSheet {
    std::vector<SheetFrame> frames;
    // metadata/textureFileName (or realTextureFileName); empty when absent.
    std::string textureFileName;
};

// Parses the XML plist that sprite packers write: frames keyed by name, each
// with frame/offset/rotated/sourceSize (formats 0 to 2) or
// textureRect/textureRotated/spriteSourceSize/spriteOffset (format 3).
// Frames with unreadable geometry are skipped; nullopt when the document is
// not a sprite sheet plist at all.
std::optional<SpriteSheet> parseSpriteSheet(std::string_view xml);

// "{{x,y},{w,h}}" / "{x,y}"; nullopt when malformed.
std::optional<Rect> parsePlistRect(std::string_view text);
std::optional<Vec2> parsePlistPoint(std::string_view text);

}  // namespace engine
