/*
 * Marks a card or pile with a bright glow for a hint or legal tap, or a dark veil for a refused
 * one, and searches for the next hint. getHint walks the columns, then the waste, then the stock,
 * trying cards through dry runs of tapCard, and remembers the last hinted card so that repeated
 * calls step on through the table. addGlow starts with removeGlow, so one mark at most is held at
 * a time.
 */
#include "game/solitaire.h"

#include "engine/layer.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "sound/facade/dnsound_manager.h"
#include "table/move_rules.h"

namespace {

constexpr double kVeilLifetimeMs = 1e9;  // a dark veil stays until the next action
constexpr std::uint8_t kVeilAlpha = 100;

}  // namespace

// With a null target the mark goes to the top card of the pile that kind and index name, or to the
// placeholder of an empty foundation. An empty column goes on without a target and has its bare
// place marked; other piles return with nothing shown.
void Solitaire::addGlow(int kind, int index, bool bright, engine::Sprite* target) {
    removeGlow();
    if (kind == kNoHighlight) return;
    if (!bright) DNSoundManager::getInstance()->play(GameSound::kGlow);
    if (!target) {
        if (kind == Card::kTableau && !table_.columns[index].empty())
            target = topOf(table_.columns[index]);
        else if (kind == Card::kFoundation)
            target = table_.foundations[index].empty() ? foundationPlaceholders_[index].get()
                                                       : topOf(table_.foundations[index]);
        else if (kind == Card::kWaste && !table_.waste.empty())
            target = topOf(table_.waste);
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
            if (placeOf(table_.foundations[f], card) >= 0) index = f;
    addGlow(card->getLocation(), index, bright, card);
}

void Solitaire::removeGlow() {
    // Detached before the reset, because afterwards there is no pointer left here to take the node
    // off its parent.
    if (glow_ && glow_->getParent()) glow_->removeFromParent();
    glow_.reset();
    if (hintTarget_ && hintTarget_->getParent()) hintTarget_->removeFromParent();
    hintTarget_.reset();
    solverHint_ = {};
    glowTime_ = 0;
}

Card* Solitaire::getHint(bool sound) {
    // Read before the loop, since the dry runs in tapCard clear lastHintedCard_. After an earlier
    // hint, the cards up to and including that one are skipped.
    bool searching = lastHintedCard_ == nullptr;
    for (int c = 0; c < kColumns; ++c) {
        // A copy: the dry runs below do not change the piles, but stay safe.
        const std::vector<Card*> column = getColumn(c);
        for (Card* card : column) {
            if (!searching) {
                if (card == lastHintedCard_) searching = true;
                continue;
            }
            // Silent, because a legal move is not yet a hint; it must also gain something.
            if (!card->getFlipped() || !tapCard(card, true, false)) continue;
            Card* under = card->getPrevious();
            bool hint = !under || !under->getFlipped();
            // Entered only with a face-up card beneath, so under is not null. If a foundation
            // shows the five of hearts and under is the six of hearts, moving card is worth a
            // hint.
            for (int f = 0; f < kFoundations && !hint; ++f) {
                Card* top = topOf(table_.foundations[f]);
                if (!top) continue;
                // Moving this card frees the one under it for a foundation,
                // or this card itself can go up.
                if (table::foundationTakes(top->generateID(), under->generateID())) hint = true;
                if (!card->getNext() && table::foundationTakes(top->generateID(), card->generateID()))
                    hint = true;
            }
            if (!hint) continue;
            if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
            addGlow(Card::kTableau, c, true, card);
            lastHintedCard_ = card;
            return card;
        }
    }
    if (Card* top = topOf(table_.waste); top && searching && tapCard(top, true, sound)) {
        addGlow(Card::kWaste, 0, true, top);
        lastHintedCard_ = top;
        return lastHintedCard_;
    }
    // The stock may glow although the result is null, so null does not mean that nothing was
    // shown.
    if (Card* top = topOf(table_.stock); top && top != lastHintedCard_) {
        if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
        addGlow(Card::kStock, 0, true, top);
    } else if (table_.stock.empty() && table_.waste.size() >= 2 && recycleAllowed()) {
        addGlow(Card::kStock, 0, true, stockBase_);
        if (sound) DNSoundManager::getInstance()->play(GameSound::kHint);
    }
    // Makes the next call start again from the first column.
    lastHintedCard_ = nullptr;
    return nullptr;
}
