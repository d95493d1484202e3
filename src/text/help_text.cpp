#include "text/text_tables.h"

namespace {

// The rules and the two ways of scoring, one label per line; the help window
// draws lines 0, 6 and 16 as headings. The Japanese block carries its own
// "■" headings inside the lines, so its lines 0, 6 and 15 are only filler
// (full-width spaces) that keeps the spacing of the window.
constexpr auto kHelpText = std::to_array<const char*>({
    // English
    // 0
    "How to Play",
    // 1
    "1.\tThe goal is to build the four foundations up by suit, from Ace to King. At the start, 28 of the 52 cards are dealt into the seven tableau columns and the rest form the stock. The stock is turned over one card or three cards at a time onto the waste, and only the top card of the waste can be played.",
    // 2
    "2.\tMove the Aces up to the foundations as they become available. The tableau is built downwards in alternating colours: a red Seven can go on a black Eight, a black Seven on a red Eight.",
    // 3
    "3.\tCards can be moved to the foundations from the tableau and from the waste, and a card can be taken back from a foundation to the tableau. The top card of the waste can also be played onto a tableau column.",
    // 4
    "4.\tA face-up card can be moved from one column to another together with all the cards on top of it. Only a King, with any cards on it, can be moved into an empty column.",
    // 5
    "5.\tYou win when all 52 cards are on the foundations. Not every game can be won: a game can get stuck when no more moves are possible.",
    // 6
    "Standard Scoring",
    // 7
    "Points are earned by moving cards from their initial places, as follows:",
    // 8
    "•\tThe Waste to the Tableau = 5 points",
    // 9
    "•\tThe Waste to the Foundation = 10 points",
    // 10
    "•\tThe Tableau to the Foundation = 10 points",
    // 11
    "•\tTurning over a new card on the Tableau = 5 points",
    // 12
    "•\tThe Foundation to the Tableau = -15 points",
    // 13
    "•\t[Draw 1] Refreshing the Waste = -100 points",
    // 14
    "•\t[Draw 3] Refreshing the Waste = -20 points after the 3rd time",
    // 15
    "You may go through the waste as many times as you like, but every refresh lowers your score.",
    // 16
    "Vegas Scoring",
    // 17
    "1.\tThe game starts at -52 points, and every card moved to a foundation earns 5 points, so at most 208 points can be won in a game.",
    // 18
    "2.\tIn Draw 1 the stock can be gone through only once; in Draw 3, up to three times.",
    // 19
    "3.\tWith cumulative scoring, the score is carried over from the previous game to the next.",

    // Japanese
    // 0
    "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　",
    // 1
    "■ゲームの目的\n4つの組札に、同じマークのカードをA（エース）からK（キング）まで順番に積み上げるとクリアです。最初に52枚のうち28枚が7列の場札に配られ、残りは山札になります。山札は1枚ずつ、または3枚ずつめくることができ、めくったカードは一番上の1枚だけを使うことができます。",
    // 2
    "■カードの動かし方",
    // 3
    "山札をタップすると、設定に合わせて1枚または3枚のカードがめくられます。めくったカードの一番上の1枚は、場札や組札に移動できます。",
    // 4
    "山札がなくなったら、もう一度タップするとめくったカードが山札に戻り、最初からめくり直すことができます。",
    // 5
    "場札には、数字が1つ小さく色の違うカードを重ねられます（黒の8に赤の7など）。表向きのカードは上に重なったカードとまとめて別の列へ移動でき、空いた列にはKだけを置くことができます。組札には同じマークのカードをAから順に置けます。",
    // 6
    "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　",
    // 7
    "■得点計算（得点制）\nカードを最初の場所から動かすと、次のように得点が入ります。\n・山札から場札へ　＝　5点",
    // 8
    "・山札から組札へ　＝　10点",
    // 9
    "・場札から組札へ　＝　10点",
    // 10
    "・場札のカードをめくる　＝　5点",
    // 11
    "・組札から場札へ　＝　-15点",
    // 12
    "・[1枚めくり] 山札の再利用　＝　-100点",
    // 13
    "・[3枚めくり] 3回目以降の山札の再利用　＝　-20点",
    // 14
    "・元に戻すを使うと2点減点されます。\n・プレイ時間10秒ごとに2点減点されます。\n・クリアすると、700,000を経過時間（秒）で割った点数がボーナスとして加算されます。25秒以内のクリアにはボーナスはありません。",
    // 15
    "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　",
    // 16
    "■金額制",
    // 17
    "1.\t-$52からスタートします。",
    // 18
    "2.\t組札にカードを1枚置くごとに$5を獲得します。",
    // 19
    "3.\t山札を使えるのは、1枚めくりでは1回、3枚めくりでは3回までです。",
});
static_assert(kHelpText.size() == texts::kLanguages * texts::kHelpLines);

}  // namespace

// The amounts in these strings are plain text and follow no constant in this table, so a change to
// the scoring rules has to be carried into both languages by hand. They also depend on one
// another: the English Vegas maximum of 208 is 52 cards at 5 points, 260, less the 52 points the
// game starts with.
const std::array<const char*, texts::kLanguages * texts::kHelpLines> helpTextTable = kHelpText;
