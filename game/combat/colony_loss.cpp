// A colony wiped out, and the capital moved when it is lost.
#include <cstring>

#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

namespace {

// Another colony of the owner at the colony's star.
bool Owner_Keeps_Colony_At_Star(int colony_index) {
  // Every orbit of the colony's star is checked for another colony with the same owner.
  const s_colony& c = colony[colony_index];
  const s_star& s = star[planet[c.planet].star];
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int other = planet[p].colony;
    if (other >= 0 && other < MAX_COLONIES && other != colony_index &&
        colony[other].owner == c.owner) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The owner's colony leader at the star leaves it unless the owner keeps a
// colony there: back to the pool while still travelling, else dead. The dead
// leader, or -1.
int Handle_Leader_At_Lost_Colony(int colony_index) {
  const s_colony& c = colony[colony_index];
  if (c.owner < 0 || c.owner >= MAX_PLAYERS || leaders == nullptr) return -1;
  s_star& s = star[planet[c.planet].star];
  const int leader = s.colony_leader[c.owner];
  // The leader stays when the owner keeps another colony at this star.
  if (leader < 0 || leader >= NUM_LEADERS || Owner_Keeps_Colony_At_Star(colony_index)) return -1;
  s.colony_leader[c.owner] = -1;
  if (leaders[leader].eta > 0) {
    Move_Officer_To_Pool(leader);
    return -1;
  }
  Kill_Officer(leader);
  return leader;
}

// The steps run in order: events and the leader are handled while the record is intact, the
// message reports the killed leader, and the home planet is reassigned while skipping this colony.
// Only then is the record cleared and the star summary recomputed. A reason of -1 sends no
// message.
void Destroy_Colony(int colony_index, int reason) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  s_colony& c = colony[colony_index];
  if (c.owner < 0 || c.owner >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  Kill_All_Events_At_Colony(colony_index);
  const int killed = Handle_Leader_At_Lost_Colony(colony_index);
  const int owner = c.owner;
  const int planet_index = c.planet;
  if (reason != -1) {
    s_msg m = Make_Msg(MSG_LOST_COLONY, 0);
    Lost_Colony_Msg(m).Set_Planet(static_cast<std::int16_t>(planet_index));
    Lost_Colony_Msg(m).Set_Reason(static_cast<std::int16_t>(reason));
    Lost_Colony_Msg(m).Set_Leader(static_cast<std::int16_t>(killed));
    Lost_Colony_Msg(m).Set_Outpost(c.outpost != 0 ? 1 : 0);
    Add_Msg(m, owner);
  }
  if (player[owner].home_planet == planet_index) Assign_New_Home_Planet(owner, colony_index);
  Clear_Colony_Queue(colony_index);
  planet[planet_index].colony = -1;
  // The record is zeroed, then owner and planet are set to -1 so that the owner checks elsewhere
  // in this code see a free slot.
  std::memset(&c, 0, sizeof c);
  c.owner = -1;
  c.planet = -1;
  Compute_Star_Colony_Stuff(planet[planet_index].star);
}

void Assign_New_Home_Planet(int player_index, int skip_colony) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  int best = -1;
  // The most populous remaining colony becomes the new home; on equal population the lowest index
  // is kept, and with no colony left the home planet is -1.
  for (int i = 0; i < NUM_COLONIES && i < MAX_COLONIES; ++i) {
    if (i == skip_colony || colony[i].owner != player_index) continue;
    if (best < 0 || colony[i].population > colony[best].population) best = i;
  }
  player[player_index].home_planet = best < 0 ? -1 : colony[best].planet;
}
