// Marooned leaders and the rescued hero.
#include "game/model/leaders/heroes.h"

#include <cstdio>
#include <cstring>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/model/notices.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"

namespace {

// Turns a won fight with the guardian, or a star holding a marooned leader, into gains for a
// player. Marooned leaders are found by scanning the leader records for status and star. The
// guardian reward first turns the guardian's ship record into the player's hero ship, then posts
// or loses the hero, then gives applications and lists them. That list feeds the message text and
// the popup. A last scan reports marked stars that have no marooned leader.
constexpr int kHeroApplicationsDrawn = 3;
// A star marked 80 + p holds a leader marooned for player p.
constexpr int kMaroonedForPlayer = 80;

// Appends after *count and advances it, so the caller's list must have room for every application
// given.
void Give_And_List(int p, int application, std::int16_t* list, std::int16_t* count) {
  Player_Gets_Tech_App(p, application);
  list[(*count)++] = static_cast<std::int16_t>(application);
}

}  // namespace

bool Marooned_Hero_At_Star_Can_Join(int star_index, std::int16_t* out_leader, int player_index) {
  *out_leader = -1;
  int found = -1;
  // Stops at the first match, so only the lowest-numbered leader marooned at the star is
  // considered.
  for (int l = 0; l < NUM_LEADERS && found < 0; ++l) {
    if (leaders[l].status == LEADER_STATUS_MAROONED && leaders[l].location == star_index) found = l;
  }
  if (found < 0 || !Is_Player(player_index)) return false;
  *out_leader = static_cast<std::int16_t>(found);
  const int held = leaders[found].kind == LEADER_COLONY_LEADER
                       ? N_Star_Officers_Owned_By_Player(player_index)
                       : N_Fleet_Officers_Owned_By_Player(player_index);
  // Room is checked against the leaders of the found leader's own kind; a colony leader is not
  // limited by the player's ship officers.
  if (held >= MAX_LEADERS_OF_A_KIND) {
    Deassign_Officer(found);
    return false;
  }
  leaders[found].owner = static_cast<std::int8_t>(player_index);
  // Location is cleared before pooling, since -1 means no post.
  leaders[found].location = -1;
  Set_Officer_To_Player(found, player_index, true);
  Move_Officer_To_Pool(found);
  return true;
}

void Give_Player_Divevi_Special(int player_index, std::int16_t* out_applications,
                                std::int16_t* out_count) {
  *out_count = 0;
  if (!Is_Player(player_index)) return;
  const int hero_ship = Assign_Divevi_Ship_To_Player(player_index);
  s_leader& hero = leaders[LEADER_RESCUED_HERO];
  // A missing ship or a full officer roster both lose the hero; applications are still given
  // below.
  if (hero_ship < 0 || N_Fleet_Officers_Owned_By_Player(player_index) >= MAX_LEADERS_OF_A_KIND) {
    hero.location = -1;
    hero.owner = -1;
    hero.status = LEADER_STATUS_HERO_LOST;
    // The ship record is kept for the player but left without an officer.
    if (hero_ship >= 0) ship[hero_ship].officer = -1;
  } else {
    hero.status = LEADER_STATUS_ASSIGNED;
    hero.location = static_cast<std::int16_t>(hero_ship);
    hero.owner = static_cast<std::int8_t>(player_index);
    Give_Leader_Specials_To_Player(LEADER_RESCUED_HERO, player_index);
  }
  if (Player_May_Get_Tech_App(player_index, APP_HERO_BEAM)) {
    Give_And_List(player_index, APP_HERO_BEAM, out_applications, out_count);
  }
  Get_Random_Zirodoz_Tech(player_index, kHeroApplicationsDrawn, out_applications, out_count);
  // Runs last, after the ship record and the hero's post have changed.
  Update_Ship_Icons_In_Between_Turns();
}

int Assign_Divevi_Ship_To_Player(int player_index) {
  // The guardian was beaten, so its record is usually freed by now; it still
  // carries the guardian as owner, and no other ship is ever built in it.
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    s_ship& s = ship[i];
    if (s.owner != OWNER_GUARDIAN) continue;
    // Zeroing clears every field of the guardian's ship before the hero design and the player's
    // values are written.
    std::memset(&s, 0, sizeof s);
    Load_Divevi_Ship_Design(&s.design);
    s.owner = static_cast<std::int8_t>(player_index);
    s.design.graphics_set = static_cast<std::uint8_t>(player_index);
    s.location = 0;
    s.x = star[0].x;
    s.y = star[0].y;
    s.status = SHIP_AT_STAR;
    s.officer = LEADER_RESCUED_HERO;
    return i;
  }
  return -1;
}

void Get_Available_Zirodoz_Tech(int player_index, std::int16_t* list, std::int16_t* count) {
  *count = 0;
  for (int a = 0; a < NUM_TECH_APPS; ++a) {
    if (technology_applications[a].field == UNLINKED_FIELD &&
        Player_May_Get_Tech_App(player_index, a)) {
      list[(*count)++] = static_cast<std::int16_t>(a);
    }
  }
}

void Get_Random_Zirodoz_Tech(int player_index, int n, std::int16_t* list, std::int16_t* count) {
  std::int16_t candidates[NUM_TECH_APPS];
  std::int16_t left = 0;
  Get_Available_Zirodoz_Tech(player_index, candidates, &left);
  const int draws = n < left ? n : left;
  for (int i = 0; i < draws; ++i) {
    // The entry drawn is replaced by the last candidate and the pool shrinks, so no application is
    // drawn twice; with 5 candidates and n = 3, the pool falls 5, 4, 3.
    const int k = static_cast<int>(Random(left)) - 1;
    Give_And_List(player_index, candidates[k], list, count);
    candidates[k] = candidates[--left];
  }
}

void Make_Divevi_Message(char* out, int out_size, const std::int16_t* applications, int count) {
  if (out == nullptr || out_size <= 0) return;
  const bool lost = leaders[LEADER_RESCUED_HERO].status == LEADER_STATUS_HERO_LOST;
  // snprintf returns the full length it wanted, so length can pass out_size when the text is cut.
  int length =
      std::snprintf(out, out_size, "%s", Q_Message(lost ? QS_HERO_NO_ROOM : QS_HERO_JOINS));
  // The loop stops once the buffer is full or a write failed, so a cut message never writes past
  // out_size.
  for (int i = 0; i < count && length >= 0 && length < out_size; ++i) {
    const int a = applications[i];
    const char* name = (a >= 0 && a < NUM_TECH_APPS && technology_applications[a].name != nullptr)
                           ? technology_applications[a].name
                           : "";
    length += std::snprintf(out + length, out_size - length,
                            "\x1A"
                            "0^ %s\r",
                            name);
  }
}

void Rescued_Divevi_Popup(int, const std::int16_t* applications, int count) {
  // With no applications nothing is shown, even when the hero joined.
  if (count <= 0) return;
  char text[1024];
  Make_Divevi_Message(text, sizeof text, applications, count);
  Show_User_Box_Message(text);
}

int Assert_Marooned_Leaders() {
  int missing = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const int special = star[s].special;
    if (special != STAR_SPECIAL_MAROONED_LEADER &&
        (special < kMaroonedForPlayer || special >= kMaroonedForPlayer + MAX_PLAYERS)) {
      continue;
    }
    bool found = false;
    for (int l = 0; l < NUM_LEADERS && !found; ++l) {
      found = leaders[l].status == LEADER_STATUS_MAROONED && leaders[l].location == s;
    }
    missing += !found;
  }
  return missing;
}
