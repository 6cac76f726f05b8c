// The per-pair spy counters of the empire records.
#include "game/model/spies/counters.h"

#include "game/model/gamedata.h"

namespace {

// Both indices must lie in 0..MAX_PLAYERS-1 and the player table must be present. Each accessor
// below turns a failing pair into 0, false or no change.
bool Valid_Pair(int owner, int other) {
  return player != nullptr && owner >= 0 && owner < MAX_PLAYERS && other >= 0 &&
         other < MAX_PLAYERS;
}

}  // namespace

int Get_Their_Spy_Number(int owner, int other) {
  return Valid_Pair(owner, other) ? Spy_Count(player[owner].spies[other]) : 0;
}

int Get_Their_Spy_Mission(int owner, int other) {
  return Valid_Pair(owner, other) ? Spy_Mission(player[owner].spies[other]) : 0;
}

void Set_Their_Spy_Number(int owner, int other, int n) {
  if (!Valid_Pair(owner, other)) return;
  std::uint8_t& b = player[owner].spies[other];
  // The byte is rebuilt from the new count and the old mission, so setting the number never
  // touches the mission.
  b = Make_Spy_Byte(n, Spy_Mission(b));
}

void Set_Their_Spy_Mission(int owner, int other, int m) {
  if (!Valid_Pair(owner, other)) return;
  std::uint8_t& b = player[owner].spies[other];
  b = Make_Spy_Byte(Spy_Count(b), m);
}

bool Take_Their_Spy(int owner, int other) {
  if (!Valid_Pair(owner, other)) return false;
  std::uint8_t& b = player[owner].spies[other];
  // Returning false at zero stops the raw byte decrement below from ever wrapping.
  if (Spy_Count(b) == 0) return false;
  b = static_cast<std::uint8_t>(b - 1);
  return true;
}

std::int16_t Add_Their_Spy(int owner, int other) {
  if (!Valid_Pair(owner, other)) return 0;
  std::uint8_t& b = player[owner].spies[other];
  const int n = Spy_Count(b);
  // At the cap nothing changes and 0 is returned. A real add always returns at least 1, so callers
  // can tell the two apart.
  if (n >= MAX_SPIES) return 0;
  // Every add resets the mission to 0, which is the steal mission.
  b = Make_Spy_Byte(n + 1, 0);
  return static_cast<std::int16_t>(n + 1);
}

// The "My" forms fix the owner to PLAYER_NUM and otherwise behave exactly like the "Their" forms.
int Get_My_Spy_Number(int other) {
  return Get_Their_Spy_Number(PLAYER_NUM, other);
}
int Get_My_Spy_Mission(int other) {
  return Get_Their_Spy_Mission(PLAYER_NUM, other);
}
void Set_My_Spy_Number(int other, int n) {
  Set_Their_Spy_Number(PLAYER_NUM, other, n);
}
void Set_My_Spy_Mission(int other, int m) {
  Set_Their_Spy_Mission(PLAYER_NUM, other, m);
}
bool Take_My_Spy(int other) {
  return Take_Their_Spy(PLAYER_NUM, other);
}
std::int16_t Add_My_Spy(int other) {
  return Add_Their_Spy(PLAYER_NUM, other);
}

// Agents live in the owner's own entry, so these pass PLAYER_NUM as both owner and other.
int Get_My_Agent_Number() {
  return Get_My_Spy_Number(PLAYER_NUM);
}
int Get_My_Agent_Mission() {
  return Get_My_Spy_Mission(PLAYER_NUM);
}
void Set_My_Agent_Number(int n) {
  Set_My_Spy_Number(PLAYER_NUM, n);
}
void Set_My_Agent_Mission(int m) {
  Set_My_Spy_Mission(PLAYER_NUM, m);
}
bool Take_My_Agent() {
  return Take_My_Spy(PLAYER_NUM);
}
std::int16_t Add_My_Agent() {
  return Add_My_Spy(PLAYER_NUM);
}
