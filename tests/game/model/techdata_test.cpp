// Consistency of the compiled technology tables: the research lines, the
// application table, and column signatures of the component tables that
// catch a changed value or a slipped row.
#include "game/model/techdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/init/reset.h"
#include "game/model/colony/building_ids.h"
#include "game/model/techinit.h"

namespace {

// One field of a research line: its field index, its expected level, and the applications it
// should list.
struct Line_Field {
  int field;
  int level;
  std::vector<int> applications;
};

// The eight research lines, first field to last.
// clang-format off
const std::vector<std::vector<Line_Field>> kLines = {
    {{7, 4, {33, 57, 104}}, {36, 6, {9, 80, 94}}, {45, 7, {34, 134, 196}}, {27, 9, {124, 172, 173}},
     {72, 10, {102, 148, 197}}, {64, 11, {35, 78, 111}}, {26, 12, {38, 81, 171}},
     {61, 13, {36, 130, 199}}, {71, 15, {53, 93, 177}}, {68, 17, {37, 126, 129}}, {79, 18, {208}}},
    {{10, 3, {163}}, {73, 6, {5, 200}}, {43, 8, {135}}, {12, 10, {18}}, {6, 13, {42, 65, 77, 92}},
     {32, 14, {75}}, {82, 18, {211}}},
    {{18, 2, {61, 87}}, {1, 5, {39, 48, 162}}, {34, 7, {107, 182}}, {35, 8, {183}},
     {44, 9, {178, 198}}, {30, 11, {84, 147}}, {17, 13, {28, 193}}, {70, 15, {29, 62, 74}},
     {75, 18, {204}}},
    {{22, 1, {63, 121, 167, 187}}, {9, 4, {51, 191}}, {2, 6, {106, 142}}, {47, 8, {19, 98, 149}},
     {53, 10, {108, 113, 203}}, {50, 13, {117, 194, 202}}, {48, 16, {2, 184}}, {80, 18, {209}}},
    {{28, 1, {58}}, {56, 3, {46, 122, 155}}, {15, 5, {114, 158, 159}}, {60, 7, {86, 136, 143}},
     {14, 9, {43, 59, 151}}, {25, 11, {21, 44, 175}}, {24, 12, {6, 7, 8}}, {33, 13, {76, 195}},
     {49, 14, {1, 110, 141}}, {81, 18, {210}}},
    {{29, 1, {40, 103, 168}}, {4, 2, {13, 56, 66}}, {3, 3, {22, 82, 132}}, {21, 4, {25, 179, 192}},
     {20, 5, {14, 67, 164}}, {62, 6, {27, 144, 156}}, {63, 7, {4, 17, 64}}, {19, 8, {24, 133, 186}},
     {8, 9, {16, 23, 152}}, {11, 10, {31, 154}}, {67, 12, {49, 50}}, {42, 14, {3, 83, 169}},
     {58, 15, {15, 55}}, {78, 18, {207}}},
    {{55, 1, {69, 119, 120}}, {23, 2, {41, 109, 189}}, {5, 4, {20, 71, 72}}, {41, 7, {96, 97, 161}},
     {13, 10, {10, 11, 12}}, {46, 11, {68, 190}}, {37, 12, {60, 85, 89}}, {38, 13, {88, 90, 146}},
     {40, 16, {95, 118, 139}}, {76, 18, {205}}},
    {{57, 1, {100, 101, 157}}, {31, 3, {70, 73}}, {66, 4, {26, 180, 181}}, {54, 7, {115, 116}},
     {16, 8, {79, 131, 188}}, {65, 9, {99, 176}}, {52, 10, {112, 127, 128}},
     {59, 12, {137, 138, 140}}, {51, 13, {52, 54}}, {39, 14, {91, 105, 160}},
     {69, 17, {170, 174, 185}}, {77, 18, {206}}},
};
// clang-format on

class TechTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_Modules(); }
};

TEST_F(TechTablesTest, ResearchLinesLinkEveryFieldOnce) {
  std::set<int> seen;
  for (std::size_t l = 0; l < kLines.size(); ++l) {
    const auto& line = kLines[l];
    // Each line's start must be the first field listed here.
    EXPECT_EQ(research_line_starts[l], line.front().field);
    for (std::size_t i = 0; i < line.size(); ++i) {
      // SCOPED_TRACE labels any failure in this iteration with the field index.
      const s_tech_field& f = technology_fields[line[i].field];
      SCOPED_TRACE(line[i].field);
      // A second insert of the same field fails, so no field may appear in two lines or twice in
      // one line.
      EXPECT_TRUE(seen.insert(line[i].field).second);
      EXPECT_EQ(f.row, line[i].field);
      EXPECT_EQ(f.level, line[i].level);
      EXPECT_EQ(f.cost, Field_Level_Cost(line[i].level));
      // 0 marks the end of a chain in both directions: the first field has prev 0 and the last has
      // next 0.
      EXPECT_EQ(f.prev, i == 0 ? 0 : line[i - 1].field);
      EXPECT_EQ(f.next, i + 1 == line.size() ? 0 : line[i + 1].field);
    }
    // Each line must end at or beyond FIRST_HYPER_FIELD.
    EXPECT_GE(line.back().field, FIRST_HYPER_FIELD);
  }
  EXPECT_EQ(seen.size(), 81u);  // every field but 0 and 74
  EXPECT_EQ(technology_fields[0].cost, 0);
  EXPECT_EQ(technology_fields[0].level, 0);
  // UNLINKED_FIELD points to itself both ways instead of to 0, which keeps it out of every chain.
  // Its cost is fixed at 15000.
  EXPECT_EQ(technology_fields[UNLINKED_FIELD].prev, UNLINKED_FIELD);
  EXPECT_EQ(technology_fields[UNLINKED_FIELD].next, UNLINKED_FIELD);
  EXPECT_EQ(technology_fields[UNLINKED_FIELD].cost, 15000);
}

TEST_F(TechTablesTest, LevelCosts) {
  const std::pair<int, int> costs[] = {
      {0, 0},     {1, 50},    {2, 80},     {3, 150},    {4, 250},    {5, 400},   {6, 650},
      {7, 900},   {8, 1150},  {9, 1500},   {10, 2000},  {11, 2750},  {12, 3500}, {13, 4500},
      {14, 6000}, {15, 7500}, {16, 10000}, {17, 15000}, {18, 15000}, {22, 15000}};
  // Levels 17, 18 and 22 all cost 15000, so levels past the end of the table keep the top cost.
  for (auto [level, cost] : costs) EXPECT_EQ(Field_Level_Cost(level), cost) << level;
}

TEST_F(TechTablesTest, EveryApplicationBelongsToTheLineThatListsIt) {
  // -99 is set so that an application not placed by the loops below fails the check rather than
  // matching a real field.
  std::vector<int> field_of(NUM_TECH_APPLICATIONS, -99);
  for (const auto& line : kLines) {
    for (const Line_Field& lf : line) {
      for (int a : lf.applications) field_of[a] = lf.field;
    }
  }
  // These groups belong to no research line; each is expected to carry one of the three special
  // field markers instead.
  for (int a : {0, 32, 145, 166}) field_of[a] = FIELD_KNOWN_FROM_START;
  field_of[125] = FIELD_OTHER_MEANS;
  for (int a : {30, 45, 47, 123, 150, 153, 165, 201}) field_of[a] = UNLINKED_FIELD;
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    EXPECT_EQ(technology_applications[a].row, a);
    EXPECT_EQ(technology_applications[a].field, field_of[a]) << "application " << a;
    // Caps the value column of every application at 41.
    EXPECT_LE(technology_applications[a].value, 41);
  }
}

TEST_F(TechTablesTest, StrategicCombatList) {
  const std::set<int> barred = {17,  20,  23,  25,  28,  38,  46,  48,  56,  59,  63,  82, 112,
                                125, 126, 150, 153, 158, 161, 171, 172, 177, 188, 192, 197};
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    // strategic_ok must be 0 exactly for the barred applications and 1 for every other one.
    EXPECT_EQ(technology_applications[a].strategic_ok, barred.count(a) ? 0 : 1) << a;
  }
}

// sum over rows r of (r + 1) x column value: a changed value or two rows
// in the wrong order change the figure.
template <typename Row, std::size_t N>
long Signature(const Row (&table)[N], std::function<long(const Row&)> column) {
  // Worked example: values 3 and 5 in rows 0 and 1 give 1*3 + 2*5 = 13; swapped they give 1*5 +
  // 2*3 = 11. The difference, 5 - 3, shows the slip.
  long s = 0;
  for (std::size_t r = 0; r < N; ++r) s += static_cast<long>(r + 1) * column(table[r]);
  return s;
}

// Signatures over the (row, hull size) cells of a six-column array.
template <typename Row, std::size_t N>
long Cell_Signature(const Row (&table)[N], std::function<const std::int16_t*(const Row&)> cells) {
  long s = 0;
  for (std::size_t r = 0; r < N; ++r) {
    // The weight r*6 + h + 1 gives every cell its own weight: row 0 takes 1 to 6 and row 1 takes 7
    // to 12, so moving a value to another cell changes the sum.
    for (int h = 0; h < 6; ++h) s += static_cast<long>(r * 6 + h + 1) * cells(table[r])[h];
  }
  return s;
}

TEST_F(TechTablesTest, BuildingColumns) {
  // Row 0 is empty; the figures count the rows 1..48 from 2.
  EXPECT_EQ(Signature<s_building>(buildings, [](auto& b) { return b.application; }), 156002);
  EXPECT_EQ(Signature<s_building>(buildings, [](auto& b) { return b.cost; }), 400820);
  EXPECT_EQ(Signature<s_building>(buildings, [](auto& b) { return b.upkeep; }), 2847);
  EXPECT_EQ(Signature<s_building>(buildings, [](auto& b) { return b.bldg_class; }), 1704);
  // The row field must equal the array index, which catches a slipped row directly.
  for (int r = 0; r < NUM_BUILDINGS; ++r) EXPECT_EQ(buildings[r].row, r);
  EXPECT_EQ(buildings[BUILDING_CAPITAL].application, 32);  // the capital, known from the start
  EXPECT_EQ(buildings[BUILDING_COLONY_BASE].upkeep, 0);    // the colony base
  // Each of these five buildings must be in class 7.
  for (int orbital : {3, 8, 14, 40, 41}) EXPECT_EQ(buildings[orbital].bldg_class, 7) << orbital;
}

TEST_F(TechTablesTest, SpecialColumns) {
  EXPECT_EQ(Signature<s_special>(specials, [](auto& s) { return s.application; }), 107366);
  EXPECT_EQ(Signature<s_special>(specials, [](auto& s) { return s.effect; }), 1005);
  EXPECT_EQ(Signature<s_special>(specials, [](auto& s) { return s.amount; }), 18585);
  // The cell figures count the six cells of row r from 6r + 1 (row 0 all zero).
  EXPECT_EQ(Cell_Signature<s_special>(specials, [](auto& s) { return s.space; }), 2387940);
  EXPECT_EQ(Cell_Signature<s_special>(specials, [](auto& s) { return s.cost; }), 2538327);
  EXPECT_EQ(Cell_Signature<s_special>(specials, [](auto& s) { return s.exclusive; }), 151724);
  for (int r = 1; r < NUM_SPECIALS; ++r) {
    const s_special& s = specials[r];
    EXPECT_EQ(s.row, r);
    // std::count finds how many of the six exclusive cells name the special's own row. Every
    // special except 39 must name itself exactly once.
    const bool lists_itself = std::count(std::begin(s.exclusive), std::end(s.exclusive), r) == 1;
    EXPECT_EQ(lists_itself, r != 39) << r;  // the amoeba's membrane lists only special 3
  }
  EXPECT_EQ(specials[4].space[5], -600);  // adds space
}

TEST_F(TechTablesTest, WeaponColumns) {
  using W = s_weapon;
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.application; }), 79777);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.category; }), 3182);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.shots; }), 158313);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.space; }), 79268);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.cost; }), 60684);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.bits; }), 9134);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.bits2; }), 875);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.min_damage; }), 45347);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.max_damage; }), 56617);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.damage2_min; }), 32664);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.damage2_max; }), 41863);
  EXPECT_EQ(Signature<W>(weapons, [](auto& w) { return w.mods; }), 2204254);
  for (int r = 0; r < NUM_WEAPONS; ++r) EXPECT_EQ(weapons[r].row, r);
  // Rows from 40 to the end have no application.
  for (int r = 40; r < NUM_WEAPONS; ++r) EXPECT_EQ(weapons[r].application, 0) << r;
}

TEST_F(TechTablesTest, HullColumns) {
  const long expected[14] = {68110, 28905, 1767, 3834, 3834, 588, 442,
                             756,   276,   250,  49,   226,  270, 9269};
  // Pointers to members let one loop compute the same weighted sum as Signature for all fourteen
  // columns.
  const std::int16_t s_hull::*columns[14] = {&s_hull::cost,          &s_hull::space,
                                             &s_hull::combat_byte,   &s_hull::armor_hits,
                                             &s_hull::structure,     &s_hull::computer_hits,
                                             &s_hull::drive_hits,    &s_hull::shield_hits,
                                             &s_hull::beam_count,    &s_hull::missile_count,
                                             &s_hull::special_count, &s_hull::bomb_count,
                                             &s_hull::defense_bonus, &s_hull::strategic_structure};
  for (int c = 0; c < 14; ++c) {
    long s = 0;
    // Same weighting as Signature: row r counts r + 1 times, with the column read through .*.
    for (int r = 0; r < NUM_HULLS; ++r) s += (r + 1) * (hull_data[r].*columns[c]);
    EXPECT_EQ(s, expected[c]) << "column " << c;
  }
}

TEST_F(TechTablesTest, SmallTables) {
  const int armour[NUM_ARMORS][4] = {{0, 0, -100, 0},     {187, 5, 0, 0},      {191, 10, 100, 50},
                                     {203, 15, 300, 100}, {117, 20, 500, 150}, {2, 25, 700, 200},
                                     {201, 30, 900, 250}};
  for (int r = 0; r < NUM_ARMORS; ++r) {
    EXPECT_EQ(armor[r].application, armour[r][0]);
    EXPECT_EQ(armor[r].ground_bonus, armour[r][1]);
    EXPECT_EQ(armor[r].hit_bonus, armour[r][2]);
    EXPECT_EQ(armor[r].strength, armour[r][3]);
  }
  const int shield[6][3] = {{0, 0, 0},    {33, 1, 50},  {34, 3, 100},
                            {35, 5, 150}, {36, 7, 200}, {37, 10, 250}};
  for (int r = 0; r < NUM_SHIELDS; ++r) {
    EXPECT_EQ(shields[r].application, shield[r][0]);
    EXPECT_EQ(shields[r].strength, shield[r][1]);
    EXPECT_EQ(shields[r].rating, shield[r][2]);
    if (r > 0) {
      // Row 0 is the empty entry, so only real shields are held to space 100 in cell 4.
      EXPECT_EQ(shields[r].space[4], 100);
    }
  }
  const int computer[6][2] = {{0, 0}, {58, 25}, {122, 50}, {143, 75}, {44, 100}, {110, 125}};
  for (int r = 0; r < NUM_COMPUTERS; ++r) {
    EXPECT_EQ(computers[r].application, computer[r][0]);
    EXPECT_EQ(computers[r].attack_bonus, computer[r][1]);
    if (r > 0) {
      // Every computer past row 0 costs 800 in cell 5.
      EXPECT_EQ(computers[r].cost[5], 800);
    }
  }
  const int drive_app[7] = {0, 120, 72, 96, 11, 88, 95};
  for (int r = 1; r < NUM_DRIVES; ++r) {
    EXPECT_EQ(drives[r].application, drive_app[r]);
    // Drive row r gives FTL speed r + 1, so row 1 gives 2.
    EXPECT_EQ(drives[r].ftl_speed, r + 1);
    for (int h = 0; h < 6; ++h) {
      // For each hull size the second combat speed is the first plus 10.
      EXPECT_EQ(drives[r].combat_speed2[h], drives[r].combat_speed[h] + 10);
    }
  }
  EXPECT_EQ(drives[1].combat_speed[0], 10);
  EXPECT_EQ(drives[6].combat_speed[5], 13);
  const int fuel_rows[6][2] = {{0, 0}, {167, 4}, {51, 6}, {98, 9}, {194, 12}, {184, 255}};
  for (int r = 0; r < NUM_FUELS; ++r) {
    EXPECT_EQ(fuel[r].application, fuel_rows[r][0]);
    EXPECT_EQ(fuel[r].range, fuel_rows[r][1]);
  }
  const int mods[15][3] = {{0, 0, 0},   {0, 100, 100}, {0, -50, -50}, {1, 50, 50},   {1, 50, 50},
                           {1, 25, 25}, {1, 50, 50},   {2, 50, 50},   {2, 100, 100}, {2, 100, 100},
                           {1, 25, 25}, {1, 25, 25},   {1, 25, 25},   {0, 300, 300}, {1, 50, 50}};
  for (int r = 0; r < NUM_WEAPON_MODS; ++r) {
    EXPECT_EQ(weapon_modifications[r].min_level, mods[r][0]) << r;
    EXPECT_EQ(weapon_modifications[r].cost_pct, mods[r][1]) << r;
    EXPECT_EQ(weapon_modifications[r].space_pct, mods[r][2]) << r;
    // Only modifications 1 and 2 carry the flag.
    EXPECT_EQ(weapon_modifications[r].flag, r == 1 || r == 2 ? 1 : 0) << r;
  }
  EXPECT_EQ(units[1].values[0], 40);
  EXPECT_EQ(rifles[5].application, 138);
  EXPECT_EQ(rifles[5].bonus, 30);
  EXPECT_EQ(personal_shields[1].application, 124);
  EXPECT_EQ(planetary_shields[3].application, 129);
  EXPECT_EQ(planetary_shields[3].bonus, 20);
}

}  // namespace
