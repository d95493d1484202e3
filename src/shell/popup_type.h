#pragma once
// The popup dialogs, by what each asks or tells (the argument of
// createYesNoPopup). A type's number is also its message number in the
// popup message table.

enum PopupType : int {
    kPopupRedeal = 0,            // abandon this hand for a new deal?
    kPopupReplay = 1,            // restart this deal?
    kPopupAutoComplete = 2,      // finish the deal automatically?
    kPopupGoHome = 3,            // abandon this game and go home?
    kPopupNoMoreMoves = 4,       // no move is left: play on or deal again
    kPopupLikeGame = 5,          // do you like the game?
    kPopupRateApp = 6,           // rate it now, later or never
    kPopupFeedback = 7,          // tell us how to do better
    kPopupChallengeIntro = 8,    // what the daily challenge is; play it?
    kPopupChallengePlayed = 9,   // today's challenge is done: see the leaderboard
    kPopupSignInForBoard = 10,   // sign in to see the leaderboard
    kPopupServiceDisabled = 11,  // the game service was switched off
    kPopupQuitChallenge = 12,    // give up today's challenge?
    kPopupCustomLocked = 13,     // the custom theme needs three daily wins
    kPopupBonusAttempts = 14,    // more attempts at today's challenge
    kPopupChallengeWon = 15,     // today's challenge won, with its numbers
    kPopupConnectionError = 16,  // a service request failed
    kPopupNewTheme = 17,         // the first-start notice
    kPopupNews = 18,             // the news message
};

inline constexpr int kPopupTypeCount = 19;
