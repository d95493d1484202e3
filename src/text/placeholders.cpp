/*
 * Fetches a message template by language, works out the number it needs and puts that number where
 * the token stands. The builders share fillPlaceholder, and the token they pass has to match the
 * wording in the text tables, which for some messages differs between English and Japanese. A
 * token that does not match is left standing in the text.
 */
#include "text/placeholders.h"

#include "text/text_tables.h"

namespace texts {

std::string fillPlaceholder(std::string text, const std::string& token, const std::string& value) {
    // find() reports an empty token at position 0, so without this test the value would land in
    // front of the text.
    if (token.empty()) return text;
    auto at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

namespace {

constexpr int kChallengeWinsToUnlock = 3;

// The English texts carry the counted word in the placeholder; the Japanese
// ones only the number.
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

std::string customThemeCountdownText(int lang, int challengesWon) {
    // With 1 win so far, 2 are missing: English gets "2 more wins", Japanese the bare "2".
    const int missing = kChallengeWinsToUnlock - challengesWon;
    if (lang == 1)
        return fillPlaceholder(text(lang, TextId::kWinsToUnlockCustom), "{num}", std::to_string(missing));
    return fillPlaceholder(text(lang, TextId::kWinsToUnlockCustom), "{numwins}",
                           counted(missing, " more win", " more wins"));
}

std::string customThemeLockedMessage(int lang, int challengesWon) {
    return fillPlaceholder(popupMessage(lang, 13), "{num}",
                           std::to_string(kChallengeWinsToUnlock - challengesWon));
}

std::string bonusAttemptsMessage(int lang, int left) {
    std::string message = fillPlaceholder(popupMessage(lang, 14), "{num}", std::to_string(left));
    // The Japanese message has no {chance}, so this second pass leaves it as it is.
    return fillPlaceholder(message, "{chance}", left == 1 ? "chance" : "chances");
}

std::string challengeWinsMessage(int lang, int challengesWon) {
    if (lang == 1) return fillPlaceholder(popupMessage(lang, 15), "{num}", std::to_string(challengesWon));
    return fillPlaceholder(popupMessage(lang, 15), "{numtimes}", counted(challengesWon, " time", " times"));
}

}  // namespace texts
