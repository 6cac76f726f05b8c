// What the fleet screen changes in the game: the selected ships sent to a
// star, ships scrapped for money (and for the technologies of captured
// ones), and the relocation targets of the player's stars.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/graphics/line.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/mainscreen/fleetscreen/fleet_screen.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/access/names.h"
#include "game/model/access/stars.h"
#include "game/model/colony/production.h"
#include "game/model/empire/bankruptcy.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/queries/location.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/queries/star_queries.h"
#include "game/model/research/research.h"
#include "game/model/ships/route.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

// Carries out the fleet screen's orders for the player. Selected big icons become a ship list that
// is either moved to a star through a route check or scrapped. Scrapping gives money and
// technology only at one of the player's own colonies. Star relocation works in two clicks: the
// first click sets relocation_source and the second sets the target or cancels. Every message box
// goes through Fleet_Screen_Box, which sets draw_fleet_screen_to_back so the screen behind is
// redrawn. These globals are cleared by the reset registered below.
std::uint8_t relocate_button_mode;
// The arrow with a cross, then the arrow with a flag (hot spots at the top
// left: the star fields are circles tested at the pointer itself).
s_mouse_list mouse_list_from[1] = {{2, 0, 0, 0, 639, 479}};
// Both pointer areas cover the whole 640x480 screen, from (0,0) to (639,479).
s_mouse_list mouse_list_to[1] = {{20, 0, 0, 0, 639, 479}};
s_mouse_list mouse_list_all_to[1] = {{20, 0, 0, 0, 639, 479}};
// Each is -1 while no star is picked; Star_Relocation sets both back to -1 after every finished
// pick.
std::int16_t relocation_source, relocation_target;
// Set to 1 after any box or text box, so the fleet screen is drawn again behind it.
std::int16_t draw_fleet_screen_to_back;

namespace {

// The most technology applications Get_Technology_From_Scrapped_Ship writes to its out array,
// though it may grant more.
constexpr int kMaxPicks = 6;
// Chances are in percent and compared against Random(100): after one pick the next candidate needs
// 30-5*1=25 or less, then 20, 15, 10, 5 and 0.
constexpr int kFirstChance = 30;
constexpr int kChanceStep = 5;
constexpr int kMarkerMiddle = 3;
constexpr std::uint8_t kOrderRelocationColors[8] = {6, 7, 7, 8, 8, 9, 9, 10};

bool Design_Has_Special(const s_ship_design& d, int special) {
  return special >= 0 && special < 40 && ((d.specials[special / 8] >> (special % 8)) & 1) != 0;
}

// The star where a ship at rest stands, -1 away from every star.
int Standing_Star(int ship_index) {
  const s_ship& s = ship[ship_index];
  // A ship at a star or in refit stands at its location only if that is a real star. An ordered
  // ship is found by its map coordinates, and any other status counts as away.
  if (s.status == SHIP_AT_STAR || s.status == SHIP_REFIT) {
    return Valid_Star(s.location) ? s.location : -1;
  }
  if (s.status == SHIP_ORDERED) return XY_To_Star_Id(s.x, s.y);
  return -1;
}

// Run through the module reset registration so each new game starts with no relocation pick and no
// pending redraw.
void Reset_Fleet_Orders() {
  relocate_button_mode = RELOCATE_OFF;
  relocation_source = relocation_target = -1;
  draw_fleet_screen_to_back = 0;
}

Module_Reset_Registration reset_fleet_orders("fleet screen orders", Reset_Fleet_Orders);

}  // namespace

int Fleet_Screen_Box(const char* text, int type) {
  // User_Box gets the flag's address first, so the redraw after the box is asked for whatever the
  // box did with it.
  const int answer = User_Box(&draw_fleet_screen_to_back, text, type);
  draw_fleet_screen_to_back = 1;
  return answer;
}

// Fills list with the ships of the selected, valid big icons and ends it with -1. Returns true
// only when at least one ship was listed.
bool Build_Fltscrn_Ship_List(std::int16_t* list) {
  int n = 0;
  for (int i = 0; i < n_fltscrn_big_icons && i < MAX_FLTSCRN_BIG_ICONS; ++i) {
    if (fltscrn_big_icon[i].selected == 0 || !Valid_Ship(fltscrn_big_icon[i].ship)) continue;
    // One slot is kept for the -1 end mark. On overflow the list is emptied and nothing is moved,
    // rather than moving only part of the selection.
    if (n >= FLTSCRN_SHIP_LIST - 1) {
      list[0] = -1;
      Fleet_Screen_Box("Too many ships in list", USER_BOX_MESSAGE);
      return false;
    }
    list[n++] = fltscrn_big_icon[i].ship;
  }
  list[n] = -1;
  return n > 0;
}

bool Fltscrn_Move_Ships(int star_index) {
  if (!Valid_Star(star_index)) return false;
  std::int16_t list[FLTSCRN_SHIP_LIST];
  if (!Build_Fltscrn_Ship_List(list)) return false;
  s_ship_route route{};
  Ships_Try_To_Move_To(list, star_index, &route);
  char text[200];
  // A refused route shows one reason, checked in this order: black hole, out of range, hyperspace
  // flux. With none of these flags set the refusal is silent.
  if (route.allowed == 0) {
    if (route.black_hole != 0) {
      std::snprintf(text, sizeof text, "%s to %s", Q_Message(QS_MOVE_BLACK_HOLE),
                    star[star_index].name);
      Fleet_Screen_Box(text, USER_BOX_WARNING);
    } else if (route.out_of_range != 0) {
      // The star is named only if the player has visited it or sees everything, so the warning
      // never shows the name of an unknown star.
      if (Player_Has_Visited(PLAYER_NUM, star_index) || Player_Is_Omniscient(PLAYER_NUM)) {
        Format_Message(text, sizeof text, QS_FLEET_OUT_OF_RANGE_STAR, "%s", "%s: out of range.",
                       star[star_index].name);
      } else {
        Format_Message(text, sizeof text, QS_FLEET_OUT_OF_RANGE, "", "Out of range.");
      }
      Fleet_Screen_Box(text, USER_BOX_WARNING);
    } else if (route.hyperspace_flux != 0) {
      Fleet_Screen_Box(Q_Message(QS_MOVE_FLUX), USER_BOX_WARNING);
    }
    return false;
  }
  Make_Ships_Move_To(list, star_index, &route);
  // The icons are rebuilt and placed again before selection is cleared, since the moved ships now
  // belong in other stacks.
  Build_Ship_Icons();
  Set_Ship_Icon_XYs();
  Clear_All_Selection_Status();
  draw_fleet_screen_to_back = 1;
  return true;
}

// Unlike Build_Fltscrn_Ship_List, this writes no -1 end mark and has no size check. The count
// comes back both as the return value and through out_count when that is given.
int Build_Scrap_List(std::int16_t* list, int* out_count) {
  int n = 0;
  for (int i = 0; i < n_fltscrn_big_icons && i < MAX_FLTSCRN_BIG_ICONS; ++i) {
    if (fltscrn_big_icon[i].selected != 0 && Valid_Ship(fltscrn_big_icon[i].ship)) {
      list[n++] = fltscrn_big_icon[i].ship;
    }
  }
  if (out_count != nullptr) *out_count = n;
  return n;
}

// Sums Ship_Scrap_Value over the selected, valid big icons, the same ships Build_Scrap_List would
// list.
std::int32_t Get_Scrap_Ship_Value() {
  std::int32_t value = 0;
  for (int i = 0; i < n_fltscrn_big_icons && i < MAX_FLTSCRN_BIG_ICONS; ++i) {
    const int s = fltscrn_big_icon[i].ship;
    if (fltscrn_big_icon[i].selected != 0 && Valid_Ship(s)) value += Ship_Scrap_Value(s);
  }
  return value;
}

// Every confirmation comes before any change, so a refusal at any box leaves all ships, officers
// and the treasury untouched. With ask false nothing is asked.
bool Scrap_Ships(int player_index, const std::int16_t* list, int count, bool ask) {
  if (count <= 0 || list == nullptr || player_index < 0 || player_index >= MAX_PLAYERS) {
    return false;
  }
  char text[300];
  const int first = list[0];
  if (!Valid_Ship(first)) return false;
  // The whole list is judged by where its first ship stands. At a colony of player_index the scrap
  // pays out; anywhere else the ships are destroyed for nothing.
  const int at = Standing_Star(first);
  const bool at_colony = Valid_Star(at) && Player_Bit(star[at].has_colony, player_index);
  if (ask && !at_colony) {
    const char* race = Race_Name_String(player_index);
    const bool vowel = Is_First_Letter_A_Vowel(race) != 0;
    const int message = count == 1 ? (vowel ? QS_ASK_SCRAP_AWAY_1_VOWEL : QS_ASK_SCRAP_AWAY_1)
                                   : (vowel ? QS_ASK_SCRAP_AWAY_N_VOWEL : QS_ASK_SCRAP_AWAY_N);
    char race_copy[40];
    std::snprintf(race_copy, sizeof race_copy, "%s", race);
    Format_Message(text, sizeof text, message, "%s", "Scrap the ships far from a %s colony?",
                   race_copy);
    if (Fleet_Screen_Box(text, USER_BOX_CONFIRM) != 1) {
      Fleet_Screen_Box(Q_Message(QS_SCRAP_CANCELLED), USER_BOX_WARNING);
      return false;
    }
  }
  if (ask) {
    for (int k = 0; k < count; ++k) {
      const int s = list[k];
      if (!Valid_Ship(s)) continue;
      const int l = ship[s].officer;
      if (l < 0 || l >= NUM_LEADERS) continue;
      char name[60];
      std::snprintf(name, sizeof name, "%s", Leader_Name(l, true));
      Format_Message(text, sizeof text, QS_ASK_SCRAP_OFFICER, "%s%s", "%s carries %s. Scrap it?",
                     ship[s].design.name, name);
      if (Fleet_Screen_Box(text, USER_BOX_CONFIRM) != 1) {
        Fleet_Screen_Box(Q_Message(QS_SCRAP_CANCELLED), USER_BOX_WARNING);
        return false;
      }
    }
  }
  std::int32_t value = 0;
  for (int k = 0; k < count; ++k) {
    if (Valid_Ship(list[k])) value += Ship_Scrap_Value(list[k]);
  }
  // A list worth 0 skips the value question and is still scrapped.
  if (value > 0) {
    bool yes = true;
    if (ask) {
      Format_Message(text, sizeof text, count == 1 ? QS_ASK_SCRAP_VALUE_1 : QS_ASK_SCRAP_VALUE_N,
                     "%d", "Scrap for %d BC?", static_cast<int>(value));
      yes = Fleet_Screen_Box(text, USER_BOX_CONFIRM) == 1;
    }
    if (!yes) {
      Fleet_Screen_Box(Q_Message(QS_SCRAP_CANCELLED), USER_BOX_WARNING);
      return false;
    }
    if (at_colony) {
      player[player_index].treasury += value;
      // Money and technology are given only at a colony, and only after every confirmation has
      // been answered yes.
      Plunder_Ships_For_Tech(list, count, ask);
    }
  }
  // Officers go back to the leader pool with no location or travel time before their ships are
  // killed, so no leader is lost with a scrapped ship.
  for (int k = 0; k < count; ++k) {
    const int s = list[k];
    if (!Valid_Ship(s)) continue;
    const int l = ship[s].officer;
    if (l >= 0 && l < NUM_LEADERS) {
      leaders[l].status = LEADER_STATUS_POOL;
      leaders[l].location = -1;
      leaders[l].eta = 0;
    }
    ship[s].officer = -1;
  }
  for (int k = 0; k < count; ++k) {
    if (Valid_Ship(list[k])) Kill_Ship(list[k]);
  }
  // Run last, after the treasury and the fleet have changed.
  Do_Player_Colony_Calculations(player_index);
  return true;
}

// Lists into out, up to size entries, the technology applications of the ship that player_index
// does not yet know. Zero is returned for an invalid ship or player.
int Scrap_Technology_Candidates(int ship_index, int player_index, std::int16_t* out, int size) {
  if (!Valid_Ship(ship_index) || player_index < 0 || player_index >= MAX_PLAYERS) return 0;
  const s_ship& s = ship[ship_index];
  const s_ship_design& d = s.design;
  int n = 0;
  // A component the design carries twice (two mounts of one weapon) is one
  // candidate: the same application is neither given nor listed twice.
  auto add = [&](int application) {
    // Application 0 or out-of-range values are ignored, as is anything once out is full.
    if (application <= 0 || application >= NUM_TECH_APPLICATIONS || n >= size) return;
    if (player[player_index].tech_app[application] == TECH_KNOWN) return;
    if (std::find(out, out + n, application) != out + n) return;
    out[n++] = static_cast<std::int16_t>(application);
  };
  // The fuel candidate comes from the best fuel of the ship's owner, not from the design.
  const int fuel_level = s.owner >= 0 && s.owner < MAX_PLAYERS ? Best_Ship_Fuel(s.owner) : -1;
  if (fuel_level >= 0 && fuel_level < NUM_FUELS) add(fuel[fuel_level].application);
  if (d.drive < NUM_DRIVES) add(drives[d.drive].application);
  if (d.computer < NUM_COMPUTERS) add(computers[d.computer].application);
  if (d.armor < NUM_ARMORS) add(armor[d.armor].application);
  for (const s_weapon_slot& w : d.weapon) {
    if (w.weapon > 0 && w.weapon < NUM_WEAPONS) add(weapons[w.weapon].application);
  }
  // Only specials 1 up to LAST_LISTED_SPECIAL are looked at; special 0 never yields a candidate.
  for (int k = 1; k <= LAST_LISTED_SPECIAL && k < NUM_SPECIALS; ++k) {
    if (Design_Has_Special(d, k)) add(specials[k].application);
  }
  return n;
}

int Get_Technology_From_Scrapped_Ship(int ship_index, int player_index, bool show,
                                      std::int16_t* out) {
  std::int16_t candidates[64];
  const int n = Scrap_Technology_Candidates(ship_index, player_index, candidates, 64);
  if (n == 0) return 0;
  bool picked[64] = {};
  // One candidate is always given. Its index is Random(n) less one.
  const int first = static_cast<int>(Random(static_cast<std::uint32_t>(n))) - 1;
  picked[first] = true;
  int count = 1;
  // Every other candidate takes its draw, also once the chance has fallen to
  // nothing, so that the draws a scrapping takes depend only on the ship.
  for (int k = 0; k < n; ++k) {
    if (picked[k]) continue;
    const int chance = std::max(0, kFirstChance - kChanceStep * count);
    if (static_cast<int>(Random(100)) <= chance) {
      picked[k] = true;
      ++count;
    }
  }
  std::string lines;
  int given = 0;
  for (int k = 0; k < n; ++k) {
    if (!picked[k]) continue;
    // Every picked application is granted, even past the kMaxPicks entries that out can take; the
    // return counts all of them.
    Player_Gets_Tech_App(player_index, candidates[k]);
    if (out != nullptr && given < kMaxPicks) out[given] = candidates[k];
    ++given;
    const char* name = technology_applications[candidates[k]].name;
    // Each line starts with a fixed control sequence for the text box and ends with "\r".
    lines +=
        "\x1a"
        "0^ ";
    lines += name != nullptr ? name : "";
    lines += "\r";
  }
  if (show) {
    char text[600];
    Format_Message(text, sizeof text, QS_SCRAP_TECHNOLOGY, "%s",
                   "From the %s your scientists learn:", ship[ship_index].design.name);
    // The heading ends its own line; the applications follow one a line.
    std::string body = text;
    body += "\r";
    body += lines;
    Text_Box(ship[ship_index].design.name, body.c_str());
    draw_fleet_screen_to_back = 1;
  }
  return given;
}

// Ships whose design's graphics_set equals their owner are skipped. The technology from the rest
// always goes to PLAYER_NUM.
void Plunder_Ships_For_Tech(const std::int16_t* list, int count, bool show) {
  for (int k = 0; k < count; ++k) {
    const int s = list[k];
    if (!Valid_Ship(s)) continue;
    if (ship[s].design.graphics_set == ship[s].owner) continue;
    Get_Technology_From_Scrapped_Ship(s, PLAYER_NUM, show);
  }
}

// Checks one relocation end in a fixed order: black hole, not yet visited, then monster guard.
// Each refusal except a guarded source shows its own warning.
bool Okay_To_Set_Relocate_Star(int star_index, bool as_target) {
  if (!Valid_Star(star_index)) return false;
  if (star[star_index].spectral_class == SPECTRAL_BLACK_HOLE) {
    Fleet_Screen_Box(Q_Message(as_target ? QS_RELOCATE_TO_BLACK_HOLE : QS_RELOCATE_FROM_BLACK_HOLE),
                     USER_BOX_WARNING);
    return false;
  }
  if (!Player_Has_Visited(PLAYER_NUM, star_index)) {
    Fleet_Screen_Box(Q_Message(as_target ? QS_RELOCATE_TO_UNKNOWN : QS_RELOCATE_FROM_UNKNOWN),
                     USER_BOX_WARNING);
    return false;
  }
  std::int16_t monster = -1;
  // Star_Guarded_By_Monster fills monster with the index whose race name is used in the question.
  if (!Star_Guarded_By_Monster(star_index, &monster)) return true;
  // A guarded star is never a source; as a target the player decides.
  if (!as_target) return false;
  char race[60];
  std::snprintf(race, sizeof race, "%s", Race_Name_String(monster));
  char text[200];
  Format_Message(text, sizeof text, QS_ASK_RELOCATE_TO_MONSTER, "%s%s",
                 "%s is guarded by a %s. Send the ships there?", star[star_index].name, race);
  return Fleet_Screen_Box(text, USER_BOX_CONFIRM) == 1;
}

// A source must also hold a colony of the player.
bool Okay_To_Set_Relocate_From_Star(int star_index) {
  if (!Okay_To_Set_Relocate_Star(star_index, false)) return false;
  if (!Player_Bit(star[star_index].has_colony, PLAYER_NUM)) {
    char text[200];
    Format_Message(text, sizeof text, QS_RELOCATE_FROM_NO_COLONY, "%s", "No colony of yours at %s.",
                   star[star_index].name);
    Fleet_Screen_Box(text, USER_BOX_WARNING);
    return false;
  }
  return true;
}

bool Okay_To_Set_Relocate_To_Star(int source, int target) {
  if (!Valid_Star(target) || !Valid_Star(source)) return false;
  if (!Okay_To_Set_Relocate_Star(target, true)) return false;
  // black_hole_paths is a bit field per source, one bit per target: target 13 is bit 5 of byte 1.
  if (((star[source].black_hole_paths[target / 8] >> (target % 8)) & 1) != 0) {
    char text[200];
    Format_Message(text, sizeof text, QS_RELOCATE_BLOCKED, "%s%s",
                   "A black hole lies between %s and %s.", star[source].name, star[target].name);
    Fleet_Screen_Box(text, USER_BOX_WARNING);
    return false;
  }
  return true;
}

void Cancel_Star_Relocation(int star_index) {
  if (!Valid_Star(star_index)) return;
  Clear_Star_Relocation(star_index, PLAYER_NUM);
  char text[200];
  Format_Message(text, sizeof text, QS_RELOCATION_CANCELLED, "%s", "Ships built at %s stay there.",
                 star[star_index].name);
  Fleet_Screen_Box(text, USER_BOX_MESSAGE);
}

// On the first call, with *source below 0, a valid colony star becomes the source. On a later call
// it is a target: picking the source again cancels that star's relocation, and any other star sets
// it.
void Star_Relocation(std::int16_t* source, std::int16_t* target, int star_index) {
  if (!Valid_Star(star_index)) return;
  if (*source < 0) {
    if (Okay_To_Set_Relocate_From_Star(star_index)) *source = static_cast<std::int16_t>(star_index);
    return;
  }
  // A refused target keeps the source, so the player can pick another target without starting
  // over.
  if (!Okay_To_Set_Relocate_To_Star(*source, star_index)) return;
  *target = static_cast<std::int16_t>(star_index);
  if (*target == *source) {
    Cancel_Star_Relocation(*source);
  } else {
    Set_Relocation(*source, PLAYER_NUM, *target);
  }
  *source = *target = -1;
}

// Draws one line for every star of the player that has a valid relocation target. The int argument
// is not used.
void Draw_Fltscrn_Relocation_Lines(int) {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const int t = Relocation(s, PLAYER_NUM);
    if (!Valid_Star(t)) continue;
    std::int16_t sx, sy, tx, ty;
    Small_Map_Point(star[s].x, star[s].y, &sx, &sy);
    Small_Map_Point(star[t].x, star[t].y, &tx, &ty);
    // The points are the top-left corners of the star markers; the line
    // joins their middles.
    Draw_Ship_Destination_Line(tx + kMarkerMiddle, ty + kMarkerMiddle, sx + kMarkerMiddle,
                               sy + kMarkerMiddle, kOrderRelocationColors);
  }
}
