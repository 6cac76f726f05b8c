// Rebellions: conquered population in unrest may rise against the colony's
// owner and hand the colony to its own empire.
#include <algorithm>

#include "engine/special/random.h"
#include "game/combat/ground/ground.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/rules/choice.h"
#include "game/services/combat.h"

using namespace colony_rules;

namespace {

constexpr std::uint8_t OCCUPATION_HARSH = 0;
constexpr std::int16_t NOTICE_REBELS_WON = -41;
// Infantry the winning rebels keep at most.
constexpr int REBEL_GARRISON = 4;

}  // namespace

void Check_Rebellion(int colony_index) {
  if (!Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  // Outposts never rebel, and neither does a colony whose occupation policy is unset. A conquest
  // resets the policy to unset, so a new conquest cannot rebel until a policy is chosen.
  if (c.outpost != 0 || c.occupation_policy == OCCUPATION_NOT_CHOSEN) return;
  std::uint8_t unrest[MAX_PLAYERS] = {};
  bool any = false;
  for (int i = 0; i < c.population && i < MAX_POPULATION_UNITS; ++i) {
    const std::uint32_t u = c.pop_unit[i];
    const int race = Pop_Race(u);
    // Only conquered units whose race is a player not yet eliminated count; race codes of
    // MAX_PLAYERS and above are skipped.
    if ((u & POP_CONQUERED_BIT) == 0 || race >= MAX_PLAYERS || player[race].eliminated != 0)
      continue;
    ++unrest[race];
    any = true;
  }
  if (!any) return;
  // The rebel empire is drawn with weights equal to its unrest counts.
  const int rebel = Get_Weighted_Choice_Char(unrest, MAX_PLAYERS);
  if (rebel < 0) return;
  const int owner = c.owner;
  // The chance is per thousand, at 10 per unrest unit. Three units give 30. A human owner facing a
  // computer rebel adds 4 * Difficulty() - 8. Police halve the chance and the harsh policy doubles
  // it, so three units with both give 30 again.
  int chance = 10 * unrest[rebel];
  if (player[owner].objective == OBJECTIVE_HUMAN && player[rebel].objective != OBJECTIVE_HUMAN) {
    chance += 4 * Difficulty() - 8;
  }
  if (c.building[BUILDING_POLICE] != 0) chance /= 2;
  if (c.occupation_policy == OCCUPATION_HARSH) chance *= 2;
  if (static_cast<int>(Random(1000)) > chance) return;
  const int rebels = static_cast<int>(Random(unrest[rebel]));
  s_ground_combat_info rebel_side;
  s_ground_combat_info colony_side;
  Get_Rebellion_Info(rebel, rebels, colony_index, &rebel_side, &colony_side);
  Resolve_Ground_Combat(&rebel_side, &colony_side);
  // Surviving irregulars, floored at 0; the message reports the rest of the rebels as loyal.
  const int survivors = std::max<int>(rebel_side.units[GROUND_IRREGULARS], 0);
  s_msg m = Make_Colony_Msg(COLONY_MSG_REBELLION, c.planet, 0);
  Colony_Msg(m).Set_Race(static_cast<std::uint8_t>(rebel));
  Colony_Msg(m).Set_Rebels(static_cast<std::uint8_t>(rebels));
  Colony_Msg(m).Set_Loyal(static_cast<std::uint8_t>(rebels - survivors));
  // Both empires get the message whether or not the rebels win.
  Add_Msg(m, owner);
  Add_Msg(m, rebel);
  if (rebel_side.front >= GROUND_NONE_LEFT) return;
  // With a null result, no technologies are captured. The winners keep at most REBEL_GARRISON
  // infantry, or fewer if survivors or the colony's limit are lower.
  Change_Colony_Ownership(colony_index, rebel, nullptr);
  c.infantry = static_cast<std::int16_t>(
      std::min({survivors, REBEL_GARRISON, Colony_Infantry_Limit(colony_index)}));
  Compute_Star_Colony_Stuff(Star_Of(c));
  c.last_completion = NOTICE_REBELS_WON;
}

void Check_All_Rebellions() {
  // Checks every colony from the highest index down, bounded by both the colony count and the
  // table size.
  for (int i = std::min<int>(NUM_COLONIES, MAX_COLONIES) - 1; i >= 0; --i) Check_Rebellion(i);
}
