// Player lists for the Info and Races screens, and the ignore flags.
#include "game/model/history/player_lists.h"

#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/queries/star_queries.h"

std::uint8_t active_player[ACTIVE_PLAYER_LIST_SIZE];
std::int16_t active_count;
char temp_string_buf[TEMP_STRING_BUF_SIZE];

namespace {

void Reset_Player_Lists() {
  std::memset(active_player, 0, sizeof active_player);
  active_count = 0;
  std::memset(temp_string_buf, 0, sizeof temp_string_buf);
}

Module_Reset_Registration reset_player_lists("player lists", Reset_Player_Lists);

bool Human_Valid() {
  return PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

bool Listed(int p) {
  // Only the positions filled so far are searched, bounded by the array size as well.
  for (int i = 0; i < active_count && i < ACTIVE_PLAYER_LIST_SIZE; ++i) {
    if (active_player[i] == p) return true;
  }
  return false;
}

void Append(int p) {
  if (active_count < 0) active_count = 0;
  // A full list drops further empires silently, so there are at most ACTIVE_PLAYER_LIST_SIZE
  // entries however many qualify.
  if (active_count >= ACTIVE_PLAYER_LIST_SIZE) return;
  active_player[active_count++] = static_cast<std::uint8_t>(p);
}

}  // namespace

void Get_Active_Players(int start, bool include_known) {
  // Positions before start are kept, so a caller can reserve leading entries; a negative start is
  // taken as 0.
  active_count = static_cast<std::int16_t>(start < 0 ? 0 : start);
  // With no valid human, the list ends at start.
  if (!Human_Valid()) return;
  const s_player& human = player[PLAYER_NUM];
  for (int p = 0; p < Player_Count(); ++p) {
    if (p == PLAYER_NUM || player[p].eliminated != 0) continue;
    // A current contact always lists the empire; a nonzero contact_count lists it only with
    // include_known.
    if (human.contact[p] != 0 || (include_known && human.contact_count[p] != 0)) Append(p);
  }
}

void Get_Players_Dead_Or_Alive(int start, bool include_known) {
  Get_Active_Players(start, include_known);
  for (int p = 0; p < Player_Count(); ++p) {
    // No Listed check is needed here: the first pass skipped every eliminated empire, so none can
    // appear twice.
    if (p != PLAYER_NUM && player[p].eliminated != 0) Append(p);
  }
}

void Get_Players_Dead_Or_Alive_Or_Omniscient(int start, bool include_known) {
  Get_Active_Players(start, include_known);
  const bool omniscient = Player_Is_Omniscient(PLAYER_NUM);
  for (int p = 0; p < Player_Count(); ++p) {
    // The first pass may already hold a living empire the omniscient human met, so Listed keeps it
    // from a second entry.
    if (p == PLAYER_NUM || Listed(p)) continue;
    if (player[p].eliminated != 0 || omniscient) Append(p);
  }
}

void Get_Players_Alive_Or_Omniscient(int start, bool include_known) {
  Get_Active_Players(start, include_known);
  if (!Player_Is_Omniscient(PLAYER_NUM)) return;
  for (int p = 0; p < Player_Count(); ++p) {
    if (p != PLAYER_NUM && !Listed(p) && player[p].eliminated == 0) Append(p);
  }
}

bool Is_Ignoring(int owner, int other) {
  if (owner < 0 || owner >= MAX_PLAYERS || other < 0 || other >= MAX_PLAYERS) return false;
  return ((player[owner].ignore_flags >> other) & 1) != 0;
}

void Stop_Ignoring(int owner, int other) {
  if (owner < 0 || owner >= MAX_PLAYERS || other < 0 || other >= MAX_PLAYERS) return;
  player[owner].ignore_flags =
      static_cast<std::uint8_t>(player[owner].ignore_flags & ~(1u << other));
}

const char* Concatenate_Percent(const char* text, int n) {
  // n is cast to short to match %hi: the text "Morale" with 25 gives "Morale 25%".
  std::snprintf(temp_string_buf, sizeof temp_string_buf, "%s %hi%%", text != nullptr ? text : "",
                static_cast<short>(n));
  return temp_string_buf;
}
