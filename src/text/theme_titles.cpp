#include "text/text_tables.h"

#include <string_view>

namespace {

// The names the style menu shows for the themes, by language.
struct ThemeTitle {
    std::string_view theme;
    const char* english;
    const char* japanese;
};
constexpr ThemeTitle kThemeTitles[] = {
    {"classic", "CLASSIC", "クラシック"},     {"modern", "MODERN", "モダン"},
    {"fantasy", "FANTASY", "ファンタジー"},   {"halloween", "HALLOWEEN", "ハロウィン"},
    {"christmas", "CHRISTMAS", "クリスマス"}, {"snp3", "SAKURA", "さくら"},
};

}  // namespace

namespace texts {

const char* themeTitle(int lang, std::string_view theme) {
    for (const ThemeTitle& t : kThemeTitles)
        if (t.theme == theme) return lang == 1 ? t.japanese : t.english;
    return "";
}

}  // namespace texts
