// The advanced start of a new game (technology level 2).
#include "game/newgame/advstart/advanced_start.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/colony/start.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/model/rules/choice.h"
#include "game/model/rules/random_draws.h"
#include "game/model/settings.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/planets/specials.h"
#include "game/newgame/races/race_picks.h"
#include "game/services/ai.h"
#include "game/services/newgame.h"

namespace {

// One planet an empire may take as an extra colony, with its worth for the current pass and the
// two parts of that worth that Get_Adv_Civ_Planet_Worthiness reports.
struct Candidate {
  std::uint8_t same_system = 0;
  std::int16_t proximity_share = 0;
  std::int32_t worth = 0;
  std::int16_t planet = -1;
  std::uint8_t taken = 0;
};

// An entry of an empire's star list, indexed by star number: star stays -1 until some star of the
// empire lies within 9 parsecs, and distance keeps the smallest such distance found.
struct Star_Entry {
  std::int16_t star = -1;
  std::int16_t distance = ADV_CIV_FAR;
};

// One empire's working state; listed persists across passes, so a planet enters candidates at most
// once even though the star list is rebuilt each pass.
struct Adv_Civ_Player {
  std::int16_t candidate_count = 0;
  std::int16_t extra_colonies = 0;
  std::int16_t reach_base = 0;
  bool listed[MAX_PLANETS] = {};
  Star_Entry stars[MAX_STARS];
  Candidate candidates[MAX_PLANETS];
};

// The working data of one advanced start.
struct Adv_Civ_Data {
  // Parsecs between every pair of stars: 0 on the diagonal, -1 when either star is at or beyond
  // NUM_STARS.
  std::int32_t parsec[MAX_STARS][MAX_STARS];
  // The empire taking each planet, or -1.
  std::int8_t planet_selected_flag[MAX_PLANETS];
  // The empire owning each star, or -1; a star stays marked even when the pass that marked it is
  // undone.
  std::int8_t star_colony_owner[MAX_STARS];
  Adv_Civ_Player players[MAX_PLAYERS];
};

// Null outside Reserve_Adv_Civ_Data .. Release_Adv_Civ_Data.
std::unique_ptr<Adv_Civ_Data> data;

int Home_Star(int p) {
  const int k = player[p].home_planet;
  return k >= 0 && k < planet_count ? planet[k].star : -1;
}

bool Monster_Star(int s) {
  return star[s].special == STAR_SPECIAL_MONSTER;
}

}  // namespace

// Views into data's arrays, set on reserve and nulled on release.
std::int32_t (*parsec)[72] = nullptr;
std::int8_t* planet_selected_flag;
std::int8_t* star_colony_owner;

void Build_Parsec_Star_Distances() {
  for (int a = 0; a < MAX_STARS; ++a)
    for (int b = 0; b < MAX_STARS; ++b)
      data->parsec[a][b] =
          a >= NUM_STARS || b >= NUM_STARS ? -1 : (a == b ? 0 : Parsecs_Between_Stars(a, b));
}

namespace {

// Appends every uncolonized planet of plain planet type orbiting a listed star within 9 parsecs.
// Entries with star 0 or below are skipped, which covers both unset entries and star 0.
void Build_Adv_Civ_Planet_List(int p) {
  Adv_Civ_Player& a = data->players[p];
  for (const Star_Entry& e : a.stars) {
    if (e.star <= 0 || e.distance > ADV_CIV_NEAR_PARSECS) continue;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[e.star].planet[o];
      if (k < 0 || k >= planet_count || a.listed[k] || planet[k].type != PLANET_TYPE_PLANET ||
          planet[k].colony >= 0 || a.candidate_count >= MAX_PLANETS)
        continue;
      Candidate& c = a.candidates[a.candidate_count++];
      c = Candidate{};
      c.planet = static_cast<std::int16_t>(k);
      a.listed[k] = true;
    }
  }
}

// Only planets no empire has taken get a worth; taken ones get 0 and sink. The stable sort puts
// the best first and keeps list order among equal worths.
void Get_Worth_For_All_Planets(int p) {
  Adv_Civ_Player& a = data->players[p];
  for (int i = 0; i < a.candidate_count; ++i) {
    Candidate& c = a.candidates[i];
    if (c.planet >= 0 && data->planet_selected_flag[c.planet] < 0) {
      std::int16_t same = 0, share = 0;
      c.worth = Get_Adv_Civ_Planet_Worthiness(p, c.planet, &same, &share);
      c.same_system = static_cast<std::uint8_t>(same);
      c.proximity_share = share;
    } else {
      c.worth = 0;
    }
  }
  std::stable_sort(a.candidates, a.candidates + a.candidate_count,
                   [](const Candidate& x, const Candidate& y) { return x.worth > y.worth; });
}

}  // namespace

// reach is not reset between empires, so an empire's reach_base is the largest home-to-star
// distance seen for it and every empire before it. The loop over k runs to MAX_STARS, but the -1
// entries never raise the maximum.
void Build_Adv_Civ_Star_List() {
  std::int16_t reach = 0;
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    Adv_Civ_Player& a = data->players[p];
    const int home = Home_Star(p);
    if (home >= 0)
      for (int k = 1; k < MAX_STARS; ++k)
        reach = static_cast<std::int16_t>(std::max<std::int32_t>(reach, data->parsec[home][k]));
    a.reach_base = reach;
    for (int j = 1; j < NUM_STARS; ++j) {
      // Each non-monster star the empire holds marks every non-monster star within 9 parsecs,
      // keeping the least distance.
      if (Monster_Star(j) || !Player_Has_Colony_At_Star(p, j)) continue;
      for (int k = 1; k < NUM_STARS; ++k) {
        const std::int32_t d = data->parsec[j][k];
        if (d > ADV_CIV_NEAR_PARSECS || Monster_Star(k)) continue;
        Star_Entry& e = a.stars[k];
        e.star = static_cast<std::int16_t>(k);
        e.distance = static_cast<std::int16_t>(std::min<std::int32_t>(e.distance, d));
      }
    }
    Build_Adv_Civ_Planet_List(p);
    Get_Worth_For_All_Planets(p);
  }
}

namespace {

// Returns an index into the empire's candidates, not a planet number. The reach is the larger of
// galaxy size + 9 and 40% of reach_base, e.g. size 2 and reach_base 30 give max(11, 12) = 12. The
// best-worth planet that is free, lies at a star not owned by another empire, and is within reach
// of home wins.
int Get_Next_Adv_Civ_Planet(int p) {
  const Adv_Civ_Player& a = data->players[p];
  if (a.extra_colonies >= Adv_Civ_Colonies_Per_Player()) return -1;
  const int reach = std::max<int>(g_galaxy_size + 9, a.reach_base * 4 / 10);
  const int home = Home_Star(p);
  if (home < 0) return -1;
  for (int i = 0; i < a.candidate_count; ++i) {
    const int k = a.candidates[i].planet;
    if (k < 0 || data->planet_selected_flag[k] >= 0) continue;
    const int owner = data->star_colony_owner[planet[k].star];
    if (owner >= 0 && owner != p) continue;
    if (data->parsec[home][planet[k].star] <= reach) return i;
  }
  return -1;
}

// Each pass rebuilds the lists, because worths change as stars gain owners. It then shuffles the
// pick order. Because each pick marks its star, an empire later in the order cannot take a planet
// at a star claimed earlier in the same pass.
void Choose_Adv_Civ_Planets() {
  const int n = Adv_Civ_Colonies_Per_Player();
  if (n <= 0) return;
  std::vector<std::int16_t> order(NUM_PLAYERS);
  for (int p = 0; p < NUM_PLAYERS; ++p) order[p] = static_cast<std::int16_t>(p);
  for (int pass = 0;; ++pass) {
    // The pass cap ends the program rather than looping without end.
    if (pass > MAX_PLANETS) Exit_With_Message("The advanced start found no end");
    Build_Adv_Civ_Star_List();
    Randomize_List(order.data(), NUM_PLAYERS, 0);
    std::vector<int> pick(NUM_PLAYERS, -1);
    for (int p : order) {
      const int i = Get_Next_Adv_Civ_Planet(p);
      if (i < 0) continue;
      pick[p] = i;
      const int k = data->players[p].candidates[i].planet;
      data->planet_selected_flag[k] = static_cast<std::int8_t>(p);
      data->star_colony_owner[planet[k].star] = static_cast<std::int8_t>(p);
    }
    if (std::find(pick.begin(), pick.end(), -1) != pick.end()) {
      // Not everyone found one: this pass is undone (its stars keep their marks).
      for (int p = 0; p < NUM_PLAYERS; ++p)
        if (pick[p] >= 0)
          data->planet_selected_flag[data->players[p].candidates[pick[p]].planet] = -1;
      return;
    }
    // The taken candidate is overwritten by the last one and the count shrinks. Its planet stays
    // listed, so it never returns, and the next pass's sort restores the order.
    bool done = true;
    for (int p = 0; p < NUM_PLAYERS; ++p) {
      Adv_Civ_Player& a = data->players[p];
      ++a.extra_colonies;
      Candidate& c = a.candidates[pick[p]];
      c.taken = 1;
      c.worth = ADV_CIV_TAKEN_WORTH;
      c = a.candidates[--a.candidate_count];
      done = done && a.extra_colonies >= n;
    }
    if (done) return;
  }
}

// The planets the empire took, in planet order.
std::vector<int> Extra_Colonies(int p) {
  std::vector<int> planets;
  for (int k = 0; k < planet_count; ++k)
    if (data->planet_selected_flag[k] == p) planets.push_back(k);
  return planets;
}

// Ten times the mean worth, e.g. worths 100 and 151 give 2510 / 2 = 1255; 0 when the empire took
// none.
std::int32_t Get_Players_Planet_Worthiness_Average(int p) {
  const std::vector<int> planets = Extra_Colonies(p);
  if (planets.empty()) return 0;
  std::int64_t sum = 0;
  for (int k : planets) sum += Get_Adv_Civ_Planet_Worthiness(p, k);
  return static_cast<std::int32_t>(sum * 10 / static_cast<std::int64_t>(planets.size()));
}

bool Good_Special(int special) {
  return special == 4 || special == 5 || special == 10;
}

// A planet special 4, 5 or 10 drawn for the planet without placing it, 0
// when none comes up.
int Draw_Good_Special(int p, int k) {
  if (k == player[p].home_planet && player[p].race_specials[RS_ARTIFACTS_HOME] != 0) return 0;
  for (int draw = 0; draw < ADV_CIV_SPECIAL_DRAWS; ++draw) {
    std::int16_t wormhole = 0, special = 0;
    Get_A_Planet_Or_Star_Special(planet[k].star, &wormhole, &special, 0, 0);
    if (Good_Special(special)) return special;
  }
  return 0;
}

// Ties for the best average go to the lowest empire index. Every other empire improves its
// colonies in planet order until its average reaches 90% of the best.
void Twiddle_Selected_Adv_Civ_Planets() {
  // All empires took as many; with none taken there is nothing to weigh.
  if (Extra_Colonies(0).empty()) return;
  int best = 0;
  std::int32_t best_average = Get_Players_Planet_Worthiness_Average(0);
  for (int p = 1; p < NUM_PLAYERS; ++p) {
    const std::int32_t average = Get_Players_Planet_Worthiness_Average(p);
    if (average > best_average) {
      best = p;
      best_average = average;
    }
  }
  std::vector<int> specials(NUM_PLAYERS, 0);
  for (int p = 0; p < NUM_PLAYERS; ++p)
    for (int k : Extra_Colonies(p)) specials[p] += Good_Special(planet[k].special) ? 1 : 0;
  const std::int64_t target =
      static_cast<std::int64_t>(best_average) * ADV_CIV_TARGET_PERCENT / 100;
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    if (p == best) continue;
    bool reached = false;
    for (int k : Extra_Colonies(p)) {
      if (reached) break;
      s_planet& t = planet[k];
      // Weights are the room left in each attribute, e.g. size 2, climate 5, minerals 4 give {2,
      // 3, 0}. Because Twiddle_Planet lowers the chosen weight, minerals never rise and size rises
      // at most twice.
      std::uint8_t weights[3] = {static_cast<std::uint8_t>(4 - std::min<int>(t.size, 4)),
                                 static_cast<std::uint8_t>(std::max(0, 8 - t.climate)),
                                 static_cast<std::uint8_t>(4 - std::min<int>(t.minerals, 4))};
      // A special is drawn only while the empire has fewer than the best empire and neither planet
      // nor star has one; it is set on both.
      if (specials[p] < specials[best] && t.special == 0 && star[t.star].special == 0) {
        const int s = Draw_Good_Special(p, k);
        if (s != 0) {
          t.special = static_cast<std::uint8_t>(s);
          star[t.star].special = static_cast<std::uint8_t>(s);
          ++specials[p];
          reached = Get_Players_Planet_Worthiness_Average(p) >= target;
        }
      }
      for (int i = 0; i < ADV_CIV_TWIDDLES && !reached; ++i) {
        if (!Twiddle_Planet(k, weights)) break;
        // The planet's derived data is refreshed after each change so the next average sees it.
        Set_Secondary_Planet_Data(t.star, k);
        reached = Get_Players_Planet_Worthiness_Average(p) >= target;
      }
    }
  }
}

}  // namespace

// Half the stars shared among the empires, rounded up, less one: e.g. 48 stars and 6 empires give
// 240 / 6 = 40, then (40 + 9) / 10 - 1 = 3.
int Adv_Civ_Colonies_Per_Player() {
  if (NUM_PLAYERS <= 0) return 0;
  return (NUM_STARS / 2 * 10 / NUM_PLAYERS + 9) / 10 - 1;
}

bool Player_Has_Colony_At_Star(int player_index, int star_index) {
  return data != nullptr && star_index >= 0 && star_index < MAX_STARS &&
         data->star_colony_owner[star_index] == player_index;
}

// Distance 0, the planet's own star, adds nothing. For example, home 2 parsecs away and another
// held star 5 parsecs away give 20 + 5 = 25.
int Proximity_Bonus(int player_index, int planet_index) {
  if (data == nullptr) return 0;
  const Adv_Civ_Player& a = data->players[player_index];
  const int target = planet[planet_index].star;
  int bonus = 0;
  for (const Star_Entry& e : a.stars) {
    if (e.star < 0 || !Player_Has_Colony_At_Star(player_index, e.star)) continue;
    const std::int32_t d = data->parsec[e.star][target];
    if (d == 1 || d == 2)
      bonus += 20;
    else if (d == 3 || d == 4)
      bonus += 10;
    else if (d == 5)
      bonus += 5;
  }
  return bonus;
}

// The proximity share is taken from the full worth before a held star cuts it to 67%. For example,
// worth 300 and bonus 25 give share 75; at a held star the worth becomes 201, for a total of 276.
std::int32_t Get_Adv_Civ_Planet_Worthiness(int player_index, int planet_index,
                                           std::int16_t* same_system,
                                           std::int16_t* proximity_share) {
  if (same_system != nullptr) *same_system = 0;
  if (proximity_share != nullptr) *proximity_share = 0;
  if (planet_index < 0 || planet_index >= planet_count) return -1;
  std::int32_t w = Uncolonized_Planet_Worth_To_Player(planet_index, &player[player_index]);
  const std::int32_t share = Proximity_Bonus(player_index, planet_index) * w / 100;
  if (Player_Has_Colony_At_Star(player_index, planet[planet_index].star)) {
    w = w * ADV_CIV_SAME_SYSTEM_PERCENT / 100;
    if (same_system != nullptr) *same_system = 1;
  }
  if (proximity_share != nullptr)
    *proximity_share = static_cast<std::int16_t>(std::min<std::int32_t>(share, 32767));
  return w + share;
}

// weights must hold 3 entries. The chosen weight drops even when the attribute is already at its
// cap (size 4, climate 9, minerals 4) and stays unchanged.
bool Twiddle_Planet(int planet_index, std::uint8_t* weights) {
  const int choice = Get_Weighted_Choice_Char(weights, 3);
  if (choice < 0) return false;
  s_planet& p = planet[planet_index];
  if (choice == 0 && p.size < 4) ++p.size;
  if (choice == 1 && p.climate < 9) ++p.climate;
  if (choice == 2 && p.minerals < 4) ++p.minerals;
  --weights[choice];
  return true;
}

// Replaces any earlier data. Each empire's home star is entered in its star list and marked as its
// own, so the first pass measures from home.
void Reserve_Adv_Civ_Data() {
  data = std::make_unique<Adv_Civ_Data>();
  parsec = data->parsec;
  planet_selected_flag = data->planet_selected_flag;
  star_colony_owner = data->star_colony_owner;
  for (auto& f : data->planet_selected_flag) f = -1;
  for (auto& o : data->star_colony_owner) o = -1;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    const int home = Home_Star(p);
    if (home < 0) continue;
    data->players[p].stars[home].star = static_cast<std::int16_t>(home);
    data->star_colony_owner[home] = static_cast<std::int8_t>(p);
  }
}

// The view pointers are nulled before the data goes; with nothing reserved, only the pointers
// change.
void Release_Adv_Civ_Data() {
  parsec = nullptr;
  planet_selected_flag = nullptr;
  star_colony_owner = nullptr;
  data.reset();
}

// Seeding from the galaxy seed makes the same settings give the same colonies. The distances must
// exist before the choice, which reads them for every star list, and colonies are created only
// after the twiddling has changed the planets.
void Advanced_Civilization_Colonies() {
  Set_Random_Seed(settings.galaxy_seed);
  Reserve_Adv_Civ_Data();
  Build_Parsec_Star_Distances();
  Choose_Adv_Civ_Planets();
  Twiddle_Selected_Adv_Civ_Planets();
  for (int k = 0; k < planet_count; ++k)
    if (data->planet_selected_flag[k] >= 0)
      Init_Non_Homeworld_Colony(k, data->planet_selected_flag[k]);
  Release_Adv_Civ_Data();
}

void Assign_Advanced_Civilization_Starting_Ships() {
  for (int p = 0; p < NUM_PLAYERS; ++p) Init_Advanced_Civilization_Fleet(p);
}

namespace {

// Registered so that a module reset also frees the working data.
Module_Reset_Registration reset_advanced_start("advanced start", Release_Adv_Civ_Data);

}  // namespace
