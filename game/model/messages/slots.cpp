// The message table's shares and the posting of messages.
#include <algorithm>

#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/services/diplomacy.h"
#include "platform/clock.h"

namespace {

// The share as stored, cut to the table (a loaded game is checked, but the
// table is never written outside its 100 records).
int Share_First(int p) {
  return std::min<int>(first_msg[p], MAX_MSGS);
}
int Share_Size(int p) {
  return std::min<int>(max_msgs[p], MAX_MSGS - Share_First(p));
}

}  // namespace

s_msg Make_Msg(int type, int priority) {
  // Value-initialising the record leaves every byte but type and priority at 0, so views read 0
  // from any field not set afterwards.
  s_msg m{};
  m.type = static_cast<std::uint8_t>(type);
  m.priority = static_cast<std::uint8_t>(priority);
  return m;
}

s_msg Make_Colony_Msg(int kind, int planet_index, int priority) {
  s_msg m = Make_Msg(MSG_COLONY, priority);
  const Colony_Msg v(m);
  // The index is split across two bytes: planet 300 stores 44 in byte 2 and 1 in byte 17.
  v.Set_Planet(planet_index);
  v.Set_Kind(static_cast<std::uint8_t>(kind));
  return m;
}

int Msg_Colony_Planet(const s_msg& m) {
  // This is the reverse of the split in Make_Colony_Msg: bytes 44 and 1 give back 300.
  return Colony_Msg(m).Planet();
}

void Allocate_Msg_Slots() {
  // Every one of the MAX_PLAYERS entries is zeroed first, so eliminated empires and indices at or
  // beyond Player_Count() keep an empty share at record 0.
  for (int p = 0; p < MAX_PLAYERS; ++p) first_msg[p] = max_msgs[p] = n_msgs[p] = 0;
  int living = 0;
  for (int p = 0; p < Player_Count(); ++p) living += player[p].eliminated == 0 ? 1 : 0;
  if (living == 0) return;
  int k = 0;
  for (int p = 0; p < Player_Count(); ++p) {
    if (player[p].eliminated != 0) continue;
    // Integer division lays the shares end to end over the whole table. With 100 records and 3
    // living empires, k = 0, 1, 2 gives the ranges 0..33, 33..66 and 66..100, that is 33, 33 and
    // 34 records.
    const int first = MAX_MSGS * k / living;
    const int next = MAX_MSGS * (k + 1) / living;
    first_msg[p] = static_cast<std::uint8_t>(first);
    max_msgs[p] = static_cast<std::uint8_t>(next - first);
    ++k;
  }
}

void Add_Msg(const s_msg& m, int player_index) {
  if (!Is_Player(player_index)) return;
  const int first = Share_First(player_index);
  const int size = Share_Size(player_index);
  if (size <= 0) return;
  // A count above the share, as in a loaded game, is cut to the share, so the append below stays
  // inside the share.
  const int held = std::min<int>(n_msgs[player_index], size);
  if (held < size) {
    msgs[first + held] = m;
    n_msgs[player_index] = static_cast<std::uint8_t>(held + 1);
    return;
  }
  // Full: the first message is the candidate unless a later one (looking
  // from the last toward the second) has a lower priority than it.
  int candidate = first;
  // The scan stops at the first lower priority it meets, which need not be the lowest. With
  // priorities 5, 3, 1, 4 it picks the 4 at the last slot.
  for (int i = first + size - 1; i > first; --i) {
    if (msgs[i].priority < msgs[candidate].priority) {
      candidate = i;
      break;
    }
  }
  // Only a strictly higher priority replaces the candidate, so on a tie the old message stays. The
  // count does not change.
  if (msgs[candidate].priority < m.priority) msgs[candidate] = m;
}

void Add_Msg_All(const s_msg& m) {
  for (int p = Player_Count() - 1; p >= 0; --p) Add_Msg(m, p);
}

std::int16_t First_Msg_For_Player(int player_index) {
  // A non-player gets 0 here, the same as an empty share.
  return Is_Player(player_index) ? first_msg[player_index] : 0;
}

std::int16_t N_Msgs_For_Player(int player_index) {
  return Is_Player(player_index) ? n_msgs[player_index] : 0;
}

void Add_Diplomacy_Msg(int a, int b, int kind) {
  s_msg m = Make_Msg(MSG_DIPLOMACY, 0);
  const Diplomacy_Msg v(m);
  v.Set_Kind(static_cast<std::uint8_t>(kind));
  v.Set_First(static_cast<std::uint8_t>(a));
  v.Set_Second(static_cast<std::uint8_t>(b));
  // This kind is posted to both parties and to no one else; Add_Msg ignores any index that is not
  // a player.
  if (kind == DIPLOMACY_MSG_PEACE_ENDED) {
    Add_Msg(m, a);
    Add_Msg(m, b);
    return;
  }
  for (int p = Player_Count() - 1; p >= 0; --p) {
    // The parties themselves get the message only if their own contact entry for a or b is set.
    const bool knows_a = Is_Player(a) && player[p].contact[a] != 0;
    const bool knows_b = Is_Player(b) && player[p].contact[b] != 0;
    if (knows_a || knows_b) Add_Msg(m, p);
  }
}

void Add_War_Msg(int a, int b) {
  Add_Diplomacy_Msg(a, b, DIPLOMACY_MSG_WAR);
}
void Add_Peace_Msg(int a, int b) {
  Add_Diplomacy_Msg(a, b, DIPLOMACY_MSG_PEACE);
}
void Add_Alliance_Msg(int a, int b) {
  Add_Diplomacy_Msg(a, b, DIPLOMACY_MSG_ALLIANCE);
}
void Add_Nonaggression_Msg(int a, int b) {
  Add_Diplomacy_Msg(a, b, DIPLOMACY_MSG_NON_AGGRESSION);
}
void Add_Peace_Ended_Msg(int a, int b) {
  Add_Diplomacy_Msg(a, b, DIPLOMACY_MSG_PEACE_ENDED);
}

void Add_Ongoing_Event_Msgs() {
  if (Event_Check_Hyperspace_Flux()) Add_Msg_All(Make_Msg(MSG_HYPERSPACE_FLUX, 0));
  // The clamp keeps the index inside the colony array; if the count is 0 or negative, the loop
  // does not run.
  for (int c = std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES) - 1; c >= 0; --c) {
    const s_colony& col = colony[c];
    if (col.owner < 0 || col.planet < 0) continue;
    if (Event_Check_Plague(c))
      Add_Msg(Make_Colony_Msg(COLONY_MSG_PLAGUE, col.planet, 0), col.owner);
    if (Event_Check_Population_Boom(c)) {
      Add_Msg(Make_Colony_Msg(COLONY_MSG_BOOM, col.planet, 0), col.owner);
    }
    if (Event_Check_Comet(c)) Add_Msg(Make_Colony_Msg(COLONY_MSG_COMET, col.planet, 0), col.owner);
  }
  for (int s = std::clamp<int>(NUM_STARS, 0, MAX_STARS) - 1; s >= 0; --s) {
    if (!Event_Check_Space_Anomaly_At_Star(s)) continue;
    s_msg m = Make_Msg(MSG_ANOMALY, 0);
    Star_Msg(m).Set_Star(static_cast<std::uint8_t>(s));
    Add_Msg_All(m);
  }
  // The message needs both the game's star date and the real calendar date of April 1.
  if (stardate == APRIL1_STARDATE) {
    int month = 0;
    int day = 0;
    plat::clock::calendar_date(&month, &day);
    if (month == 4 && day == 1) Add_Msg_All(Make_Msg(MSG_APRIL1, 0));
  }
}
