#pragma once
#include <optional>

#include "engine/label.h"
#include "records/stat_data.h"
#include "shell/menu_button.h"
#include "shell/menu_window.h"

// The statistics window: the record of a draw count and deal type, its
// counters and one of its four top-five tables. A touch outside the window
// goes back.
class StatsMenu : public MenuWindow {
public:
    // The tables, by the number tableButtonPushed takes.
    enum Table { kNormalTable = 0, kTimeTable = 1, kMovesTable = 2, kVegasTable = 3 };

    static engine::Ref<StatsMenu> create(WindowOwner* owner);
    explicit StatsMenu(WindowOwner* owner);

    bool init() override;
    // Shows the leaderboard asked for before the sign-in once it is done.
    void update(float dt) override;
    bool TouchesBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* getClassName() const override { return "StatsMenu"; }

    void drawPushed(bool drawOne);
    void winnablePushed(bool random);
    void tableButtonPushed(int table, bool silent);
    void gcPushed();

    int getShownTable() const { return table_; }
    const StatData& getRecord() const { return *record_; }

private:
    // The parts of the window, top down; each adds its items to items.
    void addChoiceRows(float y0, float rowStep, float small, float buttonHeight,
                       std::vector<engine::Ref<engine::MenuItem>>& items);
    void addCounters(float y, float step, float small);
    void addTableButtons(float y, float small, float buttonHeight,
                         std::vector<engine::Ref<engine::MenuItem>>& items);
    void addTable(float top, float small);
    void loadRecord();
    void refreshFigures();
    void fillTable();
    engine::Ref<engine::MenuItem> toggle(const std::string& text, engine::Size size, float font,
                                         bool selected, const char* callback, engine::Ref<MenuButton>& out,
                                         std::function<void()> fn);

    int cardsFlipped_ = 1;
    bool random_ = true;
    int table_ = kNormalTable;
    bool leaderboardRequested_ = false;
    std::optional<StatData> record_;
    float rowText_ = 0;

    engine::Ref<MenuButton> drawOne_, drawThree_, randomButton_, winnableButton_;
    engine::Ref<MenuButton> tableButtons_[4];
    engine::Ref<engine::MenuItem> vegasItem_;
    engine::Ref<engine::Label> wins_, streak_, bestStreak_, bestCumulative_, played_, shareWon_;
    engine::Ref<engine::NineSliceSprite> table_bg_;
    engine::Ref<engine::Node> rows_;
};
