#pragma once
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "shell/menu_button.h"
#include "shell/menu_window.h"

// The daily challenge's leaderboard: today's rows of the score, time or
// moves board, the player's own rank and result, or a sign-in prompt while
// the player is signed out.
class DailyResult : public MenuWindow {
public:
    // The boards shown, by the number newBoard takes (12 + it is the service's board).
    enum Board { kScoreBoard = 0, kTimeBoard = 1, kMovesBoard = 2 };

    static engine::Ref<DailyResult> create(WindowOwner* owner);
    explicit DailyResult(WindowOwner* owner) : MenuWindow(owner) {}

    bool init() override;
    const char* getClassName() const override { return "DailyResult"; }

    void loadLeaderboard();
    void populate();
    void newBoard(int board);
    void gcPushed();
    static std::string convertRank(int rank);
    // The player's result on the board shown: the service's own text of the
    // last fetch when there is one (kept as the day's text), else the day's text.
    std::string displayMyScore();

    int getBoard() const { return board_; }
    // The player's row as it reads.
    std::string getMyRankText() const { return myRank_->getString(); }
    std::string getMyScoreText() const { return myScore_->getString(); }
    std::size_t getRowCount() const { return rowCount_; }
    float getListWidth() const { return listWidth_; }

private:
    // The parts of the window, top down; each adds its items to items.
    float addTitleAndBoards(std::vector<engine::Ref<engine::MenuItem>>& items);
    void addMyRow(float y);
    void addList(float top, std::vector<engine::Ref<engine::MenuItem>>& items);
    // The player's rank on the board shown, when the last fetch was of it.
    int myRank() const;
    // True when the service's last fetch was of the board shown.
    bool lastFetchIsOfBoardShown() const;
    engine::Ref<engine::Label> column(const std::string& text, float x, float y, engine::Vec2 anchor);

    int board_ = kScoreBoard;
    float s_ = 0, gap_ = 0;
    float listWidth_ = 0, listHeight_ = 0;
    std::size_t rowCount_ = 0;
    engine::Ref<MenuButton> boardButtons_[3];
    engine::Ref<engine::Label> myRank_, myScore_;
    engine::Ref<engine::NineSliceSprite> listFrame_;
    engine::Ref<engine::ScrollView> list_;
    engine::Ref<engine::Node> signInPrompt_;
};
