// The computed battle's result: a title and a table of the ships, stations
// and colony defences of both sides with their losses, then the outcome.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/combat/battles/battle_records.h"
#include "game/combat/strategic/strategic.h"
#include "game/model/access/planets.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"

namespace {

constexpr int kTitleMessageMax = 80;
constexpr char kZirodozHome[] = "Zirodia";
constexpr std::uint8_t kJustify = 26;

// Appends to a bounded text; what does not fit is left out.
struct Text_Out {
  char* text;
  std::size_t size;
  std::size_t length = 0;

  // Copies until the string or the buffer ends, keeping room for the terminating zero, so the
  // buffer always holds a terminated string; size must be at least 1.
  void Add(const char* s) {
    if (s == nullptr) return;
    for (; *s != 0 && length + 1 < size; ++s) text[length++] = *s;
    text[length] = 0;
  }
  // The paragraph function that sets the pen's x position (relative with +).
  void At(int x, bool relative = false) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\x07X%s%d.", relative ? "+" : "", x);
    Add(buffer);
  }
  // A zero count prints as a dash.
  void Count(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    Add(n == 0 ? "-" : buffer);
  }
};

// Players show their race name; every other owner goes through Get_Non_Player_Name.
const char* Side_Name(int owner) {
  if (owner >= 0 && owner < MAX_PLAYERS) return player[owner].race_name;
  return Get_Non_Player_Name(owner);
}

// Out-of-range rows and missing names give an empty string, so Add always gets text.
const char* Hull_Name(int row) {
  const char* name = row >= 0 && row < NUM_HULLS ? hull_data[row].name : nullptr;
  return name != nullptr ? name : "";
}

const char* Building_Name(int n) {
  const char* name = n >= 0 && n < NUM_BUILDINGS ? buildings[n].name : nullptr;
  return name != nullptr ? name : "";
}

// Reads message n, at most max characters, into a zeroed local buffer and returns a copy of it.
std::string Pel_Up_To(int n, int max = TEMPLATE_RECORD_SIZE) {
  char buffer[TEMPLATE_RECORD_SIZE] = {};
  Pel_Get_Text_Message(n, buffer, max);
  return buffer;
}

}  // namespace

// Unknown owners get an empty name.
const char* Get_Non_Player_Name(int owner) {
  switch (owner) {
    case OWNER_ZIRODOZ:
      return "Zirodoz";
    case OWNER_GUARDIAN:
      return "Guardian";
    case OWNER_AMOEBA:
      return "Amoeba";
    case OWNER_CRYSTAL:
      return "Crystal";
    case OWNER_DRAGON:
      return "Dragon";
    case OWNER_EEL:
      return "Eel";
    case OWNER_HYDRA:
      return "Hydra";
    default:
      return "";
  }
}

void Write_Battle_Result_Text(char* title, char* text, int star_index, const s_battle_tally& t,
                              int outcome) {
  // The title is the battle message and then the place: the Zirodoz home when star_index equals
  // NUM_STARS, else the colony's planet if there is one, else the star's name; an invalid star
  // adds nothing.
  Text_Out head{title, BATTLE_TITLE_SIZE};
  head.Add(Pel_Up_To(PT_BATTLE_AT, kTitleMessageMax).c_str());
  if (star_index == NUM_STARS) {
    head.Add(kZirodozHome);
  } else if (cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES &&
             colony[cmbt_colony_id].planet >= 0) {
    head.Add(Get_Planet_Name(colony[cmbt_colony_id].planet));
  } else if (star_index >= 0 && star_index < MAX_STARS) {
    head.Add(star[star_index].name);
  }

  // Columns sit at fixed pen positions: the attackers' count and losses on the left, the name in
  // the middle, the defenders' count and losses on the right.
  Text_Out body{text, BATTLE_TEXT_SIZE};
  body.At(35);
  body.Add(Side_Name(combat_attacker_player));
  body.At(255);
  body.Add(Side_Name(combat_defender_player));
  body.Add("\n");
  const std::string ships = Pel_Up_To(PT_SHIPS_COLUMN);
  const std::string lost = Pel_Up_To(PT_LOST_COLUMN);
  body.Add(ships.c_str());
  body.At(25, true);
  body.Add(lost.c_str());
  body.At(227);
  body.Add(ships.c_str());
  body.At(21, true);
  body.Add(lost.c_str());
  body.Add("\n");
  // Hull sizes with no ship on either side get no row; each total is the ships still fighting plus
  // those lost.
  for (int c = 0; c < NUM_HULL_SIZES; ++c) {
    const int a_total = t.fighting[0][c] + t.destroyed[0][c];
    const int d_total = t.fighting[1][c] + t.destroyed[1][c];
    if (a_total + d_total == 0) continue;
    body.At(18);
    body.Count(a_total);
    body.At(80);
    body.Count(t.destroyed[0][c]);
    body.At(120);
    body.Add(Hull_Name(c));
    body.At(250);
    body.Count(d_total);
    body.At(312);
    body.Count(t.destroyed[1][c]);
    body.Add("\n");
  }
  // Stations and colony defences are single items on the defenders' side: a count of 1, and a lost
  // column of 1, or a dash while still standing.
  auto one_row = [&body](const char* name, bool standing) {
    body.At(120);
    body.Add(name);
    body.At(250);
    body.Add("1");
    body.At(312);
    body.Add(standing ? "-" : "1");
    body.Add("\n");
  };
  if (t.station >= 0) one_row(Hull_Name(t.station), t.station_survived);
  struct Defense {
    std::uint8_t flag;
    int building;
  };
  static constexpr Defense kDefenses[] = {{DEFENSE_MISSILE_BASE, BUILDING_MISSILE_BASE},
                                          {DEFENSE_BEAM_BASE, BUILDING_BEAM_BASE},
                                          {DEFENSE_FIGHTER_GARRISON, BUILDING_FIGHTER_GARRISON},
                                          {DEFENSE_STELLAR_CONVERTER, BUILDING_STELLAR_CONVERTER}};
  // A defence is listed only if it was present when the battle began, and shown lost unless its
  // bit is still set.
  for (const Defense& d : kDefenses) {
    if (t.defenses_at_start & d.flag) {
      one_row(Building_Name(d.building), (t.defenses_standing & d.flag) != 0);
    }
  }
  body.Add("\n\n");
  const char justify[] = {static_cast<char>(kJustify), '2', 0};
  body.Add(justify);
  // The sign of outcome picks the verdict: above zero the attackers won, below zero the defenders,
  // zero no victor.
  const int verdict = outcome > 0   ? PT_ATTACKERS_WON
                      : outcome < 0 ? PT_DEFENDERS_WON
                                    : PT_NO_VICTOR;
  body.Add(Pel_Up_To(verdict).c_str());
}

void Build_End_Of_Combat_Message(char* title, char* text, int star_index,
                                 std::uint8_t flags_at_start, int outcome) {
  s_battle_tally t;
  // Records at or above FIRST_STATION_CLASS fill the station entry (a later one overwrites an
  // earlier), other classes beyond the hull sizes are skipped, and any status but fighting counts
  // as lost. Every owner but the attacking player goes in the defenders' column.
  for (int r = 1; r < combat_total_ship_count; ++r) {
    const s_qcombat_ship& q = qcombat_data[r];
    if (q.size_class >= FIRST_STATION_CLASS) {
      t.station = q.size_class;
      t.station_survived = q.status == QSHIP_FIGHTING;
      continue;
    }
    if (q.size_class >= NUM_HULL_SIZES) continue;
    const int side = q.owner == combat_attacker_player ? 0 : 1;
    if (q.status == QSHIP_FIGHTING) {
      ++t.fighting[side][q.size_class];
    } else {
      ++t.destroyed[side][q.size_class];
    }
  }
  // The defences at the start come from the caller, since colony_defense_flags now holds only
  // those still standing.
  t.defenses_at_start = flags_at_start;
  t.defenses_standing = colony_defense_flags;
  Write_Battle_Result_Text(title, text, star_index, t, outcome);
}

void Message_Box_Titled(const char* title, const char* text) {
  Do_Text_Box(title, text, 0);
}
