// Supply range, drive speeds and the supply check.
#include "game/model/ships/range.h"

#include <cstdint>

#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/research/research.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"

namespace {

constexpr int kExtendedFuelSpecial = 11;
constexpr std::int16_t kNonPlayerRange = 255;

// This is half as much again, rounded up. Example: 7 gives (21 + 1) / 2 = 11, and 6 gives 19 / 2 =
// 9.
int Extended(int range) {
  return (range * 3 + 1) / 2;
}

}  // namespace

std::int16_t Ship_Range(int ship_index) {
  const s_ship& s = ship[ship_index];
  if (!Is_Player(s.owner)) return kNonPlayerRange;
  const int range = player[s.owner].fuel_range;
  if (Special_Bit(s.design.specials, kExtendedFuelSpecial)) {
    return static_cast<std::int16_t>(Extended(range));
  }
  return static_cast<std::int16_t>(range);
}

bool Star_In_Range_Of_Player_Aux1(int star_index, int player_index, int range) {
  if (!Star_In_Table(star_index)) return false;
  const s_star& target = star[star_index];
  // A parsec is taken as 30 map units. Squared distances are compared in 64 bits so the products
  // cannot overflow. Example: range 4 gives reach 120, and a colony at dx 70, dy 90 has 4900 +
  // 8100 = 13000 <= 14400, so it is in range.
  const std::int64_t reach = static_cast<std::int64_t>(30) * range;
  for (int s = Capped_Star_Count() - 1; s >= 0; --s) {
    if (!Player_Bit(star[s].has_colony, player_index)) continue;
    // A colony star whose path to the target is marked as crossing a black hole does not count.
    if (Black_Hole_Path_Bit(star[s], star_index)) continue;
    const std::int64_t dx = star[s].x - target.x, dy = star[s].y - target.y;
    if (dx * dx + dy * dy <= reach * reach) return true;
  }
  return false;
}

bool Star_In_Range_Of_Player_Aux2(int star_index, int player_index, int range) {
  if (!Star_In_Table(star_index)) return false;
  if (Player_Bit(star[star_index].has_colony, player_index)) return true;
  if (Star_In_Range_Of_Player_Aux1(star_index, player_index, range)) return true;
  // The wormhole partner counts only if this player has explored it. It is then tested with the
  // colony-reach test rather than the own-colony test.
  const int partner = star[star_index].wormhole;
  return partner >= 0 && partner < Capped_Star_Count() &&
         Player_Bit(star[partner].explored, player_index) &&
         Star_In_Range_Of_Player_Aux1(partner, player_index, range);
}

// Allies are tested with the same range that was passed in, not their own fuel range. A non-player
// index gets only its own test.
bool Star_In_Range_Of_Player(int star_index, int player_index, int range) {
  if (Star_In_Range_Of_Player_Aux2(star_index, player_index, range)) return true;
  if (!Is_Player(player_index)) return false;
  for (int q = Capped_Player_Count() - 1; q >= 0; --q) {
    if (q == player_index || player[player_index].treaty[q] != TREATY_ALLIANCE) continue;
    if (Star_In_Range_Of_Player_Aux2(star_index, q, range)) return true;
  }
  return false;
}

bool Star_In_Normal_Range_Of_Player(int star_index, int player_index) {
  return Star_In_Range_Of_Player(star_index, player_index, player[player_index].fuel_range);
}

bool Star_In_Extended_Range_Of_Player(int star_index, int player_index) {
  // This rounds down, while Ship_Range and Compute_Stars_In_Range_Of_Player use Extended, which
  // rounds up. For odd ranges they differ by one: 7 gives 10 here and 11 there.
  return Star_In_Range_Of_Player(star_index, player_index, player[player_index].fuel_range * 3 / 2);
}

void Update_Player_Ship_Range(s_player* empire) {
  std::int16_t range = 0;
  // The scan runs from the top of the fuel table down to row 1, and the first known application
  // wins. Row 0 is never chosen, so the range stays 0 when none is known.
  for (int r = NUM_FUELS - 1; r >= 1; --r) {
    if (empire->tech_app[fuel[r].application] == TECH_KNOWN) {
      range = fuel[r].range;
      break;
    }
  }
  empire->fuel_range = range;
}

void Set_Player_Best_Drive(int player_index) {
  player[player_index].best_drive = static_cast<std::uint8_t>(Best_Warp_Drive(player_index));
  player[player_index].best_drive_speed =
      static_cast<std::uint8_t>(Calc_Player_FTL_Speed(player_index));
}

void Update_All_Ship_Ranges() {
  for (int p = 0; p < Capped_Player_Count(); ++p) {
    Update_Player_Ship_Range(&player[p]);
    Set_Player_Best_Drive(p);
  }
}

std::int16_t Calc_Player_FTL_Speed(int player_index) {
  if (!Is_Player(player_index)) return 1;
  return Get_FTL_Speed(player_index, Best_Warp_Drive(player_index));
}

std::int16_t Get_FTL_Speed(int player_index, int drive) {
  if (drive < 0 || drive >= NUM_DRIVES) return 0;
  // An out-of-range drive gives 0. Non-players get 1 for any drive except drive 0.
  if (!Is_Player(player_index)) return drive != 0 ? 1 : 0;
  int speed = drives[drive].ftl_speed;
  if (player[player_index].race_specials[RACE_TRAIT_FASTER_DRIVES] != 0) speed += 2;
  return static_cast<std::int16_t>(speed);
}

// Both arrays need at least Capped_Star_Count entries.
void Compute_Stars_In_Range_Of_Player(int player_index, std::uint8_t* in_normal,
                                      std::uint8_t* in_extended) {
  const int range = player[player_index].fuel_range;
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    in_normal[s] = Star_In_Range_Of_Player(s, player_index, range) ? 1 : 0;
    in_extended[s] = Star_In_Range_Of_Player(s, player_index, Extended(range)) ? 1 : 0;
  }
}

void Player_Lose_Out_Of_Range_Ships(int player_index) {
  std::uint8_t in_normal[MAX_STARS] = {};
  std::uint8_t in_extended[MAX_STARS] = {};
  Compute_Stars_In_Range_Of_Player(player_index, in_normal, in_extended);
  for (int i = 0; i < MAX_SHIPS; ++i) {
    s_ship& s = ship[i];
    if (s.owner != player_index || s.status != SHIP_AT_STAR) continue;
    if (s.location < 0 || s.location >= Capped_Star_Count()) continue;
    // A ship with the extended-fuel special survives anywhere in extended range. Any other ship
    // needs normal range. Ships in transit are not checked.
    const bool lost =
        in_extended[s.location] == 0 ||
        (in_normal[s.location] == 0 && !Special_Bit(s.design.specials, kExtendedFuelSpecial));
    if (lost) s.status = SHIP_MUST_RETREAT;
  }
}

void Lose_Out_Of_Range_Ships() {
  // Players are checked from the highest index down, and the flagged ships retreat after each
  // player before the next one is checked.
  for (int p = Capped_Player_Count() - 1; p >= 0; --p) {
    Player_Lose_Out_Of_Range_Ships(p);
    Process_Retreating_Ships();
  }
}
