// The choice of the turn's event: whether one comes, which kind, its victim
// and its set-up; the dominance warning and the galactic status news.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/queries/star_queries.h"
#include "game/model/rules/utilities.h"
#include "game/model/settings.h"
#include "game/model/ships/ship_events.h"
#include "game/services/diplomacy.h"

namespace {

// Up to five random kinds are tried per turn; when none is admissible no event starts.
constexpr int kAttempts = 5;
// No event in the first turns, and none but a lucky one for the turns after
// an event.
constexpr int kQuietTurns = 50;
// After a claim, the next five turns count up event_delay_count and have no chance except for a
// lucky empire.
constexpr int kDelayTurns = 5;
// The draw bound compared with the scaled turns since the last event, so the chance grows with
// each quiet turn.
constexpr std::uint32_t kEventOdds = 512;
// Comets and exploding stars come late; the monsters each from its turn on
// (sooner during a hyperspace flux).
constexpr int kCatastropheTurn = 200;
constexpr int kMonsterTurn[] = {100, 200, 300, 150, 250};  // amoeba, crystal, dragon, eel, hydra
// Lower bounds: treasury for a treasury loss, freighters for pirates, research points for a
// research loss.
constexpr int kLeastTreasury = 100;
constexpr int kLeastFreighters = 4;
constexpr int kLeastResearch = 10;
// Event fields are clamped symmetrically to -32767..32767.
constexpr std::int16_t kMaxField = 32767;
// The galactic status news: a chance in this many a turn.
constexpr std::uint32_t kStatusOdds = 40;
constexpr int kNumRankings = 4;
constexpr int kMaxDerelictApps = 8;

// Turns since the first stardate, clamped to 0 and the int range.
int Turns() {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{stardate} - FIRST_STARDATE, 0,
                                                   std::numeric_limits<int>::max()));
}
int Clamped_Difficulty() {
  return std::clamp<int>(settings.difficulty, 0, 4);
}
std::int16_t Field(std::int64_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -kMaxField, kMaxField));
}
bool Good(int kind) {
  return event_good_array[kind] != 0;
}
bool Monster_Event(int kind) {
  return kind >= EVENT_FIRST_MONSTER && kind <= EVENT_LAST_MONSTER;
}

// What the checks of an attempt found, for its set-up.
struct Attempt {
  // Each index is -1 until a check of the attempt fills it.
  int victim = -1;
  int colony = -1;
  int other = -1;
  int ship = -1;
  // Filled by Get_Derelict_Applications; Set_Up uses at most the first two.
  std::int16_t apps[kMaxDerelictApps] = {};
  std::int16_t n_apps = 0;
  s_wormhole_event wormhole{};
};

int Planet_Of_Colony(int colony_index) {
  return colony[colony_index].planet;
}

// Whether the kind may strike the attempt's victim now; discarded when not.
bool Admissible(int k, int lucky, Attempt& a) {
  const int d = Clamped_Difficulty();
  const int t = Turns();
  // At difficulty 0 only good events come.
  if (d == 0 && !Good(k)) return false;
  // One slot per kind, so a kind already running is not chosen again.
  if (event_data[k].state != EVENT_FREE) return false;
  if (lucky != -1) {
    // A lucky empire draws only good events, all aimed at itself.
    if (!Good(k)) return false;
    a.victim = lucky;
  } else if (k == EVENT_HYPERSPACE_FLUX || k == EVENT_EXPLODING_STAR) {
    a.victim = -1;
  } else {
    a.victim = Get_Event_Victim(Good(k));
    if (a.victim == -1) return false;
  }
  if (t < kCatastropheTurn && (k == EVENT_COMET || k == EVENT_EXPLODING_STAR)) return false;
  const bool flux = Event_Check_Hyperspace_Flux();
  if (k == EVENT_COMET && !flux) return false;
  // Each monster waits for its own turn unless a flux is on: at turn 120 without one an amoeba may
  // come (100) but an eel may not (150).
  if (Monster_Event(k) && !flux && t < kMonsterTurn[k - EVENT_FIRST_MONSTER]) return false;
  const int v = a.victim;
  switch (k) {
    case EVENT_DERELICT:
      Get_Derelict_Applications(v, a.apps, &a.n_apps);
      return a.n_apps > 0;
    case EVENT_TREASURY_LOSS:
      return player[v].treasury >= kLeastTreasury;
    case EVENT_CLIMATE_IMPROVEMENT:
      a.colony = Get_Event_Climate_Change_Colony(v);
      return a.colony != -1;
    case EVENT_DIPLOMATIC_INCIDENT:
    case EVENT_DIPLOMATIC_GOODWILL:
      a.other = Pick_Random_Player_In_Contact(v);
      // Needs another empire in contact that is not at war with the victim.
      return a.other != -1 && !Treaty_Is_War(player[v].treaty[a.other]);
    case EVENT_SHIP_LOST:
    case EVENT_HYPERSPACE_BEAST:
    case EVENT_SILENT:
      a.ship = Pick_Random_Ship(v);
      return a.ship != -1;
    case EVENT_INDUSTRIAL_ACCIDENT:
      // Pollution-tolerant empires have no industrial accidents.
      if (player[v].race_specials[RACE_TRAIT_POLLUTION_TOLERANT] == 1) return false;
      a.colony = Get_Event_Industrial_Accident_Colony(v);
      return a.colony != -1;
    case EVENT_MINERAL_DEPLETION:
      a.colony = Get_Event_Mineral_Depletion_Colony(v);
      return a.colony != -1;
    case EVENT_MINERAL_DEPOSIT:
      a.colony = Get_Event_Mineral_Deposit_Colony(v);
      return a.colony != -1;
    case EVENT_PIRATES:
      return player[v].freighters >= kLeastFreighters;
    case EVENT_NEVER_CHOSEN:
      return false;
    case EVENT_PLAGUE:
      a.colony = Pick_Random_Colony_No_Capitol(v);
      // The colony must not be the capitol, have a population boom or carry another event.
      return a.colony != -1 && !Event_Check_Population_Boom(a.colony) &&
             Colony_Has_Event(a.colony) == -1;
    case EVENT_POPULATION_BOOM:
      a.colony = Pick_Random_Colony_No_Outpost(v);
      // A boom needs a colony, not an outpost, with no plague and no other event that is below its
      // maximum population.
      return a.colony != -1 && !Event_Check_Plague(a.colony) && Colony_Has_Event(a.colony) == -1 &&
             colony[a.colony].population !=
                 Planet_Max_Population_For_Player(Planet_Of_Colony(a.colony), v);
    case EVENT_FLEET_ARRIVAL:
      // The result fills the attempt's wormhole record; the kind is admissible only when
      // ships_moved is above zero.
      Do_Wormhole_Event(v, &a.wormhole);
      return a.wormhole.ships_moved > 0;
    default:
      return true;
  }
}

// The research of the colonies on the star's orbits.
std::int32_t Star_Research(int star_index) {
  // Sums the research of the colony on each orbit's planet; orbits whose planet index is out of
  // range are skipped.
  std::int32_t sum = 0;
  for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
    const int p = star[star_index].planet[orbit];
    if (p >= 0 && p < MAX_PLANETS) sum += Colony_Research_Points(planet[p].colony);
  }
  return sum;
}

// The kind's own set-up of the claimed slot; false when it fails.
bool Set_Up(int k, const Attempt& a) {
  // Claim has already set place, value and start_value to -1 and counter to -1; each case
  // overwrites only what its kind uses.
  s_event& e = event_data[k];
  const int d = Clamped_Difficulty();
  const int v = a.victim;
  switch (k) {
    case EVENT_DERELICT:
      // The first application found goes to place, the second, if any, to value.
      e.place = a.apps[0];
      e.value = a.n_apps > 1 ? a.apps[1] : 0;
      return true;
    case EVENT_CLIMATE_IMPROVEMENT:
    case EVENT_INDUSTRIAL_ACCIDENT:
    case EVENT_MINERAL_DEPLETION:
    case EVENT_MINERAL_DEPOSIT:
      e.place = static_cast<std::int16_t>(Planet_Of_Colony(a.colony));
      return true;
    case EVENT_COMET: {
      const int c = Pick_Random_Colony_No_Capitol(v);
      if (c == -1 || Colony_Has_Event(c) != -1) return false;
      e.place = static_cast<std::int16_t>(c);
      // With difficulty 2 and a draw of 3, strength is (3 + 10 + 2) * 10 = 150 and the counter 3 +
      // 10 - 2 = 11, so harder games bring stronger comets sooner.
      e.value = e.start_value = static_cast<std::int16_t>((Random(5) + 10 + d) * 10);
      e.counter = static_cast<std::int8_t>(static_cast<int>(Random(5)) + 10 - d);
      return true;
    }
    case EVENT_RESEARCH_LOSS:
      // Only a check; place and value stay at -1.
      return player[v].research_points >= kLeastResearch;
    case EVENT_DIPLOMATIC_INCIDENT:
    case EVENT_DIPLOMATIC_GOODWILL:
      e.place = static_cast<std::int16_t>(a.other);
      return true;
    case EVENT_WINDFALL:
      // Grows by 100 every 20 turns: at turn 130, 6 * 100 + 100 = 700.
      e.place = Field(static_cast<std::int64_t>(Turns() / 20) * 100 + 100);
      return true;
    case EVENT_EARTHQUAKE: {
      const int c = Pick_Random_Colony_No_Capitol(v);
      if (c == -1) return false;
      e.place = static_cast<std::int16_t>(c);
      return true;
    }
    case EVENT_SHIP_LOST:
      e.place = static_cast<std::int16_t>(a.ship);
      return true;
    case EVENT_POPULATION_BOOM:
      e.place = static_cast<std::int16_t>(a.colony);
      e.counter = 0;
      return true;
    case EVENT_HYPERSPACE_FLUX:
    case EVENT_HYPERSPACE_BEAST:
      e.counter = 0;
      return true;
    case EVENT_SPACE_ANOMALY: {
      e.counter = 0;
      const int s = Pick_Random_Star(v);
      if (s == -1 || Star_Has_Event(s) != -1) return false;
      e.place = static_cast<std::int16_t>(s);
      return true;
    }
    case EVENT_PIRATES: {
      const int s = Pick_Random_Star(v);
      if (s == -1 || Star_Has_Event(s) != -1) return false;
      e.place = static_cast<std::int16_t>(s);
      e.value = e.start_value = Field(Event_Pirate_Activity_Strength(s));
      // A star whose pirate strength is below 1 fails the set-up.
      return e.value >= 1;
    }
    case EVENT_TREASURY_LOSS: {
      const int s = Pick_Random_Star(v);
      if (s == -1) return false;
      e.place = static_cast<std::int16_t>(s);
      const std::int32_t held = player[v].treasury;
      const std::int64_t treasury = held > 0 ? held : 0;
      // Takes 29 plus a draw of Random(21) percent of a non-negative treasury: 1000 with a draw of
      // 10 gives 390.
      e.value = Field(treasury * (Random(21) + 29) / 100);
      return true;
    }
    case EVENT_PLAGUE: {
      e.place = static_cast<std::int16_t>(a.colony);
      // At difficulty 2, a draw of 3 and 20 research, strength is (4 + 3) * 20 = 140; a colony
      // with no research fails.
      const std::int64_t strength = (2 * d + static_cast<int>(Random(8))) *
                                    static_cast<std::int64_t>(Colony_Research_Points(a.colony));
      e.value = e.start_value = Field(strength);
      return e.value >= 1;
    }
    case EVENT_EXPLODING_STAR: {
      const int s = Pick_Completely_Random_Star();
      if (s == -1 || Star_Has_Event(s) != -1) return false;
      e.place = static_cast<std::int16_t>(s);
      e.counter = static_cast<std::int8_t>(static_cast<int>(Random(5)) + 10 - d);
      // Strength is the counter times the research of every colony at the star.
      e.value = e.start_value = Field(static_cast<std::int64_t>(e.counter) * Star_Research(s));
      return true;
    }
    case EVENT_SILENT:
      // The slot goes straight to EVENT_OVER, recording only the ship.
      e.state = EVENT_OVER;
      e.counter = 0;
      e.place = static_cast<std::int16_t>(a.ship);
      return true;
    case EVENT_FLEET_ARRIVAL:
      e.place = Field(a.wormhole.ships_moved);
      e.value = Field(a.wormhole.destination);
      return true;
    default:
      if (Monster_Event(k)) {
        const int s = Pick_Random_Star(v);
        // Monsters belong to no empire; the victim only guides the star pick.
        e.player = EVENT_NO_PLAYER;
        if (s == -1) return false;
        e.place = static_cast<std::int16_t>(s);
      }
      return true;
  }
}

// Whether an event comes this turn (the lucky empire's always, after its
// first turns).
bool Event_Comes(int lucky) {
  const int t = Turns();
  // A lucky empire always gets its event once the quiet turns are over, even with random events
  // off.
  if (lucky != -1 && t >= kQuietTurns) return true;
  if (settings.random_events == 0) return false;
  // In 64 bits: neither date may make the difference wrap round.
  const std::int64_t since = std::int64_t{stardate} - last_event_year;
  // Turns since the last event, taken as 0 during the quiet turns or when the last event lies
  // ahead of the date.
  std::int64_t f = since >= 0 && t >= kQuietTurns ? since : 0;
  if (event_delay_count < kDelayTurns) {
    ++event_delay_count;
    f = 0;
  }
  // Harder games keep more of the count: 60 turns since gives 30 at difficulty 0 and 45 at
  // difficulty 2.
  switch (Clamped_Difficulty()) {
    case 0:
      f /= 2;
      break;
    case 1:
      f = 2 * f / 3;
      break;
    case 2:
      f = 3 * f / 4;
      break;
    case 3:
      f = 4 * f / 5;
      break;
    default:
      f = 5 * f / 6;
      break;
  }
  return std::int64_t{Random(kEventOdds)} <= f;
}

void Claim(int k, const Attempt& a) {
  s_event& e = event_data[k];
  e.state = EVENT_CHOSEN;
  e.counter = -1;
  e.place = e.value = e.start_value = -1;
  e.player = a.victim < 0 ? EVENT_NO_PLAYER : static_cast<std::uint8_t>(a.victim);
  // Set before Set_Up, so even a failed set-up restarts the quiet count.
  last_event_year = stardate;
  event_delay_count = 0;
  if (!Set_Up(k, a)) {
    // A failed set-up frees the slot again, with no player.
    e.state = EVENT_FREE;
    e.player = EVENT_NO_PLAYER;
  }
}

}  // namespace

void Determine_Event() {
  Update_Lucky_Players_Events();
  // The lucky empire, or -1, is found after the update.
  const int lucky = Determine_Lucky_Players_Events();
  if (!Event_Comes(lucky)) return;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The kind index is the draw less one.
    const int k = static_cast<int>(Random(NUM_RANDOM_EVENT_KINDS)) - 1;
    Attempt a;
    if (!Admissible(k, lucky, a)) continue;
    Claim(k, a);
    // Only the first admissible kind is claimed, even if its set-up fails.
    break;
  }
  // Both checks are skipped on turns when Event_Comes says no.
  Event_Check_Planet_Warning();
  Event_Check_General_Status();
}

void Event_Check_Planet_Warning() {
  s_event& w = event_data[EVENT_NEWS_DOMINANCE];
  const int level = w.value;
  // The warning level rises once per warning and stops after three.
  if (level > 2) return;
  const int half = NUM_STARS / 2;
  int count[MAX_PLAYERS] = {};
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const std::uint8_t bits = star[s].has_colony;
    // Only stars colonised by exactly one empire count; its index is the lowest set bit.
    if (std::popcount(bits) != 1) continue;
    const int owner = std::countr_zero(bits);
    bool settled = false;
    for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
      const int p = star[s].planet[orbit];
      if (p < 0 || p >= MAX_PLANETS) continue;
      const int c = planet[p].colony;
      // The owner must have a colony there that is not an outpost.
      if (c >= 0 && c < MAX_COLONIES && colony[c].owner == owner && colony[c].outpost == 0) {
        settled = true;
      }
    }
    if (settled) ++count[owner];
  }
  int leader = 0;
  for (int p = 1; p < MAX_PLAYERS; ++p) {
    // Equal counts keep the lower player index.
    if (count[p] > count[leader]) leader = p;
  }
  const int most = count[leader];
  if (most < 1) return;
  // With 20 stars (half 10) the thresholds are 5, 7 and 10 for levels 0, 1 and 2; level 2 also
  // warns at 8 or 9 while COUNCIL_FLAG is 0.
  const bool warned = most >= (level + 2) * half / 4 ||
                      (level == 2 && most >= half - 2 && most < half && COUNCIL_FLAG == 0);
  if (!warned) return;
  w.state = EVENT_ANNOUNCED;
  w.value = static_cast<std::int16_t>(level + 1);
  // Place records the leader's star count for the news.
  w.place = static_cast<std::int16_t>(most);
  w.player = static_cast<std::uint8_t>(leader);
}

void Event_Check_General_Status() {
  // Needs the draw to equal 1, more than 50 turns and COUNCIL_FLAG at 0.
  if (Random(kStatusOdds) != 1 || Turns() <= kQuietTurns || COUNCIL_FLAG != 0) return;
  s_event& e = event_data[EVENT_NEWS_STATUS];
  e.state = EVENT_ANNOUNCED;
  // The ranking shown is the draw less one.
  e.value = static_cast<std::int16_t>(static_cast<int>(Random(kNumRankings)) - 1);
}
