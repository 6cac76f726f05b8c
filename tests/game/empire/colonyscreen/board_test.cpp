// The colony's board built from fixture colonies: buildings, houses and
// stations become cells and the station list alike at every build, the
// game's random sequence is untouched, the ground-combat board is the back
// half, and the cells answer hit tests where they are drawn.
#include "game/empire/colonyscreen/board/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/special/random.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/model/colony/building_ids.h"
#include "tests/game/empire/empire_fixture.h"

namespace colonyscreen_test {
namespace {

using empire_test::EmpireTest;

// A flattened snapshot of every board global one build writes: cells, stations, road flags and
// vegetation. The defaulted == lets two builds be compared whole.
struct Board_Copy {
  std::vector<std::int32_t> cells;
  std::vector<std::int16_t> satellites;
  std::vector<std::uint8_t> roads;
  std::vector<std::int16_t> veggies;
  bool operator==(const Board_Copy&) const = default;
};

// Reads the first six entries of each colony_bldgs column, all MAX_SATELLITES station slots, the
// four present flags of each road node and each vegetation item's picture, position and shown
// flag. It reads them in array order, so equal copies mean identical layouts.
Board_Copy Copy_Board() {
  Board_Copy b;
  for (const auto& column : colony_bldgs) b.cells.insert(b.cells.end(), column, column + 6);
  b.satellites.assign(colony_satellites, colony_satellites + MAX_SATELLITES);
  for (const auto& column : road_list) {
    for (const s_road_node& n : column) b.roads.insert(b.roads.end(), n.present, n.present + 4);
  }
  for (const auto& column : veggie_list) {
    for (const auto& cell : column) {
      for (const s_veggie& v : cell) {
        b.veggies.insert(b.veggies.end(), {v.picture, v.x, v.y, v.shown});
      }
    }
  }
  return b;
}

// Counts every entry of every colony_bldgs column for which pred holds. The tests pass lambdas
// without captures, which convert to this plain function pointer.
int Count_Cells(bool (*pred)(std::int32_t)) {
  int n = 0;
  for (const auto& column : colony_bldgs) {
    for (std::int32_t p : column) n += pred(p) ? 1 : 0;
  }
  return n;
}

// The buildings that stand on the ground, in number order.
std::vector<int> Ground_Buildings() {
  std::vector<int> list;
  // Starts at 1, so index 0 of buildings is never listed.
  for (int b = 1; b < NUM_BUILDINGS; ++b) {
    if (buildings[b].bldg_class != BUILDING_CLASS_ORBITAL) list.push_back(b);
  }
  return list;
}

// Each test starts from colony 0 with no buildings and a freshly loaded road list. Give then adds
// buildings one at a time.
class BoardTest : public EmpireTest {
 protected:
  void SetUp() override {
    EmpireTest::SetUp();
    Load_Road_List_Anims();
    std::memset(colony[0].building, 0, sizeof colony[0].building);
    planet[0].climate = 5;
  }
  // Sets the building's flag to 1, which is all the board build reads to place it.
  void Give(int b) { colony[0].building[b] = 1; }
};

TEST_F(BoardTest, TheBoardIsBuiltAlikeEveryTimeAndTheGameSequenceStaysAsItWas) {
  for (int b : {BUILDING_CAPITAL, BUILDING_POLICE, BUILDING_CLONING, BUILDING_AUTOMATION,
                BUILDING_STAR_BASE, BUILDING_MISSILE_BASE}) {
    Give(b);
  }
  colony[0].population = 11;
  // The build must leave the game's random sequence untouched. The same seed before and after
  // shows it uses none of that sequence.
  Set_Random_Seed(4242);
  Make_Bldg_Array_For_Colony(0, BOARD_FULL);
  EXPECT_EQ(Get_Random_Seed(), 4242u);
  const Board_Copy first = Copy_Board();
  // The road list is reloaded before the second build, so roads from the first build cannot carry
  // over into the comparison.
  Load_Road_List_Anims();
  Make_Bldg_Array_For_Colony(0, BOARD_FULL);
  EXPECT_EQ(Copy_Board(), first);
  EXPECT_EQ(Get_Random_Seed(), 4242u);
  // Another colony index lays the same record out otherwise.
  colony[1] = colony[0];
  Load_Road_List_Anims();
  Make_Bldg_Array_For_Colony(1, BOARD_FULL);
  EXPECT_NE(Copy_Board().cells, first.cells);
  // Something grows and roads were laid.
  bool veggie = false, road = false;
  for (const auto& column : veggie_list)
    for (const auto& cell : column)
      for (const s_veggie& v : cell) veggie = veggie || v.shown != 0;
  for (const auto& column : road_list)
    for (const s_road_node& n : column) road = road || n.present[0] != 0 || n.present[1] != 0;
  EXPECT_TRUE(veggie);
  EXPECT_TRUE(road);
}

TEST_F(BoardTest, EveryThirdColonistAddsAHouse) {
  const struct {
    int population, houses;
  } cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {41, 14}, {42, 15}};
  for (const auto& c : cases) {
    colony[0].population = static_cast<std::uint8_t>(c.population);
    Make_Bldg_Array_For_Colony(0, BOARD_FULL);
    EXPECT_EQ(Count_Cells([](std::int32_t p) { return Is_House_Picture(p); }), c.houses)
        << "population " << c.population;
  }
}

// Star base, battlestation and star fortress rank in that order, and only the highest one given is
// shown. In the last case the other stations come out in a fixed slot order, not in the order they
// were given.
TEST_F(BoardTest, OnlyTheStrongestDefenceStationIsShownBesideTheOthers) {
  const struct {
    std::vector<int> given;
    std::vector<int> shown;
  } cases[] = {
      {{BUILDING_STAR_BASE}, {BUILDING_STAR_BASE}},
      {{BUILDING_STAR_BASE, BUILDING_BATTLESTATION}, {BUILDING_BATTLESTATION}},
      {{BUILDING_STAR_BASE, BUILDING_BATTLESTATION, BUILDING_STAR_FORTRESS},
       {BUILDING_STAR_FORTRESS}},
      {{BUILDING_STAR_BASE, BUILDING_STAR_FORTRESS}, {BUILDING_STAR_FORTRESS}},
      {{BUILDING_ARTEMIS_NET, BUILDING_DIMENSIONAL_PORTAL, BUILDING_BATTLESTATION},
       {BUILDING_ARTEMIS_NET, BUILDING_BATTLESTATION, BUILDING_DIMENSIONAL_PORTAL}},
  };
  for (const auto& c : cases) {
    std::memset(colony[0].building, 0, sizeof colony[0].building);
    for (int b : c.given) Give(b);
    Make_Bldg_Array_For_Colony(0, BOARD_FULL);
    std::vector<int> shown;
    // Negative slots are empty and are skipped, so only the stations actually shown are compared.
    for (std::int16_t s : colony_satellites)
      if (s >= 0) shown.push_back(s);
    EXPECT_EQ(shown, c.shown);
    // Stations never stand on the ground: the board holds only the houses.
    EXPECT_EQ(Count_Cells([](std::int32_t p) { return p != BOARD_EMPTY; }), 4);
  }
}

TEST_F(BoardTest, BuildingsBeyondTheBoardReplaceTheCheapestAndLeaveNoRoomForHouses) {
  const std::vector<int> ground = Ground_Buildings();
  // The test needs 37 ground buildings, one more than the 36 that fill the board here.
  ASSERT_GE(ground.size(), 37u);
  for (int i = 0; i < 37; ++i) Give(ground[static_cast<std::size_t>(i)]);
  colony[0].population = 30;
  Make_Bldg_Array_For_Colony(0, BOARD_FULL);
  // With 37 buildings and population 30, no cell is left empty or given to a house.
  EXPECT_EQ(Count_Cells([](std::int32_t p) { return p == BOARD_EMPTY || Is_House_Picture(p); }), 0);
  // The 37th took the place of the cheapest of the first 36.
  std::int32_t cheapest = 1 << 30;
  for (int i = 0; i < 36; ++i) {
    cheapest = std::min(cheapest, buildings[ground[static_cast<std::size_t>(i)]].cost);
  }
  std::vector<int> missing;
  for (int i = 0; i < 37; ++i) {
    const int b = ground[static_cast<std::size_t>(i)];
    int c = 0, r = 0;
    // A false result means the building was not placed on the board.
    if (!Get_Bldg_CR(b, &c, &r)) missing.push_back(b);
  }
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(buildings[missing[0]].cost, cheapest);
  // The building displaced is one of the first 36, not the newest one added.
  EXPECT_NE(missing[0], ground[36]);
}

TEST_F(BoardTest, TheCapitalComesToTheFrontCellOnlyWhenThatCellIsTaken) {
  const std::vector<int> ground = Ground_Buildings();
  for (int i = 0; i < 20; ++i) Give(ground[static_cast<std::size_t>(i)]);
  Give(BUILDING_CAPITAL);
  colony[0].population = 42;
  // With a crowded board, colony indexes 0, 1 and 7 all end with the capital in cell (1, 1).
  for (int index : {0, 1, 7}) {
    colony[index] = colony[0];
    Make_Bldg_Array_For_Colony(index, BOARD_FULL);
    EXPECT_EQ(colony_bldgs[1][1], BUILDING_CAPITAL) << "colony " << index;
  }
  // A lone capital on an almost empty board stays where it was put.
  std::memset(colony[0].building, 0, sizeof colony[0].building);
  Give(BUILDING_CAPITAL);
  colony[0].population = 0;
  int moved = 0;
  // The capital is always placed, but on at least one of the twelve indexes it is not in cell (1,
  // 1).
  for (int index = 0; index < 12; ++index) {
    colony[index] = colony[0];
    Make_Bldg_Array_For_Colony(index, BOARD_FULL);
    int c = 0, r = 0;
    ASSERT_TRUE(Get_Bldg_CR(BUILDING_CAPITAL, &c, &r));
    if (colony_bldgs[1][1] == BUILDING_CAPITAL) ++moved;
  }
  EXPECT_LT(moved, 12);
}

TEST_F(BoardTest, TheGroundCombatBoardFillsTheBackCellsWithoutVegetation) {
  const std::vector<int> ground = Ground_Buildings();
  for (int i = 0; i < 25; ++i) Give(ground[static_cast<std::size_t>(i)]);
  colony[0].population = 40;
  Make_Bldg_Array_For_Colony(0, BOARD_GROUND_COMBAT);
  EXPECT_EQ(Count_Cells([](std::int32_t p) { return p != BOARD_EMPTY; }), GROUND_COMBAT_CELLS);
  // Bldg_Back_To_Front maps order position i to a cell. Exactly the first GROUND_COMBAT_CELLS
  // positions are filled, from the back forward.
  for (int i = 0; i < BOARD_CELLS; ++i) {
    int c = 0, r = 0;
    Bldg_Back_To_Front(i, &c, &r);
    EXPECT_EQ(colony_bldgs[c][r] != BOARD_EMPTY, i < GROUND_COMBAT_CELLS) << "cell " << i;
  }
  for (const auto& column : veggie_list)
    for (const auto& cell : column)
      for (const s_veggie& v : cell) EXPECT_EQ(v.shown, 0);
  // Few buildings: the houses follow in the same order.
  std::memset(colony[0].building, 0, sizeof colony[0].building);
  Give(ground[0]);
  colony[0].population = 6;
  Make_Bldg_Array_For_Colony(0, BOARD_GROUND_COMBAT);
  // One building plus 6 / 3 + 1 = 3 houses gives 4 cells. Cell (5, 5), the back cell, is the first
  // filled.
  EXPECT_EQ(Count_Cells([](std::int32_t p) { return p != BOARD_EMPTY; }), 4);
  EXPECT_NE(colony_bldgs[5][5], BOARD_EMPTY);
}

TEST_F(BoardTest, RubbleAndLookupsKeepTheGameSequence) {
  Give(BUILDING_POLICE);
  Make_Bldg_Array_For_Colony(0, BOARD_FULL);
  Set_Random_Seed(77);
  int c = -1, r = -1;
  // A failed lookup still leaves c and r addressing a cell, and that cell is empty.
  EXPECT_FALSE(Get_Bldg_CR(BUILDING_CLONING, &c, &r));
  EXPECT_EQ(colony_bldgs[c][r], BOARD_EMPTY);
  ASSERT_TRUE(Get_Bldg_CR(BUILDING_POLICE, &c, &r));
  // Cleared first, so the 1 read afterwards comes from the rubble call alone.
  colony_full_draw = 0;
  EXPECT_TRUE(Turn_To_Rubble_CR_Bldg(BUILDING_POLICE));
  EXPECT_EQ(colony_bldgs[c][r], RUBBLE_PICTURE);
  EXPECT_EQ(colony_full_draw, 1);
  // A second call fails, because the police building no longer stands on the board.
  EXPECT_FALSE(Turn_To_Rubble_CR_Bldg(BUILDING_POLICE));
  EXPECT_EQ(Get_Random_Seed(), 77u);
  EXPECT_STREQ(CR_Building_Name(RUBBLE_PICTURE), Z_Strings(ZS_RUBBLE));
  EXPECT_STREQ(CR_Building_Name(house_pictures[2]), Z_Strings(ZS_HOUSING));
  EXPECT_STREQ(CR_Building_Name(BUILDING_POLICE), buildings[BUILDING_POLICE].name);
}

TEST_F(BoardTest, RoadSegmentsAreNumberedOverTheSegmentsThatExist) {
  // Kind 0 segments are numbered c * 6 + r, from 0 to 41, with no r of 6. Kind 1 segments are 42 +
  // c * 7 + r, from 42 to 83, with no c of 6. Kinds 2 and 3 follow from 84, and kind 3's (5, 5) is
  // numbered 155.
  EXPECT_EQ(road_list[0][0].picture[0], 0);
  EXPECT_EQ(road_list[0][5].picture[0], 5);
  EXPECT_EQ(road_list[0][6].picture[0], -1);
  EXPECT_EQ(road_list[6][5].picture[0], 41);
  EXPECT_EQ(road_list[0][0].picture[1], 42);
  EXPECT_EQ(road_list[6][0].picture[1], -1);
  EXPECT_EQ(road_list[5][6].picture[1], 83);
  EXPECT_EQ(road_list[0][0].picture[2], 84);
  EXPECT_EQ(road_list[5][5].picture[3], 155);
  EXPECT_EQ(road_list[6][6].picture[3], -1);
  std::vector<int> all;
  for (const auto& column : road_list)
    for (const s_road_node& n : column)
      for (std::int16_t p : n.picture)
        if (p >= 0) all.push_back(p);
  std::sort(all.begin(), all.end());
  // The numbers have no gaps or repeats. Sorted, they run exactly from 0 to ROAD_PICTURES - 1.
  ASSERT_EQ(all.size(), static_cast<std::size_t>(ROAD_PICTURES));
  for (int i = 0; i < ROAD_PICTURES; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
}

TEST_F(BoardTest, CellsAnswerForThePointsInsideThemAndOnTheirEdges) {
  // The last argument picks the coordinate: 0 gives x and 1 gives y. Cell (0, 0) is centred at
  // (316, 461).
  EXPECT_EQ(Bldg_Coords_To_Centered_Screen_Coord(0, 0, 0), 316);
  EXPECT_EQ(Bldg_Coords_To_Centered_Screen_Coord(0, 0, 1), 461);
  EXPECT_EQ(Bldg_Coords_To_Centered_Screen_Coord(5, 5, 0), 319);
  const struct {
    int c, r, x, y;
    bool inside;
  } cases[] = {
      {0, 0, 316, 461, true},   // centre
      {0, 0, 316, 492, true},   // a corner
      {0, 0, 361, 476, true},   // on the edge to corner (1, 0)
      {0, 0, 316, 420, false},  // beyond the far corner
      {1, 0, 316, 461, false},  // the neighbour's centre
      {5, 5, 319, 296, true},   // the back cell
      {5, 5, 319, 280, false},  // behind the board
      {0, 5, -10, 352, true},   // partly off the screen
      {0, 5, -30, 352, false},  // off the screen beside it
      {6, 0, 600, 360, false},  // no such cell
  };
  for (const auto& t : cases) {
    // A point on a shared edge belongs to the cell, and cells may extend past the left screen
    // edge. Column 6 is not a cell, so it holds no point.
    EXPECT_EQ(Point_In_Cell(t.c, t.r, t.x, t.y), t.inside)
        << "cell (" << t.c << ", " << t.r << ") point (" << t.x << ", " << t.y << ")";
  }
  // The frame is c + 7 * r. For example, (2, 1) gives 2 + 7 = 9, and (0, 5) gives 35.
  EXPECT_EQ(Bldg_Coords_To_Effective_Frame(2, 0), 2);
  EXPECT_EQ(Bldg_Coords_To_Effective_Frame(2, 1), 9);
  EXPECT_EQ(Bldg_Coords_To_Effective_Frame(0, 5), 35);
  // The entry for picture 12 at cell (2, 1) is that cell's frame 9 plus an offset of 36.
  EXPECT_EQ(Building_Picture_Entry(12, 2, 1), 36 + 9);
}

}  // namespace
}  // namespace colonyscreen_test
