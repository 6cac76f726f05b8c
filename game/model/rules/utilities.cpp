// Shared helpers of the game rules.
#include "game/model/rules/utilities.h"

#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/special/random.h"
#include "game/model/access/names.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/notices.h"
#include "game/model/research/research.h"
#include "game/model/string_ids.h"
#include "game/model/tech_rows.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"

namespace {

// The smallest hull size that counts for mind control.
constexpr int kMindControlHull = 2;
// The derelict's search starts from this beam row, and falls back to the
// second when the best beam is one of the unlinked field's.
constexpr int kDerelictFirstBeam = 3;
constexpr int kDerelictFallbackBeam = 10;
// A candidate beam may exceed the reference damage by at most this much.
constexpr int kDerelictMaxDifference = 50;
// Larger than the maximum difference, so any accepted candidate replaces it; the result is added
// only when it changed.
constexpr int kDerelictNoDifference = 200;

// Indices outside the application table count as linked.
bool Unlinked_Application(int application) {
  return application >= 0 && application < NUM_TECH_APPLICATIONS &&
         technology_applications[application].field == UNLINKED_FIELD;
}

// The first failing mind-control test (its language string), 0 when all pass.
int Mind_Control_Refusal(int p, int colony_index) {
  // The tests run in a fixed order and the first failure decides which message the help form
  // shows.
  if (!Is_Player(p) || colony_index < 0 || colony_index >= MAX_COLONIES)
    return ZS_MIND_CONTROL_UNKNOWN;
  const int star_index = Colony_Star_Or_None(colony_index);
  const int owner = colony[colony_index].owner;
  if (player[p].race_specials[RACE_TRAIT_MIND_CONTROL] == 0) return ZS_MIND_CONTROL_UNKNOWN;
  if (!Player_Has_Ship_Size_Or_Larger_At_Star(p, kMindControlHull, star_index)) {
    return ZS_MIND_CONTROL_NO_SHIPS;
  }
  // An owner's leader at the colony's star with the assassin skill blocks the takeover.
  if (Player_Has_Leader_With_General_Skill_At_Star(owner, SKILL_ASSASSIN, star_index)) {
    return ZS_MIND_CONTROL_GUARDED;
  }
  if (Is_Player(owner) && player[owner].race_specials[RACE_TRAIT_MIND_CONTROL] != 0) {
    return ZS_MIND_CONTROL_TELEPATHS;
  }
  return 0;
}

}  // namespace

// Star 12 gives 3.
int Star_To_Monster(int star_index) {
  return star_index % 5 + 1;
}

const char* Star_Name(int star_index) {
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return "Zirodia";
  return star[star_index].name;
}

// The k-th owned colony replaces the choice when the draw is 1 of k. With three colonies the third
// is kept with chance 1/3, and the second with 1/2 × 2/3 = 1/3.
std::int16_t Pick_Random_Colony(int player_index) {
  std::int16_t chosen = -1;
  std::uint32_t count = 0;
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (colony[c].owner != player_index) continue;
    ++count;
    if (Random(count) == 1) chosen = static_cast<std::int16_t>(c);
  }
  return chosen;
}

// Colonies are scanned in slot order, so with several capitals the lowest slot wins.
std::int16_t Player_Capitol_World(int player_index) {
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (colony[c].owner == player_index && colony[c].building[BUILDING_CAPITAL] != 0) {
      return static_cast<std::int16_t>(c);
    }
  }
  return Pick_Random_Colony(player_index);
}

// The same one-pass draw as Pick_Random_Colony, over the empires not eliminated.
std::int16_t Pick_Random_Player() {
  std::int16_t chosen = -1;
  std::uint32_t count = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].eliminated != 0) continue;
    ++count;
    if (Random(count) == 1) chosen = static_cast<std::int16_t>(p);
  }
  return chosen;
}

const char* Red_If_Negative_Fmt_String(std::int16_t value) {
  // The character-style command with style 2.
  static const char kRed[] = {27, '2', 0};
  return value < 0 ? kRed : Z_Strings(ZS_EMPTY);
}

// Only assigned leaders that have arrived (eta 0) count. A ship officer is at the star of its
// ship, and any other leader's location is the star itself.
bool Player_Has_Leader_With_General_Skill_At_Star(int player_index, int skill_row, int star_index) {
  for (int i = 0; i < NUM_LEADERS; ++i) {
    const s_leader& l = leaders[i];
    if (l.owner != player_index || l.status != LEADER_STATUS_ASSIGNED || l.eta != 0) continue;
    bool here = false;
    if (l.kind == LEADER_SHIP_OFFICER) {
      here = l.location >= 0 && l.location < MAX_SHIPS && ship[l.location].location == star_index;
    } else {
      here = l.location == star_index;
    }
    if (here && Officer_Has_General_Skill(player_index, i, skill_row)) return true;
  }
  return false;
}

// Scans every ship slot, not just the first NUM_SHIPS, and only ships whose status is at a star.
bool Player_Has_Ship_Size_Or_Larger_At_Star(int player_index, int hull_size, int star_index) {
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.location == star_index && s.status == SHIP_AT_STAR && s.owner == player_index &&
        s.design.hull >= hull_size) {
      return true;
    }
  }
  return false;
}

bool Player_Can_Mind_Control_Colony(int player_index, int colony_index) {
  return Mind_Control_Refusal(player_index, colony_index) == 0;
}

bool Player_Can_Mind_Control_Colony_With_Help(int player_index, int colony_index) {
  const int refusal = Mind_Control_Refusal(player_index, colony_index);
  if (refusal == 0) return true;
  Show_Message(Z_Strings(refusal));
  return false;
}

// The reference beam is the strongest best beam of any empire, starting from row 3. The pick is a
// linked beam row no weaker than it, at most 50 stronger, the nearest in damage, and not yet known
// to the player. values needs room for two entries.
void Get_Derelict_Applications(int player_index, std::int16_t* values, std::int16_t* count) {
  *count = 0;
  if (!Is_Player(player_index)) return;
  int best_beam = kDerelictFirstBeam;
  int best_shield = 0;
  for (int e = 0; e < NUM_PLAYERS && e < MAX_PLAYERS; ++e) {
    const int s = Best_Ship_Shield(e);
    if (s > best_shield) best_shield = s;
    const int w = Best_Beam_Weapon(e);
    // Only a strictly higher maximum damage replaces the reference, so on equal damage the earlier
    // row stays.
    if (weapons[w].max_damage > weapons[best_beam].max_damage) best_beam = w;
  }
  // Taken before the shield test below; with a best shield of 0 it is not used.
  const int shield_application = shields[best_shield].application;
  if (Unlinked_Application(weapons[best_beam].application)) best_beam = kDerelictFallbackBeam;

  const int best_damage = weapons[best_beam].max_damage;
  int best_difference = kDerelictNoDifference;
  int chosen = -1;
  for (int r = 1; r <= LAST_EMPIRE_WEAPON; ++r) {
    const s_weapon& w = weapons[r];
    if (w.category != WEAPON_BEAM || Unlinked_Application(w.application)) continue;
    if (w.max_damage < best_damage) continue;
    const int difference = w.max_damage - best_damage;
    // The test is "greater than", so a later row with the same difference replaces an earlier one.
    if (difference > kDerelictMaxDifference || difference > best_difference) continue;
    if (Player_Has_Tech(w.application, player_index)) continue;
    chosen = r;
    // The reference row itself records 1 rather than 0, so a later row at most 1 damage stronger
    // still replaces it.
    best_difference = r == best_beam ? 1 : difference;
  }
  if (best_difference < kDerelictNoDifference && chosen >= 0) {
    values[(*count)++] = weapons[chosen].application;
  }
  // No empire fields a shield: there is no shield to find.
  if (best_shield > 0 && !Player_Has_Tech(shield_application, player_index)) {
    values[(*count)++] = static_cast<std::int16_t>(shield_application);
  }
}

void Release_All_Blocks(std::uint8_t* block) {
  if (block != nullptr) Allocate_First_Block(block, 1);
}

void PFMT(std::int32_t) {}

// Draws a marker at column 0, row 24, and then blanks it again.
int qgetch() {
  PSTRS(0, 24, "*");
  std::fprintf(stderr, "developer check: key wait skipped\n");
  PSTRS(0, 24, "    ");
  return 0;
}

void __assertqa(const char* expression, const char* file, int line) {
  char blanks[64];
  // 63 spaces clear the top line before the message is drawn there.
  std::memset(blanks, ' ', 63);
  blanks[63] = '\0';
  PSTRS(0, 0, blanks);
  char text[128];
  char number[16];
  std::snprintf(number, sizeof number, "%d", line);
  // When expression, file and number total more than 56 characters the expression is left out;
  // snprintf still cuts either form at 127 characters.
  if (std::strlen(expression) + std::strlen(file) + std::strlen(number) <= 56) {
    std::snprintf(text, sizeof text, "Assert (%s) failed in %s at %d", expression, file, line);
  } else {
    std::snprintf(text, sizeof text, "Assert failed in %s at %d", file, line);
  }
  PSTRS(0, 0, text);
  std::fprintf(stderr, "%s\n", text);
  qgetch();
}
