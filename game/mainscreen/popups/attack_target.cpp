// The attack-target popup (what the human attacker at a star attacks) and
// the message that tells a human defender he is attacked.
#include <cstdio>
#include <string>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"

namespace {

// Owner numbers outside the player range, which Player_Attacked_Text maps to attacker names of
// their own; owners 10 to 14 take consecutive strings, counting from ZS_ATTACKER_AMOEBA.
constexpr int ATTACKERS_OWNER = 8;
constexpr int GUARDIAN_OWNER = 9;
constexpr int FIRST_MONSTER_OWNER = 10;
constexpr int LAST_MONSTER_OWNER = 14;
// Used in place of the language strings when the game is in Italian, and takes its arguments as
// place, attacker, defender; the other languages' strings take attacker, defender, place.
const char* const ITALIAN_ATTACK_FORMAT =
    "SI COMBATTE NEL SISTEMA %s\n\n  Attaccante: %s\n  Difensore: %s";

// Written once when the popup opens and printed by every redraw; snprintf cuts a longer title at
// 119 characters.
char attack_title[120];
// Field id of the display's cancel button, filled by System_Popup_Fields each time the fields are
// built; each pass compares the input against it.
std::int16_t attack_cancel = POPUP_NO_FIELD;

// The redraw callback that System_Popup_Open receives, so the shared frame can repaint this popup
// with its title.
void Draw_Attack_Target_Popup() {
  Draw_System_Popup(attack_title);
}

// Pops the saved field list and pushes it again before adding the display fields, so each rebuild
// starts from the same saved list and attack_cancel gets the new cancel id.
void Rebuild_Attack_Fields(int star_index) {
  Tamb_Pop_Fields();
  Tamb_Push_Fields();
  System_Popup_Fields(star_index, true, false, &attack_cancel);
}

// Walks every orbit of the star and skips empty or out-of-range planet and colony indexes; it
// stops at the first colony of the owner, so with two such colonies the second is never read.
bool Owner_Has_Colony_At(int star_index, int owner) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= planet_count) continue;
    const int c = planet[p].colony;
    if (c >= 0 && c < MAX_COLONIES && colony[c].owner == owner) return true;
  }
  return false;
}

}  // namespace

// out_help is cleared first, so a bad planet index gives -1 with no help text. An empty or unowned
// colony picks its help by planet type, and the player's own colony is refused. Otherwise colony 3
// gives 15 + 3 = 18, which is above the owner codes 0..14 used for fleets.
int Attack_Target_Of_Planet(int planet_index, int player_index, int* out_help) {
  *out_help = 0;
  if (planet_index < 0 || planet_index >= planet_count || planet_index >= MAX_PLANETS) return -1;
  const s_planet& pl = planet[planet_index];
  const int c = pl.colony;
  if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0) {
    *out_help =
        pl.type == PLANET_TYPE_PLANET ? HELP_ATTACK_NOTHING_PLANET : HELP_ATTACK_NOTHING_BELT;
    return -1;
  }
  if (colony[c].owner == player_index) {
    *out_help = HELP_ATTACK_OWN_COLONY;
    return -1;
  }
  return ATTACK_TARGET_COLONY + c;
}

// The result is the owner of the clicked ship, so the whole fleet of that owner is the target. A
// bad node or ship gives -1 with no help text. An owner who has a colony at this star is refused
// with a help text, and the player must click that colony instead. A star index out of range skips
// the colony check.
int Attack_Target_Of_Ship(int star_index, int node, int player_index, int* out_help) {
  *out_help = 0;
  if (node < 0 || node >= MAX_SHIP_NODES) return -1;
  const int s = ship_node[node].ship;
  if (s < 0 || s >= MAX_SHIPS) return -1;
  const int owner = ship[s].owner;
  if (owner == player_index) {
    *out_help = HELP_ATTACK_OWN_SHIP;
    return -1;
  }
  if (star_index >= 0 && star_index < NUM_STARS && Owner_Has_Colony_At(star_index, owner)) {
    *out_help = HELP_ATTACK_COLONY_INSTEAD;
    return -1;
  }
  return owner;
}

std::int16_t Defense_Colony_Selection_Popup(int star_index, int player_index) {
  Log_Service_Call("Defense_Colony_Selection_Popup", {star_index, player_index});
  // PLAYER_NUM is set before the scripted answer is checked, so a scripted run leaves it set the
  // same way a shown popup does.
  PLAYER_NUM = static_cast<std::int16_t>(player_index);
  std::int32_t scripted = -1;
  if (Next_Scripted_Answer("Defense_Colony_Selection_Popup", &scripted)) {
    return static_cast<std::int16_t>(scripted);
  }
  if (star_index < 0 || star_index >= NUM_STARS || player_index < 0 ||
      player_index >= MAX_PLAYERS || !Popup_Can_Show(MAINPUPS_ARCHIVE)) {
    return -1;
  }
  last_scanned_field = -1;
  // Kept for as long as the popup is open, and set back to -1 once the loop ends.
  g_player_n = static_cast<std::int16_t>(player_index);
  std::snprintf(attack_title, sizeof attack_title, Z_Strings(ZS_ATTACK_TARGET_TITLE),
                Player_Name(player_index), star[star_index].name);
  System_Popup_Open(star_index, Draw_Attack_Target_Popup);
  System_Popup_Fields(star_index, true, false, &attack_cancel);
  Draw_Attack_Target_Popup();
  // Shows the first drawn frame before the loop starts reading input.
  Toggle_Pages();
  int result = -1;
  bool done = false;
  while (!done) {
    System_Popup_Pace();
    const int input = Get_Input();
    const int hovered = Scan_Input();
    // After a whole-screen redraw the fields are rebuilt, so that the clickable regions match what
    // is drawn again.
    if (FULL_DRAW_SCREEN_FLAG != 0) Rebuild_Attack_Fields(star_index);
    // A zero input means nothing was pressed, so it can never count as the cancel button.
    if (input != 0 && input == attack_cancel) {
      done = true;
    } else {
      s_system_scan scan{};
      // The clicked orbit and node are read only when the scan returns 0.
      if (System_Popup_Scan(hovered, input, &scan) == 0) {
        int help = 0;
        int target = -1;
        // A clicked orbit wins over a clicked ship node. An empty orbit passes a negative planet
        // index, which Attack_Target_Of_Planet answers with -1 and no help text.
        if (scan.clicked_orbit >= 0) {
          target = Attack_Target_Of_Planet(star[star_index].planet[scan.clicked_orbit],
                                           player_index, &help);
        } else if (scan.clicked_node >= 0) {
          target = Attack_Target_Of_Ship(star_index, scan.clicked_node, player_index, &help);
        }
        if (target >= 0) {
          result = target;
          done = true;
        } else {
          // A refused click shows its help text when it has one, then rebuilds the fields and asks
          // for a full redraw before the next pass.
          if (help != 0) Help(Z_Strings(help));
          Rebuild_Attack_Fields(star_index);
          full_draw = 1;
        }
      }
    }
    // The popup is redrawn and the pages flipped only while it stays open, so the closing pass
    // draws nothing.
    if (!done) {
      Draw_Attack_Target_Popup();
      _TOGGLE_PAGES();
    }
  }
  g_player_n = -1;
  System_Popup_Close();
  // Still -1 when the popup was cancelled, otherwise an owner code or ATTACK_TARGET_COLONY plus a
  // colony index.
  return static_cast<std::int16_t>(result);
}

void Player_Attacked_Text(int attacker, int defender, int star_index, int colony_index, char* out,
                          int size) {
  // out is emptied first, so out stays a valid empty string even if nothing below writes to it.
  out[0] = 0;
  const bool italian = settings.language == LANGUAGE_ITALIAN;
  // The place is the colony's planet name when the colony is valid and has a planet, otherwise the
  // star's name, and empty when neither index is in range.
  std::string place;
  if (colony_index >= 0 && colony_index < MAX_COLONIES && colony[colony_index].planet >= 0) {
    place = Get_Planet_Name(colony[colony_index].planet);
  } else if (star_index >= 0 && star_index < NUM_STARS) {
    place = star[star_index].name;
  }
  char attacker_text[100];
  if (attacker >= 0 && attacker < MAX_PLAYERS) {
    // Italian shows the bare player name; other languages wrap it in the race string.
    if (italian) {
      std::snprintf(attacker_text, sizeof attacker_text, "%s", Player_Name(attacker));
    } else {
      std::snprintf(attacker_text, sizeof attacker_text, Z_Strings(ZS_ATTACKER_RACE),
                    Player_Name(attacker));
    }
  } else {
    // Any other owner that is not a player falls back to the unknown attacker text; for example
    // attacker 12 gives ZS_ATTACKER_AMOEBA + 2.
    int text = ZS_ATTACKER_UNKNOWN;
    if (attacker == ATTACKERS_OWNER) text = ZS_ATTACKER_ZIRODOZ;
    if (attacker == GUARDIAN_OWNER) text = ZS_ATTACKER_GUARDIAN;
    if (attacker >= FIRST_MONSTER_OWNER && attacker <= LAST_MONSTER_OWNER) {
      text = ZS_ATTACKER_AMOEBA + attacker - FIRST_MONSTER_OWNER;
    }
    std::snprintf(attacker_text, sizeof attacker_text, "%s", Z_Strings(text));
  }
  char defender_text[100];
  if (defender >= 0 && defender < MAX_PLAYERS) {
    std::snprintf(defender_text, sizeof defender_text, Z_Strings(ZS_TEXT), Player_Name(defender));
  } else {
    std::snprintf(defender_text, sizeof defender_text, "%s", Z_Strings(ZS_DEFENDER_OTHER));
  }
  if (italian) {
    std::snprintf(out, static_cast<std::size_t>(size), ITALIAN_ATTACK_FORMAT, place.c_str(),
                  attacker_text, defender_text);
  } else {
    // Only the sign of colony_index picks the colony-attacked string over the space-battle string,
    // so an index that was out of range for the place still counts as a colony attack.
    std::snprintf(out, static_cast<std::size_t>(size),
                  Z_Strings(colony_index >= 0 ? ZS_COLONY_ATTACKED : ZS_SPACE_BATTLE),
                  attacker_text, defender_text, place.c_str());
  }
}

// Saves the auto function, its active flag and the three help-list globals, and puts its own help
// list in place for the message box. It restores every one of them afterwards, so the screen
// underneath carries on with its own.
void Player_Attacked_Popup(int attacker, int defender, int star_index, int colony_index) {
  Log_Service_Call("Player_Attacked_Popup", {attacker, defender, star_index, colony_index});
  const Auto_Function saved = function;
  const std::int16_t active = auto_active_flag;
  char text[400];
  Player_Attacked_Text(attacker, defender, star_index, colony_index, text, sizeof text);
  s_help_list* help = help_struct_pointer;
  const std::int16_t help_count = help_list_count, help_active = help_list_active;
  Set_Player_Attacked_Popup_Help_List();
  Message_Box_Exploding(text);
  help_struct_pointer = help;
  help_list_count = help_count;
  help_list_active = help_active;
  function = saved;
  auto_active_flag = active;
}

namespace {
const Initial_Values initial_attack_target{attack_title, attack_cancel};
}  // namespace
