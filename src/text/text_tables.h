#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_id.h"

// Every text the player sees, the fonts that draw it and the fragments of
// asset names, compiled in. Language 0 is English, 1 Japanese; a table that
// depends on the language holds the Japanese block right after the English
// one, so an entry sits at language x block size + entry. The strings are
// UTF-8 and live for the whole run.

namespace texts {

inline constexpr int kLanguages = 2;
inline constexpr int kInterfaceTexts = 88;  // per language
inline constexpr int kPopupMessages = 19;   // per language; the number is the popup type
inline constexpr int kHelpLines = 20;       // per language
inline constexpr int kLicenseLines = 35;    // per language
inline constexpr int kAdIdNoticeLines = 5;  // per language
inline constexpr int kOpenSourceLines =
    1199;                              // per language, as many as the notices hold; both halves the same
inline constexpr int kCardNames = 14;  // 0 is a placeholder, 1 ace .. 13 king
inline constexpr int kSuitNames = 4;   // 0 diamond, 1 club, 2 heart, 3 spade
inline constexpr int kThemeNames = 4;

static_assert(static_cast<int>(TextId::kDetails) + 1 == kInterfaceTexts);

}  // namespace texts

extern const std::array<const char*, texts::kLanguages * texts::kInterfaceTexts> textTable;
extern const std::array<const char*, texts::kLanguages * texts::kPopupMessages> popupMessageTable;
extern const std::array<const char*, texts::kCardNames> cardNameTable;
extern const std::array<const char*, texts::kSuitNames> suitNameTable;
extern const std::array<const char*, texts::kThemeNames> themeNameTable;
extern const std::array<const char*, texts::kLanguages> ttfFontTable;
extern const std::array<const char*, texts::kLanguages> bitmapFontTable;
extern const char* const kWideCoverageFont;
extern const std::array<const char*, texts::kLanguages * texts::kHelpLines> helpTextTable;
extern const std::array<const char*, texts::kLanguages * texts::kLicenseLines> licenseAgreementTable;
extern const std::array<const char*, texts::kLanguages * texts::kAdIdNoticeLines> adIdNoticeTable;
extern const std::array<const char*, texts::kLanguages * texts::kOpenSourceLines> openSourceNoticeTable;

// Look-ups. lang is Settings::getLang(); any value but 1 reads English. An
// entry number outside its table gives "" rather than a null pointer.
namespace texts {

const char* text(int lang, TextId id);
const char* popupMessage(int lang, int message);
const char* ttfFont(int lang);
// The font chain of text from players or the network (names, news): it draws
// Latin, accented Latin and Japanese in either language.
std::vector<std::string> playerTextFonts(int lang);
const char* bitmapFont(int lang);
const char* helpLine(int lang, int line);
const char* licenseAgreementLine(int lang, int line);
const char* adIdNoticeLine(int lang, int line);
const char* openSourceNoticeLine(int lang, int line);
const char* cardName(int number);
const char* suitName(int suit);
const char* themeName(int theme);
// The name the player reads for a theme ("" for an unknown one).
const char* themeTitle(int lang, std::string_view theme);

}  // namespace texts
