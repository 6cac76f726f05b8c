// Interception of invaders: a computer player lists its colony stars that
// other owners' ships stand at or are bound for, with the strength present
// there turn by turn, gives up the threats it can never match (its ships
// keep away from those stars), and sends its free warships so that every
// remaining threat is covered as early as possible. Intercept_Invaders is
// declared with the fleet orders (game/ai/fleets/fleets.h).
#pragma once
#include <cstdint>

#include "game/ai/planning/planning.h"

constexpr std::uint8_t NO_THREAT = 255;

// One threatened star of the deciding player.
struct s_threat {
  std::int32_t star;
  std::uint16_t threateners;         // bit i: player i (0..7) or non-player owner i (8..14)
  std::uint8_t first_turn;           // earliest turn index a threat is present, 255 at creation
  std::uint32_t strength[AI_TURNS];  // the threat present by each turn index
  std::uint8_t by_player[MAX_PLAYERS][2];  // {threatens, first turn index}
};

// The threats of the deciding player, at most one per star; map[star] is the
// index of the star's record (255 none).
int Find_Threats(s_threat* records, std::uint8_t map[MAX_STARS]);
// The deciding player's warships free to intercept (and those bound for a
// threatened star already), ended by -1; their count.
int Gather_Intercepting_Ships(std::int16_t* list, int* count, const std::uint8_t map[MAX_STARS]);
// Removes the threats no turn of which the player can match (unless few and
// it is the last); their stars go to dropped and are fled.
void Knock_Out_Impossible_Interceptions(s_threat* records, int* count, std::uint8_t* dropped,
                                        int* n_dropped, bool few);
void Interceptions(s_threat* records, int count, std::uint8_t map[MAX_STARS], bool few);
