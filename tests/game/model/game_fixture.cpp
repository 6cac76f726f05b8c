/*
 * Sets up the model tests: SetUp starts a headless machine without keyboard or mouse, allocates
 * the game arrays and applies the default settings, and Make_Small_Game must run after it because
 * it writes straight into those arrays. Make_Small_Game builds three players on four stars and six
 * planets, with one colony per player, five ships and a message table split between the players.
 * It also fills in reserved bytes, the history block, the map view and a fixed random seed, so
 * that a save image built by Live_Image holds known bytes. Read_File and Write_File reach files
 * through plat::fs::resolve, the same paths the game's own file code uses.
 */
#include "tests/game/model/game_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/special/random.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/moveable_box.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "platform/fs.h"

namespace testgame {

void GameTest::SetUp() {
  testenv::HeadlessTest::SetUp();
  Allocate_Data_Space();
  Set_Default_Game_Settings();
}

void Make_Small_Game() {
  Init_Colonies_Array();
  Init_Ships_Array();
  stardate = 35012;
  game_type = GAME_SINGLE;
  NUM_PLAYERS = 3;
  PLAYER_NUM = 0;
  NUM_STARS = 4;
  planet_count = 6;
  for (int s = 0; s < NUM_STARS; ++s) {
    s_star& st = star[s];
    std::snprintf(st.name, sizeof st.name, "Star %d", s);
    // Stars are spaced 40 apart in x and 25 apart in y, so star 3 sits at 220,155.
    st.x = static_cast<std::int16_t>(100 + 40 * s);
    st.y = static_cast<std::int16_t>(80 + 25 * s);
    st.wormhole = -1;
    // The owner the local human sees (it has met no one): its own home only.
    st.owner = static_cast<std::int8_t>(s == 0 ? 0 : -1);
    // Every orbit starts empty; the planet loop below fills the orbits it uses.
    for (int o = 0; o < NUM_ORBITS; ++o) st.planet[o] = -1;
    for (int p = 0; p < 8; ++p) {
      st.colony_leader[p] = -1;
      st.relocation[p] = -1;
      st.surrendered_to[p] = -1;
    }
    st.reserved_58 = static_cast<std::uint8_t>(0x58 + s);  // reserved bytes travel too
  }
  for (int p = 0; p < planet_count; ++p) {
    s_planet& pl = planet[p];
    pl.colony = -1;
    // Planet p goes to star p % 4, orbit p / 4. Planets 0 to 3 are in orbit 0 of stars 0 to 3, and
    // planets 4 and 5 are in orbit 1 of stars 0 and 1.
    pl.star = static_cast<std::uint8_t>(p % NUM_STARS);
    pl.orbit = static_cast<std::uint8_t>(p / NUM_STARS);
    pl.type = 3;
    pl.size = 2;
    pl.climate = 6;
    star[pl.star].planet[pl.orbit] = static_cast<std::int16_t>(p);
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s_player& pr = player[p];
    // Records past NUM_PLAYERS are left as SetUp made them.
    if (p >= NUM_PLAYERS) continue;
    std::snprintf(pr.race_name, sizeof pr.race_name, "Race %d", p);
    pr.banner = static_cast<std::uint8_t>(p);
    pr.objective = p == 0 ? OBJECTIVE_HUMAN : 2;
    pr.home_planet = static_cast<std::int16_t>(p);
    // Each treasury differs (50, 51, 52), so the players' records are told apart.
    pr.treasury = 50 + p;
    pr.contact[p] = 1;
    pr.reserved_3708[7] = static_cast<std::uint8_t>(0xA0 + p);
  }
  for (int c = 0; c < NUM_PLAYERS; ++c) {
    Init_Colony(c, c, c);
    colony[c].population = 2;
    colony[c].pop_unit[0] = Make_Pop_Unit(c, c, JOB_FARMER);
    colony[c].pop_unit[1] = Make_Pop_Unit(c, c, JOB_WORKER);
    colony[c].reserved_227[1] = 0x27;
    // Each colony is on a different star, so one bit is set per star and plain assignment loses
    // nothing.
    star[planet[c].star].has_colony = static_cast<std::uint8_t>(1u << c);
  }
  NUM_COLONIES = NUM_PLAYERS;
  for (int i = 0; i < 5; ++i) {
    s_ship& s = ship[i];
    std::snprintf(s.design.name, sizeof s.design.name, "Scout %d", i);
    s.owner = static_cast<std::int8_t>(i % NUM_PLAYERS);
    s.status = SHIP_AT_STAR;
    // Ship i waits at star i % 4; ship 4 is then put in transit.
    s.location = static_cast<std::int16_t>(i % NUM_STARS);
    s.x = star[s.location].x;
    s.y = star[s.location].y;
    s.officer = -1;
  }
  ship[4].status = SHIP_IN_TRANSIT;
  ship[4].location = LOCATION_IN_TRANSIT + 2;
  NUM_SHIPS = 5;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    std::snprintf(leaders[l].name, sizeof leaders[l].name, "Leader %d", l);
    leaders[l].location = -1;
    leaders[l].owner = -1;
  }
  NUM_NEBULAS = 1;
  nebula[0] = {10, 20, 3};
  daro_savegame = {2, 12, 1, 1, 1, 1};
  for (int b = 0; b < NUM_MOVEABLE_BOXES; ++b) {
    moveable_box[b].number = static_cast<std::int16_t>(b);
    moveable_box[b].x = -1;
    moveable_box[b].y = -1;
    moveable_box_order[b] = static_cast<std::int16_t>(b);
  }
  // The shares tile the whole table: the last empire takes what is left.
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    // Player 0 gets slots 0 to 32, player 1 gets 33 to 65, and player 2 gets 66 up to MAX_MSGS.
    first_msg[p] = static_cast<std::uint8_t>(p * 33);
    max_msgs[p] = static_cast<std::uint8_t>(p + 1 < NUM_PLAYERS ? 33 : MAX_MSGS - p * 33);
  }
  // Player 1's one message sits at its first slot, 33.
  n_msgs[1] = 1;
  msgs[33].type = 4;
  Set_Msg_Word(msgs[33], 2, 1234);
  n_reports = 1;
  reports[0].kind = 1;
  reports[0].reader = 1;
  event_data[5].state = 2;
  zirodozs.last_attack = 35001;
  cur_map_scale = 2;
  cur_map_x = 0;
  cur_map_y = 0;
  MAP_MAX_X = 600;
  MAP_MAX_Y = 400;
  // A fixed seed makes every random draw after this repeat from run to run.
  Set_Random_Seed(987654);
  std::snprintf(save_game_description[2], SAVE_DESCRIPTION_LEN, "A small game");
}

std::vector<std::uint8_t> Live_Image() {
  std::vector<std::uint8_t> image(SAVE_GAME_SIZE);
  Build_Save_Image(image.data(), "");
  return image;
}

std::vector<std::uint8_t> Read_File(const std::string& name) {
  std::ifstream in(plat::fs::resolve(name), std::ios::binary);
  // A missing file gives an empty vector rather than an error.
  if (!in) return {};
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Write_File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // An existing file is overwritten from the start; write failures are not reported.
  std::ofstream out(plat::fs::resolve(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testgame
