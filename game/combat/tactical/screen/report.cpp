// The result of a battle fought on the screen: once the screen has closed,
// the box a computed battle shows, with both sides' ships by size and what
// each lost, the station and the colony's defences, and who won. Reading the
// battle only.
#include <algorithm>

#include "game/combat/battles/battle_records.h"
#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/inner_screens.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"

namespace {

constexpr int kStationPictures = 3;

struct s_battle_start {
  bool noted;
  int slots;
  std::int16_t owner[MAX_COMBAT_SLOTS];
  std::uint8_t defenses;
};
s_battle_start start = {};

bool Is_Station(const s_combat_ship& c) {
  return c.game_ship < 0 && c.drive_type == 0 && c.picture >= STATION_PICTURE_FIRST &&
         c.picture < STATION_PICTURE_FIRST + kStationPictures;
}

}  // namespace

void Note_Battle_Start() {
  start = {};
  start.noted = true;
  start.slots = std::clamp<int>(combat_total_ship_count, 0, MAX_COMBAT_SLOTS);
  for (int s = 0; s < start.slots; ++s) start.owner[s] = combat_data[s].owner;
  start.defenses = static_cast<std::uint8_t>(Does_Combat_Planet_Have_Defenses());
}

s_battle_tally Tactical_Battle_Tally() {
  s_battle_tally t;
  if (!start.noted) return t;
  for (int s = 1; s < start.slots; ++s) {
    const s_combat_ship& c = combat_data[s];
    // Destroyed, or held by the other side at the end; a ship that
    // retreated got away.
    const bool lost = (c.status == COMBATANT_GONE && c.retreat_state != RETREAT_DONE) ||
                      c.owner != start.owner[s];
    if (Is_Station(c)) {
      t.station = HULL_FIRST_STATION + c.picture - STATION_PICTURE_FIRST;
      t.station_survived = !lost;
      continue;
    }
    if (c.size_class >= NUM_HULL_SIZES) continue;
    const int side = start.owner[s] == combat_attacker_player ? 0 : 1;
    if (lost) {
      ++t.destroyed[side][c.size_class];
    } else {
      ++t.fighting[side][c.size_class];
    }
  }
  t.defenses_at_start = start.defenses;
  t.defenses_standing =
      combat_data[PLANET_SLOT].status == COMBATANT_IN_BATTLE ? start.defenses : std::uint8_t{0};
  return t;
}

void Show_Tactical_Battle_Report(int star_index, int result) {
  if (!start.noted) return;
  char title[BATTLE_TITLE_SIZE] = {};
  char text[BATTLE_TEXT_SIZE] = {};
  Write_Battle_Result_Text(title, text, star_index, Tactical_Battle_Tally(),
                           result == NOBODY_LEFT ? 0 : result);
  start.noted = false;
  const std::int16_t below = running_inner_screen;
  running_inner_screen = INNER_SCREEN_BATTLE_REPORT;
  Message_Box_Titled(title, text);
  running_inner_screen = below;
}

void Show_Artemis_Net_Strike(bool destroyed_all) {
  char text[120] = {};
  Pel_Get_Text_Message(destroyed_all ? PT_NET_DESTROYED_ALL : PT_NET_DAMAGED, text, sizeof text);
  Message_Box(text);
}
