#pragma once
#include <string>

#include "shell/popup_type.h"

class Footer;

// What the windows, the footer and the popup ask of the game layer that owns
// them. Solitaire implements it, so the shell never links the game; tests
// give the widgets a small stand-in.
class WindowOwner {
public:
    // Screens of the app, the argument of switchState.
    enum State {
        kNoState = -1,  // the previous state before the first switch
        kHome = 0,
        kGame = 1,
        kPause = 2,
        kStats = 3,
        kVictory = 4,
        kSettings = 5,
        kResult = 6,
        kHelp = 7,
        kStyle = 8,
        kCustomTheme = 9,
        kDailyResult = 12
    };

    // What the auto-complete is doing (getAutoWinMode).
    enum AutoWinMode {
        kAutoWinNone = 0,      // not possible, or a new deal
        kAutoWinDeclined = 1,  // possible; the player said no, the footer offers it
        kAutoWinOffered = 2,   // possible; the offer is on screen
        kAutoWinRunning = 3    // finishing the deal
    };

    virtual ~WindowOwner() = default;

    virtual int getCurrState() const = 0;
    virtual bool getLandScapeMode() const = 0;
    // Height of the header band at the top, in points; the footer's sizes follow it.
    virtual float getTargetBarHeight() const = 0;

    virtual void switchState(State state, bool quiet) = 0;
    virtual void goBack() = 0;
    virtual void restartGame(bool replay) = 0;
    // Toggles the pause of a running game.
    virtual void pause() = 0;
    virtual void undo() = 0;
    // Highlights the next hint (the footer's hint button).
    virtual void requestHint(bool sound) = 0;
    virtual int getAutoWinMode() const = 0;
    virtual void setAutoWinMode(int mode) = 0;
    // Clock time (ms) the automatic hint counts from.
    virtual void setHintTimer(double ms) = 0;

    // Shows the one popup dialog as this type.
    virtual void createYesNoPopup(PopupType type) = 0;
    // Takes the popup off the screen.
    virtual void closePopup() = 0;
    // The play clock goes on, unless the game is paused or a popup is over the table.
    virtual void resumeClock() = 0;

    // The footer bar under the windows (null before it exists).
    virtual Footer* getFooter() const = 0;
    // Card sheet and backdrop of a theme name, together or apart; each stores
    // the name in the settings, the caller saves them.
    virtual void loadTheme(const std::string& theme) = 0;
    virtual void loadCards(const std::string& theme) = 0;
    virtual void loadBG(const std::string& theme) = 0;
    // The home screen's daily-challenge button.
    virtual void challengePushed() = 0;
    // Looks once at the news the Java side delivered and may show it as a popup.
    virtual void checkNews() = 0;
    // The won deal's texts for the result window: "-" where the score type,
    // the timer or the moves counter hides them.
    virtual std::string getMoves() const { return "-"; }
    virtual std::string getTime() const { return "-"; }
    virtual std::string getScore() const { return "-"; }
    virtual std::string getFinalScore() const { return "-"; }

    // The news delivered by the Java side, in the language (0 English, 1 Japanese).
    virtual std::string getNewsMessage(int lang) const = 0;
    virtual std::string getNewsLink(int lang) const = 0;
};
