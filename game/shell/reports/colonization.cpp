// The start-of-turn colonisation choice of a human empire.
#include <algorithm>

#include "game/model/access/planets.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/gamedata.h"
#include "game/model/messages/formats.h"
#include "game/model/reports/reports.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell.h"
#include "game/shell/reports/report_display.h"
#include "game/ui/boxes.h"

namespace {

// Where the renaming popup is centred on the screen.
constexpr int STAR_NAME_POPUP_X = 177;
constexpr int STAR_NAME_POPUP_Y = 125;
// How often a cancelled choice with colony bases asks again before it
// counts as cancelled.
constexpr int MAX_COLONY_BASE_QUESTIONS = 20;

bool Done(int s) {
  return (done_colonize_check[s / 8] >> (s % 8)) & 1;
}

void Set_Done(int s) {
  done_colonize_check[s / 8] =
      static_cast<std::uint8_t>(done_colonize_check[s / 8] | (1u << (s % 8)));
}

bool Declined(int s, int p) {
  return Player_Bit(star[s].colony_ship_built, p);
}

bool Counts(int s, int p) {
  if (star[s].colonize_player != p || Done(s)) return false;
  if (Player_Colony_Base_At_Star(p, s) >= 0) return true;
  if (Declined(s, p)) return false;
  return Player_Ship_Type_At_Star(p, SHIP_TYPE_COLONY, s, false) >= 0 ||
         Player_Ship_Type_At_Star(p, SHIP_TYPE_OUTPOST, s, false) >= 0;
}

// The ship's preselected planet when it is free at the star, else -1.
int Free_Preselected_Planet(int ship_index, int s) {
  if (ship_index < 0) return -1;
  const int target = Colony_Ship_Auto_Colonization(ship_index);
  if (target < 0 || target >= std::min<int>(planet_count, MAX_PLANETS)) return -1;
  return planet[target].star == s && planet[target].colony == -1 ? target : -1;
}

// Asks whether to settle the planet the player sent the ship to.
bool Settle_Preselected(int format_id, int planet_index) {
  char name[PLANET_NAME_MAX + 1];
  Do_Get_Planet_Name(planet_index, name, true);
  char text[200];
  Format_Module_Text(text, sizeof text, format_id, name);
  return Confirmation_Box(text);
}

// Every colony base of the player at the star is sold for half its cost.
void Refund_Bases(int p, int s) {
  for (int b = Player_Colony_Base_At_Star(p, s); b >= 0; b = Player_Colony_Base_At_Star(p, s)) {
    player[p].treasury += Colony_Base_Refund();
    colony[b].building[BUILDING_COLONY_BASE] = 0;
  }
}

// The planet for a colony; -1 cancelled (and the bases kept or sold).
int Choose_Colony_Planet(int p, int s, int base, int colony_ship) {
  // The planet the player sent the ship to is offered first; "no" leads to
  // the choice among all.
  const int preselected = Free_Preselected_Planet(colony_ship, s);
  if (preselected >= 0 && Settle_Preselected(LS_colonize_preselected_planet_fmt, preselected)) {
    if (settings.option_animations == 0 && Can_Change_Star_Name(s)) {
      Change_Star_Name_Popup(s, STAR_NAME_POPUP_X, STAR_NAME_POPUP_Y);
    }
    return preselected;
  }
  for (int asked = 0; asked < MAX_COLONY_BASE_QUESTIONS; ++asked) {
    const int chosen = New_Colony_Selection_Popup(s, base < 0 ? 1 : 0);
    if (chosen >= 0 || base < 0) return chosen;
    char text[200];
    Format_Module_Text(text, sizeof text, LS_really_trash_colony_base_fmt,
                       static_cast<int>(Colony_Base_Refund()));
    if (Confirmation_Box(text)) {
      Refund_Bases(p, s);
      return -1;
    }
  }
  return -1;
}

// One choice at the star; returns the code to report and whether to go on.
std::uint8_t Colonize_Once(int p, int s, bool* again) {
  *again = false;
  const int base = Player_Colony_Base_At_Star(p, s);
  const int colony_ship = Player_Ship_Type_At_Star(p, SHIP_TYPE_COLONY, s, false);
  const int outpost_ship = Player_Ship_Type_At_Star(p, SHIP_TYPE_OUTPOST, s, false);
  const bool for_colony = base >= 0 || (colony_ship >= 0 && outpost_ship < 0);
  int chosen = -1;
  if (for_colony) {
    chosen = Choose_Colony_Planet(p, s, base, colony_ship);
  } else {
    const int preselected = Free_Preselected_Planet(outpost_ship, s);
    chosen = preselected >= 0 && Settle_Preselected(LS_outpost_preselected_planet_fmt, preselected)
                 ? preselected
                 : New_Outpost_Selection_Popup(s);
  }
  if (colony_ship >= 0) Clear_Auto_Colonization_Flag(colony_ship);
  if (outpost_ship >= 0) Clear_Auto_Colonization_Flag(outpost_ship);
  if (chosen < 0 || chosen >= std::min<int>(planet_count, MAX_PLANETS)) {
    Set_Done(s);
    star[s].colony_ship_built = With_Player_Bit(star[s].colony_ship_built, p, true);
    return REPORT_ITEM_POPUP;
  }
  if (!for_colony) {
    if (Make_New_Outpost(chosen, p) >= 0) {
      Kill_Ship(outpost_ship);
      Update_Ship_Icons_In_Between_Turns();
    }
    Set_Done(s);
    return REPORT_ITEM_POPUP;
  }
  if (Make_New_Colony(chosen, p) < 0) {  // no slot held: the ship stays
    Set_Done(s);
    return REPORT_ITEM_POPUP;
  }
  if (base >= 0) {
    Remove_Building(base, BUILDING_COLONY_BASE);
  } else {
    Kill_Ship(colony_ship);
    Update_Ship_Icons_In_Between_Turns();
  }
  if (Star_N_Colonizable_Planets_For_Player(s, p) == 0) {
    Set_Done(s);
    Refund_Bases(p, s);
  }
  if (settings.option_animations != 0) {
    screen_data[0] = static_cast<std::int16_t>(s);
    screen_data[1] = planet[chosen].orbit;
    current_screen = SCREEN_LANDING;
    return_screen = SCREEN_REPORTS;
    global_esc = 1;
    return REPORT_ITEM_SCREEN;
  }
  *again = !Done(s) && Player_Colony_Base_At_Star(p, s) >= 0;
  return REPORT_ITEM_POPUP;
}

}  // namespace

std::uint8_t Colonization(int p, bool show) {
  if (p < 0 || p >= MAX_PLAYERS) return REPORT_ITEM_NONE;
  int found = -1;
  for (int s = std::clamp<int>(NUM_STARS, 0, MAX_STARS) - 1; s >= 0 && found < 0; --s) {
    if (Counts(s, p)) {
      found = s;
    } else {
      Set_Done(s);
    }
  }
  if (found < 0) return REPORT_ITEM_NONE;
  if (!show) return REPORT_ITEM_POPUP;
  std::uint8_t code = REPORT_ITEM_POPUP;
  bool again = true;
  for (int round = 0; again && round <= NUM_ORBITS; ++round) code = Colonize_Once(p, found, &again);
  return code;
}
