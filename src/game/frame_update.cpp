#include "game/solitaire.h"

#include "records/header.h"
#include "records/utilities.h"
#include "shell/footer.h"
#include "shell/menu_window.h"

namespace {

constexpr double kGlowMs = 750;
constexpr double kIdleHintMs = 10000;
constexpr double kFooterHideMs = 2000;

}  // namespace

void Solitaire::update(float dt) {
    if (!paused_) header_->update(dt);
    if (openWindow_ && openWindow_->getParent()) openWindow_->update(dt);
    const double now = Utilities::getTimeTick();
    if (now > glowTime_ + kGlowMs) removeGlow();
    if (currState_ != kGame) return;
    if (footer_->getShown() && now - footer_->getTimeOut() > kFooterHideMs) footer_->hide();
    if (!firstMove_) return;

    if (now - hintTimer_ > kIdleHintMs && hintTimer_ != -1) {
        if (!glow_) getHint(true);
        hintTimer_ = -1;  // one automatic hint per idle spell
    }
    watchAutoWin();
}
