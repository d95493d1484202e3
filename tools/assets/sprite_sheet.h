// Sprite sheets: frames packed into one texture, described by a plist of format 2.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "packer.h"

namespace assetgen {

// Where each named frame lies in a texture; shared by several textures of the same layout.
struct SheetLayout {
    int width = 0, height = 0;
    std::map<std::string, PackRect> frames;  // sorted by name, so the plist is stable
};

// Packs frames of the given sizes; returns false when they do not fit in maxSide².
bool layoutSheet(const std::map<std::string, PackRect>& sizes, int maxSide, SheetLayout& out,
                 std::string& error);

// Paints every frame into a texture of the layout. A frame whose size differs from its slot is an error.
bool composeSheet(const SheetLayout& layout, const std::map<std::string, std::unique_ptr<Canvas>>& frames,
                  Canvas& texture, std::string& error);

std::string plistText(const SheetLayout& layout, const std::string& textureFileName);
bool writeTextFile(const std::string& path, const std::string& text);

// Packs, composes and writes name.png and name.plist into dir.
bool writeSheet(const std::string& dir, const std::string& name,
                const std::map<std::string, std::unique_ptr<Canvas>>& frames, int maxSide,
                std::string& error);

}  // namespace assetgen
