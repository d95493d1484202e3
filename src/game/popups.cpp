#include "game/solitaire.h"

#include "records/header.h"
#include "shell/menu_window.h"
#include "shell/popup_type.h"
#include "shell/yes_or_no.h"
#include "sound/facade/dnsound_manager.h"

namespace {

constexpr int kPopupDepth = 999;

}  // namespace

// The one popup, rebuilt as the type asks and shown over everything. A popup
// over the table takes it out of play: the play clock waits while it is shown.
void Solitaire::createYesNoPopup(PopupType type) {
    if (type == kPopupChallengeIntro)
        DNSoundManager::getInstance()->play(GameSound::kBack);
    else if (type != kPopupLikeGame && type != kPopupRateApp)
        DNSoundManager::getInstance()->play(GameSound::kPopup);
    if (popup_->getParent()) {
        popup_->removeFromParent();
        isSomethingOpened = false;
    }
    popup_->setType(type);
    popup_->init();
    isSomethingOpened = true;
    addChild(popup_, kPopupDepth);
    if (currState_ == kGame && !clockHeldByPopup_ && !header_->isPaused()) {
        header_->pause();
        clockHeldByPopup_ = true;
    }
}

void Solitaire::closePopup() {
    if (!popup_->getParent()) return;
    popup_->removeFromParent();
    isSomethingOpened = false;
    if (clockHeldByPopup_) {
        clockHeldByPopup_ = false;
        resumeClock();
    }
}

// The clock runs only while the table is in play: not paused, no popup over it.
void Solitaire::resumeClock() {
    if (!paused_ && !clockHeldByPopup_) header_->resume();
}

std::string Solitaire::getNewsMessage(int lang) const { return lang == 1 ? msg_j : msg_e; }

int Solitaire::getRequestedPopup() const { return popup_ && popup_->getParent() ? popup_->getType() : -1; }

MenuWindow* Solitaire::getOpenWindow() const { return openWindow_; }
