#pragma once
#include <string>

#include "engine/label.h"
#include "engine/layer.h"
#include "records/header_owner.h"

// The score keeper of the deal in play and its bar at the top of the screen:
// the running score under the three score types, the move count, the play
// clock, the final score of a won deal and the Vegas pot. Times are ms on
// the Utilities::getTimeTick() clock. Lives as long as the game layer.
class Header : public engine::Layer {
public:
    // The owner is not retained; it outlives the header.
    static engine::Ref<Header> create(HeaderOwner* owner);
    explicit Header(HeaderOwner* owner) : owner_(owner) {}

    // Builds the bar's labels again from the current numbers and settings.
    bool init() override;
    // The play clock and the time penalty; the game layer calls it every
    // frame while it is not paused.
    void update(float dt) override;
    // While the clock runs, until its next whole second (the time text
    // changes, a penalty may fall); otherwise never.
    double secondsUntilUpdateMatters() const override;

    // The three value labels of the bar.
    virtual engine::Label* getScoreString() const { return scoreValue_; }
    virtual void setScoreString(engine::Label* label) { scoreValue_ = label; }
    virtual engine::Label* getMoveString() const { return movesValue_; }
    virtual void setMoveString(engine::Label* label) { movesValue_ = label; }
    virtual engine::Label* getTimeString() const { return timeValue_; }
    virtual void setTimeString(engine::Label* label) { timeValue_ = label; }
    virtual int getFinalScore() const { return finalScore_; }
    virtual void setFinalScore(int v) { finalScore_ = v; }
    // Only carried through the saved game.
    virtual int getRoundScore() const { return roundScore_; }
    virtual void setRoundScore(int v) { roundScore_ = v; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int v) { score_ = v; }
    virtual int getMoves() const { return moves_; }
    virtual void setMoves(int v) { moves_ = v; }
    // The play time as the last frame update computed it.
    virtual double getTime() const { return elapsed_; }
    virtual void setTime(double ms) { elapsed_ = ms; }

    // A score event; shown is the number the floating delta displays
    // instead of delta (0 = delta). -52 is the silent charge of a Vegas deal.
    void updateScore(int delta, int shown);
    // Adds to the move count (at most 9999); save has the owner save the
    // game afterwards.
    void updateMoves(int delta, bool save);
    // A new deal: score by the score type, no moves, the clock from now.
    void reset();
    // A saved deal's numbers; the clock stays paused until resume().
    void loadData(int score, int roundScore, int moves, double elapsedMs);

    // A pause while paused keeps the first one's start: two reasons to stop
    // the clock (a popup, then the background) must not count the time between.
    void pause();
    void resume();
    // Play time without the current pause; 0 until the deal's first move.
    double getTimeDiff() const;
    bool isPaused() const { return pauseTick_ != -1.0; }
    bool isFinished() const { return finished_; }

    // The deal is won: the clock stops and, under standard scoring, the final
    // score gets its time bonus.
    void finishGame();
    // Keeps the stored Vegas pot (and the record's best cumulative pot) in
    // step with the score; runs after every save of the game.
    void saveCumulativeScore();

    // The title replaces the score row while a window is open.
    void showTitle(bool shown);
    void setTitle(const std::string& text, bool shown);
    const std::string& getTitle() const { return titleText_; }
    bool isTitleShown() const { return titleShown_; }

    // The parts of the bar, for the scene and for tests.
    engine::Node* getRow() const { return row_; }
    engine::Label* getScoreCaption() const { return scoreCaption_; }
    engine::Label* getTimeCaption() const { return timeCaption_; }
    engine::Label* getMoveCaption() const { return movesCaption_; }
    engine::Label* getTitleLabel() const { return title_; }
    // The score change floating up from the score, while it is on screen.
    engine::Label* getFloatingDelta() const { return floatingDelta_; }

private:
    // header_display.cpp
    void buildLabels();
    // The value texts alone, and with the value placed again (a refresh).
    void setScoreText();
    void setMovesText();
    void showScore();
    void showMoves();
    void placeScoreValue();
    void placeMovesValue();
    void showFloatingDelta(const std::string& text, bool gain);

    bool timerShown() const;
    bool movesShown() const;
    // True while update() moves the time text: the deal is in play, timed and running.
    bool clockShown() const;
    static double now();

    HeaderOwner* owner_;

    int score_ = 0;
    int moves_ = 0;
    int finalScore_ = 0;
    int roundScore_ = 0;
    double startTick_ = -1.0;
    double pauseTick_ = -1.0;
    double elapsed_ = 0;
    int nextPenaltySecond_ = 10;
    bool finished_ = false;

    engine::Ref<engine::Node> row_;      // the six labels of the score row
    engine::Ref<engine::Node> backing_;  // the dark band behind the bar's texts
    engine::Ref<engine::Label> scoreCaption_, scoreValue_;
    engine::Ref<engine::Label> timeCaption_, timeValue_;
    engine::Ref<engine::Label> movesCaption_, movesValue_;
    engine::Ref<engine::Label> title_;
    std::string titleText_ = "DEFAULT";
    bool titleShown_ = false;
    engine::Ref<engine::Label> floatingDelta_;
};
