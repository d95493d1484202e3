// SVG sources under assets/art/svg, drawn with librsvg. Colours come from a small stylesheet,
// so one shape serves every theme (".ink{fill:#c8102e}").
#pragma once

#include <cairo.h>

#include <string>

#include "text.h"

namespace assetgen {

bool loadSvgSources(const std::string& dir, std::string& error);

// Draws the named source ("heart", "pumpkin", ...) fitted into box, aspect kept, centred.
// Returns false when the source is unknown or cannot be rendered.
bool drawSvg(cairo_t* cr, const std::string& name, const Box& box, const std::string& css);

// The suit shapes by suit number: 0 diamond, 1 club, 2 heart, 3 spade.
const char* suitShape(int suit);

}  // namespace assetgen
