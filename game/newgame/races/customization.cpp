// Computer race customisation: extra traits from fixed tables at the two
// highest difficulties, and a stronger set put aside in the second block for
// the evolutionary upgrade.
#include "game/newgame/races/customization.h"

#include <cstring>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/services/newgame.h"

// clang-format off
const s_race_customize race_customize[NUM_STOCK_RACES][2][5] = {
    {
        {{2, {{7, 2}, {8, 2}}}, {1, {{29, 1}}}, {2, {{15, 1}, {14, 1}}}, {0, {}}, {0, {}}},  // race 0, difficulty 3
        {{1, {{0, 4}}}, {2, {{7, 2}, {29, 1}}}, {4, {{29, 1}, {17, 1}, {3, 2}, {0, 0}}}, {0, {}}, {0, {}}},  // race 0, difficulty 4
    },
    {
        {{2, {{3, 2}, {8, 3}}}, {1, {{6, 2}}}, {2, {{7, 2}, {8, 3}}}, {0, {}}, {0, {}}},  // race 1, difficulty 3
        {{3, {{7, 2}, {6, 2}, {8, 3}}}, {2, {{19, 1}, {23, 1}}}, {4, {{19, 1}, {7, 2}, {6, 2}, {2, 2}}}, {0, {}}, {0, {}}},  // race 1, difficulty 4
    },
    {
        {{1, {{6, 2}}}, {2, {{4, 1}, {0, 6}}}, {2, {{19, 1}, {29, 1}}}, {0, {}}, {0, {}}},  // race 2, difficulty 3
        {{3, {{19, 1}, {6, 2}, {13, 1}}}, {4, {{21, 1}, {6, 2}, {23, 1}, {3, 2}}}, {4, {{21, 1}, {29, 1}, {7, 2}, {6, 2}}}, {0, {}}, {0, {}}},  // race 2, difficulty 4
    },
    {
        {{1, {{6, 3}}}, {2, {{7, 3}, {3, 2}}}, {1, {{16, 1}}}, {0, {}}, {0, {}}},  // race 3, difficulty 3
        {{2, {{7, 3}, {6, 3}}}, {2, {{4, 2}, {2, 2}}}, {4, {{9, 1}, {7, 3}, {30, 1}, {4, 2}}}, {0, {}}, {0, {}}},  // race 3, difficulty 4
    },
    {
        {{2, {{15, 1}, {14, 1}}}, {1, {{6, 2}}}, {1, {{1, 2}}}, {0, {}}, {0, {}}},  // race 4, difficulty 3
        {{1, {{0, 4}}}, {2, {{10, 0}, {1, 2}}}, {3, {{8, 1}, {4, 2}, {0, 4}}}, {0, {}}, {0, {}}},  // race 4, difficulty 4
    },
    {
        {{1, {{9, 2}}}, {1, {{24, 1}}}, {1, {{2, 2}}}, {0, {}}, {0, {}}},  // race 5, difficulty 3
        {{2, {{4, 2}, {5, 2}}}, {2, {{7, 2}, {6, 2}}}, {1, {{2, 3}}}, {0, {}}, {0, {}}},  // race 5, difficulty 4
    },
    {
        {{1, {{2, 3}}}, {2, {{3, 3}, {15, 1}}}, {1, {{12, 1}}}, {0, {}}, {0, {}}},  // race 6, difficulty 3
        {{2, {{3, 3}, {12, 1}}}, {3, {{2, 3}, {3, 3}, {15, 1}}}, {2, {{7, 2}, {6, 2}}}, {0, {}}, {0, {}}},  // race 6, difficulty 4
    },
    {
        {{1, {{6, 2}}}, {1, {{2, 2}}}, {1, {{4, 2}}}, {0, {}}, {0, {}}},  // race 7, difficulty 3
        {{2, {{7, 2}, {6, 2}}}, {1, {{0, 6}}}, {4, {{1, 1}, {2, 2}, {4, 2}, {0, 6}}}, {0, {}}, {0, {}}},  // race 7, difficulty 4
    },
    {
        {{1, {{6, 2}}}, {1, {{28, 1}}}, {3, {{0, 0}, {5, 2}, {1, 2}}}, {0, {}}, {0, {}}},  // race 8, difficulty 3
        {{2, {{6, 2}, {28, 1}}}, {4, {{0, 0}, {5, 2}, {1, 2}, {4, 2}}}, {4, {{0, 0}, {4, 2}, {2, 2}, {6, 2}}}, {0, {}}, {0, {}}},  // race 8, difficulty 4
    },
    {
        {{1, {{15, 1}}}, {1, {{9, 2}}}, {1, {{2, 2}}}, {0, {}}, {0, {}}},  // race 9, difficulty 3
        {{2, {{2, 2}, {3, 2}}}, {1, {{15, 1}}}, {2, {{10, 0}, {9, 2}}}, {0, {}}, {0, {}}},  // race 9, difficulty 4
    },
    {
        {{1, {{2, 2}}}, {2, {{19, 1}, {12, 1}}}, {2, {{19, 1}, {11, 1}}}, {0, {}}, {0, {}}},  // race 10, difficulty 3
        {{1, {{2, 3}}}, {3, {{19, 1}, {2, 2}, {12, 1}}}, {4, {{19, 1}, {21, 1}, {11, 1}, {23, 1}}}, {0, {}}, {0, {}}},  // race 10, difficulty 4
    },
    {
        {{2, {{15, 1}, {14, 1}}}, {1, {{16, 1}}}, {2, {{3, 2}, {15, 1}}}, {0, {}}, {0, {}}},  // race 11, difficulty 3
        {{3, {{19, 1}, {1, 0}, {13, 1}}}, {1, {{0, 6}}}, {1, {{1, 2}}}, {0, {}}, {0, {}}},  // race 11, difficulty 4
    },
    {
        {{2, {{15, 1}, {14, 1}}}, {1, {{6, 2}}}, {3, {{19, 1}, {1, 2}, {14, 1}}}, {0, {}}, {0, {}}},  // race 12, difficulty 3
        {{3, {{14, 1}, {16, 1}, {15, 1}}}, {3, {{7, 2}, {6, 2}, {3, 2}}}, {8, {{21, 1}, {19, 1}, {3, 2}, {4, 2}, {14, 1}, {16, 1}, {15, 1}, {1, 2}}}, {0, {}}, {0, {}}},  // race 12, difficulty 4
    },
};
// Indexed like race_customize, [race][difficulty block][variant], with the same drawn variant;
// these pairs are written only to base_race_specials, and only the first two of an entry are read.
const s_race_evolution race_evolution[NUM_STOCK_RACES][2][5] = {
    {
        {{2, {{7, 3}, {8, 3}}}, {1, {{7, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 0, difficulty 3
        {{1, {{3, 3}}}, {2, {{7, 3}, {8, 2}}}, {1, {{7, 3}}}, {0, {}}, {0, {}}},  // race 0, difficulty 4
    },
    {
        {{1, {{6, 3}}}, {1, {{6, 3}}}, {1, {{6, 2}}}, {0, {}}, {0, {}}},  // race 1, difficulty 3
        {{2, {{6, 3}, {0, 0}}}, {2, {{6, 3}, {8, 3}}}, {1, {{6, 3}}}, {0, {}}, {0, {}}},  // race 1, difficulty 4
    },
    {
        {{1, {{6, 3}}}, {1, {{4, 0}}}, {1, {{6, 2}}}, {0, {}}, {0, {}}},  // race 2, difficulty 3
        {{1, {{6, 3}}}, {1, {{6, 3}}}, {1, {{6, 3}}}, {0, {}}, {0, {}}},  // race 2, difficulty 4
    },
    {
        {{2, {{7, 3}, {3, 2}}}, {2, {{8, 2}, {3, 3}}}, {1, {{6, 3}}}, {0, {}}, {0, {}}},  // race 3, difficulty 3
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {1, {{6, 2}}}, {0, {}}, {0, {}}},  // race 3, difficulty 4
    },
    {
        {{1, {{3, 3}}}, {1, {{6, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 4, difficulty 3
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {2, {{8, 0}, {3, 2}}}, {0, {}}, {0, {}}},  // race 4, difficulty 4
    },
    {
        {{1, {{9, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 5, difficulty 3
        {{1, {{3, 3}}}, {1, {{6, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 5, difficulty 4
    },
    {
        {{2, {{3, 3}, {7, 2}}}, {1, {{2, 3}}}, {2, {{3, 3}, {6, 2}}}, {0, {}}, {0, {}}},  // race 6, difficulty 3
        {{1, {{2, 3}}}, {1, {{6, 3}}}, {1, {{6, 3}}}, {0, {}}, {0, {}}},  // race 6, difficulty 4
    },
    {
        {{1, {{6, 3}}}, {1, {{6, 2}}}, {1, {{6, 2}}}, {0, {}}, {0, {}}},  // race 7, difficulty 3
        {{1, {{6, 3}}}, {1, {{6, 2}}}, {1, {{6, 2}}}, {0, {}}, {0, {}}},  // race 7, difficulty 4
    },
    {
        {{1, {{6, 3}}}, {1, {{6, 2}}}, {1, {{6, 2}}}, {0, {}}, {0, {}}},  // race 8, difficulty 3
        {{1, {{6, 3}}}, {1, {{6, 2}}}, {1, {{6, 3}}}, {0, {}}, {0, {}}},  // race 8, difficulty 4
    },
    {
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 9, difficulty 3
        {{2, {{7, 2}, {3, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 9, difficulty 4
    },
    {
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 10, difficulty 3
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 10, difficulty 4
    },
    {
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 11, difficulty 3
        {{1, {{3, 3}}}, {1, {{3, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 11, difficulty 4
    },
    {
        {{1, {{3, 3}}}, {1, {{6, 3}}}, {1, {{3, 3}}}, {0, {}}, {0, {}}},  // race 12, difficulty 3
        {{1, {{3, 3}}}, {2, {{3, 3}, {7, 3}}}, {2, {{3, 3}, {7, 2}}}, {0, {}}, {0, {}}},  // race 12, difficulty 4
    },
};
// clang-format on

namespace {

// pair[0] is a byte index into the race-specials block and pair[1] the value; an index at or past
// RACE_SPECIALS_SIZE writes nothing.
void Set_Byte(std::int8_t* block, const std::uint8_t* pair) {
  if (pair[0] < RACE_SPECIALS_SIZE) block[pair[0]] = static_cast<std::int8_t>(pair[1]);
}

}  // namespace

// Applies one drawn variant of each table: the customise pairs go into both the current and the
// base block, and then the evolution pairs overwrite the base block only.
void Race_Customization(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  if (settings.difficulty < CUSTOMIZE_FIRST_DIFFICULTY) return;
  // Drawn before the race and block checks, so the random sequence advances even when the function
  // then returns without writing; below the first customising difficulty, nothing is drawn.
  const int variant = static_cast<int>(Random(CUSTOMIZE_DRAWN_VARIANTS)) - 1;
  s_player& empire = player[player_index];
  const int race = empire.race;
  const int d = settings.difficulty - CUSTOMIZE_FIRST_DIFFICULTY;
  if (race >= NUM_STOCK_RACES || d > 1) return;
  // Variant entries with count 0 write nothing. For example, race 0, block 0, variant 0 sets bytes
  // 7 and 8 to 2 in both blocks, and its evolution entry then sets them to 3 in the base block
  // alone.
  const s_race_customize& both = race_customize[race][d][variant];
  // At most eight customise pairs are applied, however large count is.
  for (int i = 0; i < both.count && i < 8; ++i) {
    Set_Byte(empire.race_specials, both.pairs[i]);
    Set_Byte(empire.base_race_specials, both.pairs[i]);
  }
  const s_race_evolution& second = race_evolution[race][d][variant];
  // Runs after the customise pairs, so an evolution pair on the same byte wins in the base block.
  for (int i = 0; i < second.count && i < 2; ++i)
    Set_Byte(empire.base_race_specials, second.pairs[i]);
}

// Byte 0 of each block is never copied in either direction. A human player starts from the current
// traits, which are copied into the base block with the lowest government bit cleared, and edits
// them on the mutation screen, while the current government byte is restored afterwards. A
// computer player instead takes the base block, prepared by Race_Customization, as its current
// traits. Either way, evolution_done is set.
void Setup_Evolutionary_Upgrade(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  s_player& empire = player[player_index];
  if (empire.objective == OBJECTIVE_HUMAN) {
    const std::int8_t government = empire.race_specials[RS_GOVERNMENT];
    // Copies bytes 1 onward, leaving byte 0 of the base block as it was.
    std::memcpy(empire.base_race_specials + 1, empire.race_specials + 1, RACE_SPECIALS_SIZE - 1);
    empire.base_race_specials[RS_GOVERNMENT] = static_cast<std::int8_t>(government & ~1);
    Evolutionary_Mutation_Screen(empire.base_race_specials);
    // The screen may leave the current government untouched, but it is written back anyway so the
    // bit cleared above only affects the base copy.
    empire.race_specials[RS_GOVERNMENT] = government;
  } else {
    // A computer race receives the stronger set put aside in the base block.
    std::memcpy(empire.race_specials + 1, empire.base_race_specials + 1, RACE_SPECIALS_SIZE - 1);
  }
  empire.evolution_done = 1;
}
