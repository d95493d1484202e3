/*
 * Turns a language and an entry number into a string from the compiled-in tables. The public
 * functions pass their table and its block size to one of two entryOf overloads, which check the
 * range and index the array. A block size that differs from the table's real one would read the
 * wrong language's entries.
 */
#include "text/text_tables.h"

namespace texts {
namespace {

// Entry `entry` of the block of `lang` in a table of per-language blocks.
template <std::size_t N>
const char* entryOf(const std::array<const char*, N>& table, int lang, int block, int entry) {
    // Tested against the block, not the whole table, so an English entry number that is too high
    // cannot run on into the Japanese block.
    if (entry < 0 || entry >= block) return "";
    const int language = lang == 1 ? 1 : 0;
    // Japanese popup message 13 sits at 1 x 19 + 13 = 32.
    return table[static_cast<std::size_t>(language * block + entry)];
}

// For tables without language blocks, where the whole array is the range.
template <std::size_t N>
const char* entryOf(const std::array<const char*, N>& table, int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= N) return "";
    return table[static_cast<std::size_t>(entry)];
}

}  // namespace

const char* text(int lang, TextId id) {
    return entryOf(textTable, lang, kInterfaceTexts, static_cast<int>(id));
}
const char* popupMessage(int lang, int message) {
    return entryOf(popupMessageTable, lang, kPopupMessages, message);
}
const char* ttfFont(int lang) { return entryOf(ttfFontTable, lang, 1, 0); }
std::vector<std::string> playerTextFonts(int lang) {
    // The font of the player's own language comes first, then that of the other one, and the
    // wide-coverage font last.
    return {ttfFont(lang), ttfFont(lang == 1 ? 0 : 1), kWideCoverageFont};
}
const char* bitmapFont(int lang) { return entryOf(bitmapFontTable, lang, 1, 0); }
const char* helpLine(int lang, int line) { return entryOf(helpTextTable, lang, kHelpLines, line); }
const char* licenseAgreementLine(int lang, int line) {
    return entryOf(licenseAgreementTable, lang, kLicenseLines, line);
}
const char* adIdNoticeLine(int lang, int line) {
    return entryOf(adIdNoticeTable, lang, kAdIdNoticeLines, line);
}
const char* openSourceNoticeLine(int lang, int line) {
    return entryOf(openSourceNoticeTable, lang, kOpenSourceLines, line);
}
const char* cardName(int number) { return entryOf(cardNameTable, number); }
const char* suitName(int suit) { return entryOf(suitNameTable, suit); }
const char* themeName(int theme) { return entryOf(themeNameTable, theme); }

}  // namespace texts
