// The turn's list of combat-ready warships, sorted by owner and place, and
// every player's list of warships worth refitting.
#include <algorithm>
#include <cstring>

#include "game/ai/fleets/missions.h"
#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/model/techdata.h"

namespace {

// One of the game's empires, not eliminated.
bool Player_Still_In_Game(int p) {
  return p >= 0 && p < Ai_Players() && player[p].eliminated == 0;
}

int Three_Way(int a, int b) {
  // Gives -1, 0 or 1 without subtracting, so no difference can overflow.
  return (a > b) - (a < b);
}

}  // namespace

// Scores how far the ship's design lags its owner's best levels. Each level short is weighted:
// shield 10, computer 7, beam 8, armor 5, missile 6. For example, shield 2 against best 4 gives
// 20, and armor 1 against best 3 gives 10, for 30. The result is 0 when the tables are not ready,
// the index or owner is out of range, or the graphics set differs from the owner.
std::int32_t Refit_Desirability(int ship_index) {
  if (!AI_Data_Ready() || ship_index < 0 || ship_index >= MAX_SHIPS) return 0;
  const s_ship& s = ship[ship_index];
  const int o = s.owner;
  if (o < 0 || o >= MAX_PLAYERS || s.design.graphics_set != o) return 0;
  const s_ai_tech& t = aitech[o];
  std::int32_t score = 0;
  if (s.design.shield < t.best_shield) score += (t.best_shield - s.design.shield) * 10;
  if (s.design.computer < t.best_computer) score += (t.best_computer - s.design.computer) * 7;
  if (s.design.armor < t.best_armor) score += (t.best_armor - s.design.armor) * 5;
  int beam = 0;
  int missile = 0;
  for (const s_weapon_slot& slot : s.design.weapon) {
    if (slot.weapon <= 0 || slot.weapon >= NUM_WEAPONS) continue;
    // Kept to a byte, as the best levels are.
    const int level = std::min(Weapon_Tech_Level(slot.weapon), 255);
    switch (weapons[slot.weapon].category) {
      case WEAPON_BEAM:
        beam = std::max(beam, level);
        break;
      case WEAPON_MISSILE:
      case WEAPON_TORPEDO:
        missile = std::max(missile, level);
        break;
      default:
        break;
    }
  }
  // A design with no beam (or no missile) weapon scores nothing for that category.
  if (beam != 0 && beam < t.beam_level) score += (t.beam_level - beam) * 8;
  if (missile != 0 && missile < t.missile_level) score += (t.missile_level - missile) * 6;
  // The score is zeroed when the design is byte-for-byte the player's current design for that
  // hull.
  if (score != 0 && s.design.hull < 5 &&
      std::memcmp(&s.design, &player[o].design[s.design.hull], sizeof s.design) == 0) {
    score = 0;
  }
  return score;
}

// Orders by owner first. Ships at a star come before the rest and sort by star index; the rest
// sort by x, then y.
int sort_ships(std::int16_t a, std::int16_t b) {
  const s_ship& x = ship[a];
  const s_ship& y = ship[b];
  if (x.owner != y.owner) return Three_Way(x.owner, y.owner);
  const bool x_at_star = x.location < MAX_STARS;
  const bool y_at_star = y.location < MAX_STARS;
  if (x_at_star != y_at_star) return x_at_star ? -1 : 1;
  if (x_at_star) return Three_Way(x.location, y.location);
  if (x.x != y.x) return Three_Way(x.x, y.x);
  return Three_Way(x.y, y.y);
}

int airefit_cmp(const s_airefit_entry& a, const s_airefit_entry& b) {
  return Three_Way(a.desirability, b.desirability);
}

// Collects warships of players still in the game whose status is at most `SHIP_ORDERED` and that
// are not escorting. Refit list counts build on the zeroed carve, not on a reset here.
void Build_Warship_List() {
  n_all_ships = 0;
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.design.ship_type != SHIP_TYPE_WARSHIP || !Player_Still_In_Game(s.owner) ||
        s.status > SHIP_ORDERED || s.mission == AI_MISSION_ESCORT) {
      continue;
    }
    all_ships[n_all_ships++] = static_cast<std::int16_t>(i);
    if (s.status != SHIP_AT_STAR) continue;
    const std::int32_t d = Refit_Desirability(i);
    ship_refit_desirabilities[i] = d;
    s_airefit& list = airefit[s.owner];
    // The desirability is written even when it is 0. The count advances only for nonzero scores,
    // so a zero entry is overwritten by the next ship.
    list.entry[list.count].desirability = d;
    if (d != 0) {
      list.entry[list.count].ship = static_cast<std::int16_t>(i);
      ++list.count;
    }
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s_airefit& list = airefit[p];
    // Sorts in ascending desirability. Being stable, equal scores keep their collection order,
    // which is descending ship index.
    std::stable_sort(
        list.entry, list.entry + list.count,
        [](const s_airefit_entry& a, const s_airefit_entry& b) { return airefit_cmp(a, b) < 0; });
  }
  std::stable_sort(all_ships, all_ships + n_all_ships,
                   [](std::int16_t a, std::int16_t b) { return sort_ships(a, b) < 0; });
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    std::fill(i_all_combat_ships[p], i_all_combat_ships[p] + AI_STAR_COLUMNS, std::int16_t{-1});
  }
  // Walking backwards leaves each column holding the first list position of that owner's ships
  // there, or -1 when there are none. Ships not at a star share column `Ai_Stars()`. For example,
  // with owner 0's list [at star 3, at star 3, in space], column 3 holds 0 and column `Ai_Stars()`
  // holds 2.
  for (int k = n_all_ships - 1; k >= 0; --k) {
    const s_ship& s = ship[all_ships[k]];
    const int column = s.location < MAX_STARS && s.location >= 0 ? s.location : Ai_Stars();
    i_all_combat_ships[s.owner][column] = static_cast<std::int16_t>(k);
  }
}
