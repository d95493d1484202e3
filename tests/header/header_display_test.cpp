/*
 * Checks where the header puts its captions, values, title and floating score change, and what
 * each of them shows. The tests set the language, settings, window size and owner first and then
 * build a header, because the layout and texts are made from these. They then drive it through
 * score, move, title and rebuild calls and read the labels back. Bitmap glyphs in the fixture are
 * all 10 points wide, so positions in the row can be worked out by counting characters, while time
 * passes only through the virtual clock.
 */
#include "header_fixture.h"

using engine::Label;
using engine::Vec2;
using headertest::HeaderTest;
using headertest::kGlyph;
using headertest::kLine;

namespace {

float width(const Label* l) { return l->getContentSize().width; }
// The edges and the centre come from the bounding box, so they can be compared between labels with
// different anchor points.
float centreX(const Label* l) { return l->getBoundingBox().getMidX(); }
float rightX(const Label* l) { return l->getBoundingBox().getMaxX(); }
float leftX(const Label* l) { return l->getBoundingBox().getMinX(); }

// Counts the score changes attached to the header itself. The title is also a direct child and is
// left out; captions and values do not count, as they are not direct children. Unlike
// getFloatingDelta(), this also finds a label that was replaced but never removed.
int floatingLabels(Header* h) {
    int n = 0;
    for (const auto& child : h->getChildren())
        if (child.get() != h->getTitleLabel() && dynamic_cast<Label*>(child.get())) ++n;
    return n;
}

}  // namespace

TEST_F(HeaderTest, LandscapeRowKeepsRightEdgesOfFixedWidthFields) {
    // 800 x 600, bar 60: margin 40, row line 60 - 30 * 2/3 = 40; half a
    // digit between a caption and a full field.
    auto h = makeHeader();
    h->reset();
    const float gap = kGlyph / 2;
    EXPECT_EQ(h->getScoreCaption()->getPosition(), Vec2(40, 40));
    EXPECT_EQ(h->getScoreCaption()->getAnchorPoint(), Vec2(0, 0.5f));
    // The values are anchored at their right edge, so this is where the last digit ends: 40 + 50
    // for "SCORE" + 5 + 50 for the field = 145.
    EXPECT_EQ(h->getScoreString()->getPosition(),
              Vec2(40 + 5 * kGlyph + gap + 5 * kGlyph, 40));  // a "99999" field
    EXPECT_EQ(h->getTimeCaption()->getPosition(), Vec2(400 - gap - 4 * kGlyph, 40));
    // The right edge is at 450, so a five-character time such as "10:06" begins at 400, the middle
    // of the window.
    EXPECT_EQ(h->getTimeString()->getPosition(), Vec2(400 + 5 * kGlyph, 40));
    // The caption stands clear of a "9999" field, so a four-digit count never runs into it.
    EXPECT_EQ(h->getMoveCaption()->getPosition(), Vec2(800 - 40 - (5 * kGlyph + 4 * kGlyph), 40));
    // The right edge is at 780, so "9999" covers 740 to 780 and reaches half its width past the
    // margin line at 760.
    EXPECT_EQ(h->getMoveString()->getPosition(), Vec2(800 - 40 + 2 * kGlyph, 40));  // half the "9999" field
    for (const Label* value : {h->getScoreString(), h->getTimeString(), h->getMoveString()})
        EXPECT_EQ(value->getAnchorPoint(), Vec2(1, 0.5f));

    // Values that fill their fields ("TIME 10:06", "SCORE 9,999") stay clear of their captions.
    h->getTimeString()->setString("10:06");
    EXPECT_GE(leftX(h->getTimeString()) - rightX(h->getTimeCaption()), gap);
    // "9,999" is five glyphs with its comma, so it fills the field from 95 to 145 and leaves
    // exactly the gap of 5 after a caption ending at 90.
    h->updateScore(9999, 0);
    EXPECT_GE(leftX(h->getScoreString()) - rightX(h->getScoreCaption()), gap);
    // Back to "0" and "0", so the edges stored next belong to one-digit values and can be compared
    // with longer ones.
    h->reset();

    const float scoreRight = rightX(h->getScoreString());
    const float movesRight = rightX(h->getMoveString());
    h->updateScore(1250, 0);
    // One move at a time, so the label passes through one, two and three digits before its edge is
    // checked.
    for (int i = 0; i < 120; ++i) h->updateMoves(1, false);
    EXPECT_EQ(h->getScoreString()->getString(), "1,250");
    EXPECT_EQ(rightX(h->getScoreString()), scoreRight);
    EXPECT_EQ(h->getMoveString()->getString(), "120");
    EXPECT_EQ(rightX(h->getMoveString()), movesRight);
}

TEST_F(HeaderTest, PortraitValuesStayCentredUnderTheirCaptions) {
    // The window and the owner's values must be in place before makeHeader(), which lays the row
    // out from them. The margin is a twentieth of the width here too: 600 / 20 = 30.
    engine::Director::getInstance().setWinSize({600, 800});
    owner_.landscape = false;
    owner_.bar = 100;  // margin 30, row line 80
    auto h = makeHeader();
    h->reset();
    EXPECT_EQ(h->getScoreCaption()->getPosition(), Vec2(30, 80));
    EXPECT_EQ(h->getTimeCaption()->getPosition(), Vec2(300, 80));
    EXPECT_EQ(h->getMoveCaption()->getPosition(), Vec2(570, 80));
    EXPECT_EQ(h->getTimeCaption()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(h->getMoveCaption()->getAnchorPoint(), Vec2(1, 0.5f));
    // Built a little more than a line under the captions, so tall glyphs never touch.
    const float valueLine = 80 - kLine * 1.15f;
    EXPECT_FLOAT_EQ(h->getScoreString()->getPositionY(), valueLine);
    EXPECT_EQ(h->getTimeString()->getPositionX(), 300);
    EXPECT_FLOAT_EQ(h->getTimeString()->getPositionY(), valueLine);
    EXPECT_FLOAT_EQ(h->getMoveString()->getPositionY(), valueLine);

    // The widths run from one glyph to several, so a value that kept a fixed edge instead of its
    // centre would fail. For example "1,250" is 50 wide, the same as "SCORE", while "5" is only
    // 10.
    for (int score : {5, 1250, 0, 99999}) {
        h->setScore(0);
        // The 0 case takes one point from 0; standard scoring holds the result at 0, so the label
        // is refreshed and still reads "0".
        h->updateScore(score == 0 ? -1 : score, 0);
        h->updateMoves(score == 0 ? 0 : 1, false);
        for (const auto& [caption, value] : {std::pair{h->getScoreCaption(), h->getScoreString()},
                                             std::pair{h->getMoveCaption(), h->getMoveString()}}) {
            EXPECT_FLOAT_EQ(centreX(value), centreX(caption)) << value->getString();
            // A refresh keeps the value on the line it was built on.
            EXPECT_FLOAT_EQ(value->getPositionY(), valueLine);
        }
    }
}

TEST_F(HeaderTest, HiddenCountersAndScoreTypeNoneBlankTheirPairs) {
    struct Case {
        int type;
        bool timer, moves;
        const char* score[2];  // caption, value
        const char* time[2];
        const char* movesPair[2];
    };
    const Case cases[] = {
        {0, true, true, {"SCORE", "0"}, {"TIME", "0:00"}, {"MOVES", "0"}},
        {1, true, true, {"SCORE", "$-52"}, {"TIME", "0:00"}, {"MOVES", "0"}},
        {2, true, true, {"", ""}, {"TIME", "0:00"}, {"MOVES", "0"}},
        {0, false, true, {"SCORE", "0"}, {"", ""}, {"MOVES", "0"}},
        {0, true, false, {"SCORE", "0"}, {"TIME", "0:00"}, {"", ""}},
    };
    // Each case gets its own header, built after the settings are changed. In the Vegas case the
    // reset charges the deal, which turns the 0 set before it into -52.
    for (const Case& c : cases) {
        Settings::getInstance()->setScoring(c.type);
        Settings::getInstance()->setTimerOn(c.timer);
        Settings::getInstance()->setMovesOn(c.moves);
        auto h = makeHeader();
        h->setScore(0);
        h->reset();
        const std::string what =
            std::to_string(c.type) + (c.timer ? " timer" : "") + (c.moves ? " moves" : "");
        EXPECT_EQ(h->getScoreCaption()->getString(), c.score[0]) << what;
        EXPECT_EQ(h->getScoreString()->getString(), c.score[1]) << what;
        EXPECT_EQ(h->getTimeCaption()->getString(), c.time[0]) << what;
        EXPECT_EQ(h->getTimeString()->getString(), c.time[1]) << what;
        EXPECT_EQ(h->getMoveCaption()->getString(), c.movesPair[0]) << what;
        EXPECT_EQ(h->getMoveString()->getString(), c.movesPair[1]) << what;
        // The clock keeps the time label blank while the timer is hidden.
        h->updateMoves(1, false);
        // The move before this starts the clock, even in the case that hides the move count. 90
        // frames are 1.5 s, and only whole seconds are shown.
        frames(h, 90);
        EXPECT_EQ(h->getTimeString()->getString(), c.timer ? "0:01" : "") << what;
        // The scene would otherwise keep this header when the next case adds its own.
        h->removeFromParent();
    }
}

TEST_F(HeaderTest, OnlyTheLatestScoreChangeFloatsAndItIsGoneAfterASecond) {
    owner_.landscape = false;
    auto h = makeHeader();
    h->reset();
    // It starts at the right of the score as it stood before the change.
    const float startX = h->getScoreString()->getPositionX() + width(h->getScoreString());
    // The start position has to be read before this call, since the longer "10" is centred again
    // and moves the label's edge.
    h->updateScore(10, 0);
    Label* first = h->getFloatingDelta();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "+10");
    EXPECT_EQ(first->getColor(), engine::Color3B({0, 255, 0}));
    EXPECT_TRUE(first->isTrueType());
    EXPECT_EQ(first->getLocalZOrder(), 999);
    const float h0 = first->getContentSize().height;
    // The bar's bottom edge is y = 0, so the change starts one label height below it.
    EXPECT_EQ(first->getPosition(), Vec2(startX, -h0));

    frames(h, 30);  // half a second later another change replaces it
    // The score goes from 10 to 0, not to -5, but the label shows the change asked for, -15, and
    // not the 10 points really lost.
    h->updateScore(-15, 0);
    Label* second = h->getFloatingDelta();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getString(), "-15");
    EXPECT_EQ(second->getColor(), engine::Color3B({255, 0, 0}));
    EXPECT_EQ(floatingLabels(h), 1);

    frames(h, 30);  // it rises and fades
    EXPECT_GT(second->getPositionY(), -h0);
    EXPECT_LT(second->getOpacity(), 255);
    // With the 30 frames before, the second label has now had 70 frames, about 1.17 s, which is
    // past its one second.
    frames(h, 40);
    EXPECT_EQ(h->getFloatingDelta(), nullptr);
    EXPECT_EQ(floatingLabels(h), 0);
}

// In landscape the table's first card lies right under the bar: the change
// floats in the bar, right of the score and clear of the time.
TEST_F(HeaderTest, ALandscapeScoreChangeFloatsInTheBarBesideTheScore) {
    auto h = makeHeader();
    h->reset();
    // The frame counts test the start, the middle and nearly the end of the one-second float: 59
    // frames are about 0.98 s. Each pass makes a new label that replaces the last one, and the
    // score stays at 0, so the space beside it does not change.
    for (int step : {0, 30, 59}) {
        h->updateScore(-2, 0);
        frames(h, step);
        Label* delta = h->getFloatingDelta();
        ASSERT_NE(delta, nullptr);
        const engine::Rect box = delta->getBoundingBox();
        EXPECT_GE(box.getMinY(), 0) << "below the bar after " << step << " frames";
        // The small allowance absorbs float rounding at the top edge.
        EXPECT_LE(box.getMaxY(), owner_.bar + 0.01f) << step;
        EXPECT_GE(box.getMinX(), rightX(h->getScoreString())) << step;
        EXPECT_LE(box.getMaxX(), leftX(h->getTimeCaption())) << step;
    }
}

TEST_F(HeaderTest, AWindowTitleReplacesTheRowUntilPlayResumes) {
    auto h = makeHeader();
    EXPECT_EQ(h->getTitle(), "DEFAULT");
    EXPECT_FALSE(h->getTitleLabel()->isVisible());
    EXPECT_TRUE(h->getRow()->isVisible());

    h->setTitle("STATS", true);
    EXPECT_TRUE(h->getTitleLabel()->isVisible());
    EXPECT_FALSE(h->getRow()->isVisible());
    EXPECT_EQ(h->getTitleLabel()->getString(), "STATS");

    // A rebuild while the window is open (the app back from the background) keeps it so.
    h->init();
    // The label is fetched again after init(), so the checks apply to the one the rebuilt header
    // uses.
    const Label* title = h->getTitleLabel();
    EXPECT_TRUE(title->isVisible());
    EXPECT_FALSE(h->getRow()->isVisible());
    EXPECT_EQ(title->getString(), "STATS");
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0, 0));
    // The anchor is the lower left corner, so half the title's width is taken from the middle of
    // the 800-point window to centre it.
    EXPECT_EQ(title->getPosition(), Vec2(400 - width(title) / 2, 0));
    // The cast below is unchecked and is valid only for a TrueType label, so the test has to stop
    // here otherwise.
    ASSERT_TRUE(title->isTrueType());
    EXPECT_EQ(static_cast<const engine::TrueTypeFont*>(title->getFont())->getSize(),
              100);  // 50 at content scale 0.5

    h->showTitle(false);
    EXPECT_FALSE(h->getTitleLabel()->isVisible());
    EXPECT_TRUE(h->getRow()->isVisible());
}

TEST_F(HeaderTest, JapaneseBarUsesTheJapaneseFontsAndCaptions) {
    // The language is read when the header is built, so it must be set before makeHeader().
    java_->lang = "ja";
    auto h = makeHeader();
    h->reset();
    EXPECT_EQ(h->getScoreCaption()->getString(), "スコア");
    EXPECT_EQ(h->getTimeCaption()->getString(), "タイム");
    EXPECT_EQ(h->getMoveCaption()->getString(), "手数");
    // Fonts are shared by path, so the same address means the same font file.
    EXPECT_EQ(h->getScoreCaption()->getFont(), engine::BitmapFont::get("assets/fonts/marugothic.fnt").get());
    EXPECT_EQ(static_cast<const engine::TrueTypeFont*>(h->getTitleLabel()->getFont())->getFile(),
              "assets/fonts/MTLmr3m.ttf");
    // A language without texts of its own gets the English ones, and init() is enough to switch an
    // existing header over.
    java_->lang = "fr";
    h->init();
    EXPECT_EQ(h->getScoreCaption()->getString(), "SCORE");
    EXPECT_EQ(h->getScoreCaption()->getFont(), engine::BitmapFont::get("assets/fonts/gentium.fnt").get());
}

TEST_F(HeaderTest, ARebuildShowsTheStoppedClockAndDropsTheFloatingDelta) {
    auto h = makeHeader();
    h->reset();
    h->updateMoves(1, false);
    // 60 * 75 = 4500 frames of play. The time penalties that fall due on the way leave the score
    // at 0, as it cannot go lower.
    frames(h, 60 * 75);  // 75 s of play
    h->pause();
    h->updateScore(10, 0);
    // Without a label here, the checks that the rebuild removes it would prove nothing.
    ASSERT_NE(h->getFloatingDelta(), nullptr);

    h->init();  // the scene lays the table out again, e.g. after a rotation
    EXPECT_EQ(h->getTimeString()->getString(), "1:15");
    EXPECT_EQ(h->getFloatingDelta(), nullptr);
    EXPECT_EQ(floatingLabels(h), 0);
    // The score is 10, below 1000, so the plain number matches the label, which would otherwise
    // have a comma.
    EXPECT_EQ(h->getScoreString()->getString(), std::to_string(h->getScore()));
}
