// The class of an automatic design, drawn from the empire's design theme and
// the kinds of weapon it knows, and the questions the steps ask about the
// empires.
#include <algorithm>

#include "engine/special/random.h"
#include "game/ai/design/design.h"
#include "game/ai/production/terms.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"

namespace {

// Size of the draw Get_Ship_Class reads its class from; each theme's table below splits the draw
// values into bands.
constexpr int kClassDraw = 20;

// True when player p knows at least one of the listed applications; false for an empty list.
bool Knows_Any(int p, std::initializer_list<int> applications) {
  return std::any_of(applications.begin(), applications.end(),
                     [p](int a) { return ai_terms::Knows(p, a); });
}

}  // namespace

bool Fighters_Available(int p) {
  return Knows_Any(p, {66, 31, 83});
}

bool Special_Weapons_Available(int p) {
  return Knows_Any(p, {80, 60, 30, 174, 140});
}

int Get_Ship_Class(int p) {
  // The draw r picks a band of the theme's table, and each band names a class that falls back when
  // the empire lacks what it needs. Here base is the beam class when the beam ship application is
  // known, else the missile boat. For example, theme 1 with r 10 gives base without the fighter
  // applications and the fighter class with one of them.
  if (cur_combat_x == SCOUT_DESIGN_MARK) return SHIP_CLASS_SCOUT;
  const bool f = Fighters_Available(p);
  const bool w = Special_Weapons_Available(p);
  const bool d = Special_Devices_Available(p);
  const int base = ai_terms::Knows(p, APP_BEAM_SHIPS) ? SHIP_CLASS_BEAMS : SHIP_CLASS_MISSILE_BOAT;
  const int r = static_cast<int>(Random(kClassDraw));
  const int fighters_or_base = f ? SHIP_CLASS_FIGHTERS : base;
  const int carrier_or_missiles = f ? SHIP_CLASS_CARRIER : SHIP_CLASS_MISSILES;
  // An undrawn theme is read as theme 0; any theme outside 0 to 3 gives the beam class whatever r
  // is.
  int theme = player[p].design_theme;
  if (theme == SHIP_THEME_UNSET) theme = 0;
  switch (theme) {
    case 0:
      if (r <= 13) return base;
      if (r == 14) return SHIP_CLASS_MISSILE_BOAT;
      if (r == 15) return fighters_or_base;
      if (r == 16) return f ? SHIP_CLASS_CARRIER : base;
      if (r == 17) return SHIP_CLASS_MISSILES;
      if (r <= 19) return w ? SHIP_CLASS_SPECIAL_WEAPONS : base;
      return d ? SHIP_CLASS_DEVICES : base;
    case 1:
      if (r == 1) return base;
      if (r == 2) return SHIP_CLASS_MISSILE_BOAT;
      if (r <= 15) return fighters_or_base;
      if (r <= 18) return carrier_or_missiles;
      if (r == 19) return w ? SHIP_CLASS_SPECIAL_WEAPONS : carrier_or_missiles;
      return d ? SHIP_CLASS_DEVICES : carrier_or_missiles;
    case 2:
      if (r == 1) return base;
      if (r <= 14) return SHIP_CLASS_MISSILE_BOAT;
      if (r == 15) return f ? SHIP_CLASS_FIGHTERS : SHIP_CLASS_MISSILE_BOAT;
      if (r <= 18) return SHIP_CLASS_MISSILES;
      if (r == 19) return w ? SHIP_CLASS_SPECIAL_WEAPONS : SHIP_CLASS_MISSILES;
      return d ? SHIP_CLASS_DEVICES : SHIP_CLASS_MISSILES;
    case 3:
      if (r == 1) return base;
      if (r == 2) return SHIP_CLASS_MISSILE_BOAT;
      if (r == 3) return fighters_or_base;
      if (r <= 5) return carrier_or_missiles;
      if (r <= 7) return SHIP_CLASS_MISSILES;
      if (r <= 11) return w ? SHIP_CLASS_SPECIAL_WEAPONS : carrier_or_missiles;
      if (r <= 15) return w ? SHIP_CLASS_SPECIAL_WEAPONS : SHIP_CLASS_MISSILES;
      if (r <= 17) return d ? SHIP_CLASS_DEVICES : carrier_or_missiles;
      return d ? SHIP_CLASS_DEVICES : SHIP_CLASS_MISSILES;
    default:
      return SHIP_CLASS_BEAMS;
  }
}

// Players are scanned in index order up to NUM_PLAYERS clamped to the array size, so a bad count
// cannot read past player[]. With every player eliminated the answer is 0, the same as when player
// 0 is still in play.
int Competition_Player() {
  const int n = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
  for (int p = 0; p < n; ++p) {
    if (player[p].eliminated == 0) return p;
  }
  return 0;
}

// Reads player 0's knowledge whoever calls it. An application counts when its value equals the
// category and player 0 knows it; the answer is the highest level among those applications'
// fields, skipping field rows out of range.
int Get_Competition_Player_Tech_Values(int category) {
  int best = 0;
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    if (technology_applications[a].value != category || !ai_terms::Knows(0, a)) continue;
    const int f = technology_applications[a].field;
    if (f < 0 || f >= NUM_TECH_FIELDS) continue;
    best = std::max<int>(best, technology_fields[f].level);
  }
  return best;
}

bool Human_Player_Best_Weapons_Are_Beams() {
  constexpr int kCategoryBeamWeapons = 26;
  constexpr int kCategoryMissileWeapons = 21;
  return Get_Competition_Player_Tech_Values(kCategoryBeamWeapons) >=
         Get_Competition_Player_Tech_Values(kCategoryMissileWeapons);
}

// Answers 0 for row 0, for rows out of range, and for a weapon whose application or field row is
// out of range, so such weapons sort as the least advanced.
int Weapon_Field_Level(int weapon) {
  if (weapon <= 0 || weapon >= NUM_WEAPONS) return 0;
  const int a = weapons[weapon].application;
  if (a < 0 || a >= NUM_TECH_APPLICATIONS) return 0;
  const int f = technology_applications[a].field;
  return f >= 0 && f < NUM_TECH_FIELDS ? technology_fields[f].level : 0;
}

// bits fills the low byte and bits2 the high one; for example bits 0x05 and bits2 0x01 give
// 0x0105. Invalid rows give 0, so no property test passes for them.
std::uint16_t Weapon_Flag_Word(int weapon) {
  if (weapon <= 0 || weapon >= NUM_WEAPONS) return 0;
  return static_cast<std::uint16_t>(weapons[weapon].bits | (weapons[weapon].bits2 << 8));
}
