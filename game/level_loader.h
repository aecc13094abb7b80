// Reading one level block of the level data file into the board, the coins and
// the player's start.
#pragma once

#include "engine/values.h"

namespace game {

// Loads level current_level from level_file. Expects coin_count to be 0 and the
// level arrays dimensioned. A level the file lacks changes nothing but the undo
// record and level_rows.
void load_level();

// `piece` written out `count` times; empty for a count below 1.
engine::text repeat_text(engine::number count, const engine::text& piece);
// `source` without the blanks and tabs at its start and end.
engine::text trim_text(const engine::text& source);

}  // namespace game
