// The fleet screen's texts: the data of the ship under the pointer (its
// officer, crew, bonuses, destination, weapons and specials), the star line
// under the small map and the crew figures.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "game/mainscreen/fleetscreen/fleet_screen.h"
#include "game/model/access/names.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/queries/location.h"
#include "game/model/queries/star_queries.h"
#include "game/model/ships/crew.h"
#include "game/model/ships/route.h"
#include "game/model/ships/special_ids.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

// Layout of the ship data panel: left edge, first line, width and 12 pixels per line.
constexpr int kShipDataLeft = 18, kTop = 287, kWidth = 299, kLine = 12;
// Font colours for a damaged special and for an intact one.
constexpr std::uint8_t kRedColors[8] = {75, 129, 78, 129, 129, 129, 129, 129};
constexpr std::uint8_t kNormalColors[8] = {111, 116, 114, 116, 116, 116, 116, 116};
// A support ship is described by its application's help.
constexpr int kHelpColonyShip = 41, kHelpTransport = 189, kHelpOutpost = 109;
// The registration object is built at static initialisation and lists the three help records the
// panel may load.
void List_Ship_Data_Help(std::vector<int>& records) {
  for (const int entry : {kHelpColonyShip, kHelpTransport, kHelpOutpost}) records.push_back(entry);
}
Help_Records_Registration ship_data_help("fleet screen ship data", List_Ship_Data_Help);

constexpr int kDefensiveBonus = 30;
// The officer's portrait; its frame begins 2 pixels above and left of it
// and is 2 pixels larger, in one ramp while he is aboard and another while
// he is on the way.
constexpr int kPortraitX = 242, kPortraitY = 284, kPortraitFrame = 2;
// First colours of the frame's four-colour ramp, c0 to c0 + 3.
constexpr std::uint8_t kOfficerAboardColors = 63, kOfficerOnTheWayColors = 76;

// A star's name and route details are shown only if the player visited it, sees everything or has
// contact with a colony there; otherwise the unknown texts are used.
bool Open_Star(int s) {
  return Valid_Star(s) && (Player_Has_Visited(PLAYER_NUM, s) || Player_Is_Omniscient(PLAYER_NUM) ||
                           Contact_With_One_Colony(s));
}

void Text_Font(int style) {
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(style, 0x6F, 0x73, colors);
  Set_Font_Style(style, colors);
}

}  // namespace

// Experience thresholds: 19 gives 0, 59 gives 1, 60 gives 2, 500 and above give 4.
int Crew_Quality(int experience) {
  if (experience < 20) return 0;
  if (experience < 60) return 1;
  if (experience < 120) return 2;
  if (experience < 500) return 3;
  return 4;
}

// Messages follow QS_CREW_GREEN in order; a level outside 0–4 gives an empty string.
const char* Crew_Description_String(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return "";
  const int level = ship[ship_index].crew_level;
  return level >= 0 && level <= 4 ? Q_Message(QS_CREW_GREEN + level) : "";
}

// The hull's combat_byte; an index out of range or an unknown hull gives 0.
int Max_Crew(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return 0;
  const int hull = ship[ship_index].design.hull;
  return hull < NUM_HULLS ? hull_data[hull].combat_byte : 0;
}

int Max_Marines(int ship_index) {
  const int marines = Max_Crew(ship_index);
  if (marines <= 0) return marines;
  const s_ship& s = ship[ship_index];
  // Doubling needs the special in the design and not damaged: 10 crew then gives 20 marines.
  const bool doubled = Special_Bit(s.design.specials, SHIP_SPECIAL_DOUBLE_MARINES) &&
                       !Special_Bit(s.damaged_specials, SHIP_SPECIAL_DOUBLE_MARINES);
  return doubled ? marines * 2 : marines;
}

int Crew_Efficiency(int ship_index, int crew) {
  const int full = Max_Crew(ship_index);
  // Integer percent, truncated: 7 of 9 gives 77; a ship with no crew capacity gives 0 instead of
  // dividing by zero.
  return full > 0 ? crew * 100 / full : 0;
}

int Defensive_Bonus() {
  return kDefensiveBonus;
}

bool At_Least_One_Officer(int player_index) {
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& r = leaders[l];
    if (r.owner != player_index || r.kind != LEADER_SHIP_OFFICER) continue;
    // Only officers in the pool or assigned count, the same ones Load_Fleet_Pictures loads
    // portraits for.
    if (r.status == LEADER_STATUS_POOL || r.status == LEADER_STATUS_ASSIGNED) return true;
  }
  return false;
}

void Draw_Captains_Picture(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  const int officer = ship[ship_index].officer;
  if (officer < 0 || officer >= NUM_LEADERS || leaders[officer].owner != PLAYER_NUM) return;
  // An officer still travelling has a positive eta; his frame uses the other ramp and the turns
  // are printed over the portrait.
  const bool away = leaders[officer].eta > 0;
  const std::uint8_t c0 = away ? kOfficerOnTheWayColors : kOfficerAboardColors;
  std::uint8_t* portrait = fltscrn_officer_portraits[officer];
  // Size used when no portrait is loaded, so the frame and eta still appear.
  int w = 82, h = 92;
  if (portrait != nullptr) {
    const s_animation_header ph = Picture_Header(portrait);
    w = ph.ddx;
    h = ph.ddy;
    Draw(kPortraitX, kPortraitY, portrait);
  }
  Draw_Highlight_Box(kPortraitX - kPortraitFrame, kPortraitY - kPortraitFrame, w + kPortraitFrame,
                     h + kPortraitFrame, c0, c0 + 1, c0 + 2, c0 + 3);
  if (away) {
    char turns[16];
    std::snprintf(turns, sizeof turns, "%d", static_cast<int>(leaders[officer].eta));
    Text_Font(3);
    Print_Centered(kPortraitX + w / 2, kPortraitY + h / 2 - 4, turns);
  }
  Text_Font(1);
  Print_Paragraph_Centered(170, 300, 66, 40, Leader_Name(officer, false));
}

void Print_Scanned_Ship_Data(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  const s_ship& s = ship[ship_index];
  const s_ship_design& d = s.design;
  // Support ships show only their help text, cut at the last byte so it always ends.
  if (d.ship_type != SHIP_TYPE_WARSHIP) {
    const int entry = d.ship_type == SHIP_TYPE_COLONY      ? kHelpColonyShip
                      : d.ship_type == SHIP_TYPE_TRANSPORT ? kHelpTransport
                                                           : kHelpOutpost;
    s_help_entry help;
    if (!Load_Help_Entry(entry, &help)) return;
    help.body[sizeof help.body - 1] = '\0';
    Text_Font(3);
    Print_Paragraph_Centered(kShipDataLeft, 282, kWidth, 183, help.body);
    return;
  }
  int y = kTop;
  Draw_Captains_Picture(ship_index);
  char text[160];
  Text_Font(3);
  Print(kShipDataLeft, y, d.name);
  y += kLine + 4;
  Text_Font(1);
  std::snprintf(text, sizeof text, "%s (%d EP)", Crew_Description_String(ship_index),
                static_cast<int>(s.crew_experience));
  Print(kShipDataLeft, y, text);
  y += kLine;
  if (d.shield < NUM_SHIELDS && shields[d.shield].name != nullptr) {
    Print(kShipDataLeft, y, shields[d.shield].name);
    y += kLine;
  }
  const s_crew_level& crew = Crew_Row(s.crew_level);
  // Crew attack plus the computer's bonus, printed with a sign: 10 and 25 give "+35".
  const int attack =
      crew.attack + (d.computer < NUM_COMPUTERS ? computers[d.computer].attack_bonus : 0);
  std::snprintf(text, sizeof text, "%s%+d", Q_Message(QS_SHIP_ATTACK), attack);
  Print(kShipDataLeft, y, text);
  std::snprintf(text, sizeof text, "%s%+d", Q_Message(QS_SHIP_DEFENCE),
                static_cast<int>(crew.defense));
  Print(kShipDataLeft + 120, y, text);
  y += kLine;
  if (s.location >= LOCATION_IN_TRANSIT) {
    const int to = Absolute_Location(s.location);
    // A destination of NUM_STARS gets the attackers-home message instead of a star name.
    if (to == NUM_STARS) {
      Print(kShipDataLeft, y, Q_Message(QS_ATTACKERS_HOME));
    } else if (Open_Star(to)) {
      std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_SHIP_BOUND_FOR), "%s", "%s"),
                    star[to].name);
      Print(kShipDataLeft, y, text);
    } else {
      Print(kShipDataLeft, y, Q_Message(QS_SHIP_BOUND_UNKNOWN));
    }
    y += kLine;
  }
  Print(kShipDataLeft, y, Q_Message(QS_SHIP_WEAPONS));
  y += kLine;
  bool any = false;
  for (const s_weapon_slot& w : d.weapon) {
    // Listing ends at the first empty or invalid weapon slot.
    if (w.weapon <= 0 || w.weapon >= NUM_WEAPONS) break;
    char arcs[40];
    Weapon_Arc_String(w.arcs, arcs, sizeof arcs);
    std::snprintf(text, sizeof text, "%d %s (%s)", static_cast<int>(w.count),
                  Weapon_Count_Name(w.weapon, w.count), arcs);
    Print(kShipDataLeft + 6, y, text);
    y += kLine;
    any = true;
  }
  if (!any) {
    Print(kShipDataLeft + 6, y, Q_Message(QS_SHIP_NONE));
    y += kLine;
  }
  Print(kShipDataLeft, y, Q_Message(QS_SHIP_SPECIALS));
  y += kLine;
  any = false;
  // Special k is bit k % 8 of byte k / 8, e.g. 11 is bit 3 of byte 1; listing stops at y 460 so it
  // stays on screen.
  for (int k = 1; k <= LAST_LISTED_SPECIAL && k < NUM_SPECIALS && y < 460; ++k) {
    if (((d.specials[k / 8] >> (k % 8)) & 1) == 0) continue;
    const bool damaged = ((s.damaged_specials[k / 8] >> (k % 8)) & 1) != 0;
    Set_Font_Style(1, damaged ? kRedColors : kNormalColors);
    Print(kShipDataLeft + 6, y, specials[k].name != nullptr ? specials[k].name : "");
    y += kLine - 2;
    any = true;
  }
  if (!any) {
    Text_Font(1);
    Print(kShipDataLeft + 6, y, Q_Message(QS_SHIP_NONE));
  }
}

// Writes at most FLTSCRN_SHIP_LIST − 1 selected ships and then -1, so the list must hold
// FLTSCRN_SHIP_LIST entries; returns the count without the -1.
int Fltscrn_Selected_Ships(std::int16_t* list) {
  int n = 0;
  for (int i = 0; i < n_fltscrn_big_icons && i < MAX_FLTSCRN_BIG_ICONS; ++i) {
    if (n >= FLTSCRN_SHIP_LIST - 1) break;
    if (fltscrn_big_icon[i].selected != 0 && fltscrn_big_icon[i].ship >= 0 &&
        fltscrn_big_icon[i].ship < MAX_SHIPS) {
      list[n++] = fltscrn_big_icon[i].ship;
    }
  }
  list[n] = -1;
  return n;
}

// Returns false with an empty text when the star is invalid or nothing is selected; otherwise one
// reason is chosen in order: black hole, no drive, out of range, flux, already there, then the
// turns, naming the star only when it is open.
bool Fltscrn_Route_Text(int star_index, char* out, int size) {
  if (size <= 0) return false;
  out[0] = '\0';
  if (!Valid_Star(star_index) || Update_Selection_Flags() == 0) return false;
  std::int16_t list[FLTSCRN_SHIP_LIST];
  if (Fltscrn_Selected_Ships(list) == 0) return false;
  s_ship_route route{};
  Ships_Try_To_Move_To(list, star_index, &route);
  const s_star& s = star[star_index];
  const bool open = Open_Star(star_index);
  if (route.black_hole != 0 || s.spectral_class == SPECTRAL_BLACK_HOLE) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_MOVE_BLACK_HOLE));
  } else if (route.no_drive != 0) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_ROUTE_NO_DRIVE));
  } else if (route.out_of_range != 0) {
    const int p = route.parsecs_to_range;
    if (open) {
      Format_Message(out, size, p == 1 ? QS_ROUTE_RANGE_1 : QS_ROUTE_RANGE_N, "%d%s", "%d: %s", p,
                     s.name);
    } else {
      Format_Count_Message(out, size, QS_PARSECS_OUT, p, "%d", "%d", p);
    }
  } else if (route.hyperspace_flux != 0) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_ROUTE_FLUX));
  } else if (route.turns == 0) {
    Format_Message(out, size, QS_FLEET_AT_STAR, "%s", "%s", s.name);
  } else if (open) {
    Format_Message(out, size, route.turns == 1 ? QS_FLEET_ETA_1 : QS_FLEET_ETA_N, "%d%s", "%d %s",
                   static_cast<int>(route.turns), s.name);
  } else {
    Format_Message(out, size, route.turns == 1 ? QS_FLEET_ETA_UNKNOWN_1 : QS_FLEET_ETA_UNKNOWN_N,
                   "%d", "%d", static_cast<int>(route.turns));
  }
  return true;
}

// Route text wins when ships are selected; otherwise an unexplored star shows that, and an open
// one its name with the player's colony leader or his arrival turns, fitted to 189 pixels.
void Print_Fltscrn_Scanned_Star_Name(int star_index) {
  if (!Valid_Star(star_index)) return;
  char text[160];
  std::uint8_t colors[8];
  const s_star& s = star[star_index];
  if (Fltscrn_Route_Text(star_index, text, sizeof text)) {
    Get_Qov_Font_Colors(3, 0x6F, 0x73, colors);
  } else if (!Open_Star(star_index)) {
    std::snprintf(text, sizeof text, "%s", Q_Message(QS_UNEXPLORED));
    Get_Qov_Font_Colors(3, 33, 38, colors);
  } else {
    Get_Player_Font_Colors(s.owner, 3, colors, 0);
    const int l = s.colony_leader[PLAYER_NUM];
    if (l >= 0 && l < NUM_LEADERS && Player_Bit(s.has_colony, PLAYER_NUM)) {
      if (leaders[l].eta > 0) {
        std::snprintf(text, sizeof text,
                      Checked_Format(Q_Message(leaders[l].eta == 1 ? QS_LEADER_ARRIVES_1
                                                                   : QS_LEADER_ARRIVES_N),
                                     "%s%s%d", "%s %s %d"),
                      s.name, leaders[l].name, static_cast<int>(leaders[l].eta));
      } else {
        std::snprintf(text, sizeof text, "%s (%s)", s.name, leaders[l].name);
      }
    } else {
      std::snprintf(text, sizeof text, "%s", s.name);
    }
  }
  Set_Fitted_Font_Style(text, colors, 3, 2, 0, 189, 1);
  Print_Centered(169, 248, text);
}
