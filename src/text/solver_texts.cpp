/*
 * Builds the hint from a fixed opening sentence and, if undosBack holds a number, the way back;
 * English needs a joining space and a singular for 1, Japanese neither.
 */
#include "text/solver_texts.h"

namespace texts {

std::string solverLostText(int lang, std::optional<int> undosBack) {
    const bool japanese = lang == 1;
    std::string text = japanese ? "このゲームはもう勝てません。" : "This deal can no longer be won.";
    if (!undosBack) return text;
    const std::string n = std::to_string(*undosBack);
    if (japanese) return text + n + "手戻せばまだ勝てます。";
    return text + " " + n +
           (*undosBack == 1 ? " undo back it still could be." : " undos back it still could be.");
}

}  // namespace texts
