/*
 * Picks a win rate label by language; a value other than kShareWonText gives the games-played
 * label.
 */
#include "text/win_rate_texts.h"

namespace texts {

const char* winRateText(int lang, WinRateText which) {
    static const char* const english[] = {"Played: ", "Won: "};
    static const char* const japanese[] = {"プレイ数：", "勝率："};
    return (lang == 1 ? japanese : english)[which == kShareWonText ? 1 : 0];
}

}  // namespace texts
