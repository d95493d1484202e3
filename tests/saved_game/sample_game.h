#pragma once
#include "game/saved_game.h"

// A game as the table would save it: a seeded deal, then draws, a placement
// from the waste, a column card to a foundation with the turn-over it caused,
// draws until the stock is empty, a recycle and more draws. Every kind of undo record.
SavedGame sampleGame();

// The same deal right after dealing: no history.
SavedGame freshDeal();

// The same deal after moves that pile four cards on a foundation and take one
// back down, move runs between columns and turn over what they uncover.
// The suits and ranks follow no rule: only where the cards went matters here.
SavedGame foundationGame();
