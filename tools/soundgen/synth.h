#pragma once
// Renders a recipe into interleaved float samples.

#include <vector>

#include "recipe.h"

namespace soundgen {

std::vector<float> render(const Sound& sound);

}  // namespace soundgen
