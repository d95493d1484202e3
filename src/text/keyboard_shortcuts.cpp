/*
 * Holds the lines that explain the keyboard, eighteen in English and then eighteen in Japanese,
 * and looks one up by language and line. Callers can ask for any line number and get an empty
 * string outside the block.
 */
#include "text/keyboard_shortcuts.h"

// The size is fixed by the type, so missing entries would be filled with null pointers, and both
// blocks must keep exactly 18 lines. A few entries are written as several literals without a comma
// between them, which the compiler joins into one line; a comma added there would split the entry
// and shift all that follow. The tab after the key names is part of the format.
const std::array<const char*, texts::kLanguages* texts::kKeyboardShortcutLines> keyboardShortcutTable = {
    // English
    "Keyboard",
    "Arrow keys\tmove the cursor over the piles and the open cards",
    "Enter\tplays the card under the cursor where it fits best, as a tap does",
    "M\tpicks up the cards from the cursor on; move them, then M or Enter puts them down and Esc puts them "
    "back",
    "Tab\tmoves between the buttons of a window, as the arrows do; Enter pushes the one in focus",
    "Space\tdraws from the stock",
    "Ctrl+Z\ttakes back the last move",
    "Ctrl+Shift+Z, Ctrl+Y\tplays again what undo took back, until a new move",
    "H\tshows a hint: the next move of a win where the game knows one",
    "Ctrl+Shift+H\tin a deal that can no longer be won, undoes back to where it still could be",
    "D\tlets the game play the rest of the deal (not counted as a win); any key or click stops it",
    "A\tfinishes the game by itself, once every card is open and it was declined",
    "Ctrl+N\tdeals a new game",
    "P\tpauses and resumes",
    "Esc\tgoes back; during a game it pauses",
    "F11\tswitches full screen on and off",
    "PageUp, PageDown\tscroll a long text such as this one by a page, Home and End to its start and end; the "
    "arrows and Space scroll it too",
    "Ctrl+Q\tquits; the game is kept for next time",
    // Japanese
    "■キーボード操作",
    "矢印キー\t場のカードと表向きのカードの上でカーソルを動かします",
    "Enter\tカーソルの下のカードを、タップしたときと同じように最適な場所へ動かします",
    "M\tカーソルのカードから上を持ち上げます。動かしてからMかEnterで置き、Escで元に戻します",
    "Tab\tウィンドウのボタンを矢印キーと同じように選びます。Enterで選んだボタンを押します",
    "スペース\t山札からカードをめくります",
    "Ctrl+Z\t一手戻します",
    "Ctrl+Shift+Z, Ctrl+Y\t戻した手をやり直します（新しい手を指すまで）",
    "H\tヒントを表示します（勝ち筋がわかっていればその次の一手）",
    "Ctrl+Shift+H\tもう勝てないゲームで、まだ勝てたところまで戻します",
    "D\t残りをゲームが自動で進めます（勝利には数えません）。キーかクリックで止まります",
    "A\t一度断った自動完成を実行します（すべてのカードが表のとき）",
    "Ctrl+N\t新しいゲームを配ります",
    "P\t一時停止と再開をします",
    "Esc\t前の画面に戻ります。ゲーム中は一時停止します",
    "F11\t全画面表示を切り替えます",
    "PageUp, "
    "PageDown\tこのような長い文章を1ページずつスクロールします。HomeとEndで先頭と末尾へ移ります。矢印キーとス"
    "ペースでもスクロールします",
    "Ctrl+Q\t終了します。ゲームは次回のために保存されます",
};

namespace texts {

const char* keyboardShortcutLine(int lang, int line) {
    if (line < 0 || line >= kKeyboardShortcutLines) return "";
    return keyboardShortcutTable[(lang == 1 ? kKeyboardShortcutLines : 0) + line];
}

}  // namespace texts
