// A small galaxy built in the live game records by a few lines of test code:
// stars, planets, colonies, ships, leaders and nebulae, placed where a test
// wants them. Every builder returns the index of what it made; the records
// are the game's own, so a test tweaks any other field directly.
//
//   class MoveTest : public fixture::GalaxyTest {};   // 2 empires, player 0 human
//   TEST_F(MoveTest, ReachesItsStar) {
//     const int home = fixture::Add_Star(100, 100);
//     const int far = fixture::Add_Star(190, 100);
//     fixture::Add_Colony(0, fixture::Add_Planet(home));
//     const int scout = fixture::Add_Ship(0, home);
//     player[0].best_drive_speed = 2;
//     ...
//     EXPECT_EQ(fixture::Check_Galaxy(), 0);
//   }
//
// Counts (NUM_STARS, planet_count, NUM_COLONIES, NUM_SHIPS, NUM_NEBULAS)
// grow as things are added. Nothing here draws a random number.
#pragma once
#include <cstdint>

#include "tests/support/headless_env.h"

namespace fixture {

// Empties the galaxy: no stars, planets, colonies, nebulae; every ship
// record free (status 5, location -1, officer -1) and reserved as at the
// start of a turn (records 0 and 1 for non-player ships, the rest dealt to
// the empires); every leader out of play. Empires 0..players-1 are in the game: player 0 the local
// human, the others computer players; empire p has race p, banner p, the name "Race p", no home
// planet, contact with itself only, no treaties, no technology, fuel range 4 parsecs, drive 1 at
// FTL speed 1. Star date 35000, a single-player game, the map of galaxy size 0 at scale 10.
void New_Galaxy(int players = 2);

// A star (spectral class 2, no special, no wormhole, every per-player
// entry -1), named "Star n" unless a name is given.
int Add_Star(int x, int y, const char* name = nullptr);
int Add_Black_Hole(int x, int y);
// Places the attackers' home (index NUM_STARS, not counted); call it after
// the last Add_Star.
int Set_Attackers_Home(int x, int y);
// Partners both ways.
void Link_Wormhole(int star_a, int star_b);

// A planet (size 2, climate 6, minerals 2, food per farmer 2) in the given
// orbit of the star, or in its first empty orbit when orbit is -1.
int Add_Planet(int star_index, int type = 3, int orbit = -1);
// A colony of the owner with that many units of its race (farmers), or an
// outpost; the star's colony bit and the owner's explored bit are set.
int Add_Colony(int owner, int planet_index, int population = 1);
int Add_Outpost(int owner, int planet_index);

// A ship of the owner at rest at the star (named "Ship n", drive 1, FTL
// speed 1), in the first free record.
int Add_Ship(int owner, int star_index, int hull = 0, int ship_type = 0);
// A ship in transit from (x, y) to the star at the speed.
int Add_Moving_Ship(int owner, int x, int y, int to_star, int speed);

// Takes a leader into the owner's pool (status 0, arrived, level 0); kind
// 0 ship officer, 1 colony leader.
void Hire_Leader(int leader, int owner, int kind);
// Gives a leader the skill row of the skill table.
void Give_Leader_Skill(int leader, int row);
// Posts a hired leader: both the leader and the ship (or the star's entry
// for the owner) name each other.
void Post_Officer(int leader, int ship_index);
void Post_Colony_Leader(int leader, int star_index);

// A nebula whose whole width x height (map units) rectangle at (x, y) lies
// inside it.
int Add_Nebula(int x, int y, int width, int height);

void Learn(int player_index, int application);
// Contact both ways.
void Meet(int a, int b);
// An alliance both ways (and contact).
void Ally(int a, int b);

// Copies the archives the automatic ship designer reads (the design names
// and the scout's name) from the stand-in set into the game directory, for a
// test in which a computer empire designs ships.
void Provide_Design_Archives();
// The random event of the kind running (state 2) at the place (a colony,
// planet or star, as the kind has it), struck at the player (-1 none).
void Run_Event(int kind, int place, int player_index = -1);

// The links the rules rely on: planets in their stars' orbit slots,
// colonies and planets naming each other, a star's colony bits matching its
// colonies, leaders and their posts naming each other. Returns the number
// of broken links (0 for a sound galaxy); each is printed.
int Check_Galaxy();

// A headless machine without screen or input, the game arrays and the
// screens' work block (screen_seg) allocated, the default settings, a new
// galaxy of two empires and a fixed seed.
class GalaxyTest : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override;
  void SetUp() override;
  void TearDown() override;
};

}  // namespace fixture
