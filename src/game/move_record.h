#pragma once
// The undo history's records by the names the game uses for them; the pile
// names of the file are the codec's (saved_game.cpp).
#include "table/move_record.h"
#include "table/table_size.h"

using Position = table::Position;
using Move = table::Move;
