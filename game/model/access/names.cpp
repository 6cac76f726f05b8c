// Technology, name and colour accessors.
#include "game/model/access/names.h"

#include <cstdio>

#include "engine/init/reset.h"
#include "game/model/access/ships.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/startup.h"
#include "game/model/tech_rows.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"

// Answers the screens' questions about known technologies, owner names and banner colours, and
// builds race animation archive names. Empire names come from the player records; the attackers
// and monsters use the race_names table. Colours map an empire's banner index through
// main_palette_player_colors. Race_Name_String writes into temp_string and archive names go into
// dest_file_name, so each result lasts only until the next call that writes there.
const std::uint8_t main_palette_player_colors[8] = {0x49, 0x62, 0x6E, 0x20, 0x3E, 0x94, 0x2D, 0x55};

namespace {

constexpr int kAttackersNameEntry = 13;
constexpr int kNonEmpireNameOffset = 5;

std::uint8_t Owner_Color(int owner) {
  if (!Is_Player(owner)) return 0;
  // Masking with 7 keeps any banner value within the eight-entry table.
  return main_palette_player_colors[player[owner].banner & 7];
}

const char* Name_Table_Entry(int entry) {
  // A missing or out-of-range entry reads as "", so callers can always print the result.
  if (entry < 0 || entry >= NUM_RACE_NAME_LABELS || race_names[entry] == nullptr) return "";
  return race_names[entry];
}

}  // namespace

bool Player_Has_Tech(int application, int player_index) {
  return Is_Player(player_index) && application >= 0 && application < NUM_TECH_APPS &&
         player[player_index].tech_app[application] == 3;
}

std::int16_t Weapons_Index_From_Tech_App(int application) {
  for (int r = 0; r <= LAST_EMPIRE_WEAPON; ++r) {
    if (weapons[r].application == application) return static_cast<std::int16_t>(r);
  }
  // A missing application also gives 0, the same as a match on row 0.
  return 0;
}

void Race_Name(int owner, char* out) {
  const char* name;
  char empire_name[RACE_NAME_LEN + 1] = {};
  if (Is_Player(owner)) {
    // The record's name may fill RACE_NAME_LEN bytes with no terminator; the zeroed buffer
    // supplies one.
    for (int i = 0; i < RACE_NAME_LEN && player[owner].race_name[i] != '\0'; ++i) {
      empire_name[i] = player[owner].race_name[i];
    }
    name = empire_name;
  } else if (owner == OWNER_ZIRODOZ) {
    name = Name_Table_Entry(kAttackersNameEntry);
  } else if (owner > OWNER_ZIRODOZ) {
    // Owners above the attackers use entry owner + 5, so owner 9 reads entry 14.
    name = Name_Table_Entry(owner + kNonEmpireNameOffset);
  } else {
    name = "";
  }
  std::snprintf(out, RACE_NAME_TEXT_SIZE, "%s", name);
}

const char* Race_Name_String(int owner) {
  Race_Name(owner, temp_string);
  return temp_string;
}

const char* Player_Name(int owner) {
  if (Is_Player(owner)) {
    // The static buffer is separate from temp_string, but the next empire name overwrites it.
    static char name[RACE_NAME_LEN + 1];
    std::snprintf(name, sizeof name, "%.*s", RACE_NAME_LEN, player[owner].race_name);
    return name;
  }
  // Owners below MAX_PLAYERS that Is_Player rejects, negatives included, get "". The attackers
  // here use entry owner + 5, unlike Race_Name.
  if (owner < MAX_PLAYERS) return "";
  return Name_Table_Entry(owner + kNonEmpireNameOffset);
}

std::uint8_t Colony_Player_Color(int colony_index) {
  return Owner_Color(colony[colony_index].owner);
}

std::uint8_t Colony_Player_Palette_Color(int colony_index) {
  return Colony_Player_Color(colony_index);
}

std::uint8_t Planet_Player_Color(int planet_index) {
  // The star's owner is used, not the colony's.
  return Star_Player_Color(planet[planet_index].star);
}

std::uint8_t Planet_Player_Palette_Color(int planet_index) {
  const int c = planet[planet_index].colony;
  // A planet without a valid colony gives colour 0.
  if (c < 0 || c >= MAX_COLONIES) return 0;
  return Colony_Player_Color(c);
}

std::uint8_t Star_Player_Color(int star_index) {
  return Owner_Color(star[star_index].owner);
}

std::uint8_t Ship_Player_Palette_Color(int ship_index) {
  return Owner_Color(Ship_Owner(ship_index));
}

char dest_file_name[16];

namespace {

const char* Race_Archive(const char* kind, int player_index) {
  const int race =
      (player_index >= 0 && player_index < MAX_PLAYERS) ? player[player_index].race : 0;
  // The race is written in lowercase hex, so race 10 with "SC" gives "SR_Ra_SC.LBX". Even race
  // 0xFF leaves room in the 16 bytes.
  std::snprintf(dest_file_name, sizeof dest_file_name, "SR_R%x_%s.LBX", race & 0xFF, kind);
  return dest_file_name;
}

}  // namespace

const char* Cache_Player_Scientist_Anim() {
  return Race_Archive("SC", PLAYER_NUM);
}
const char* Cache_Other_Scientist_Anim(int player_index) {
  return Race_Archive("SC", player_index);
}
const char* Cache_Player_Spy_Anim() {
  return Race_Archive("SP", PLAYER_NUM);
}
const char* Cache_Player_Trooper_Anim() {
  return Race_Archive("TR", PLAYER_NUM);
}

namespace {
void Reset_Names() {
  dest_file_name[0] = 0;
}
// Registers the clearing of dest_file_name with the module reset list.
Module_Reset_Registration reset_names("names", Reset_Names);
}  // namespace
