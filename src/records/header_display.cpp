#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "records/header.h"
#include "records/settings.h"
#include "records/utilities.h"
#include "table/score_type.h"
#include "text/text_tables.h"

#include <algorithm>

namespace {

// TrueType sizes in points at content scale 1.
constexpr float kTitleSize = 50;
constexpr float kDeltaSize = 25;
constexpr int kDeltaDepth = 999;
constexpr float kDeltaSeconds = 1;
// Samples that fix the width of the value fields.
constexpr const char* kScoreSample = "99999";
constexpr const char* kTimeSample = "00:00";
constexpr const char* kMovesSample = "9999";
// In landscape a caption and its value share a line: this sample keeps them
// apart when the value fills its field ("TIME 10:06", not "TIME10:06").
constexpr const char* kGapSample = "0";

// A dark band behind the bar, so its white texts read over any backdrop
// (blossoms, snow, a moon).
constexpr engine::Color4B kBacking{0, 0, 0, 128};
// In portrait a value stands this many caption heights below its caption's
// line, so tall glyphs of the two never touch.
constexpr float kValueDrop = 1.15f;

constexpr engine::Color3B kGain{0, 255, 0};
constexpr engine::Color3B kLoss{255, 0, 0};

engine::Ref<engine::Label> rowLabel(const char* font, const std::string& text, engine::Vec2 anchor) {
    engine::Ref<engine::Label> label = engine::Label::createWithBMFont(font, text);
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

// The row: score caption and value on the left, time in the middle, moves
// on the right, on the line y0 near the top of the bar; in portrait each
// value sits centred under its caption. Values are right-aligned in fields as
// wide as their samples, so in landscape a growing number keeps its right edge.
void Header::buildLabels() {
    removeAllChildren();
    floatingDelta_ = nullptr;
    if (row_)
        row_->removeAllChildren();
    else
        row_ = engine::Node::create();

    const engine::Director& director = engine::Director::getInstance();
    const float W = director.getWinSize().width;
    const bool landscape = owner_ && owner_->getLandScapeMode();
    const float bar = owner_ ? owner_->getTargetBarHeight() : 0;
    backing_ = engine::ColorLayer::create(kBacking, {W, bar});
    addChild(backing_);
    addChild(row_);
    const float margin = static_cast<float>(static_cast<int>(W * 0.05f));
    const int lang = Settings::getLang();
    const char* font = texts::bitmapFont(lang);
    const bool scored = Settings::getInstance()->getScoring() != kNoScore;
    const float gap = landscape ? widthOf(rowLabel(font, kGapSample, {0, 0})) * 0.5f : 0;

    scoreCaption_ = rowLabel(font, texts::text(lang, texts::TextId::kHeaderScore), {0, 0.5f});
    const float y0 = bar - heightOf(scoreCaption_) * 2 / 3;
    scoreCaption_->setPosition(margin, y0);
    scoreValue_ = rowLabel(font, kScoreSample, {1, 0.5f});
    const float scoreField = widthOf(scoreValue_);
    if (!scored) scoreCaption_->setString("");
    setScoreText();
    if (landscape)
        scoreValue_->setPosition(margin + widthOf(scoreCaption_) + gap + scoreField, y0);
    else
        scoreValue_->setPosition(
            scoreCaption_->getPositionX() + widthOf(scoreCaption_) / 2 + widthOf(scoreValue_) / 2,
            y0 - heightOf(scoreCaption_) * kValueDrop);
    row_->addChild(scoreCaption_);
    row_->addChild(scoreValue_);

    timeCaption_ = rowLabel(font, texts::text(lang, texts::TextId::kHeaderTime),
                            landscape ? engine::Vec2(0, 0.5f) : engine::Vec2(0.5f, 0.5f));
    timeCaption_->setPosition(landscape ? W / 2 - gap - widthOf(timeCaption_) : W / 2, y0);
    timeValue_ = rowLabel(font, kTimeSample, landscape ? engine::Vec2(1, 0.5f) : engine::Vec2(0.5f, 0.5f));
    if (landscape)
        timeValue_->setPosition(W / 2 + widthOf(timeValue_), y0);
    else
        timeValue_->setPosition(timeCaption_->getPositionX(), y0 - heightOf(timeCaption_) * kValueDrop);
    if (timerShown()) {
        // A stopped clock would otherwise show the sample until it runs again.
        timeValue_->setString(Utilities::convertTime(static_cast<float>(getTimeDiff())));
    } else {
        timeCaption_->setString("");
        timeValue_->setString("");
    }
    row_->addChild(timeCaption_);
    row_->addChild(timeValue_);

    update(0);

    movesCaption_ = rowLabel(font, texts::text(lang, texts::TextId::kHeaderMoves),
                             landscape ? engine::Vec2(0, 0.5f) : engine::Vec2(1, 0.5f));
    movesValue_ = engine::Label::createWithBMFont(font, kMovesSample, engine::TextAlign::Right, W / 3);
    movesValue_->setAnchorPoint({1, 0.5f});
    const float movesField = widthOf(movesValue_);
    if (!movesShown()) movesCaption_->setString("");
    setMovesText();
    if (landscape) {
        // Keep the caption clear of the widest count ("9999"), so a growing count never runs into it.
        movesCaption_->setPosition(W - margin - (widthOf(movesCaption_) + movesField), y0);
        movesValue_->setPosition(W - margin + movesField / 2, y0);
    } else {
        movesCaption_->setPosition(W - margin, y0);
        movesValue_->setPosition(
            movesCaption_->getPositionX() - widthOf(movesCaption_) / 2 + widthOf(movesValue_) / 2,
            y0 - heightOf(movesCaption_) * kValueDrop);
    }
    row_->addChild(movesCaption_);
    row_->addChild(movesValue_);

    title_ = engine::Label::createWithTTF(titleText_, texts::ttfFont(lang),
                                          kTitleSize / director.getContentScaleFactor());
    title_->setAnchorPoint({0, 0});
    title_->setPosition(W / 2 - widthOf(title_) / 2, 0);
    addChild(title_);
    showTitle(titleShown_);

    // A time penalty of the update above must not float over the new row.
    if (floatingDelta_) floatingDelta_->removeFromParent();
    floatingDelta_ = nullptr;
}

void Header::setScoreText() {
    const int type = Settings::getInstance()->getScoring();
    if (type == kNoScore)
        scoreValue_->setString("");
    else
        scoreValue_->setString((type == kVegasScore ? "$" : "") + Utilities::convertScore(score_));
}

void Header::setMovesText() { movesValue_->setString(movesShown() ? std::to_string(moves_) : ""); }

void Header::showScore() {
    setScoreText();
    placeScoreValue();
}

void Header::showMoves() {
    setMovesText();
    placeMovesValue();
}

// In portrait a refreshed value is centred under its caption again, on the
// line it was built on (so it does not jump at its first change); in
// landscape it stays where it is, right-aligned.
void Header::placeScoreValue() {
    if (owner_ && owner_->getLandScapeMode()) return;
    scoreValue_->setPosition(
        scoreCaption_->getPositionX() + widthOf(scoreCaption_) / 2 + widthOf(scoreValue_) / 2,
        scoreCaption_->getPositionY() - heightOf(scoreCaption_) * kValueDrop);
}

void Header::placeMovesValue() {
    if (owner_ && owner_->getLandScapeMode()) return;
    movesValue_->setPosition(
        movesCaption_->getPositionX() - widthOf(movesCaption_) / 2 + widthOf(movesValue_) / 2,
        movesCaption_->getPositionY() - heightOf(movesCaption_) * kValueDrop);
}

void Header::showTitle(bool shown) {
    titleShown_ = shown;
    row_->setVisible(!shown);
    title_->setVisible(shown);
}

void Header::setTitle(const std::string& text, bool shown) {
    titleText_ = text;
    title_->setString(text);
    showTitle(shown);
}

// The score change rises from the right of the score and fades out in one
// second; a newer change replaces it at once. In landscape the bar is the
// only free room near the score (the table's first card lies right under
// it), so there the change rises from the bar's foot to its top.
void Header::showFloatingDelta(const std::string& text, bool gain) {
    if (floatingDelta_) floatingDelta_->removeFromParent();
    const float scale = engine::Director::getInstance().getContentScaleFactor();
    engine::Ref<engine::Label> label =
        engine::Label::createWithTTF(text, texts::ttfFont(Settings::getLang()), kDeltaSize / scale);
    label->setColor(gain ? kGain : kLoss);
    const float h = heightOf(label);
    const bool landscape = owner_ && owner_->getLandScapeMode();
    const float bar = owner_ ? owner_->getTargetBarHeight() : 0;
    const engine::Vec2 from = landscape
                                  ? engine::Vec2(scoreValue_->getPositionX() + widthOf(label) * 0.75f, h / 2)
                                  : engine::Vec2(scoreValue_->getPositionX() + widthOf(scoreValue_), -h);
    const float rise = landscape ? std::max(0.0f, bar - h) : 3 * h;
    label->setPosition(from);
    addChild(label, kDeltaDepth);
    floatingDelta_ = label;

    engine::Label* raw = label;
    label->runAction(engine::FadeOut::create(kDeltaSeconds));
    label->runAction(engine::Sequence::create({
        engine::MoveTo::create(kDeltaSeconds, {from.x, from.y + rise}),
        engine::CallFunc::create([this, raw] {
            if (floatingDelta_ == raw) floatingDelta_ = nullptr;
            raw->removeFromParent();
        }),
    }));
}
