// Who reaches which star: ranges around single stars, the players whose
// colonies reach a star, and the per-star counts of the players in range by
// treaty.
#include <cstring>

#include "game/ai/planning/planning.h"
#include "game/model/map/geometry.h"
#include "game/services/diplomacy.h"

namespace {

// Saturating increment, so a count that reaches 255 stays at 255 and never wraps back to 0.
std::uint8_t Count_Up(std::uint8_t n) {
  return n == 255 ? n : static_cast<std::uint8_t>(n + 1);
}

}  // namespace

// Gives the star of the colony's planet, or -1 when the colony index, its owner, its planet or
// that planet's star is out of range. Callers skip -1, so `colony[c].owner` is a valid index into
// `player` wherever they use it.
int Ai_Colony_Star(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return -1;
  const s_colony& c = colony[colony_index];
  if (c.owner < 0 || c.owner >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return -1;
  const int s = planet[c.planet].star;
  return Star_In_Tables(s) ? s : -1;
}

// True when `star_index` is within `range` parsecs of `given_star`, or of the star at the other
// end of `given_star`'s wormhole. A wormhole at `star_index` itself is not considered.
bool Star_In_Range_Of_Given_Star(int star_index, int given_star, int range) {
  if (!Star_In_Tables(star_index) || !Star_In_Tables(given_star)) return false;
  if (Parsecs_Between_Stars(star_index, given_star) <= range) return true;
  const int partner = star[given_star].wormhole;
  return Star_In_Tables(partner) && Parsecs_Between_Stars(star_index, partner) <= range;
}

void Find_Players_In_Range(int star_index, std::uint8_t in_range[MAX_PLAYERS],
                           std::uint8_t in_extended_range[MAX_PLAYERS]) {
  // Both arrays are cleared first because the loop below only ever sets flags.
  std::memset(in_range, 0, MAX_PLAYERS);
  std::memset(in_extended_range, 0, MAX_PLAYERS);
  for (int c = 0; c < Ai_Colonies(); ++c) {
    const int s = Ai_Colony_Star(c);
    if (s < 0) continue;
    const int o = colony[c].owner;
    const int fuel = player[o].fuel_range;
    if (in_range[o] == 0 && Star_In_Range_Of_Given_Star(star_index, s, fuel)) in_range[o] = 1;
    // Extended range is half again the fuel range in integer arithmetic. For example, fuel 5 gives
    // 5 * 3 / 2 = 7 parsecs.
    if (in_extended_range[o] == 0 && Star_In_Range_Of_Given_Star(star_index, s, fuel * 3 / 2)) {
      in_extended_range[o] = 1;
    }
  }
}

// Source-colony counts are added to whatever the entry already holds, which is zero only because
// the tables are zeroed when carved. Each colony counts once, so two colonies of one owner at the
// same star count 2.
void Compute_Star_Player_Range_Info() {
  for (int n = 0; n < Ai_Stars(); ++n) {
    s_ai_star_info& info = ai_star_info[n];
    for (int c = 0; c < Ai_Colonies(); ++c) {
      const int s = Ai_Colony_Star(c);
      if (s < 0) continue;
      const int o = colony[c].owner;
      if (Star_In_Range_Of_Given_Star(n, s, player[o].fuel_range)) {
        info.per_player[o].n_source_colonies = Count_Up(info.per_player[o].n_source_colonies);
      }
    }
    std::uint8_t in_range[MAX_PLAYERS];
    std::uint8_t in_extended[MAX_PLAYERS];
    Find_Players_In_Range(n, in_range, in_extended);
    for (int p = 0; p < Ai_Players(); ++p) {
      if (!Player_Bit(star[n].has_colony, p)) continue;
      s_ai_star_player& row = info.per_player[p];
      for (int k = 0; k < Ai_Players(); ++k) {
        // Each other non-eliminated player adds to at most one count in `p`'s row. Players in
        // plain range are sorted by treaty state, and a state outside the three ranges is counted
        // nowhere. Players only in extended range go to `n_extended`.
        if (k == p || player[k].eliminated != 0) continue;
        if (in_range[k] != 0) {
          const int state = player[p].treaty[k];
          if (state == TREATY_NONE) {
            row.n_no_treaty = Count_Up(row.n_no_treaty);
          } else if (state >= TREATY_NON_AGGRESSION && state <= TREATY_PEACE) {
            row.n_treaty = Count_Up(row.n_treaty);
          } else if (Treaty_Is_War(state) && state <= TREATY_WAR_LAST) {
            row.n_war = Count_Up(row.n_war);
          }
        } else if (in_extended[k] != 0) {
          row.n_extended = Count_Up(row.n_extended);
        }
      }
    }
  }
}
