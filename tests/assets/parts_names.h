// Every frame and file name that the game's parts name, built from the same name tables the
// game uses, so the generated set is checked against the whole list and not only against the
// literals the code holds today.
#pragma once

#include <string>
#include <vector>

// These words are pasted into file names by plainFiles, so the spelling and case must match the
// files exactly. Each entry adds five files to its list.
inline const std::vector<std::string> kThemes = {"classic",   "modern",    "fantasy",
                                                 "halloween", "christmas", "snp3"};
// Used after a colour, as in red_ace or black_10, which gives 26 frames from 13 ranks.
inline const std::vector<std::string> kCardNames = {"ace", "2", "3",  "4",    "5",     "6",   "7",
                                                    "8",   "9", "10", "jack", "queen", "king"};
// The singular form is part of the frame names, as in diamond, diamond_large and jack_diamond.
inline const std::vector<std::string> kSuitNames = {"diamond", "club", "heart", "spade"};

// Gives 53 names: 7 fixed ones, 26 for the ranks in two colours, and 5 for each of the four suits.
inline std::vector<std::string> cardSheetFrames() {
    std::vector<std::string> f = {"card_front",  "card_back",  "bigcards",        "card_glow",
                                  "waste_empty", "card_block", "foundation_empty"};
    for (const auto& n : kCardNames) {
        f.push_back("red_" + n);
        f.push_back("black_" + n);
    }
    for (const auto& s : kSuitNames) {
        f.push_back(s);
        f.push_back(s + "_large");
        // Here the rank comes first, as in queen_heart, while the loop above puts the colour
        // first, as in red_queen. The conversion to std::string is needed because two C strings
        // cannot be joined with +.
        for (const char* court : {"jack", "queen", "king"}) f.push_back(std::string(court) + "_" + s);
    }
    return f;
}

// Button names differ in case and suffix, such as redealButton and redealButton_Purple, and each
// variant is listed as a frame of its own.
inline std::vector<std::string> menuSheetFrames() {
    std::vector<std::string> f = {
        // windows and buttons
        "UIWindow", "PopupWindow", "windowbar", "buttonUp", "buttonDown", "buttonDisabled", "challengeButton",
        "checkbox", "checkbox_checked", "checkboxDisabled", "glowButton",
        // footer
        "footer", "undoButton", "pauseButton", "hintButton", "autocomplete", "statsButton", "settingsButton",
        "styleButton", "resumeButton", "backButton", "homeButton",
        // home, pause, popups
        "title", "todaysChallenge", "redealButton_Purple", "replayButton_Purple", "homeButton_Purple",
        "helpButton", "challengeHeader", "redealButton", "replayButton", "checkButton", "cancelButton",
        "congrats", "statwindow", "statbar",
        // style and custom menus, help, records, ads
        "classicTheme", "modernTheme", "fantasyTheme", "SPTheme", "CustomTheme", "lock", "selector", "loader",
        "gpgsIcon", "adButton", "adButtonNew", "challengebg"};
    // The upper bound is included, so this adds 17 frames from dailyChallenge0 to
    // dailyChallenge16, without leading zeros.
    for (int i = 0; i <= 16; ++i) f.push_back("dailyChallenge" + std::to_string(i));
    return f;
}

// Paths use forward slashes and have no leading assets/, the form that resolves compares with. The
// list holds 43 names: 13 fixed ones and 30 from the six themes.
inline std::vector<std::string> plainFiles() {
    std::vector<std::string> f = {"menu.plist",
                                  "menu.png",
                                  "theme_arrow.png",
                                  "halloweenTheme.png",
                                  "halloweenTheme_halloween.png",
                                  "halloweenTheme_christmas.png",
                                  "christmasTheme.png",
                                  "christmasTheme_halloween.png",
                                  "christmasTheme_christmas.png",
                                  "fonts/GenBasR.ttf",
                                  "fonts/MTLmr3m.ttf",
                                  "fonts/gentium.fnt",
                                  "fonts/marugothic.fnt"};
    // A theme such as snp3 adds cards_snp3.plist and cards_snp3.png, then its background and the
    // two thumbnails. A new entry in kThemes therefore needs all five files.
    for (const auto& t : kThemes) {
        f.push_back("cards_" + t + ".plist");
        f.push_back("cards_" + t + ".png");
        f.push_back("bg_" + t + ".png");
        f.push_back("bgthumb_" + t + ".png");
        f.push_back("cardthumb_" + t + ".png");
    }
    return f;
}
