// What an empire alone at a star finds there, and the monster a human paid
// to leave.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/special/random.h"
#include "game/combat/aftermath/aftermath.h"
#include "game/combat/battles/battle_records.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/rules/choice.h"
#include "game/model/ships/route.h"
#include "game/model/techdata.h"

using namespace colony_rules;

namespace {

// What a one-shot special becomes when found (plus the finder).
constexpr std::uint8_t CLAIMED_GOLD = 50;
// The finder's player index is added to the base, so empire 3 claiming gems leaves 63 in the
// star's special.
constexpr std::uint8_t CLAIMED_GEMS = 60;
constexpr std::uint8_t CLAIMED_SPLINTER_COLONY = 70;
constexpr std::uint8_t CLAIMED_MAROONED_LEADER = 80;
constexpr std::uint8_t CLAIMED_ARTIFACTS = 90;
constexpr int GOLD_VALUE = 50;
constexpr int GEMS_VALUE = 100;
constexpr std::uint8_t PLANET_SPECIAL_SPLINTER = 7;
constexpr int SPLINTER_POPS = 3;
constexpr std::int16_t NOTICE_NEW_COLONY = -39;
constexpr std::uint8_t FIELD_RESEARCHABLE = 2;
// The dragon's bit in a star's monster byte, counted from OWNER_ZIRODOZ; Do_Dragon_Bribe clears it
// at the star the dragon leaves.
constexpr std::uint8_t DRAGON_MASK_BIT = 1u << (OWNER_DRAGON - OWNER_ZIRODOZ);

// Both tests are needed: a ship in transit can still hold the index of the star it left.
bool Ship_In_Orbit(int s, int star_index) {
  return ship[s].status == SHIP_AT_STAR && ship[s].location == star_index;
}

// A colony slot for the splinter colony: the first free one, or a new one.
int Free_Colony_Slot() {
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    // A slot counts as free only when it has neither a planet nor an owner, which is how a failed
    // splinter colony leaves its slot.
    if (colony[c].planet == -1 && colony[c].owner < 0) return c;
  }
  // NUM_COLONIES here means appending past the last used slot; the caller grows NUM_COLONIES
  // before using it.
  return NUM_COLONIES < MAX_COLONIES ? NUM_COLONIES : -1;
}

bool Free_Splinter_Planet(int planet_index) {
  // Only a splinter planet that no colony holds yet can take the splinter colony.
  return Planet_Has_Splinter_Colony(planet_index) && planet[planet_index].colony < 0;
}

// The splinter colony of the finder's race joins it; false (nothing done)
// when no colony slot or no suitable planet is left.
bool Splinter_Colony(int star_index, int finder) {
  const int p = Find_Planet_At_Star_Satisfying(star_index, Free_Splinter_Planet);
  const int slot = Free_Colony_Slot();
  if (p < 0 || slot < 0) return false;
  // The count grows before Init_Colony so that the appended slot is inside the colony table's used
  // range.
  if (slot == NUM_COLONIES) ++NUM_COLONIES;
  Init_Colony(slot, p, finder);
  s_colony& c = colony[slot];
  // At most SPLINTER_POPS units, fewer if the finder's race limit on this planet is lower.
  const int pops = std::min(Colony_Race_Pop_Limit(slot, finder), SPLINTER_POPS);
  // With no room for even one unit, the slot is undone: the colony is cleared, unowned and
  // unlinked from the planet, and NUM_COLONIES stays grown, so Free_Colony_Slot can reuse the slot
  // later.
  if (pops <= 0) {
    c = s_colony{};
    c.owner = -1;
    c.planet = -1;
    planet[p].colony = -1;
    return false;
  }
  if (star_has_player != nullptr) star_has_player[star_index][finder].colonies = 1;
  std::memset(c.building, 0, sizeof c.building);
  std::memset(c.pop_unit, 0, sizeof c.pop_unit);
  // The planet gives no food, or the race needs none, so farmers would be useless.
  const bool no_food = planet[p].food_per_farmer == 0 || Has_Trait(finder, RACE_TRAIT_NO_FOOD);
  for (int i = 0; i < pops; ++i) {
    int job = JOB_FARMER;
    if (no_food) {
      // The job is the value drawn by Random(2) in place of farmer.
      job = static_cast<int>(Random(2));
    } else if (i == 0 && Has_Trait(finder, RACE_TRAIT_HALF_FOOD)) {
      job = JOB_WORKER;
    }
    // Each unit is of the finder's race, loyal to the finder and already assigned.
    c.pop_unit[i] =
        Pop_With_Job(Pop_With_Loyalty(Pop_With_Race(0, finder), finder), job) | POP_ASSIGNED_BIT;
  }
  c.population = static_cast<std::uint8_t>(pops);
  Compute_Star_Colony_Stuff(star_index);
  Colony_Calculation(slot);
  c.last_completion = NOTICE_NEW_COLONY;
  return true;
}

// One application the finder may research next and may be given, 0 none.
int Artifact_Technology(int finder) {
  std::uint16_t weights[APP_LAST_ORDINARY] = {};
  for (int app = 1; app <= APP_LAST_ORDINARY; ++app) {
    const int field = technology_applications[app].field;
    if (field < 0 || field >= NUM_TECH_FIELDS) continue;
    if (player[finder].tech_field[field] == FIELD_RESEARCHABLE &&
        Player_May_Get_Tech_App(finder, app)) {
      // Weights are indexed from 0, so application app sits at app - 1; eligible ones all weigh 1.
      weights[app - 1] = 1;
    }
  }
  const int pick = Get_Weighted_Choice_Short(weights, APP_LAST_ORDINARY);
  if (pick < 0) return 0;
  // The picked index is turned back into an application number, e.g. index 4 gives application 5.
  Player_Gets_Tech_App(finder, pick + 1);
  return pick + 1;
}

void Artifacts(int star_index, int finder) {
  s_star& s = star[star_index];
  // The flag makes the artifacts pay out only once per star, even if the special is found again.
  if (s.reserved_112 != 0) return;
  s.reserved_112 = 1;
  // A single draw of Random(4) equal to 4 grants a second pick.
  const int picks = Random(4) == 4 ? 2 : 1;
  int found[2] = {0, 0};
  for (int i = 0; i < picks; ++i) found[i] = Artifact_Technology(finder);
  // A second pick that found nothing stays 0 in the message; no message is sent when even the
  // first found nothing.
  if (found[0] == 0) return;
  s_msg m = Make_Msg(MSG_ARTIFACTS, 0);
  Artifacts_Msg(m).Set_Star(static_cast<std::uint8_t>(star_index));
  Artifacts_Msg(m).Set_Application(static_cast<std::uint8_t>(found[0]));
  Artifacts_Msg(m).Set_Second_Application(static_cast<std::uint8_t>(found[1]));
  Add_Msg(m, finder);
}

}  // namespace

bool Planet_Has_Splinter_Colony(int planet_index) {
  return planet_index >= 0 && planet_index < MAX_PLANETS &&
         planet[planet_index].special == PLANET_SPECIAL_SPLINTER;
}

int Find_Planet_At_Star_Satisfying(int star_index, bool (*test)(int planet_index)) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p >= 0 && p < MAX_PLANETS && test(p)) return p;
  }
  return -1;
}

void Reset_One_Shot_System_Special(int star_index) {
  s_star& s = star[star_index];
  // Only a special already claimed is reset, and the specials of every planet at the star are
  // cleared with it.
  if (s.special < STAR_SPECIAL_FIRST_CLAIMED) return;
  s.special = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p >= 0 && p < MAX_PLANETS) planet[p].special = 0;
  }
}

void Do_System_Discoveries_At_Star(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return;
  // Clearing a claimed special first makes it end here and not be found again.
  Reset_One_Shot_System_Special(star_index);
  s_star& s = star[star_index];
  if (s.special == 0) return;
  std::uint8_t present[MAX_PLAYERS] = {};
  bool anyone = false;
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    if (!Ship_In_Orbit(i, star_index)) continue;
    const int owner = ship[i].owner;
    // One monster in orbit stops every discovery at this star this turn.
    if (owner >= MAX_PLAYERS) return;  // a monster guards it
    if (owner >= 0) {
      present[owner] = 1;
      anyone = true;
    }
  }
  if (!anyone) return;
  // Every present empire weighs 1, so the finder is drawn evenly among them.
  const int finder = Get_Weighted_Choice_Char(present, MAX_PLAYERS);
  if (finder < 0) return;
  switch (s.special) {
    case STAR_SPECIAL_GOLD:
      player[finder].treasury += GOLD_VALUE;
      s.special = static_cast<std::uint8_t>(CLAIMED_GOLD + finder);
      break;
    case STAR_SPECIAL_GEMS:
      player[finder].treasury += GEMS_VALUE;
      s.special = static_cast<std::uint8_t>(CLAIMED_GEMS + finder);
      break;
    case STAR_SPECIAL_SPLINTER_COLONY:
      // The splinter special stays unclaimed when no colony could be made, so it can be found
      // again on a later turn.
      if (Splinter_Colony(star_index, finder)) {
        s.special = static_cast<std::uint8_t>(CLAIMED_SPLINTER_COLONY + finder);
      }
      break;
    case STAR_SPECIAL_MAROONED_LEADER:
      s.special = static_cast<std::uint8_t>(CLAIMED_MAROONED_LEADER + finder);
      break;
    case STAR_SPECIAL_ARTIFACTS:
      Artifacts(star_index, finder);
      s.special = static_cast<std::uint8_t>(CLAIMED_ARTIFACTS + finder);
      break;
    default:
      break;
  }
}

void Do_Dragon_Bribe(int player_index, int star_index, int destination) {
  // The monster goes only from a star of the game to another.
  const auto game_star = [](int s) { return s >= 0 && s < NUM_STARS && s < MAX_STARS; };
  if (player_index < 0 || player_index >= MAX_PLAYERS || !game_star(star_index) ||
      !game_star(destination) || destination == star_index)
    return;
  int dragon = -1;
  // Only the first dragon found at the star is sent away.
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS && dragon < 0; ++i) {
    if (Ship_In_Orbit(i, star_index) && ship[i].owner == OWNER_DRAGON) dragon = i;
  }
  if (dragon < 0) return;  // nothing to send away: nothing to pay
  const std::int16_t group[2] = {static_cast<std::int16_t>(dragon), -1};
  s_ship_route route{};
  Ships_Try_To_Move_To(group, destination, &route);
  Make_Ships_Move_To(group, destination, &route);
  // The bribe is paid only when a dragon was found and ordered to move.
  player[player_index].treasury -= MONSTER_BRIBE;
  if (star_has_nonplayer != nullptr)
    star_has_nonplayer[star_index] &= static_cast<std::uint8_t>(~DRAGON_MASK_BIT);
}
