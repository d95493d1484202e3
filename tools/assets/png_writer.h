// Writes a cairo image surface as a PNG through libpng, with filters that read back fast.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes the surface's pixels (straight alpha; RGB when every pixel is
// opaque) to path, atomically: on failure it returns false and leaves
// neither a partial file nor a changed old one.
bool writeSurfacePng(cairo_surface_t* surface, const std::string& path);

}  // namespace assetgen
