#pragma once
#include "engine/sprite.h"

// The shine of the daily-challenge button: frames "dailyChallenge0" ..
// "dailyChallenge16" at 0.06 s each, after a 1.5 s wait, for ever.
void addShine(engine::Sprite* sprite);
