/*
 * Supplies the wording of the popup dialogs as one flat array, the 19 English messages first and
 * the 19 Japanese ones after them in the same order. popupMessage() reads Japanese message m at 19
 * + m, so a message added to one block needs its partner at the same place in the other, and the
 * count in text_tables.h has to follow. The tokens in braces are filled in placeholders.cpp, which
 * searches for exactly these spellings; message 15 uses a different token in each language.
 */
#include "text/text_tables.h"

namespace {

// The bodies of the popup dialogs; the message number is the popup type.
// Message 2 has no body, and message 18 only stands in for the news text
// that the Java side delivers.
constexpr auto kPopupMessages = std::to_array<const char*>({
    // English
    // 0
    "Are you sure you want to abandon your current hand and start a new game?",
    // 1
    "Are you sure you want to restart your current game?",
    // 2
    "",
    // 3
    "Abandon current game and go home?",
    // 4
    "No more moves detected.\n It might not be possible to win unless you use undo or try a new game.",
    // 5
    "Do you love Verdanell?",
    // 6
    "Please take a moment to rate your experience.\nThank you!",
    // 7
    "Please share any suggestions or concerns you may have on how we can improve your experience.",
    // 8
    "WHAT IS DAILY CHALLENGE?\n　\nUnlike standard random and winnable deals, the Daily Challenge Deal is one in which everyone gets the exact same deal. It can only be played once per day, and changes everyday. See if you can get the best daily score!",
    // 9
    "You have already played today's Daily Challenge.\n You can only play the Daily Challenge hand once per day.",
    // 10
    "Sign in to your Google Play Games account to see the Daily Challenge Leaderboard!",
    // 11
    "Game Center has been manually disabled.\nPlease log back in to your Game Center App and try again.",
    // 12
    "You can only attempt the Daily Challenge once a day. Do you really want to quit your game?",
    // 13
    "Win 3 Daily Challenges to unlock this feature! {num} wins to go!",
    // 14
    "BONUS!\nYou have {num} more {chance} to try today's challenge.",
    // 15
    "You've won {numtimes} on the Daily Challenge",
    // 16
    "There was an error connecting to the service. Please check your connection and try again.",
    // 17
    "New theme is available\n\nEnjoy customizing to your style!",
    // 18
    "newsMsg",

    // Japanese
    // 0
    "今のゲームを破棄して新しいゲームを始めますか?",
    // 1
    "最初から今のゲームをやり直してもよいですか?",
    // 2
    "",
    // 3
    "今のゲームを破棄して終了してもよろしいですか?",
    // 4
    "有効な手がありません。\n　\n別の手順を試してみるか\n諦めて新しいゲームを\n始めて下さい。",
    // 5
    "お楽しみ頂けてますか?",
    // 6
    "アプリをお楽しみいただき\nありがとうございます。\n評価に協力頂けますか？",
    // 7
    "失礼いたしました。\n最後に、今後のため\nアプリへご意見ご感想を\n頂けませんでしょうか？",
    // 8
    "デイリーチャレンジとは？\n　\n　\n全員が同じ問題に挑戦。\n　\n問題は日替わりで\n毎日一問提供されます。\n　\n新しい問題に\n毎日挑戦しましょう！",
    // 9
    "デイリーチャレンジは\n一日一回挑戦可能です。",
    // 10
    "Google Play Gamesに\nサインインすると\nランキングが確認できます。",
    // 11
    "Game Centerが\n無効です。\nGame Centerの\nアプリから\n設定変更が可能です。",
    // 12
    "デイリーチャレンジに\n挑戦できるのは\n一日一回だけです。\n　\n本当に終了しますか？",
    // 13
    "デイリーチャレンジに\n３勝することで\nアンロックできます。\n　\nあと{num}勝でアンロック！",
    // 14
    "特別サービス！\n　\n今日はあと{num}回\nデイリーチャレンジに\n挑戦できます。",
    // 15
    "デイリーチャレンジ\n{num}勝目",
    // 16
    "接続に失敗しました。\n回線の状況を確認して\n再度お試しください",
    // 17
    "新しいスキンが\n追加されました\n\nお好みに合わせた\nカスタマイズを\nお楽しみください！",
    // 18
    "ニュース",
});
// Holds the array to 2 x 19 = 38 entries. A forgotten comma joins two neighbouring literals into
// one entry and is caught here as 37. Only the total is compared, so one entry too few in English
// and one too many in Japanese would pass and shift the messages.
static_assert(kPopupMessages.size() == texts::kLanguages * texts::kPopupMessages);

}  // namespace

// The look-ups read this copy. A const at namespace scope has internal linkage unless it was
// declared extern before, so the include of text_tables.h is what makes it visible to the other
// sources.
const std::array<const char*, texts::kLanguages * texts::kPopupMessages> popupMessageTable = kPopupMessages;
