/*
 * Fills the global game records with a fixed game of two empires. It resets the data space and
 * settings first, then stars and planets, then each empire with its colony, message share and two
 * ships, and finally one leader. The counts (stars, colonies, ships) are set as plain numbers next
 * to the loops that fill their records, so changing one means changing both. This machine plays as
 * empire 0, and both empires are shaped the same, differing only by index.
 */
#include "fuzz/netgame.h"

#include <cstdio>
#include <cstring>

#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/leader.h"
#include "game/model/map/scale.h"
#include "game/model/messages.h"
#include "game/model/moveable_box.h"
#include "game/model/settings.h"
#include "game/model/star.h"

namespace fuzz {

void Make_Net_Game() {
  Allocate_Data_Space();
  Set_Default_Game_Settings();
  Init_Colonies_Array();
  Daro_Init();
  NUM_PLAYERS = 2;
  PLAYER_NUM = 0;
  Init_Ships_Array();
  stardate = 35010;
  for (int b = 0; b < NUM_MOVEABLE_BOXES; ++b) moveable_box_order[b] = static_cast<std::int16_t>(b);
  // Every leader starts unowned, unplaced and out of play; only leader 3 is taken up at the end.
  for (int l = 0; l < NUM_LEADERS; ++l) {
    std::snprintf(leaders[l].name, sizeof leaders[l].name, "Leader %d", l);
    leaders[l].location = -1;
    leaders[l].owner = -1;
    leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
  }
  NUM_STARS = 2;
  planet_count = 2;
  // The map of a galaxy of that many stars, as a new game's: a saved game
  // of a map of no extent is refused.
  const s_map_extent extent = Galaxy_Map_Extent(NUM_STARS);
  MAP_MAX_X = extent.x;
  MAP_MAX_Y = extent.y;
  for (int s = 0; s < NUM_STARS; ++s) {
    s_star& st = star[s];
    std::snprintf(st.name, sizeof st.name, "Star %d", s);
    // Star 0 sits at (100, 100) and star 1 at (250, 100).
    st.x = static_cast<std::int16_t>(100 + 150 * s);
    st.y = 100;
    st.wormhole = -1;
    for (int o = 0; o < NUM_ORBITS; ++o) st.planet[o] = -1;
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      st.colony_leader[p] = -1;
      st.relocation[p] = -1;
      st.surrendered_to[p] = -1;
    }
    // Star s holds planet s in orbit 0, so empire p's home planet p lies at star p.
    st.planet[0] = static_cast<std::int16_t>(s);
    st.colonize_player = static_cast<std::uint8_t>(s);
    planet[s].star = static_cast<std::uint8_t>(s);
    planet[s].type = PLANET_TYPE_PLANET;
    planet[s].size = 2;
    planet[s].colony = -1;
  }
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    s_player& pr = player[p];
    std::snprintf(pr.race_name, sizeof pr.race_name, "Race %d", p);
    std::snprintf(pr.emperor_name, sizeof pr.emperor_name, "Emperor %d", p);
    pr.banner = static_cast<std::uint8_t>(p);
    pr.home_planet = static_cast<std::int16_t>(p);
    pr.net_user_id = static_cast<std::int16_t>(p + 1);
    pr.offered_leader = -1;
    pr.surrender_to = -1;
    pr.sneak_attack_target = -1;
    // The message table dealt out among the empires, as a turn deals it.
    max_msgs[p] = MAX_MSGS / 2;
    first_msg[p] = static_cast<std::uint8_t>(p * max_msgs[p]);
    Init_Colony(p, p, p);
    colony[p].reserved_for = 255;
    // Bit p marks empire p's colony: star 0 gets 1 and star 1 gets 2.
    star[p].has_colony = static_cast<std::uint8_t>(1u << p);
    for (int k = 0; k < 2; ++k) {
      // Empire 0 owns ships 0 and 1 and empire 1 owns ships 2 and 3, matching NUM_SHIPS = 4.
      const int i = 2 * p + k;
      s_ship& sh = ship[i];
      std::snprintf(sh.design.name, sizeof sh.design.name, "Ship %d", i);
      sh.owner = static_cast<std::int8_t>(p);
      sh.status = SHIP_AT_STAR;
      sh.location = static_cast<std::int16_t>(p);
      sh.x = star[p].x;
      sh.y = star[p].y;
      sh.officer = -1;
    }
  }
  NUM_COLONIES = 2;
  NUM_SHIPS = 4;
  // Leader 3 and star 1's colony_leader entry for empire 1 name each other; change both together.
  leaders[3].owner = 1;
  leaders[3].kind = LEADER_COLONY_LEADER;
  leaders[3].status = LEADER_STATUS_POOL;
  leaders[3].location = 1;
  star[1].colony_leader[1] = 3;
}

}  // namespace fuzz
