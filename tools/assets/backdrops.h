// Table backdrops: "bg_" + theme + ".png" (portrait), the "Landscape" and "ipad" variants
// for the themes whose recipe asks for them, and the "bgthumb_" + theme + ".png" thumbnail.
#pragma once

#include <memory>
#include <string>

#include "canvas.h"
#include "recipe.h"

namespace assetgen {

// An opaque backdrop of the given size; the composition adapts to the aspect.
std::unique_ptr<Canvas> drawBackdrop(const Theme& theme, int width, int height);

// The thumbnail the custom-theme menu shows (rounded, framed).
std::unique_ptr<Canvas> drawBackdropThumb(const Theme& theme, int width, int height);

bool buildBackdrops(const Recipes& r, const Theme& theme, const std::string& outDir, std::string& error);

}  // namespace assetgen
