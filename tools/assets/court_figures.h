// Court pictures (jack, queen, king of each suit): a bust drawn from parts, dressed by theme.
#pragma once

#include <memory>

#include "canvas.h"
#include "recipe.h"

namespace assetgen {

// rank 11 jack, 12 queen, 13 king; suit 0..3. The canvas has the theme's court size.
std::unique_ptr<Canvas> drawCourt(const Theme& theme, int rank, int suit);

}  // namespace assetgen
