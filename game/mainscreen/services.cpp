// Main-screen services that are complete here.
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/moveable_box.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"

std::int16_t fleet_box_ship_stack = -1;
std::uint8_t fleet_box_ship_ids[63];
std::uint8_t fleet_icon_selection_status[63];
std::uint8_t hotseat_fleet_box[8][8];
std::int16_t ship_icon_count;
std::int16_t small_ship_stack_ptr;

namespace {
// Race-specials byte of the omniscient trait (player byte 2234).
constexpr int TRAIT_OMNISCIENT = 27;
}  // namespace

void Kill_Ship(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  s_ship& s = ship[ship_index];
  // Every officer of the ship, aboard or still on the way, goes back to the
  // pool: no leader is left naming a freed record.
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& leader = leaders[l];
    if (leader.kind == LEADER_SHIP_OFFICER && leader.status == LEADER_STATUS_ASSIGNED &&
        leader.location == ship_index) {
      Move_Officer_To_Pool(l);
    }
  }
  if (s.officer >= 0 && s.officer < NUM_LEADERS && leaders[s.officer].location == ship_index) {
    Move_Officer_To_Pool(s.officer);
  }
  s.officer = -1;
  s.location = -1;
  s.status = SHIP_FREE;
}

void Clear_All_Ships_Auto_Colonization_Flag(const std::int16_t* ships) {
  for (int i = 0; i < MAX_SHIPS && ships[i] != -1; ++i) Clear_Auto_Colonization_Flag(ships[i]);
}

// A colony or outpost ship forgets its planet and its order; the same words
// of any other ship are its weapons and stay.
void Clear_Auto_Colonization_Flag(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  s_ship& s = ship[ship_index];
  if (s.design.ship_type != SHIP_TYPE_COLONY && s.design.ship_type != SHIP_TYPE_OUTPOST) return;
  s.design.weapon[0].weapon = -1;
  s.design.weapon[1].weapon = 0;
}

bool Ok_To_View_System(int star_index, int player_index) {
  if (star_index < 0 || star_index >= MAX_STARS || player_index < 0 ||
      player_index >= MAX_PLAYERS) {
    return false;
  }
  const s_star& s = star[star_index];
  if (s.spectral_class == SPECTRAL_BLACK_HOLE) return false;
  if (Player_Bit(s.explored, player_index)) return true;
  // Omniscience: a leader with galactic lore, or the omniscient trait.
  return One_Leader_With_Galactic_Lore(player_index) ||
         player[player_index].race_specials[TRAIT_OMNISCIENT] != 0;
}

std::int16_t Get_Star_Id_For_Officers_Screen() {
  const int home =
      (PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS && player[PLAYER_NUM].home_planet >= 0)
          ? planet[player[PLAYER_NUM].home_planet].star
          : 0;
  // The star-system box open over one of the human's colony stars names it;
  // else the first star with a colony of the human, searching on from home.
  if (Moveable_Box_Selected(SYSTEM_BOX)) {
    const int shown = moveable_box[SYSTEM_BOX].shown;
    if (shown >= 0 && shown < NUM_STARS && Player_Bit(star[shown].has_colony, PLAYER_NUM)) {
      return static_cast<std::int16_t>(shown);
    }
  }
  for (int i = 0; i < NUM_STARS; ++i) {
    const int s = (home + i) % NUM_STARS;
    if (Player_Bit(star[s].has_colony, PLAYER_NUM)) return static_cast<std::int16_t>(s);
  }
  return static_cast<std::int16_t>(home);
}

namespace {

void Reset_Main_Screen_State() {
  for (auto& b : fleet_box_ship_ids) b = 0;
  for (auto& b : fleet_icon_selection_status) b = 0;
  for (auto& row : hotseat_fleet_box) {
    for (auto& b : row) b = 0;
  }
  ship_icon_count = 0;
  small_ship_stack_ptr = 0;
}

Module_Reset_Registration reset_main_screen_state("mainscreen", Reset_Main_Screen_State);

const Initial_Values initial_main_screen_state{fleet_box_ship_stack};

}  // namespace
