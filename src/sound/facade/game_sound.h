#pragma once
// The game's sounds: their label index in the game's sound table
// ("dnsound/a_sound.sdt"), which lists them in this order.

enum class GameSound : int {
    kDealStart = 0,   // a game starts (home menu, result window, popups 4 and 8)
    kTap = 1,         // menu and button taps, opening a window
    kBack = 2,        // going back or cancelling
    kPopup = 3,       // a popup or the result window opens
    kCardPlace = 4,   // a card lands on a column or a built foundation
    kStockFlick = 5,  // the stock is tapped
    kGlow = 6,        // a card is dimmed: it has no move
    kHint = 7,        // a hint or a checked move is found
    kFanfare = 8,     // the deal is won
    kAceStart = 9,    // an ace starts a foundation
};
