// The ranges of an empire's race block (s_player::race_specials and the
// block the race started from, base_race_specials) as the rules read it:
// byte 0 the government, 2 x its choice (0..3), + 1 once evolved; bytes
// 1..9 graded traits, each held as 0 or one of its three effect values
// (special_bonus); bytes 10..30 abilities, on (1) or off (0), the home's
// minerals also poor (-1).
#pragma once
#include "game/model/player.h"

constexpr int RACE_SPECIALS_BYTES = 31;
constexpr int RACE_GOVERNMENT_CODES = 8;
constexpr int RACE_FIRST_GRADED_TRAIT = 1;
constexpr int RACE_GRADED_TRAITS = 9;
constexpr int RACE_FIRST_ABILITY = RACE_FIRST_GRADED_TRAIT + RACE_GRADED_TRAITS;
constexpr int RACE_TRAIT_HOME_MINERALS = 15;  // +1 rich, -1 poor, 0 neither
constexpr int RACE_ABILITY_OFF = 0;
constexpr int RACE_ABILITY_ON = 1;
constexpr int RACE_HOME_MINERALS_POOR = -1;

static_assert(sizeof(s_player::race_specials) == RACE_SPECIALS_BYTES);
static_assert(sizeof(s_player::base_race_specials) == RACE_SPECIALS_BYTES);
static_assert(RACE_SPECIAL_GOVERNMENT == 0 && RACE_FIRST_ABILITY == RACE_TRAIT_LOW_GRAVITY);
