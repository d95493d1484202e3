#include "game/solitaire.h"

#include "engine/layer.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "sound/facade/dnsound_manager.h"

namespace {

constexpr double kVeilLifetimeMs = 1e9;  // a dark veil stays until the next action
constexpr std::uint8_t kVeilAlpha = 100;

}  // namespace

void Solitaire::addGlow(int kind, int index, bool bright, engine::Sprite* target) {
    removeGlow();
    if (kind == 4) return;
    if (!bright) DNSoundManager::getInstance()->play(GameSound::kGlow);
    if (!target) {
        if (kind == Card::kTableau && !columns_[index].empty())
            target = columns_[index].back();
        else if (kind == Card::kFoundation)
            target = foundations_[index].empty() ? foundationPlaceholders_[index].get()
                                                 : foundations_[index].back();
        else if (kind == Card::kWaste && !waste_.empty())
            target = waste_.back();
        if (!target && kind != Card::kTableau) return;
    }
    if (bright) {
        auto glow = engine::Sprite::createWithFrameName("card_glow");
        glow->setPosition(cardWidth_ / 2, cardHeight_ / 2);
        glow_ = glow;
        glowTime_ = Utilities::getTimeTick();
    } else {
        glow_ = engine::ColorLayer::create({0, 0, 0, kVeilAlpha}, {cardWidth_, cardHeight_});
        glowTime_ = Utilities::getTimeTick() + kVeilLifetimeMs;
    }
    if (kind == Card::kTableau && !target) {
        glow_->setPosition(columnBase(index));
        glow_->setScale(cardScale_);
        addChild(glow_);
    } else {
        // On a card the glow lives in the card's own (unscaled) space.
        if (bright)
            glow_->setPosition(target->getContentSize().width / 2, target->getContentSize().height / 2);
        else
            static_cast<engine::Node*>(glow_)->setContentSize(target->getContentSize());
        target->addChild(glow_);
    }
}

void Solitaire::addGlowToCard(Card* card, bool bright) {
    int index = card->getLocation() == Card::kTableau ? card->getColNum() : 0;
    if (card->getLocation() == Card::kFoundation)
        for (int f = 0; f < kFoundations; ++f)
            for (Card* c : foundations_[f])
                if (c == card) index = f;
    addGlow(card->getLocation(), index, bright, card);
}

void Solitaire::removeGlow() {
    if (glow_ && glow_->getParent()) glow_->removeFromParent();
    glow_.reset();
    if (hintTarget_ && hintTarget_->getParent()) hintTarget_->removeFromParent();
    hintTarget_.reset();
    solverHint_ = {};
    glowTime_ = 0;
}

Card* Solitaire::getHint(bool sound) {
    bool searching = lastHintedCard_ == nullptr;
    for (int c = 0; c < kColumns; ++c) {
        // A copy: the dry runs below do not change the piles, but stay safe.
        const std::vector<Card*> column = columns_[c];
        for (Card* card : column) {
            if (!searching) {
                if (card == lastHintedCard_) searching = true;
                continue;
            }
            if (!card->getFlipped() || !tapCard(card, true, false)) continue;
            Card* under = card->getPrevious();
            bool hint = !under || !under->getFlipped();
            for (int f = 0; f < kFoundations && !hint; ++f) {
                if (foundations_[f].empty()) continue;
                Card* top = foundations_[f].back();
                // Moving this card frees the one under it for a foundation,
                // or this card itself can go up.
                if (top->getSuit() == under->getSuit() && top->getNumber() + 1 == under->getNumber())
                    hint = true;
                if (!card->getNext() && top->getSuit() == card->getSuit() &&
                    top->getNumber() + 1 == card->getNumber())
                    hint = true;
            }
            if (!hint) continue;
            if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
            addGlow(Card::kTableau, c, true, card);
            lastHintedCard_ = card;
            return card;
        }
    }
    if (!waste_.empty() && searching && tapCard(waste_.back(), true, sound)) {
        addGlow(Card::kWaste, 0, true, waste_.back());
        lastHintedCard_ = waste_.back();
        return lastHintedCard_;
    }
    if (!stock_.empty() && stock_.back() != lastHintedCard_) {
        if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
        addGlow(Card::kStock, 0, true, stock_.back());
    } else if (stock_.empty() && waste_.size() >= 2 && recycleAllowed()) {
        addGlow(Card::kStock, 0, true, stockBase_);
        if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
    }
    lastHintedCard_ = nullptr;
    return nullptr;
}
