#include "text/text_tables.h"

// Fragments of sprite-frame and file names, the same in every language.
// Card number 0 is a placeholder that no card uses.
const std::array<const char*, texts::kCardNames> cardNameTable = {
    "blah", "ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};

const std::array<const char*, texts::kSuitNames> suitNameTable = {"diamond", "club", "heart", "spade"};

const std::array<const char*, texts::kThemeNames> themeNameTable = {"classic", "modern", "fantasy",
                                                                    "halloween"};

// Every TrueType label uses the font of the player's language; the
// Japanese one ships the rounded gothic under its own file name.
const std::array<const char*, texts::kLanguages> ttfFontTable = {"assets/fonts/GenBasR.ttf",
                                                                 "assets/fonts/MTLmr3m.ttf"};

// Text that players or the network wrote can be in any script: the
// language's font first, then the other language's, then a wide-coverage one.
const char* const kWideCoverageFont = "assets/fonts/DejaVuSans.ttf";

// The header's score row is drawn with these.
const std::array<const char*, texts::kLanguages> bitmapFontTable = {"assets/fonts/gentium.fnt",
                                                                    "assets/fonts/marugothic.fnt"};
