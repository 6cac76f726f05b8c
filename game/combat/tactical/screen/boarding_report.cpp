// The report boxes of boarding parties on the battle screen: what a raid
// damaged and who fell, and how a capture went. Reading the battle only.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/ship.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"

namespace {

constexpr int kBoardingSound = 67;
constexpr int kTimedTicks = 54;

std::string Pel_Record_Text(int n) {
  char buffer[TEMPLATE_RECORD_SIZE] = {};
  Pel_Get_Text_Message(n, buffer, TEMPLATE_RECORD_SIZE);
  return buffer;
}

// The text with each "%d" replaced by the next number (the texts come from
// the data files: nothing else in them is read as a format).
std::string With_Numbers(const std::string& text, std::initializer_list<int> numbers) {
  std::string out;
  auto next = numbers.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd' && next != numbers.end()) {
      out += std::to_string(*next++);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Target_Name(int target) {
  if (!Valid_Combat_Slot(target)) return "";
  const char* n = combat_data[target].name;
  return std::string(n, strnlen(n, sizeof combat_data[target].name));
}

// Both reports open with the two sides' counts and their strengths. The
// strengths have a template of their own: the "Lost" column head of the
// battle result keeps its number, so it cannot also hold a formatted line.
void Fight_Lines(const s_boarding_report& r, std::string* body) {
  *body += With_Numbers(Pel_Record_Text(PT_BOARDERS_COUNT),
                        {r.boarders, r.boarders_lost, r.boarders - r.boarders_lost}) +
           "\n";
  *body += With_Numbers(Pel_Record_Text(PT_DEFENDERS_COUNT),
                        {r.defenders, r.defenders_lost, r.defenders - r.defenders_lost}) +
           "\n";
  *body += With_Numbers(Pel_Record_Text(PT_BOARDING_STRENGTHS),
                        {r.boarder_strength, r.defender_strength}) +
           "\n";
}

// Whether a human who watches the battle took part: the box then waits.
bool Report_Waits(const s_boarding_report& r) {
  if (!Valid_Combat_Slot(r.boarder) || !Valid_Combat_Slot(r.target)) return false;
  const int target_owner = combat_data[r.target].owner;
  const int side = target_owner == combat_attacker_player ? 0 : 1;
  if (Is_Human_Side(target_owner) && auto_combat_flag[side] == 0) return true;
  return auto_combat == 0 && Is_Human_Side(combat_data[r.boarder].owner);
}

void Show_Report(const s_boarding_report& r, const std::string& title, const std::string& body) {
  if (combat_screen_open == 0 || apply_damage_to_planet == 0) return;
  const std::int32_t handle = Qov_Play_Sound(kBoardingSound);
  if (Report_Waits(r)) {
    Text_Box(title.c_str(), body.c_str());
  } else {
    Timed_Text_Box(title.c_str(), body.c_str(), kTimedTicks);
  }
  if (handle != 0) Fadeout_Sound(handle, SOUND_FADE_STEP);
  last_ship_status = -1;
  Refresh_Combat_Screen_Full();
}

}  // namespace

void Raid_Report_Text(const s_boarding_report& r, std::string* title, std::string* body) {
  *title = Pel_Record_Text(PT_HIT_REPORT) + Target_Name(r.target);
  body->clear();
  Fight_Lines(r, body);
  if (!Valid_Combat_Slot(r.target)) return;
  const s_combat_ship& c = combat_data[r.target];
  const std::string damaged = Pel_Record_Text(PT_DAMAGED),
                    destroyed = Pel_Record_Text(PT_DESTROYED);
  std::string hits;
  // A system struck at all: damaged, or destroyed once it has no hits left.
  // The drive's name is the bare label the ship data window shows too, so
  // it takes the same word after it as the generator and the computer.
  auto system = [&](int text, int struck, int now) {
    if (struck <= 0) return;
    hits += Pel_Record_Text(text) + " " + (now <= 0 ? destroyed : damaged) + "\n";
  };
  system(PT_DRIVE, r.drive_hits, c.system_hits[SYS_DRIVE]);
  system(PT_SHIELD_GENERATOR, r.shield_hits, c.system_hits[SYS_SHIELD]);
  system(PT_COMPUTER, r.computer_hits, c.system_hits[SYS_COMPUTER]);
  // Mounts and specials: how often each was struck, with its name.
  for (int k = 0; k < 8; ++k) {
    const int n = r.mount_hits[k];
    if (n <= 0) continue;
    hits +=
        std::to_string(n) + " " + Weapon_Count_Name(c.mounts[k].weapon, n) + " " + destroyed + "\n";
  }
  for (int k = 0; k < 8; ++k) {
    const int n = r.special_hits[k];
    const int special = Special_In_Slot(r.target, k);
    if (n <= 0 || special < 0 || special >= NUM_SPECIALS) continue;
    hits +=
        std::to_string(n) + " " + Text_Or_Empty(specials[special].name) + " " + destroyed + "\n";
  }
  *body += hits.empty() ? Pel_Record_Text(PT_NO_DAMAGE) + "\n" : hits;
  if (r.boarders_lost > 0) {
    *body += std::to_string(r.boarders_lost) + " " +
             Pel_Record_Text(r.boarders_lost == 1 ? PT_RAIDER_LOST : PT_RAIDERS_LOST) + "\n";
  }
  if (r.defenders_lost > 0) {
    *body += std::to_string(r.defenders_lost) + " " +
             Pel_Record_Text(r.defenders_lost == 1 ? PT_DEFENDER_LOST : PT_DEFENDERS_LOST) + "\n";
  }
}

void Capture_Report_Text(const s_boarding_report& r, std::string* title, std::string* body) {
  *title = Pel_Record_Text(PT_GROUND_REPORT) + Target_Name(r.target);
  body->clear();
  Fight_Lines(r, body);
  if (!Valid_Combat_Slot(r.target) || !Valid_Combat_Slot(r.boarder)) return;
  const s_combat_ship& t = combat_data[r.target];
  if (t.status != COMBATANT_IN_BATTLE) {
    *body += Pel_Record_Text(PT_BOARDED_SHIP_DESTROYED);
  } else if (t.owner == combat_data[r.boarder].owner) {
    *body += Pel_Record_Text(PT_BOARDED_SHIP_CAPTURED);
  } else {
    *body += Pel_Record_Text(PT_BOARDERS_REPELLED);
  }
}

void Show_Raid_Report(const s_boarding_report& report) {
  if (combat_screen_open == 0) return;
  std::string title, body;
  Raid_Report_Text(report, &title, &body);
  Show_Report(report, title, body);
}

void Show_Capture_Report(const s_boarding_report& report) {
  if (combat_screen_open == 0) return;
  std::string title, body;
  Capture_Report_Text(report, &title, &body);
  Show_Report(report, title, body);
}

void Show_Ship_Seized(int slot) {
  if (combat_screen_open == 0 || !Valid_Combat_Slot(slot)) return;
  Refresh_Palette();
  Message_Box((Pel_Record_Text(PT_SHIP_CAPTURED) + Target_Name(slot)).c_str());
  Refresh_Combat_Screen_Full();
}
