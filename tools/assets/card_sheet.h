// The card sheet of one theme ("cards_" + theme + ".plist"/".png") and its thumbnail file.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "canvas.h"
#include "recipe.h"

namespace assetgen {

using FrameSet = std::map<std::string, std::unique_ptr<Canvas>>;

// Every frame of the sheet except "bigcards" (which is composed from these).
FrameSet drawCardFrames(const Recipes& r, const Theme& theme);

// A fan of face-up cards on a transparent ground, composed from the frames.
// A hand of count cards (2 to 5) fanned out, the back first.
std::unique_ptr<Canvas> drawCardFan(const FrameSet& frames, const std::string& theme, int width, int height,
                                    int count = 5);

bool buildCardSheet(const Recipes& r, const Theme& theme, const std::string& outDir, std::string& error);

}  // namespace assetgen
