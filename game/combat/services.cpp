// Combat services that are complete here: the ship officers' combat bonuses,
// the computer empire's sneak-attack target, the troop limits of a colony,
// the nearest other colony star, the battle window's position and the
// straight-line step.
#include <algorithm>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/services/combat.h"

std::int16_t cur_combat_x;
std::int16_t cur_combat_y;

namespace {

void Reset_Combat_Window() {
  cur_combat_x = cur_combat_y = 0;
}

Module_Reset_Registration reset_combat_window("combat window", Reset_Combat_Window);

// Ship-officer skills: two bits each in the special skill mask, basic grade
// first, in the order engineer, fighter pilot, galactic lore, helmsman,
// navigator, ordnance, security, weaponry.
enum Officer_Skill {
  ENGINEER = 0,
  FIGHTER_PILOT,
  GALACTIC_LORE,
  HELMSMAN,
  NAVIGATOR,
  ORDNANCE,
  SECURITY,
  WEAPONRY
};

// The commando skill stands among the general skills.
constexpr std::uint32_t kCommandoBasic = 0x04;
constexpr std::uint32_t kCommandoAdvanced = 0x08;

int Officer_Grade(int leader, Officer_Skill skill) {
  if (leader < 0 || leader >= NUM_LEADERS || leaders == nullptr) return 0;
  const std::uint32_t mask = leaders[leader].special_skills;
  if (mask & (1u << (2 * skill))) return 1;
  if (mask & (2u << (2 * skill))) return 2;
  return 0;
}

// 2 x (level + 1) basic, 3 x (level + 1) advanced.
int Small_Bonus(int leader, Officer_Skill skill) {
  const int grade = Officer_Grade(leader, skill);
  if (grade == 0) return 0;
  const int level = Owned_Officer_Level(leader);
  return grade == 1 ? 2 * (level + 1) : 3 * (level + 1);
}

// 5 x (level + 1) basic, 15 x (level + 1) / 2 advanced.
int Large_Bonus(int leader, Officer_Skill skill) {
  const int grade = Officer_Grade(leader, skill);
  if (grade == 0) return 0;
  const int level = Owned_Officer_Level(leader);
  return grade == 1 ? 5 * (level + 1) : 15 * (level + 1) / 2;
}

}  // namespace

int Engineer_Bonus(int leader) {
  return Small_Bonus(leader, ENGINEER);
}
int Security_Bonus(int leader) {
  return Small_Bonus(leader, SECURITY);
}
int Fighter_Pilot_Bonus(int leader) {
  return Large_Bonus(leader, FIGHTER_PILOT);
}
int Galactic_Lore_Bonus(int leader) {
  return Large_Bonus(leader, GALACTIC_LORE);
}
int Leader_Ordnance_Bonus(int leader) {
  return Large_Bonus(leader, ORDNANCE);
}
int Helmsman_Bonus(int leader) {
  return Large_Bonus(leader, HELMSMAN);
}
int Commando_Bonus(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS || leaders == nullptr) return 0;
  const std::uint32_t mask = leaders[leader].general_skills;
  const int grade = (mask & kCommandoBasic) != 0 ? 1 : (mask & kCommandoAdvanced) != 0 ? 2 : 0;
  if (grade == 0) return 0;
  const int level = Owned_Officer_Level(leader);
  return grade == 1 ? 2 * (level + 1) : 3 * (level + 1);
}
int Weaponry_Bonus(int leader) {
  return Large_Bonus(leader, WEAPONRY);
}

namespace {

// The colony's owner has the warlord trait: twice the troops.
bool Owner_Is_Warlord(const s_colony& c) {
  return c.owner >= 0 && c.owner < MAX_PLAYERS &&
         player[c.owner].race_specials[RACE_TRAIT_WARLORD] != 0;
}

}  // namespace

int Colony_Infantry_Barracks_Limit(int colony_index) {
  const s_colony& c = colony[colony_index];
  int limit = c.population;
  if (!Owner_Is_Warlord(c)) limit /= 2;
  return limit < 1 ? 1 : limit;
}

namespace {

// planet_max_population of the colony's planet size.
int Planet_Size_Population(const s_colony& c) {
  if (c.planet < 0 || c.planet >= MAX_PLANETS) return 0;
  const int size = planet[c.planet].size;
  return planet_max_population[size < 5 ? size : 4];
}

}  // namespace

int Colony_Infantry_Limit(int colony_index) {
  const s_colony& c = colony[colony_index];
  int limit = Planet_Size_Population(c);
  if (!Owner_Is_Warlord(c)) limit /= 2;
  return limit < 1 ? 1 : limit;
}

int Colony_Tank_Limit(int colony_index) {
  const s_colony& c = colony[colony_index];
  const int max = Planet_Size_Population(c);
  const int limit = Owner_Is_Warlord(c) ? max / 2 : max / 4;
  return limit < 1 ? 1 : limit;
}

int Colony_Tank_Barracks_Limit(int colony_index) {
  const s_colony& c = colony[colony_index];
  const int limit = Owner_Is_Warlord(c) ? c.population / 2 : c.population / 4;
  return limit < 1 ? 1 : limit;
}

std::int16_t Closest_Other_Colony_Star(int empire, int star_index) {
  const s_star& from = star[star_index];
  int best = -1;
  std::int64_t best_distance = 0;
  // Over the empire's colonies from the last down: a tie goes to the star
  // of the later colony.
  for (int c = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; c >= 0; --c) {
    if (colony[c].owner != empire || colony[c].planet < 0 || colony[c].planet >= MAX_PLANETS)
      continue;
    const int s = planet[colony[c].planet].star;
    if (s == star_index || s == best || Black_Hole_Path_Bit(from, s)) continue;
    const std::int64_t dx = star[s].x - from.x;
    const std::int64_t dy = star[s].y - from.y;
    const std::int64_t distance = dx * dx + dy * dy;
    if (best < 0 || distance < best_distance) {
      best = s;
      best_distance = distance;
    }
  }
  return static_cast<std::int16_t>(best);
}

void Coord_Movement(int x1, int y1, int x2, int y2, int step, std::int16_t* dx, std::int16_t* dy) {
  const int ddx = x2 - x1, ddy = y2 - y1;
  if ((ddx < 0 ? -ddx : ddx) >= (ddy < 0 ? -ddy : ddy)) {
    const int sx = ddx < 0 ? -step : step;
    *dx = static_cast<std::int16_t>(sx);
    *dy = static_cast<std::int16_t>(ddx != 0 ? sx * ddy / ddx : 0);
  } else {
    const int sy = ddy < 0 ? -step : step;
    *dy = static_cast<std::int16_t>(sy);
    *dx = static_cast<std::int16_t>(sy * ddx / ddy);
  }
}
