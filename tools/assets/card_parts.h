// The pieces of a card sheet: blank face, back, corner ranks and suits, centre pictures,
// placeholders and the highlight. Court pictures are in court_figures.h.
#pragma once

#include <memory>
#include <string>

#include "canvas.h"
#include "recipe.h"
#include "text.h"

namespace assetgen {

// Rank names as the frames use them: 1 "ace", 2..10, 11 "jack", 12 "queen", 13 "king".
const char* rankName(int rank);
const char* suitName(int suit);  // 0 diamond, 1 club, 2 heart, 3 spade
inline bool isRed(int suit) { return suit == 0 || suit == 2; }

std::unique_ptr<Canvas> drawRank(const Theme& theme, const CardMetrics& m, int rank, bool red);
std::unique_ptr<Canvas> drawSmallSuit(const Theme& theme, const CardMetrics& m, int suit);
std::unique_ptr<Canvas> drawLargeSuit(const Theme& theme, const CardMetrics& m, int suit);
std::unique_ptr<Canvas> drawCardFront(const Theme& theme, const CardMetrics& m);
std::unique_ptr<Canvas> drawCardBack(const Theme& theme, const CardMetrics& m);

enum class Placeholder { WasteEmpty, CardBlock, FoundationEmpty, ColumnEmpty };
std::unique_ptr<Canvas> drawPlaceholder(const Theme& theme, const CardMetrics& m, Placeholder kind);
std::unique_ptr<Canvas> drawCardGlow(const Theme& theme, const CardMetrics& m);

// A suit shape in one colour, fitted into box.
void paintSuit(cairo_t* cr, int suit, const Box& box, const Color& color);

// Small decorations shared with backs, backdrops and menus.
void paintBlossom(cairo_t* cr, double cx, double cy, double r, const Color& petal, const Color& centre);
void paintSnowflake(cairo_t* cr, double cx, double cy, double r, const Color& color, double width);
void paintStar(cairo_t* cr, double cx, double cy, double r, int points, double inner, const Color& color);
void paintCobweb(cairo_t* cr, double cx, double cy, double r, double a0, double a1, const Color& color,
                 double width);

}  // namespace assetgen
