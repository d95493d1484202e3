#pragma once
#include <string>

// The player's options, the counters that outlive a deal, the daily-challenge
// bookkeeping and the language. Setters change memory only; saveSettings()
// writes every key and flushes the store.
class Settings {
public:
    static Settings* getInstance();

    // The noob counter's value once today's daily challenge is done (won, or
    // left three times); attempts start again only from it.
    static constexpr int kDayDone = 5;
    // The rating prompts' answers ("LIKED_GAME", "VOTED_GAME"): not given
    // yet, "No" or "No Thank You", "Yes".
    static constexpr int kNotAnswered = -1, kAnswerNo = 0, kAnswerYes = 1;

    // 1 when the Java side reports exactly "ja", else 0. Asked on every call.
    static int getLang();

    virtual ~Settings() = default;

    virtual int getTotalGames() const { return totalGames; }
    virtual void setTotalGames(int v) { totalGames = v; }
    virtual int getTotalWins() const { return totalWins; }
    virtual void setTotalWins(int v) { totalWins = v; }
    virtual bool getLefty() const { return lefty; }
    virtual void setLefty(bool v) { lefty = v; }
    virtual int getScoring() const { return scoring; }
    virtual void setScoring(int v) { scoring = v; }
    virtual int getNumCardsFlipped() const { return numCardsFlipped; }
    virtual void setNumCardsFlipped(int v) { numCardsFlipped = v; }
    virtual bool getWinnable() const { return winnable; }
    virtual void setWinnable(bool v) { winnable = v; }
    virtual int getNextScoring() const { return nextScoring; }
    virtual void setNextScoring(int v) { nextScoring = v; }
    virtual bool getSoundOn() const { return soundOn; }
    // Tells the sound facade too, which plays nothing while the switch is off.
    virtual void setSoundOn(bool v);
    virtual bool getCumulative() const { return cumulative; }
    virtual void setCumulative(bool v) { cumulative = v; }
    virtual int getWinnings() const { return winnings; }
    virtual void setWinnings(int v) { winnings = v; }
    virtual std::string getCardTheme() const { return cardTheme; }
    virtual void setCardTheme(std::string v) { cardTheme = std::move(v); }
    virtual std::string getBGTheme() const { return bgTheme; }
    virtual void setBGTheme(std::string v) { bgTheme = std::move(v); }
    virtual bool getChallengeMode() const { return challengeMode; }
    // Turning the challenge on keeps the player's own scoring, pot, draw,
    // deal type and totals aside; turning it off puts them back, so the
    // challenge's rules and deals leave no trace in them.
    virtual void setChallengeMode(bool v);
    virtual int getChallengeFinished() const { return challengeFinished; }
    virtual void setChallengeFinished(int v) { challengeFinished = v; }
    // The year of that challenge day; -1 with no day.
    virtual int getChallengeFinishedYear() const { return challengeFinishedYear; }
    virtual void setChallengeFinishedYear(int v) { challengeFinishedYear = v; }
    virtual bool getAnimateMove() const { return animateMove; }
    virtual void setAnimateMove(bool v) { animateMove = v; }
    virtual bool getTimerOn() const { return timerOn; }
    virtual void setTimerOn(bool v) { timerOn = v; }
    virtual bool getMovesOn() const { return movesOn; }
    virtual void setMovesOn(bool v) { movesOn = v; }
    virtual bool getNotificationsOn() const { return notificationsOn; }
    virtual void setNotificationsOn(bool v) { notificationsOn = v; }
    virtual int getHighlightOn() const { return highlightOn; }
    virtual void setHighlightOn(int v) { highlightOn = v; }
    virtual int getLikesGame() const { return likesGame; }
    virtual void setLikesGame(int v) { likesGame = v; }
    virtual int getVotedGame() const { return votedGame; }
    virtual void setVotedGame(int v) { votedGame = v; }
    virtual bool getPlayedOneChallenge() const { return playedOneChallenge; }
    virtual void setPlayedOneChallenge(bool v) { playedOneChallenge = v; }
    virtual std::string getDailyScore() const { return dailyScore; }
    virtual void setDailyScore(std::string v) { dailyScore = std::move(v); }
    virtual std::string getDailyTime() const { return dailyTime; }
    virtual void setDailyTime(std::string v) { dailyTime = std::move(v); }
    virtual std::string getDailyMoves() const { return dailyMoves; }
    virtual void setDailyMoves(std::string v) { dailyMoves = std::move(v); }
    virtual int getNumChallengesWon() const { return numChallengesWon; }
    virtual void setNumChallengesWon(int v) { numChallengesWon = v; }
    virtual int getNoobCounter() const { return noobCounter; }
    virtual void setNoobCounter(int v) { noobCounter = v; }

    // Reads every key (missing ones, and numbers outside what the game can
    // have, give their defaults), then tells the Java side the reminder preference.
    void loadSettings();
    // Writes every key (during the daily challenge the player's own scoring,
    // pot, draw, deal type and totals), flushes, and passes the reminder
    // preference on.
    void saveSettings();
    // Writes the pot alone and flushes: it follows the score move by move.
    void saveWinnings();

    // Today's challenge (Utilities::getToday() of Utilities::getTodayYear())
    // is won or given up; and whether the finished day is today's.
    void setChallengeFinishedToday();
    bool isChallengeFinishedToday() const;

    // The daily challenge's rules, in memory: draw 1, winnable deals, standard scoring.
    void playChallengeRules();

    // In challenge mode counts a challenge won, else a deal won. Both
    // counters stop at INT_MAX.
    void incrementWins();
    void incrementGames();

private:
    Settings() = default;

    // What the daily challenge overrides or counts without the player.
    struct PlayerChoices {
        int scoring = 0;
        int numCardsFlipped = 1;
        bool winnable = false;
        int winnings = 0;
        int totalGames = 0;
        int totalWins = 0;
    };
    PlayerChoices currentChoices() const;
    void takeChoices(const PlayerChoices& choices);
    // The player's own while the challenge plays: what is stored and put back.
    PlayerChoices ownChoices_;

    int totalGames = 0;
    int totalWins = 0;
    bool lefty = false;
    int scoring = 0;
    int numCardsFlipped = 1;
    bool winnable = false;
    int nextScoring = 0;
    bool soundOn = true;
    bool cumulative = false;
    int winnings = 0;
    std::string cardTheme = "classic";
    std::string bgTheme = "classic";
    bool challengeMode = false;
    int challengeFinished = -1;
    int challengeFinishedYear = -1;
    bool animateMove = false;
    bool timerOn = true;
    bool movesOn = true;
    bool notificationsOn = true;
    int highlightOn = 1;
    int likesGame = kNotAnswered;
    int votedGame = kNotAnswered;
    bool playedOneChallenge = false;
    std::string dailyScore = "0";
    std::string dailyTime = "00:00";
    std::string dailyMoves = "0";
    int numChallengesWon = 0;
    int noobCounter = 0;
};
