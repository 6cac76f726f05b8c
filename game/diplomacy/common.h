// Small helpers shared by the diplomacy modules: the empires in the game,
// their state toward each other and the game's random draws as signed
// numbers.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/special/random.h"
#include "game/diplomacy/relations/relations.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/services/diplomacy.h"

namespace diplo {

// An application every empire values in its talks (diplomacy skills).
constexpr int APP_DIPLOMATIC_CORPS = 200;
// Applications 0..N-1 that are exchanged, demanded and valued.
constexpr int EXCHANGEABLE_APPS = 204;
constexpr std::uint8_t DELAYED_ORDER_NONE = 255;
constexpr int COUNCIL_NONE_ELECTED = 1;
constexpr int COUNCIL_ELECTED_HUMAN = 2;
constexpr int COUNCIL_FINAL_RULING = 3;
constexpr int FIRST_COUNCIL_TURN = 25;
// An empire's relation with another lies in RELATION_MIN..RELATION_MAX.
constexpr int RELATION_MIN = -100;
constexpr int RELATION_MAX = 100;
// A computer's answer to a proposal.
constexpr int ANSWER_ACCEPTED = 0;
constexpr int ANSWER_REFUSED = 1;
// The worst event's amount that stays in an empire's memory for good.
constexpr int WORST_EVENT_REMEMBERED = 10000;
// The value bound that lists every technology the giver may hand over.
constexpr std::uint32_t NO_TECH_VALUE_LIMIT = 3276000000u;
// A gift of money is offered only above this treasury.
constexpr std::int32_t MONEY_GIFT_LIMIT = 100;
// The least maintenance a demand or a response reckons with.
constexpr int MIN_MAINTENANCE = 10;

inline int Players() {
  return std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
}
inline bool Valid(int p) {
  return p >= 0 && p < Players();
}
inline bool Alive(int p) {
  return Valid(p) && player[p].eliminated == 0;
}
inline bool At_War(int a, int b) {
  return Treaty_Is_War(player[a].treaty[b]);
}
inline bool Repulsive(int p) {
  return player[p].race_specials[RACE_TRAIT_REPULSIVE] != 0;
}
inline bool Charismatic(int p) {
  return player[p].race_specials[RACE_TRAIT_CHARISMATIC] == 1;
}
inline bool Knows(int p, int application) {
  return application >= 0 && application < NUM_TECH_APPS && player[p].tech_app[application] == 3;
}
// Random(n) as a signed number; n below 1 draws as 1.
inline int R(int n) {
  return static_cast<int>(Random(static_cast<std::uint32_t>(std::max(n, 1))));
}
inline std::int16_t To_16(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}
inline std::int8_t To_8(std::int64_t v) {
  return static_cast<std::int8_t>(std::clamp<std::int64_t>(v, INT8_MIN, INT8_MAX));
}
inline std::int32_t To_32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
inline bool Pays_Tribute(int payer, int receiver) {
  return player[payer].tribute[receiver] > 0;
}
inline std::int64_t Maintenance(int p) {
  return std::max<std::int64_t>(player[p].total_maintenance, MIN_MAINTENANCE);
}
// Turns since the game began.
inline int Turn() {
  return stardate - FIRST_STARDATE;
}
// An agreement: a pact or alliance, a trade or a research treaty.
inline bool Agreement(int i, int j) {
  const int s = player[i].treaty[j];
  return s == TREATY_NON_AGGRESSION || s == TREATY_ALLIANCE || player[i].trade_treaty[j] != 0 ||
         player[i].research_treaty[j] != 0;
}
// The largest field level among the applications the empire knows, at
// least 1.
int Highest_Level(int p);
// The field level of an application (0 for one known from the start).
int App_Level(int application);
// The integer square root of a value that may be large or negative (0).
std::int64_t Isqrt(std::int64_t n);

}  // namespace diplo
