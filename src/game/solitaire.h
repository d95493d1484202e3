#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "game/card.h"
#include "game/move_record.h"
#include "game/solver_watch.h"
#include "records/header_owner.h"
#include "shell/window_owner.h"
#include "table/dealing.h"
#include "table/pile.h"
#include "table/table.h"
#include "table/undo_history.h"
#include "text/text_id.h"

class Footer;
class Header;
class MenuWindow;
class NoticeLine;
class YesOrNo;
struct SavedGame;

// The one game layer: the table, its piles and every screen of the app as a
// state. Lives as long as the app.
class Solitaire : public engine::Layer, public HeaderOwner, public WindowOwner {
public:
    // The states of switchState are WindowOwner::State (Solitaire::kGame, ...).
    static constexpr int kDeckAfterDeal = table::kCardsLeftAfterDeal;
    static constexpr const char* kSoundTable = "dnsound/a_sound.sdt";

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<Solitaire> create();
    // The stored backdrop theme's small picture, for the window to show
    // while the scene is made; empty when the theme has none.
    static std::string launchImage();

    // True while the popup dialog is shown.
    static bool isSomethingOpened;
    // The news texts and links (English, Japanese) delivered by the Java side.
    static std::string msg_e, msg_j, url_e, url_j;

    ~Solitaire() override;
    bool init() override;
    void update(float dt) override;
    // The earliest of the timers update() watches (frame_update.cpp).
    double secondsUntilUpdateMatters() const override;

    // --- Layout values -------------------------------------------------
    virtual float getCardScale() const { return cardScale_; }
    virtual void setCardScale(float v) { cardScale_ = v; }
    virtual float getFontSize() const { return fontSize_; }
    virtual void setFontSize(float v) { fontSize_ = v; }
    virtual float getSmallFontSize() const { return smallFontSize_; }
    virtual void setSmallFontSize(float v) { smallFontSize_ = v; }
    virtual float getCardSpacer() const { return cardSpacer_; }
    virtual void setCardSpacer(float v) { cardSpacer_ = v; }
    virtual float getCardMargin() const { return cardMargin_; }
    virtual void setCardMargin(float v) { cardMargin_ = v; }
    float getTargetBarHeight() const override { return targetBarHeight_; }

    // --- State ---------------------------------------------------------
    int getCurrState() const override { return currState_; }
    virtual void setCurrState(State s) { currState_ = s; }
    virtual int getPrevState() const { return prevState_; }
    virtual void setPrevState(State s) { prevState_ = s; }
    // A copy of the waste, bottom first.
    virtual std::vector<Card*> getFlippedCards() const { return getWaste(); }
    virtual void setFlippedCards(std::vector<Card*> cards);
    bool getLandScapeMode() const override { return landscape_; }
    virtual void setLandScapeMode(bool v) { landscape_ = v; }
    virtual int getShuffleCount() const { return shuffleCount_; }
    virtual void setShuffleCount(int v) { shuffleCount_ = v; }
    virtual bool getFirstMove() const { return firstMove_; }
    virtual void setFirstMove(bool v) { firstMove_ = v; }
    // Time of the last player action in ms; -1 = automatic hint disarmed.
    virtual double getHintTimer() const { return hintTimer_; }
    void setHintTimer(double v) override { hintTimer_ = v; }
    virtual bool getPaused() const { return paused_; }
    virtual void setPaused(bool v) { paused_ = v; }
    int getAutoWinMode() const override { return autoWinMode_; }
    void setAutoWinMode(int v) override { autoWinMode_ = v; }
    virtual float getCardFaceUpOffset() const { return faceUpOffset_; }
    virtual void setCardFaceUpOffset(float v) { faceUpOffset_ = v; }
    virtual float getMaxNumWidth() const { return maxNumWidth_; }
    virtual void setMaxNumWidth(float v) { maxNumWidth_ = v; }
    virtual float getMaxSuitWidth() const { return maxSuitWidth_; }
    virtual void setMaxSuitWidth(float v) { maxSuitWidth_ = v; }

    // --- Screens -------------------------------------------------------
    void switchState(State state, bool quiet) override;
    // The header title of a window's state; none for home, the table and the victory.
    static std::optional<texts::TextId> windowTitle(State state);
    // Toggles the pause of a running game (states 1 and 2 only).
    void pause() override;
    void resume() {}
    void goBack() override;
    // Starts a deal; replay deals the last cards again.
    void restartGame(bool replay) override;
    void deleteGame();
    // The first touch on a card of this deal.
    void gameStarted();
    // Records a won deal (the victory state).
    void updateStats();

    // --- Daily challenge and news ----------------------------------------
    void challengePushed() override;
    // The Java side's news feed, kept whole until the next one.
    static std::string newsJson;
    // When the news may be shown again, on the Utilities::getTimeTick clock (ms).
    static double nextNewsTime;
    static void setNewsFeed(std::string json);
    // Shows the news popup.
    void showNews();
    // Shows the stored feed when it is due and nothing else is open.
    void checkNews() override;
    // The check runs once, this long after the home screen is built (by the
    // home window, or by the scene while home has no window of its own).
    static constexpr float kNewsDelaySeconds = 1.5f;
    void scheduleNewsCheck();

    // --- Table ---------------------------------------------------------
    Card* getCard(int id) const { return cards_[id]; }
    // The model's piles, which hold the cards by id; the getters below give
    // their cards, bottom first.
    const table::Table& getTable() const { return table_; }
    std::vector<Card*> getStock() const { return cardsOf(table_.stock); }
    std::vector<Card*> getWaste() const { return cardsOf(table_.waste); }
    std::vector<Card*> getColumn(int i) const { return cardsOf(table_.columns[i]); }
    std::vector<Card*> getFoundation(int i) const { return cardsOf(table_.foundations[i]); }
    const std::vector<Move>& getUndoHistory() const { return history_.records(); }
    const std::array<int, kCardCount>& getDealRecord() const { return dealRecord_; }
    engine::Sprite* getStockBase() const { return stockBase_; }
    engine::Sprite* getBackdrop() const { return backdrop_; }

    // Links every column's and foundation's cards bottom to top; stock and
    // waste cards carry no links.
    void finalizeDeal();
    bool isInDeck(Card* card) const;
    // Stock and waste together hold the 24 cards a deal leaves.
    bool deckFull() const;

    // --- Themes ---------------------------------------------------------
    // Name fragments of the card sheet's frames: "ace" .. "king", "diamond" .. "spade".
    static const char* rankName(int number);
    static const char* suitName(int suit);
    // Starts decoding the backdrop, card and menu images of the stored themes,
    // to overlap the scene's making (or the window's opening, before the
    // launch); the caller holds them until drawn.
    static std::vector<engine::Ref<engine::Texture>> decodeThemeImagesAhead();
    void loadCards(const std::string& theme) override;
    void loadBG(const std::string& theme) override;
    void loadTheme(const std::string& theme) override;
    // The display's content scale changed (a window resized on the desktop):
    // the card frames and the sizes measured from them are taken again.
    void contentScaleChanged();

    // --- Layout --------------------------------------------------------
    // Recomputes sizes and the backdrop and lays the table out again.
    void redraw(bool clearTable);
    // Places every card and placeholder; cover also hides the cards under backs.
    void placeCards(bool cover);
    // Whether a back of the pause cover lies over the card.
    bool isCovered(const Card* card) const;
    void updateUI();
    void updateFlipPile(bool animate);
    void squishColumn(Card* card);
    // Moves the card to `to` in `seconds`, then Card::doneMoving.
    void animateTo(Card* card, engine::Vec2 to, float seconds);

    // --- Dealing -------------------------------------------------------
    void dealDeck(bool replay);
    void createShuffledDeck(bool replay);
    void loadSolvable(int n);
    void clearCards();
    // The number of the deal on the table (deal_number.h); 0 when unknown.
    std::uint32_t getDealNumber() const { return dealNumber_; }
    // The deal record the number gives, or nothing when it names no deal
    // (a table entry past the table's end, or no table).
    std::optional<std::array<int, kCardCount>> dealOrderOf(std::uint32_t number) const;
    // Deals the numbered deal as a new game, in the deal type its number
    // belongs to; false, and nothing changed, when the number names no deal.
    bool startNumberedDeal(std::uint32_t number);

    // --- Moves ---------------------------------------------------------
    // Sends the card to pile `index` of location `kind`; the piles already hold it there.
    void move(Card* card, int index, int kind, bool instant);
    // The card and its run onto the column; the caller checked the rule and linked it.
    void moveCardToColumn(Card* card, int column, bool instant);
    // foundation -1: the first that accepts. True when one accepts (and, unless dryRun, it moved).
    bool moveCardToFoundation(Card* card, int foundation, bool dryRun, bool instant, bool sound);
    // Sends the card where it can go; dryRun only tells whether a useful move exists.
    bool tapCard(Card* card, bool dryRun, bool sound);
    void checkVictory();
    bool columnAccepts(int column, Card* card) const;
    bool foundationAccepts(int foundation, Card* card) const;
    // Cuts the card from the card below it and links it onto the column's top.
    void linkOnto(Card* card, int column);

    // --- Stock and waste -----------------------------------------------
    void tapDeck();
    bool tapDeckBottom(engine::Touch* touch, engine::TouchEvent* event);
    bool bgTapped(engine::Touch* touch, engine::TouchEvent* event);

    // --- Undo and redo -------------------------------------------------
    void undo() override;
    // Plays again the last action undo took back, until a new action is made.
    void redo();
    // How many undone actions redo can still play again.
    int getRedoDepth() const { return history_.redoDepth(); }

    // --- Hints and highlighting ----------------------------------------
    // The highlight kind past the location codes: it only removes the highlight.
    static constexpr int kNoHighlight = 4;
    // kind: a location code, or kNoHighlight.
    void addGlow(int kind, int index, bool bright, engine::Sprite* target);
    void addGlowToCard(Card* card, bool bright);
    void removeGlow();
    Card* getHint(bool sound);
    // The hint button: the next move of a win the solver knows, else getHint.
    void requestHint(bool sound) override;
    engine::Node* getGlow() const { return glow_; }
    double getGlowTime() const { return glowTime_; }

    // --- The solver at the player's side (solver_side.cpp) ----------------
    // The table as the solver reads it.
    SolverTable solverTable() const;
    int solverDrawCount() const;
    int solverRecyclesLeft() const;  // passes through the stock still allowed; -1 = no limit
    // Undos that lead back to the deal's start (a turn-over goes with its move).
    int undoDepth() const;
    const SolverWatch& getSolverWatch() const { return *solverWatch_; }
    // Scripted runs: shows the solver the table now and waits for all it has to say.
    bool awaitSolver(double timeoutMs);
    // The last hint from the solver's line: the card (-1 for a recycle) and
    // where it goes (a location code and pile index).
    struct SolverHint {
        int card = -1;
        int toKind = 4;
        int toIndex = 0;
    };
    const SolverHint& getSolverHint() const { return solverHint_; }
    // The second highlight of a solver hint: the place the card goes.
    engine::Node* getHintTarget() const { return hintTarget_; }
    // In a lost deal, undoes back to the last table that could be won; false when none is known.
    bool undoToLastWinnable();
    // The solver plays the rest of the deal, a move at a time.
    void startDemo();
    void stopDemo();
    bool getDemoRunning() const { return demoRunning_; }
    // The demo played in this deal: winning it is no win of the player's.
    bool getDemoPlayed() const { return demoPlayed_; }

    // --- Auto-complete and victory -------------------------------------
    bool checkForAutoWin() const;
    void animateVictory();
    void endVictory();

    // --- Popups --------------------------------------------------------
    // Shows the popup dialog as this type, over everything.
    void createYesNoPopup(PopupType type) override;
    void closePopup() override;
    void resumeClock() override;
    std::string getNewsMessage(int lang) const override;
    std::string getNewsLink(int lang) const override;
    // The type of the popup on screen, -1 when none is.
    int getRequestedPopup() const;
    YesOrNo* getPopup() const { return popup_; }
    Footer* getFooter() const override { return footer_; }
    // The strip that tells of problems with the player's files.
    NoticeLine* getNoticeLine() const { return noticeLine_; }
    // The window of the current state, or null.
    MenuWindow* getOpenWindow() const;

    // --- Dragging ------------------------------------------------------
    // The pile a dragged card held at `at` would land on, if any.
    std::optional<table::Pile> dropTarget(Card* card, engine::Vec2 at) const;
    bool inColumnBand(engine::Vec2 at) const;
    bool overlapsColumnSlot(Card* card, int column) const;
    bool overlapsFoundationSlot(Card* card, int foundation) const;
    // Landscape: the first foundation whose band lies below y, or -1.
    int landscapeFoundationAt(float y) const;

    Header* getHeader() const { return header_; }
    // Texts for the result windows: "-" where the score type, timer or counter hides them.
    std::string getScore() const override;
    std::string getFinalScore() const override;
    std::string getTime() const override;
    std::string getMoves() const override;

    // Where the piles stand (scene points), as the last layout placed them.
    engine::Vec2 getStockPosition() const { return {stockX_, stockY_}; }
    engine::Vec2 getWastePosition() const { return {wasteX_, wasteY()}; }
    engine::Vec2 foundationPosition(int i) const;
    engine::Vec2 columnBase(int i) const {
        return {firstColumnX_ + (cardWidth_ + cardMargin_) * i, tableauTopY_};
    }
    engine::Size getCardSize() const { return {cardWidth_, cardHeight_}; }
    // The marks of the empty places on the table (foundations, then columns); empty off the table.
    const std::vector<engine::Ref<engine::Sprite>>& getFoundationPlaces() const {
        return foundationPlaceholders_;
    }
    const std::vector<engine::Ref<engine::Sprite>>& getColumnPlaces() const { return columnPlaceholders_; }

    // --- Saved game ----------------------------------------------------
    void saveGame() override;
    // False when there is no saved game or it is damaged.
    bool loadGame();
    // Puts a saved table, its counters and its undo history in place.
    void restoreGame(const SavedGame& game);
    // The deal in progress as the saved game stores it.
    SavedGame currentTable() const;

private:
    void watchSolver();
    void solverNewDeal();
    double secondsUntilSolverMatters(double now) const;
    bool showSolverHint(bool sound);
    void stepDemo(double now);
    // Plays a step of the solver's line through the paths a player's move takes.
    bool playStep(const SolverStep& step);
    // A deal the demo finished: played and not won (the streak ends); the
    // daily challenge keeps nothing of it.
    void recordDemoFinish();

    // Enlarges the backdrop, as turned now, until it covers the whole screen
    // (a 1080 x 2520 screen is longer than the image); never shrinks it.
    void coverScreenWithBackdrop();
    // Hands the Java side's native calls to the news and the ad network.
    void listenToJavaSide();
    // The game layer the native calls reach (null once it is gone).
    static Solitaire* current_;
    void addCardListener(Card* card);
    // False once Vegas scoring has used up its passes through the stock.
    bool recycleAllowed() const;
    void watchAutoWin();
    void undoRecord();
    // Appends to the undo history; a new action (not one redo plays) ends what redo can play.
    void recordMove(const Move& record);
    // Turns the waste over into the stock (the tap on the empty stock's base).
    void recycleWaste();
    // Plays the action of an undone record again; false when the table no longer fits it.
    bool replayRecord(const Move& record);
    void undoRecycle();
    void undoDraw(int count);
    void undoPlacement(const Move& record);
    void restoreScore(const Move& record, bool placement);
    void addChallengeOverlay(bool newGame);
    // Takes the cards, the stock base and the foundation places off the table.
    void detachTable();
    float wasteY() const;

    // Layout
    float cardScale_ = 1, fontSize_ = 0, smallFontSize_ = 0, cardSpacer_ = 0, cardMargin_ = 0;
    float targetBarHeight_ = 0;

    State currState_ = kHome;
    State prevState_ = kNoState;

    std::array<engine::Ref<Card>, kCardCount> cards_;
    // Every card's pile and place. A column's face-down count follows the
    // cards' faces: every flip of a column card tells the model too.
    table::Table table_;
    Card* cardOf(int id) const { return cards_[id].get(); }
    // The pile's top card, or null when it is empty.
    Card* topOf(const std::vector<int>& pile) const { return pile.empty() ? nullptr : cardOf(pile.back()); }
    std::vector<Card*> cardsOf(const std::vector<int>& ids) const;
    // The card's index in the pile, or -1.
    static int placeOf(const std::vector<int>& pile, const Card* card);
    // The column's face-down count from its cards' faces, after they were set one by one.
    void countFaceDown(int column);

    std::string menuTheme_;
    bool landscape_ = false;
    int shuffleCount_ = 0;

    engine::Ref<Header> header_;
    engine::Ref<MenuWindow> openWindow_;
    engine::Ref<Footer> footer_;
    engine::Ref<NoticeLine> noticeLine_;
    engine::Ref<YesOrNo> popup_;

    bool firstMove_ = false;
    double hintTimer_ = -1;
    bool paused_ = false;
    int autoWinMode_ = kAutoWinNone;

    engine::Ref<engine::Node> backdropContainer_;
    engine::Ref<engine::Sprite> backdrop_;
    // The backdrop's scale as its image asks (the 3:4 image is shrunk), before
    // it is enlarged to cover a screen longer than the image.
    float backdropBaseScale_ = 1;
    engine::Ref<engine::Sprite> stockBase_;

    float faceDownStep_ = 0, faceUpOffset_ = 0, maxNumWidth_ = 0, maxSuitWidth_ = 0;
    float cardWidth_ = 0, cardHeight_ = 0, stockX_ = 0, stockY_ = 0, wasteX_ = 0;
    float firstFoundationX_ = 0, firstColumnX_ = 0, tableauTopY_ = 0;

    table::UndoHistory history_;
    std::uint32_t lastSeed_ = 0;
    std::uint32_t dealNumber_ = 0;
    // The deal the next dealDeck deals instead of a new one; 0 = none.
    std::uint32_t requestedDeal_ = 0;
    std::array<int, kCardCount> dealRecord_{};
    // The saved game's files could not be read at start: they are the
    // player's still, so this run neither replaces nor deletes them.
    bool savedFilesLeftAlone_ = false;

    engine::Ref<engine::Node> glow_;
    double glowTime_ = 0;
    std::vector<engine::Ref<engine::Sprite>> foundationPlaceholders_;
    // An emptied column shows where a king may go, as a foundation shows its place.
    std::vector<engine::Ref<engine::Sprite>> columnPlaceholders_;
    Card* lastHintedCard_ = nullptr;
    bool moveAvailable_ = false;
    int victoryCounter_ = 0;
    int challengeDay_ = 0;
    engine::Ref<engine::Layer> dealCover_;
    // The popup over the table stopped the play clock and restarts it when it goes.
    bool clockHeldByPopup_ = false;

    // The mode the deal on the table was dealt in: its loss ends the streak of
    // that mode, whatever the home screen has chosen since.
    struct DealMode {
        int winnable = 0;
        int draw = 1;
        bool challenge = false;
    };
    static DealMode currentDealMode();
    // Whether replacing the deal on the table loses it: a move was made, it
    // was not won, and it was no daily challenge (those keep no statistics).
    bool dealIsLostIfReplaced() const;
    DealMode dealMode_;

    std::unique_ptr<SolverWatch> solverWatch_ = std::make_unique<SolverWatch>();
    SolverHint solverHint_;
    engine::Ref<engine::Node> hintTarget_;
    engine::Ref<engine::Node> demoStopper_;  // takes the touch that stops the demo
    bool demoRunning_ = false;
    bool demoPlayed_ = false;
    double demoNextMs_ = 0;  // on the Utilities::getTimeTick clock
};
