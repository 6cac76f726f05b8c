/*
 * Builds small galaxies for tests directly in the game's global arrays. New_Galaxy wipes stars,
 * planets, nebulas, leaders, players and map state, and the Add_ and Post_ functions append
 * records and return their indexes. A function that cannot act adds a GoogleTest failure and
 * returns -1 or nothing, without stopping the test. Several links are kept from both sides (a
 * star's orbit and its planet, a star's colony bits, leaders and their posts), and Check_Galaxy
 * walks them and counts any that disagree. The order matters: New_Galaxy comes first, a star
 * before its planets, a planet before its colony, and Hire_Leader before a post.
 */
#include "tests/support/galaxy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/special/random.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/map/nebula.h"
#include "game/model/map/scale.h"
#include "game/model/queries/checks.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "tests/support/standin_data.h"

namespace fixture {
namespace {

// The value written into every pixel of each nebula mask that Add_Nebula makes.
constexpr std::uint8_t kInsideNebula = 10;
// Room for the computer players' planning block and a screen's pictures.
constexpr std::int32_t kScreenBlockSize = 1200000;

// The nebula masks live as long as the galaxy.
std::vector<std::vector<std::uint8_t>> nebula_masks;

// Records the failure and lets the test go on; the caller decides what to return.
void Fail(const char* what) {
  ADD_FAILURE() << "galaxy builder: " << what;
}

bool Valid_Star(int s) {
  return s >= 0 && s < MAX_STARS;
}

// After zeroing, the fields that hold an index get -1, because 0 is itself a valid star, player,
// planet or leader index.
void Clear_Star(int s) {
  s_star& st = star[s];
  std::memset(&st, 0, sizeof st);
  st.owner = -1;
  st.wormhole = -1;
  for (int p = 0; p < 8; ++p) {
    st.selected_orbit[p] = -1;
    st.colony_leader[p] = -1;
    st.relocation[p] = -1;
    st.surrendered_to[p] = -1;
  }
  for (int o = 0; o < NUM_ORBITS; ++o) st.planet[o] = -1;
  st.colonize_player = 8;
}

// Appends at NUM_COLONIES, fills the colony's units with farmers up to MAX_POPULATION_UNITS, and
// sets the owner's bit in the star's has_colony, which Check_Galaxy compares against the planets'
// colonies.
int Put_Colony(int owner, int planet_index, int population, bool outpost) {
  if (planet_index < 0 || planet_index >= planet_count) {
    Fail("colony on a planet that does not exist");
    return -1;
  }
  if (NUM_COLONIES >= MAX_COLONIES) {
    Fail("no colony record left");
    return -1;
  }
  const int c = NUM_COLONIES;
  Init_Colony(c, planet_index, owner);
  s_colony& col = colony[c];
  col.reserved_for = 255;
  col.outpost = outpost ? 1 : 0;
  // An outpost always gets population 0, whatever was passed, so no units are made for it.
  col.population = static_cast<std::uint8_t>(outpost ? 0 : population);
  for (int u = 0; u < col.population && u < MAX_POPULATION_UNITS; ++u) {
    col.pop_unit[u] = Make_Pop_Unit(owner, 0, JOB_FARMER);
  }
  s_star& st = star[planet[planet_index].star];
  st.has_colony = With_Player_Bit(st.has_colony, owner, true);
  NUM_COLONIES = static_cast<std::int16_t>(c + 1);
  return c;
}

// Returns the lowest free record, which may lie below NUM_SHIPS where an earlier ship was freed;
// -1 when none is free.
int Free_Ship_Record() {
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].status == SHIP_FREE) return i;
  }
  return -1;
}

int Put_Ship(int owner, int x, int y, int hull, int ship_type) {
  const int i = Free_Ship_Record();
  if (i < 0) {
    Fail("no ship record left");
    return -1;
  }
  s_ship& s = ship[i];
  std::memset(&s, 0, sizeof s);
  std::snprintf(s.design.name, sizeof s.design.name, "Ship %d", i);
  s.design.hull = static_cast<std::uint8_t>(hull);
  s.design.ship_type = static_cast<std::uint8_t>(ship_type);
  s.design.drive = 1;
  s.design.ftl_speed = 1;
  s.design.graphics_set = static_cast<std::uint8_t>(owner);
  s.design.date = static_cast<std::int16_t>(stardate);
  s.owner = static_cast<std::int8_t>(owner);
  s.x = static_cast<std::int16_t>(x);
  s.y = static_cast<std::int16_t>(y);
  s.officer = -1;
  // NUM_SHIPS grows only past its end. With NUM_SHIPS 3 and record 1 free, it stays 3; taking
  // record 3 makes it 4.
  if (i >= NUM_SHIPS) NUM_SHIPS = static_cast<std::int16_t>(i + 1);
  return i;
}

// A leader counts as hired once its owner is set, which Hire_Leader does; New_Galaxy leaves every
// owner at -1.
bool Hired(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) {
    Fail("no such leader");
    return false;
  }
  if (leaders[leader].owner < 0) {
    Fail("leader posted before being hired");
    return false;
  }
  return true;
}

// Prints one broken link and counts it in faults; the callers ignore the returned count.
int Report(int& faults, const char* format, int a, int b) {
  std::printf("galaxy link broken: ");
  std::printf(format, a, b);
  std::printf("\n");
  return ++faults;
}

}  // namespace

void New_Galaxy(int players) {
  // The masks are dropped and the pointers to them nulled in the same step, so no picture pointer
  // outlives its buffer.
  nebula_masks.clear();
  for (auto& row : nebula_pict_seg) {
    for (auto& p : row) p = nullptr;
  }
  Init_Colonies_Array();
  for (int s = 0; s < MAX_STARS; ++s) Clear_Star(s);
  NUM_STARS = 0;
  std::memset(planet, 0, sizeof(s_planet) * MAX_PLANETS);
  planet_count = 0;
  std::memset(nebula, 0, sizeof(s_nebula) * MAX_NEBULAS);
  NUM_NEBULAS = 0;
  std::memset(leaders, 0, sizeof(s_leader) * NUM_LEADERS);
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const std::string name = "Leader " + std::to_string(l);
    std::snprintf(leaders[l].name, sizeof leaders[l].name, "%s", name.c_str());
    leaders[l].location = -1;
    leaders[l].owner = -1;
    leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
  }
  std::memset(player, 0, sizeof(s_player) * MAX_PLAYERS);
  NUM_PLAYERS = static_cast<std::int16_t>(players);
  PLAYER_NUM = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s_player& pr = player[p];
    pr.home_planet = -1;
    pr.net_user_id = -1;
    pr.offered_leader = -1;
    pr.surrender_to = -1;
    pr.last_attacker = 255;
    // Player slots beyond `players` are marked eliminated and keep only the cleared fields and the
    // -1 defaults.
    if (p >= players) {
      pr.eliminated = 1;
      continue;
    }
    const std::string race = "Race " + std::to_string(p);
    std::snprintf(pr.race_name, sizeof pr.race_name, "%s", race.c_str());
    std::snprintf(pr.emperor_name, sizeof pr.emperor_name, "Emperor %d", p);
    pr.race = static_cast<std::uint8_t>(p);
    pr.banner = static_cast<std::uint8_t>(p);
    // Player 0 is the human, and every other player present gets objective 2.
    pr.objective = p == 0 ? OBJECTIVE_HUMAN : 2;
    // Each player is in contact with itself from the start.
    pr.contact[p] = 1;
    pr.fuel_range = 4;
    pr.best_drive = 1;
    pr.best_drive_speed = 1;
  }
  stardate = 35000;
  game_type = GAME_SINGLE;
  MAP_MAX_X = 506;
  MAP_MAX_Y = 400;
  max_map_scale = cur_map_scale = 10;
  max_zoom_count = zoom_count = 0;
  cur_map_x = cur_map_y = 0;
  zirodozs = {};
  // Every record free and reserved as at the start of a turn.
  Init_Ships_Array();
}

int Add_Star(int x, int y, const char* name) {
  // The last star record is kept for Set_Attackers_Home, so at most MAX_STARS - 1 stars can be
  // added.
  if (NUM_STARS >= MAX_STARS - 1) {
    Fail("no star record left (the last is the attackers' home)");
    return -1;
  }
  const int s = NUM_STARS;
  Clear_Star(s);
  s_star& st = star[s];
  if (name != nullptr) {
    // strncpy copies at most STAR_NAME_LEN - 1 characters, and the name stays terminated only
    // because Clear_Star zeroed the record.
    std::strncpy(st.name, name, STAR_NAME_LEN - 1);
  } else {
    std::snprintf(st.name, sizeof st.name, "Star %d", s);
  }
  st.x = static_cast<std::int16_t>(x);
  st.y = static_cast<std::int16_t>(y);
  st.spectral_class = 2;
  st.size = 1;
  NUM_STARS = static_cast<std::int16_t>(s + 1);
  return s;
}

int Add_Black_Hole(int x, int y) {
  const int s = Add_Star(x, y);
  if (s >= 0) star[s].spectral_class = SPECTRAL_BLACK_HOLE;
  return s;
}

int Set_Attackers_Home(int x, int y) {
  // Takes the record at NUM_STARS without counting it, so it must come after the last Add_Star; a
  // later Add_Star would clear and reuse that record.
  const int s = NUM_STARS;
  Clear_Star(s);
  std::snprintf(star[s].name, sizeof star[s].name, "Zirodia");
  star[s].x = static_cast<std::int16_t>(x);
  star[s].y = static_cast<std::int16_t>(y);
  return s;
}

// Sets the link on both stars so each leads to the other; the indexes are not checked here.
void Link_Wormhole(int star_a, int star_b) {
  star[star_a].wormhole = static_cast<std::int8_t>(star_b);
  star[star_b].wormhole = static_cast<std::int8_t>(star_a);
}

int Add_Planet(int star_index, int type, int orbit) {
  if (!Valid_Star(star_index) || planet_count >= MAX_PLANETS) {
    Fail("planet of a star that does not exist, or no planet record left");
    return -1;
  }
  s_star& st = star[star_index];
  // A negative orbit picks the lowest free one; with orbits 0 and 1 taken, the planet goes into
  // orbit 2.
  if (orbit < 0) {
    for (int o = 0; o < NUM_ORBITS && orbit < 0; ++o) {
      if (st.planet[o] < 0) orbit = o;
    }
  }
  // Fails without adding anything when the chosen orbit is out of range or already taken.
  if (orbit < 0 || orbit >= NUM_ORBITS || st.planet[orbit] >= 0) {
    Fail("no free orbit");
    return -1;
  }
  const int p = planet_count;
  s_planet& pl = planet[p];
  std::memset(&pl, 0, sizeof pl);
  pl.colony = -1;
  pl.star = static_cast<std::uint8_t>(star_index);
  pl.orbit = static_cast<std::uint8_t>(orbit);
  pl.type = static_cast<std::uint8_t>(type);
  pl.size = 2;
  pl.climate = 6;
  pl.minerals = 2;
  pl.food_per_farmer = 2;
  st.planet[orbit] = static_cast<std::int16_t>(p);
  planet_count = static_cast<std::int16_t>(p + 1);
  return p;
}

int Add_Colony(int owner, int planet_index, int population) {
  return Put_Colony(owner, planet_index, population, false);
}

int Add_Outpost(int owner, int planet_index) {
  return Put_Colony(owner, planet_index, 0, true);
}

// The ship takes the star's coordinates and is placed at that star.
int Add_Ship(int owner, int star_index, int hull, int ship_type) {
  if (!Valid_Star(star_index)) {
    Fail("ship at a star that does not exist");
    return -1;
  }
  const int i = Put_Ship(owner, star[star_index].x, star[star_index].y, hull, ship_type);
  if (i < 0) return -1;
  ship[i].status = SHIP_AT_STAR;
  ship[i].location = static_cast<std::int16_t>(star_index);
  return i;
}

int Add_Moving_Ship(int owner, int x, int y, int to_star, int speed) {
  const int i = Put_Ship(owner, x, y, 0, SHIP_TYPE_WARSHIP);
  if (i < 0) return -1;
  ship[i].status = SHIP_IN_TRANSIT;
  // The destination is carried in location, offset by LOCATION_IN_TRANSIT, and a moving ship is
  // always a warship with hull 0.
  ship[i].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + to_star);
  ship[i].speed = static_cast<std::uint8_t>(speed);
  return i;
}

void Hire_Leader(int leader, int owner, int kind) {
  if (leader < 0 || leader >= NUM_LEADERS) {
    Fail("no such leader");
    return;
  }
  s_leader& l = leaders[leader];
  l.kind = static_cast<std::uint8_t>(kind);
  l.owner = static_cast<std::int8_t>(owner);
  // A hired leader waits in the pool, unposted, until Post_Officer or Post_Colony_Leader moves it.
  l.status = LEADER_STATUS_POOL;
  l.location = -1;
  l.eta = 0;
}

void Give_Leader_Skill(int leader, int row) {
  if (leader < 0 || leader >= NUM_LEADERS || row < 0 || row >= NUM_SKILL_ROWS) {
    Fail("no such leader or skill");
    return;
  }
  // The row's group decides which skill field gets the row's mask. ORing makes giving the same
  // skill twice harmless.
  if (skill_data[row].group == SKILL_GROUP_GENERAL) {
    leaders[leader].general_skills |= skill_data[row].mask;
  } else {
    leaders[leader].special_skills |= skill_data[row].mask;
  }
}

// Sets both the leader's location and the ship's officer. Check_Galaxy also requires the kind
// given to Hire_Leader to be LEADER_SHIP_OFFICER.
void Post_Officer(int leader, int ship_index) {
  if (!Hired(leader)) return;
  s_leader& l = leaders[leader];
  l.status = LEADER_STATUS_ASSIGNED;
  l.location = static_cast<std::int16_t>(ship_index);
  ship[ship_index].officer = static_cast<std::int16_t>(leader);
}

void Post_Colony_Leader(int leader, int star_index) {
  if (!Hired(leader)) return;
  s_leader& l = leaders[leader];
  l.status = LEADER_STATUS_ASSIGNED;
  l.location = static_cast<std::int16_t>(star_index);
  // The leader's owner chooses the star's slot; Hired has already made sure the owner is not
  // negative.
  star[star_index].colony_leader[l.owner] = static_cast<std::int8_t>(leader);
}

int Add_Nebula(int x, int y, int width, int height) {
  if (NUM_NEBULAS >= MAX_NEBULAS) {
    Fail("no nebula record left");
    return -1;
  }
  const int n = NUM_NEBULAS;
  // The mask is a third of the nebula's size, rounded up: a 100 x 50 nebula gets a 34 x 17 mask.
  const auto w = static_cast<std::int16_t>((width + 2) / 3);
  const auto h = static_cast<std::int16_t>((height + 2) / 3);
  std::vector<std::uint8_t> mask(Get_Bitmap_Size(w, h));
  Create_Blank_Bitmap(w, h, mask.data());
  std::memset(mask.data() + BITMAP_HEADER_SIZE, kInsideNebula, static_cast<std::size_t>(w) * h);
  // Moving a vector keeps its buffer, so the pointers stored for earlier masks stay valid when
  // nebula_masks grows.
  nebula_masks.push_back(std::move(mask));
  nebula[n].x = static_cast<std::int16_t>(x);
  nebula[n].y = static_cast<std::int16_t>(y);
  // The picture number equals the nebula's own number, and its mask goes into that number's row at
  // NEBULA_LARGEST_ZOOM only.
  nebula[n].picture = static_cast<std::uint8_t>(n);
  nebula_pict_seg[n][NEBULA_LARGEST_ZOOM] = nebula_masks.back().data();
  NUM_NEBULAS = static_cast<std::uint8_t>(n + 1);
  return n;
}

void Learn(int player_index, int application) {
  player[player_index].tech_app[application] = TECH_KNOWN;
}

void Meet(int a, int b) {
  player[a].contact[b] = 1;
  player[b].contact[a] = 1;
}

// Meet comes first so the allied players are also in contact both ways.
void Ally(int a, int b) {
  Meet(a, b);
  player[a].treaty[b] = TREATY_ALLIANCE;
  player[b].treaty[a] = TREATY_ALLIANCE;
}

void Run_Event(int kind, int place, int player_index) {
  s_event& e = event_data[kind];
  e.state = 2;
  e.place = static_cast<std::int16_t>(place);
  // A negative player index is stored as 255.
  e.player = player_index < 0 ? 255 : static_cast<std::uint8_t>(player_index);
}

int Check_Galaxy() {
  // Counts on from the faults returned by Confirm_Planet_And_Star_Index_Link, then checks every
  // link from both sides and returns the total; 0 means no link found broken.
  int faults = Confirm_Planet_And_Star_Index_Link("galaxy fixture");
  for (int s = 0; s < NUM_STARS; ++s) {
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int p = star[s].planet[o];
      if (p < 0) continue;
      if (p >= planet_count || planet[p].star != s || planet[p].orbit != o) {
        Report(faults, "star %d orbit %d", s, o);
      }
    }
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      bool has = false;
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int pl = star[s].planet[o];
        if (pl >= 0 && pl < planet_count && planet[pl].colony >= 0 &&
            colony[planet[pl].colony].owner == p) {
          has = true;
        }
      }
      // A star's colony bit for a player must be set exactly when one of its planets holds a
      // colony of that player.
      if (has != Player_Bit(star[s].has_colony, p)) Report(faults, "star %d colony bit %d", s, p);
      const int l = star[s].colony_leader[p];
      if (l >= 0 && (l >= NUM_LEADERS || leaders[l].location != s || leaders[l].owner != p ||
                     leaders[l].kind != LEADER_COLONY_LEADER)) {
        Report(faults, "star %d colony leader of %d", s, p);
      }
    }
  }
  for (int p = 0; p < planet_count; ++p) {
    const int c = planet[p].colony;
    if (c >= 0 && (c >= NUM_COLONIES || colony[c].planet != p || colony[c].owner < 0)) {
      Report(faults, "planet %d colony %d", p, c);
    }
  }
  for (int c = 0; c < NUM_COLONIES; ++c) {
    // A colony with a negative owner is treated as a free record and skipped.
    if (colony[c].owner < 0) continue;
    const int p = colony[c].planet;
    if (p < 0 || p >= planet_count || planet[p].colony != c)
      Report(faults, "colony %d planet %d", c, p);
  }
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const int l = ship[i].officer;
    if (ship[i].status == SHIP_FREE || l < 0) continue;
    if (l >= NUM_LEADERS || leaders[l].location != i || leaders[l].kind != LEADER_SHIP_OFFICER) {
      Report(faults, "ship %d officer %d", i, l);
    }
  }
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& ld = leaders[l];
    if (ld.status != LEADER_STATUS_ASSIGNED) continue;
    // Any assigned leader that is not a ship officer is checked as a colony leader of a star.
    if (ld.kind == LEADER_SHIP_OFFICER) {
      if (ld.location < 0 || ld.location >= MAX_SHIPS || ship[ld.location].officer != l) {
        Report(faults, "officer %d ship %d", l, ld.location);
      }
    } else if (ld.location < 0 || ld.location >= MAX_STARS || ld.owner < 0 ||
               star[ld.location].colony_leader[ld.owner] != l) {
      Report(faults, "colony leader %d star %d", l, ld.location);
    }
  }
  return faults;
}

testenv::HeadlessOptions GalaxyTest::Options() const {
  testenv::HeadlessOptions o;
  // Video, keyboard and mouse are all off, so these tests build and inspect the model without a
  // screen.
  o.video = false;
  o.keyboard = false;
  o.mouse = false;
  return o;
}

void GalaxyTest::SetUp() {
  // The base setup runs first; the data space is allocated before the screen block is carved from
  // it. Then come the default settings, a two-player galaxy and a fixed seed, so random draws
  // repeat from run to run.
  testenv::HeadlessTest::SetUp();
  Allocate_Data_Space();
  // The screens' work block, as the start-up road carves it.
  screen_seg = Allocate_Space(kScreenBlockSize);
  Set_Default_Game_Settings();
  New_Galaxy(2);
  Set_Random_Seed(12345);
}

void GalaxyTest::TearDown() {
  testenv::Stop_Headless();
}

void Provide_Design_Archives() {
  for (const char* archive : {"shipname.lbx", "PELTEXT1.LBX"}) {
    std::filesystem::copy(test::Standin_Data() + "/" + archive, testenv::Game_Dir() + "/" + archive,
                          std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace fixture
