/*
 * Builds what a card shows each time it is turned: the back is a frame alone, while the front gets
 * a rank, a suit and a centre picture as child sprites. Every flip drops the old children first,
 * so repeating it with the same side rebuilds the face under the current theme.
 */
#include "game/card.h"

#include "engine/sprite_frame_cache.h"
#include "game/solitaire.h"
#include "records/settings.h"

#include <cmath>

namespace {

struct Placement {
    float scale;
    engine::Vec2 position;
};

// Where a theme puts the centre picture; pw x ph is the picture's own size.
Placement centrePicture(const std::string& theme, bool court, float w, float h, float pw, float ph,
                        float rankHeight) {
    Placement fallback{0.9f, {w / 2, (h - rankHeight) * 0.5f}};
    if (!court) return fallback;
    if (theme == "classic") return {1.0f, {w / 2, h / 2}};
    if (theme == "modern") return {0.9f, {w / 2, 2 + ph * 0.5f}};
    // Half the scaled size is the distance from the picture's centre to its edge, so it touches
    // the right and bottom edges of the card: with w 120 and pw 100, x is 120 - 25 = 95.
    if (theme == "fantasy") return {0.5f, {w - pw * 0.5f * 0.5f, ph * 0.5f * 0.5f}};
    if (theme == "christmas" || theme == "halloween") return {0.68f, {w / 2, ph * 0.68f * 0.5f}};
    return fallback;
}

}  // namespace

void Card::flip(bool faceUp) {
    flipped_ = faceUp;
    removeAllChildren();
    if (!faceUp) {
        setFrameName("card_back");
        return;
    }
    setFrameName("card_front");
    const float w = getContentSize().width, h = getContentSize().height;
    const float rankMax = owner_->getMaxNumWidth(), suitMax = owner_->getMaxSuitWidth();
    const std::string rank = Solitaire::rankName(number_);
    const std::string suit = Solitaire::suitName(suit_);
    // The corner rank in the suit's colour, e.g. "red_queen".
    const std::string colourRank = isRed(suit_) ? "red_" + rank : "black_" + rank;

    auto rankSprite = engine::Sprite::createWithFrameName(colourRank);
    const float rankHeight = rankSprite->getContentSize().height;
    // Rank and suit meet at d, which centres the pair on the card: with w 100, rankMax 30 and
    // suitMax 20, d is 55 and the pair spans 25 to 75.
    const float d = std::trunc((rankMax - suitMax) * 0.5f + w * 0.5f);
    const float cornerY = h - (8 + rankHeight * 0.5f);
    rankSprite->setPosition(d - rankMax * 0.5f, cornerY);
    rankSprite->setScale(0.9f);

    auto suitSprite = engine::Sprite::createWithFrameName(suit);
    suitSprite->setPosition(d + suitMax * 0.5f, cornerY);
    suitSprite->setScale(suit_ == 0 ? 1.0f : 0.9f);

    const bool court = number_ > 10;
    std::string pictureName = court ? rank + "_" + suit : suit + "_large";
    // Without a picture for this rank and suit, both suits of a colour share one portrait.
    if (court && !engine::SpriteFrameCache::getInstance().hasFrame(pictureName))
        pictureName = colourRank + "_portrait";
    auto picture = engine::Sprite::createWithFrameName(pictureName);
    auto size = picture->getContentSize();
    auto place = centrePicture(Settings::getInstance()->getCardTheme(), court, w, h, size.width, size.height,
                               rankHeight);
    picture->setScale(place.scale);
    picture->setPosition(place.position);

    addChild(rankSprite);
    addChild(suitSprite);
    addChild(picture);
}
