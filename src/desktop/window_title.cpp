/*
 * Builds the window's title from the game's current state, deal number and solver verdict, afresh
 * on each call.
 */
#include "desktop/window_title.h"

#include "game/solitaire.h"

std::string windowTitle(const Solitaire& game) {
    const int state = game.getCurrState();
    const bool dealShown = state == Solitaire::kGame || state == Solitaire::kPause ||
                           state == Solitaire::kVictory || state == Solitaire::kResult;
    // Deal number 0 is treated as no numbered deal, so the plain name is shown even in these
    // states.
    if (!dealShown || game.getDealNumber() == 0) return kGameName;
    std::string title = std::string(kGameName) + " \u2014 deal " + std::to_string(game.getDealNumber());
    const SolverAnswer::Verdict verdict = game.getSolverWatch().verdict();
    if ((state == Solitaire::kGame || state == Solitaire::kPause) &&
        verdict != SolverAnswer::Verdict::Unknown)
        title += std::string(" \u2014 ") + verdictName(verdict);
    return title;
}
