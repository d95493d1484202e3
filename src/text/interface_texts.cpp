/*
 * Holds the short labels of the interface as one flat array, 88 in English followed by 88 in
 * Japanese. A text number is a position, so Japanese text n is entry 88 + n: the settings title,
 * number 28, is entry 28 in English and 116 in Japanese. The numbers in the margin are only
 * comments, and nothing but the order of the strings gives a text its number. Inserting one in the
 * middle would shift every later text, while appending at the end of both blocks and raising the
 * count keeps the existing numbers.
 */
#include "text/text_tables.h"

namespace {

// The 88 interface texts of each language, by text number. Several texts
// appear twice under different numbers; each number keeps its own entry so
// one can change without the other.
constexpr auto kInterfaceTexts = std::to_array<const char*>({
    // English
    "SCORE",                                           // 0
    "TIME",                                            // 1
    "MOVES",                                           // 2
    "CLEAR",                                           // 3
    "DRAW",                                            // 4
    "Random",                                          // 5
    "Winnable",                                        // 6
    "YOU WON!",                                        // 7
    "MOVES",                                           // 8
    "TIME",                                            // 9
    "SCORE",                                           // 10
    "Final Score",                                     // 11
    "-",                                               // 12
    "NEW GAME",                                        // 13
    "DIFFICULTY",                                      // 14
    "PLAY",                                            // 15
    "DEAL",                                            // 16
    "Wins: ",                                          // 17
    "Streak: ",                                        // 18
    "Best Streak:",                                    // 19
    "Best Cumulative:",                                // 20
    "THEMES",                                          // 21
    "CLASSIC",                                         // 22
    "MODERN",                                          // 23
    "FANTASY",                                         // 24
    "CUSTOM",                                          // 25
    "GAME PAUSE",                                      // 26
    "STYLE",                                           // 27
    "SETTINGS",                                        // 28
    "RESULT",                                          // 29
    "STATS",                                           // 30
    "HELP",                                            // 31
    "CUSTOM THEME",                                    // 32
    "Moves",                                           // 33
    "Time",                                            // 34
    "Normal",                                          // 35
    "Vegas",                                           // 36
    "None",                                            // 37
    "Random",                                          // 38
    "Winnable",                                        // 39
    "SCORE TYPE",                                      // 40
    "CUMULATIVE SCORING",                              // 41
    "LEFT-HANDED",                                     // 42
    "REDEAL",                                          // 43
    "REPLAY HAND",                                     // 44
    "HOME",                                            // 45
    "SOUND",                                           // 46
    "NOTIFICATIONS",                                   // 47
    "DAILY CHALLENGE",                                 // 48
    "DAILY\nCHALLENGE",                                // 49
    "CARDS",                                           // 50
    "WINDOW",                                          // 51
    "BACKDROP",                                        // 52
    "LANGUAGE SETTINGS",                               // 53
    "English",                                         // 54
    "Japanese",                                        // 55
    "Play on",                                         // 56
    "TIMER",                                           // 57
    "MOVES COUNTER",                                   // 58
    "New game",                                        // 59
    "TERMS OF SERVICE",                                // 60
    "TERMS OF\nSERVICE",                               // 61
    "LICENSE AGREEMENT",                               // 62
    "LICENSE\nAGREEMENT",                              // 63
    "Yes",                                             // 64
    "No",                                              // 65
    "Rate It Now",                                     // 66
    "Maybe Later",                                     // 67
    "No Thank You",                                    // 68
    "OK",                                              // 69
    "Cancel",                                          // 70
    "LATER",                                           // 71
    "Check your score!",                               // 72
    "New Daily Challenge starts in",                   // 73
    "PLAY",                                            // 74
    "LEADERBOARD",                                     // 75
    "HIGHLIGHTING",                                    // 76
    "Get It Later",                                    // 77
    "Draw 3",                                          // 78
    "Draw 1",                                          // 79
    "Support",                                         // 80
    "Resume",                                          // 81
    "{numwins} to unlock the Custom Theme option!",    // 82
    "You can now customize your themes in the style menu!",  // 83
    "Come back tomorrow for a new Challenge!",         // 84
    "SIGN IN",                                         // 85
    "SIGN OUT",                                        // 86
    "details",                                         // 87

    // Japanese: labels for the same places, not word-for-word translations.
    "スコア",                                          // 0
    "タイム",                                          // 1
    "手数",                                            // 2
    "クリア",                                          // 3
    "めくり枚数",                                      // 4
    "ノーマル",                                        // 5
    "イージー",                                        // 6
    "YOU WON!",                                        // 7
    "手数",                                            // 8
    "タイム",                                          // 9
    "スコア",                                          // 10
    "最終スコア",                                      // 11
    "-",                                               // 12
    "スタート",                                        // 13
    "レベル",                                          // 14
    "スタート",                                        // 15
    "レベル",                                          // 16
    "勝利数：",                                        // 17
    "連勝数：",                                        // 18
    "最高連勝数：",                                    // 19
    "最高累計：",                                      // 20
    "テーマ",                                          // 21
    "クラシック",                                      // 22
    "モダン",                                          // 23
    "ファンタジー",                                    // 24
    "カスタム",                                        // 25
    "GAME PAUSE",                                      // 26
    "スタイル",                                        // 27
    "設定",                                            // 28
    "スコア",                                          // 29
    "記録",                                            // 30
    "ヘルプ",                                          // 31
    "カスタムテーマ",                                  // 32
    "手数",                                            // 33
    "タイム",                                          // 34
    "得点制",                                          // 35
    "金額制",                                          // 36
    "なし",                                            // 37
    "ノーマル",                                        // 38
    "イージー",                                        // 39
    "スコア",                                          // 40
    "累計スコア",                                      // 41
    "左利き",                                          // 42
    "ニューゲーム",                                    // 43
    "リプレイ",                                        // 44
    "ホームに戻る",                                    // 45
    "サウンド",                                        // 46
    "通知",                                            // 47
    "デイリーチャレンジ",                              // 48
    "デイリー\nチャレンジ",                            // 49
    "カード",                                          // 50
    "ウィンドウ",                                      // 51
    "背景",                                            // 52
    "言語設定",                                        // 53
    "英語",                                            // 54
    "日本語",                                          // 55
    "続ける",                                          // 56
    "タイマー",                                        // 57
    "手数カウンター",                                  // 58
    "新しいゲーム",                                    // 59
    "利用規約",                                        // 60
    "利用規約",                                        // 61
    "使用許諾契約書",                                  // 62
    "使用許諾契約書",                                  // 63
    "はい",                                            // 64
    "いいえ",                                          // 65
    "今すぐ評価する",                                  // 66
    "あとで",                                          // 67
    "評価しない",                                      // 68
    "OK",                                              // 69
    "キャンセル",                                      // 70
    "あとで",                                          // 71
    "　\n今日のスコアを確認",                          // 72
    "　\n次の問題の出題までは\nあと ",                 // 73
    "スタート",                                        // 74
    "ランキング",                                      // 75
    "ハイライト",                                      // 76
    "あとで入手",                                      // 77
    "3枚めくり",                                       // 78
    "1枚めくり",                                       // 79
    "サポート",                                        // 80
    "再開",                                            // 81
    "あと{num}勝で\nカスタム設定アンロック",           // 82
    "カスタム設定が\nアンロックされました！",          // 83
    "明日も新しい問題に\n挑戦しましょう！!",           // 84
    "サインイン",                                      // 85
    "サインアウト",                                    // 86
    "詳細",                                            // 87
});
// A forgotten comma is caught here, because neighbouring string literals join into one and the
// total falls to 175 instead of 176. Two strings that have changed places are not caught, nor is
// one too many in English with one too few in Japanese. Equal words do not mean equal numbers
// either: 5 and 38 are the same in both languages, but Japanese also uses one word for 0, 29 and
// 40, where English has SCORE, RESULT and SCORE TYPE.
static_assert(kInterfaceTexts.size() == texts::kLanguages * texts::kInterfaceTexts);

}  // namespace

// Some entries are shaped for what is placed next to them, so edits should keep their spaces,
// breaks and braces. Texts 17 and 18 end in a space in English and in a full-width colon in
// Japanese. Numbers 48 and 49, like 60 to 63, are pairs of a one-line and a broken label, though
// the Japanese forms of 60 and 61, and of 62 and 63, are identical. Japanese 72 and 73 open with a
// line holding only a full-width space. Text 82 has {numwins} in English, where the noun must come
// with the number, and {num} in Japanese, where the counter word follows it.
const std::array<const char*, texts::kLanguages * texts::kInterfaceTexts> textTable = kInterfaceTexts;
