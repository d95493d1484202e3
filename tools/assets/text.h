// Text and icon glyphs drawn as cairo paths through pango, with a private font set: only the
// font files the recipes name are visible, so every machine lays text out the same way.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "color.h"

namespace assetgen {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

struct TextStyle {
    std::string font = "Gentium Basic Bold";  // pango family and style, e.g. "DejaVu Sans Bold"
    double size = 32;                         // pixels per em
    double letterSpacing = 0;                 // extra pixels between letters
};

// Registers the font files; call once before any drawing (not thread-safe itself).
bool initFonts(const std::vector<std::string>& fontFiles, std::string& error);

// Ink rectangle of the text laid out at the origin (top-left of the logical box at 0,0).
Box textInk(const std::string& utf8, const TextStyle& style);

// Appends the outline of the text to the current path, with its ink box scaled to fit
// inside `box` (keeping the aspect unless stretch is set) and centred in it.
// Returns the ink box actually covered.
Box textPathFit(cairo_t* cr, const std::string& utf8, const TextStyle& style, const Box& box,
                bool stretch = false);

// Appends the outline at (x, y) = top-left of the logical box, unscaled.
void textPathAt(cairo_t* cr, const std::string& utf8, const TextStyle& style, double x, double y);

// Convenience: fills text fitted into box, with an optional outline below the fill.
void drawTextFit(cairo_t* cr, const std::string& utf8, const TextStyle& style, const Box& box,
                 const Color& fill, const Color& outline = {0, 0, 0, 0}, double outlineWidth = 0);

// A Material Icons glyph by code point, fitted into the box.
Box iconPathFit(cairo_t* cr, unsigned codepoint, const Box& box);

std::string utf8(unsigned codepoint);

}  // namespace assetgen
