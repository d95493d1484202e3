// Puts a face-up card together from its sheet frames the way the game does when it turns a
// card over, so previews, thumbnails and the layout checks show exactly what players see.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "canvas.h"

namespace assetgen {

// Looks a frame up by name; null when the sheet lacks it.
using FrameLookup = std::function<const Canvas*(const std::string&)>;

struct CardFaceMetrics {
    int maxRankWidth = 0, maxSuitWidth = 0,
        maxHeight = 0;  // texture pixels, whole numbers as the game keeps them
};

CardFaceMetrics measureCardFaces(const FrameLookup& frames);

// pxPerPoint: texture pixels per screen point (2 on a 640-point short side, 1280 / short side in general).
// Returns null when a frame the card needs is missing.
std::unique_ptr<Canvas> composeFaceUp(const FrameLookup& frames, const std::string& theme, int suit, int rank,
                                      double pxPerPoint = 2.0);

// Where the centre picture of a card goes: centre (x, y) measured from the card's bottom-left
// corner in texture pixels, and its scale.
struct Placement {
    double x = 0, y = 0, scale = 1;
};
Placement centrePlacement(const std::string& theme, int rank, double cardW, double cardH, double picW,
                          double picH, double rankH, double pxPerPoint);

}  // namespace assetgen
