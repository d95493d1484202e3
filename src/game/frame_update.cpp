#include "game/solitaire.h"

#include <algorithm>

#include "engine/file_notices.h"
#include "records/header.h"
#include "records/utilities.h"
#include "shell/footer.h"
#include "shell/menu_window.h"
#include "shell/notice_line.h"

namespace {

constexpr double kGlowMs = 750;
constexpr double kIdleHintMs = 10000;
constexpr double kFooterHideMs = 2000;

// Seconds from now until a timer that fires once now > dueMs is due.
double secondsUntil(double dueMs, double now) { return std::max(0.0, dueMs - now) / 1000.0; }

}  // namespace

void Solitaire::update(float dt) {
    // What went wrong with the player's files, from the start on, reaches the screen too.
    if (auto notices = engine::FileNotices::takeUnshown(); !notices.empty()) noticeLine_->show(notices);
    if (!paused_) header_->update(dt);
    if (openWindow_ && openWindow_->getParent()) openWindow_->update(dt);
    const double now = Utilities::getTimeTick();
    if (now > glowTime_ + kGlowMs) removeGlow();
    watchSolver();
    if (currState_ != kGame) return;
    // A pointer resting on the bar keeps it, and brings it back after a state switch or a resize hid it.
    if (footer_->isHeld()) {
        if (!footer_->getShown()) footer_->show();
    } else if (footer_->getShown() && now - footer_->getTimeOut() > kFooterHideMs) {
        footer_->hide();
    }
    if (!firstMove_) return;

    if (now - hintTimer_ > kIdleHintMs && hintTimer_ != -1) {
        if (!glow_) getHint(true);
        // The player's first hint after it starts from the first candidate again.
        lastHintedCard_ = nullptr;
        hintTimer_ = -1;  // one automatic hint per idle spell
    }
    stepDemo(now);
    watchAutoWin();
}

// Mirrors update(). The auto-complete watch reads only the table, which
// changes through input and card animations, after which frames follow anyway.
double Solitaire::secondsUntilUpdateMatters() const {
    double wait = engine::kNoDeadline;
    if (!paused_) wait = header_->secondsUntilUpdateMatters();
    if (openWindow_ && openWindow_->getParent())
        wait = std::min(wait, openWindow_->secondsUntilUpdateMatters());
    const double now = Utilities::getTimeTick();
    wait = std::min(wait, secondsUntilSolverMatters(now));
    if (glow_) wait = std::min(wait, secondsUntil(glowTime_ + kGlowMs, now));
    if (currState_ != kGame) return wait;
    if (footer_->isHeld())
        wait = footer_->getShown() ? wait : 0;
    else if (footer_->getShown())
        wait = std::min(wait, secondsUntil(footer_->getTimeOut() + kFooterHideMs, now));
    if (!firstMove_) return wait;
    if (hintTimer_ != -1) wait = std::min(wait, secondsUntil(hintTimer_ + kIdleHintMs, now));
    if (autoWinMode_ == kAutoWinRunning) wait = 0;  // a card goes up every frame
    return wait;
}
