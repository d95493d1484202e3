#pragma once
#include "game/saved_game.h"

// Puts a saved game the reader accepted on a live table and undoes it back
// to its start, one press at a time; aborts with a message when undo leaves
// a card twice, lost, in the wrong place or wrongly linked, or a table with a
// history the reader would refuse.
void checkRestoredGame(const SavedGame& game);
