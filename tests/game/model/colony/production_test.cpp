// The production pass over hand-computed colonies, field by field, and the
// explanations the colony screen shows, which must add up to the same
// figures.
#include "game/model/colony/production.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/model/colony/building_ids.h"
#include "game/model/colony/growth.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/model/texts.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

using colony_test::Set_Units;
using colony_test::Unit;

// What the pass must give.
struct Expected {
  // Fixtures fill these fields in declaration order. For example, {6, 6, 6, 6, 0, 0, 6, 0, 2}
  // means money upkeep 2, and the tenth and eleventh values are the replicated food and the taxed
  // industry. The defaults fit the plain colony: six units eating 6 food, no pollution and no
  // other upkeep.
  int food, industry, research, money, morale;
  int pollution = 0;
  int food_upkeep = 6;
  int industry_upkeep = 0;
  int money_upkeep = 0;
  int replicated = 0;
  int taxed = 0;
};

// The setup runs after the test's SetUp with the colony and planet indices. The expected figures
// are then compared field by field by Check.
struct Fixture {
  const char* name;
  std::function<void(int colony, int planet)> setup;
  Expected expected;
  // When false, the explanation sums are not checked against their totals, because units that make
  // nothing break the rounding bound.
  bool all_units_count = true;  // no unit's total is 0 or less
};

// The default colony: a size-2 planet of climate 9 with normal gravity,
// minerals 2 (3 a worker) and 3 food a farmer; two farmers, two workers and
// two scientists of the owner's race; government 3 with its capital here; a
// building at the head of the queue. Food 6, industry 6, research 6, money 6.
class ProductionTest : public colony_test::ColonyRulesTest {
 protected:
  // The loops below call this again before every fixture. Each case therefore starts from the same
  // six-unit colony, whatever the previous case did to the globals.
  void SetUp() override {
    ColonyRulesTest::SetUp();
    player[0].race_specials[0] = 3;
    player[0].home_planet = static_cast<std::int16_t>(home_planet);
    C().building[BUILDING_CAPITAL] = 1;
    // A building at the head of the queue means industry is not turned into money. The trade goods
    // fixtures replace it with negative queue entries.
    C().queue[0] = BUILDING_INDUSTRY_1;
    Set_Units(home, {{0, JOB_FARMER},
                     {0, JOB_FARMER},
                     {0, JOB_WORKER},
                     {0, JOB_WORKER},
                     {0, JOB_SCIENTIST},
                     {0, JOB_SCIENTIST}});
  }
  // This returns a reference into the global colony array, so changes through it act on the colony
  // the passes read.
  s_colony& C() { return colony[home]; }
  // Besides the listed figures, two derived fields must agree with them. Net money cost is money
  // upkeep minus money. The industry upkeep paid is capped by the industry actually made: upkeep 2
  // against industry 1 pays 1.
  void Check(const Fixture& f) {
    const s_colony& c = C();
    const Expected& e = f.expected;
    EXPECT_EQ(+c.food, e.food) << f.name;
    EXPECT_EQ(+c.industry, e.industry) << f.name;
    EXPECT_EQ(+c.research, e.research) << f.name;
    EXPECT_EQ(+c.money, e.money) << f.name;
    EXPECT_EQ(+c.morale, e.morale) << f.name;
    EXPECT_EQ(+c.pollution, e.pollution) << f.name;
    EXPECT_EQ(+c.food_upkeep, e.food_upkeep) << f.name;
    EXPECT_EQ(+c.industry_upkeep, e.industry_upkeep) << f.name;
    EXPECT_EQ(+c.money_upkeep, e.money_upkeep) << f.name;
    EXPECT_EQ(+c.food_replicated, e.replicated) << f.name;
    EXPECT_EQ(+c.industry_taxed, e.taxed) << f.name;
    EXPECT_EQ(+c.net_money_cost, c.money_upkeep - c.money) << f.name;
    EXPECT_EQ(+c.industry_upkeep_paid, std::min<int>(c.industry_upkeep, c.industry)) << f.name;
  }
};

// The two farmers become conquered units of race 1. Workers and scientists stay race 0.
void Conquered_Farmers(int c) {
  Set_Units(c, {{1, JOB_FARMER, true},
                {1, JOB_FARMER, true},
                {0, JOB_WORKER},
                {0, JOB_WORKER},
                {0, JOB_SCIENTIST},
                {0, JOB_SCIENTIST}});
}

// A fresh list is built on every call. Each lambda changes only globals that SetUp and TearDown
// restore between cases.
std::vector<Fixture> Fixtures() {
  // This returns a reference so the lambdas write into the global planet record, not a copy.
  auto P = [](int p) -> s_planet& { return planet[p]; };
  // In the tax rate 50 case, industry falls from 6 to 3 while money rises from 6 to 9 with 3
  // taxed: the industry taken away reappears as money. Trade goods at the queue head raise money
  // by 3, half the industry of 6, with industry left at 6.
  return {
      {"plain", [](int, int) {}, {6, 6, 6, 6, 0}},
      {"low gravity", [P](int, int p) { P(p).gravity = 0; }, {5, 5, 5, 6, 0}},
      {"heavy gravity", [P](int, int p) { P(p).gravity = 2; }, {3, 3, 3, 6, 0}},
      {"heavy gravity, heavy race",
       [P](int, int p) {
         P(p).gravity = 2;
         // The heavy-gravity trait cancels the loss that heavy gravity costs a plain race, which
         // is 6 down to 3.
         player[0].race_specials[RACE_TRAIT_HEAVY_GRAVITY] = 1;
       },
       {6, 6, 6, 6, 0}},
      {"normal gravity, low race",
       [](int, int) { player[0].race_specials[RACE_TRAIT_LOW_GRAVITY] = 1; },
       {5, 5, 5, 6, 0}},
      {"gravity generator",
       [P](int c, int p) {
         P(p).gravity = 2;
         // The generator restores the plain figures, at a money upkeep of 2.
         colony[c].building[BUILDING_GRAVITY_GENERATOR] = 1;
       },
       {6, 6, 6, 6, 0, 0, 6, 0, 2}},
      {"race bonuses",
       [](int, int) {
         player[0].race_specials[RACE_TRAIT_FARMING] = 2;
         player[0].race_specials[RACE_TRAIT_INDUSTRY] = 1;
         player[0].race_specials[RACE_TRAIT_RESEARCH] = 2;
       },
       {8, 7, 10, 6, 0, 1}},
      {"high morale",
       [](int c, int) {
         colony[c].building[BUILDING_MORALE_1] = 1;
         colony[c].building[BUILDING_MORALE_2] = 1;
         // Morale 14 raises food, industry, research and money together. It also adds 2 pollution
         // and 4 money upkeep.
         fixture::Learn(0, APP_MORALE);
       },
       {10, 8, 10, 10, 14, 2, 6, 0, 4}},
      {"government 1", [](int, int) { player[0].race_specials[0] = 1; }, {5, 5, 3, 5, -4}},
      {"no capital",
       [](int c, int) { colony[c].building[BUILDING_CAPITAL] = 0; },
       {4, 4, 4, 4, -7}},
      {"unification",
       [](int c, int) {
         player[0].race_specials[0] = 6;
         // The morale building is kept in this case to show that under government 6 it neither
         // raises morale nor adds upkeep beyond the 1 shown.
         colony[c].building[BUILDING_MORALE_1] = 1;  // morale buildings change nothing
       },
       {9, 7, 6, 6, 0, 2, 6, 0, 1}},
      {"unification, evolved",
       [](int, int) { player[0].race_specials[0] = 7; },
       {12, 9, 6, 6, 0, 3}},
      {"blockaded",
       [](int c, int) { star[planet[colony[c].planet].star].blockaded = 0x01; },
       {3, 3, 6, 6, 0}},
      {"conquered farmers of another race",
       [](int c, int) { Conquered_Farmers(c); },
       {3, 5, 5, 5, -4}},
      {"conquered farmers, assimilation centre",
       [](int c, int) {
         Conquered_Farmers(c);
         // The police building lifts morale from -4 back to 0, and output returns to 5, 6, 6, 6.
         colony[c].building[BUILDING_POLICE] = 1;
       },
       {5, 6, 6, 6, 0, 0, 6, 0, 1}},
      {"android workers",
       [](int c, int) {
         // Android workers raise industry to 10 but eat no food: food upkeep is 4 for the four
         // other units. They need 2 industry upkeep instead.
         Set_Units(c, {{0, JOB_FARMER},
                       {0, JOB_FARMER},
                       {RACE_CODE_ANDROID, JOB_WORKER, false, 0},
                       {RACE_CODE_ANDROID, JOB_WORKER, false, 0},
                       {0, JOB_SCIENTIST},
                       {0, JOB_SCIENTIST}});
       },
       {6, 10, 6, 4, 0, 2, 4, 2}},
      {"native farmers",
       [](int c, int) {
         // Native farmers make 10 food where the owner's two made 6. Money falls to 4.
         Set_Units(c, {{RACE_CODE_NATIVE, JOB_FARMER, false, 0},
                       {RACE_CODE_NATIVE, JOB_FARMER, false, 0},
                       {0, JOB_WORKER},
                       {0, JOB_WORKER},
                       {0, JOB_SCIENTIST},
                       {0, JOB_SCIENTIST}});
       },
       {10, 6, 6, 4, 0}},
      {"half-food race",
       [](int, int) { player[0].race_specials[RACE_TRAIT_HALF_FOOD] = 1; },
       {6, 6, 6, 6, 0, 0, 3, 3}},
      {"no-food race",
       [](int, int) { player[0].race_specials[RACE_TRAIT_NO_FOOD] = 1; },
       {6, 6, 6, 6, 0, 0, 0}},
      {"aquatic race on climate 4",
       [P](int c, int p) {
         P(p).climate = 4;
         P(p).food_per_farmer = 1;
         colony[c].effective_climate = 4;
         // The aquatic trait's better effective climate is checked through food here. The food
         // figure is 4 with 1 a farmer on the planet.
         player[0].race_specials[RACE_TRAIT_AQUATIC] = 1;
       },
       {4, 6, 6, 6, 0}},
      {"barren planet, hydroponics",
       [P](int c, int p) {
         P(p).climate = 2;
         P(p).food_per_farmer = 0;
         // With no planet food, the hydroponics building alone gives 2. The application in the
         // next case doubles it to 4.
         colony[c].building[BUILDING_FOOD_1] = 1;
       },
       {2, 6, 6, 6, 0, 0, 6, 0, 2}},
      {"barren planet, application 29",
       [P](int c, int p) {
         P(p).climate = 2;
         P(p).food_per_farmer = 0;
         colony[c].building[BUILDING_FOOD_1] = 1;
         fixture::Learn(0, APP_FOOD_ON_BARREN_WORLDS);
       },
       {4, 6, 6, 6, 0, 0, 6, 0, 2}},
      {"rich minerals, building 34",
       [P](int c, int p) {
         P(p).minerals = 4;
         // Across the four rich-minerals cases, industry plus pollution is 36 each time: 21 + 15,
         // 30 + 6, 36 + 0 and 24 + 12. The buildings and the application only change how much of
         // the 36 is lost to pollution.
         colony[c].building[BUILDING_ORE_REFINERY] = 1;
       },
       {6, 21, 6, 6, 0, 15, 6, 0, 3}},
      {"rich minerals, building 34 and 32",
       [P](int c, int p) {
         P(p).minerals = 4;
         colony[c].building[BUILDING_ORE_REFINERY] = 1;
         colony[c].building[BUILDING_WASTE_RECYCLER] = 1;
       },
       {6, 30, 6, 6, 0, 6, 6, 0, 4}},
      {"rich minerals, building 34 and 13",
       [P](int c, int p) {
         P(p).minerals = 4;
         colony[c].building[BUILDING_ORE_REFINERY] = 1;
         colony[c].building[BUILDING_ATMOSPHERIC_FILTER] = 1;
       },
       {6, 36, 6, 6, 0, 0, 6, 0, 11}},
      {"rich minerals, building 34, application 113",
       [P](int c, int p) {
         P(p).minerals = 4;
         colony[c].building[BUILDING_ORE_REFINERY] = 1;
         fixture::Learn(0, APP_POLLUTION_TOLERANCE);
       },
       {6, 24, 6, 6, 0, 12, 6, 0, 3}},
      {"replicators",
       [](int c, int) {
         colony[c].building[BUILDING_REPLICATORS] = 1;
         // With four workers and no farmers, food 4 comes from the replicators: the 4 in the last
         // field is replicated food. Industry drops to 1 and money upkeep is 14.
         Set_Units(c, {{0, JOB_WORKER},
                       {0, JOB_WORKER},
                       {0, JOB_WORKER},
                       {0, JOB_WORKER},
                       {0, JOB_SCIENTIST},
                       {0, JOB_SCIENTIST}});
       },
       {4, 1, 6, 6, 0, 3, 6, 0, 14, 4}},
      {"tax rate 50", [](int, int) { player[0].tax_rate = 50; }, {6, 3, 6, 9, 0, 0, 6, 0, 0, 0, 3}},
      {"trade goods", [](int c, int) { colony[c].queue[0] = -37; }, {6, 6, 6, 9, 0}},
      {"trade goods, trading race",
       [](int c, int) {
         colony[c].queue[0] = -1;
         // A trading race turns the whole industry of 6 into money, giving 12, where a plain race
         // gets half.
         player[0].race_specials[RACE_TRAIT_TRADE] = 1;
       },
       {6, 6, 6, 12, 0}},
      {"planet special 4", [P](int, int p) { P(p).special = 4; }, {6, 6, 6, 11, 0}},
      {"planet special 11", [P](int, int p) { P(p).special = 11; }, {6, 6, 16, 6, 0}},
      {"money bonuses and government 5",
       [](int c, int) {
         player[0].race_specials[0] = 5;
         fixture::Learn(0, APP_TRADE_INCOME);
         colony[c].building[BUILDING_INCOME_2] = 1;
         // Government 5, the application and both income buildings take money from 6 to 22 and
         // research to 11, at a money upkeep of 3.
         colony[c].building[BUILDING_INCOME_1] = 1;
       },
       {6, 6, 11, 22, 0, 0, 6, 0, 3}},
      {"farming leader",
       [](int, int) {
         fixture::Hire_Leader(4, 0, LEADER_COLONY_LEADER);
         // The skill mask matches the farming leader of the morale test below. Posted at the
         // colony's star, the leader adds 1 food.
         leaders[4].special_skills = 0x8;
         fixture::Post_Colony_Leader(4, planet[colony[0].planet].star);
       },
       {7, 6, 6, 6, 0}},
      {"computer owner at difficulty 3",
       [](int, int) {
         player[0].objective = 2;
         settings.difficulty = 3;
       },
       {7, 7, 8, 9, 0, 1}},
      {"every unit below nothing",
       [P](int c, int p) {
         Conquered_Farmers(c);
         player[0].race_specials[0] = 1;
         P(p).gravity = 2;
         // Each of these lowered output on its own. Together they leave every unit's total at zero
         // or below, so food, industry and research all come to 0.
         star[P(p).star].blockaded = 0x01;
       },
       {0, 0, 0, 4, -8},
       false},
  };
}

TEST_F(ProductionTest, HandComputedColonies) {
  for (const Fixture& f : Fixtures()) {
    // SetUp and TearDown run once per fixture to undo the globals the previous case changed.
    SetUp();
    f.setup(home, home_planet);
    Pre_Import_Computing(home);
    Check(f);
    TearDown();
  }
  SetUp();  // what TearDown expects
}

// A colony leader's morale skill: advanced (3 x level + 4) / 2, else basic
// level + 1, in steps of 5 per cent over the colony's morale without one.
TEST_F(ProductionTest, ColonyLeadersRaiseMorale) {
  // These are skill bits on the leader. The expected steps follow the formula above: advanced
  // level 3 gives (9 + 4) / 2 = 6, and level 0 gives 2. With both bits at level 1 the answer is
  // the advanced 3, so advanced takes precedence.
  constexpr std::uint32_t kBasic = 0x4000, kAdvanced = 0x8000;
  const struct {
    std::uint32_t skills;
    int level, steps;
  } cases[] = {
      {0, 2, 0},
      {kBasic, 0, 1},
      {kBasic, 2, 3},
      {kAdvanced, 0, 2},
      {kAdvanced, 1, 3},
      {kAdvanced, 3, 6},
      {kBasic | kAdvanced, 1, 3},
      {0x8, 3, 0},  // a farming leader
  };
  Colony_Morale(home);
  // The morale without a leader is measured once. Each case compares against it.
  const int without = colony[home].morale;
  fixture::Hire_Leader(4, 0, LEADER_COLONY_LEADER);
  fixture::Post_Colony_Leader(4, planet[colony[home].planet].star);
  for (const auto& k : cases) {
    leaders[4].special_skills = k.skills;
    // The experience is set to the exact threshold of the level. The assertion makes a changed
    // threshold table fail here instead of as a wrong morale.
    leaders[4].experience = officer_level_thresholds[k.level];
    ASSERT_EQ(Owned_Officer_Level(4), k.level);
    Colony_Morale(home);
    EXPECT_EQ(colony[home].morale - without, k.steps)
        << std::hex << k.skills << " level " << k.level;
  }
}

// A figure of an explanation line ("+3", "-0.25", "+14%") in 100000ths.
long long Line_Value(const std::string& text) {
  // As an example, "-0.25" gives a whole part of 0. The digits "25" are padded to 25000 and the
  // sign makes the result -25000. "+14%" gives 14 x 100000, because atoll stops at the percent
  // sign.
  const std::size_t dot = text.find('.');
  long long whole = std::llabs(std::atoll(text.c_str()));
  long long fraction = 0;
  if (dot != std::string::npos) {
    std::string digits = text.substr(dot + 1, 5);
    while (digits.size() < 5) digits += '0';
    fraction = std::atoll(digits.c_str());
  }
  const long long v = whole * 100000 + fraction;
  // A minus sign anywhere in the text makes the value negative, since the whole part was taken
  // without its sign.
  return text.find('-') != std::string::npos ? -v : v;
}

// The figures of the explanation lines and of its total line.
struct Explained {
  std::vector<long long> lines;
  long long total = 0;
};

// The text must begin with the fixed header. After it, each row ends with a carriage return: the
// explanation lines, one blank row and the total row. Text after the last carriage return is never
// stored as a row.
Explained Parse(const char* text) {
  const std::string t(text);
  const std::string header =
      "\x07T+15,+65.\x1A"
      "0";
  Explained out;
  EXPECT_EQ(t.rfind(header, 0), 0u) << t;
  std::vector<std::string> rows;
  std::size_t start = header.size();
  for (std::size_t i = start; i < t.size(); ++i) {
    if (t[i] == '\r') {
      rows.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  }
  EXPECT_GE(rows.size(), 2u) << t;
  // Returning early keeps rows.size() - 2 from being taken on fewer than two rows.
  if (rows.size() < 2) return out;
  EXPECT_EQ(rows[rows.size() - 2], "") << t;  // the blank line before the total
  // With rows a, b, blank and total, only a and b are taken as lines.
  for (std::size_t i = 0; i + 2 < rows.size(); ++i) {
    const std::string& r = rows[i];
    EXPECT_EQ(r[0], '\t') << r;
    // Each line starts with a tab, and its figure runs up to the next tab.
    out.lines.push_back(Line_Value(r.substr(1, r.find('\t', 1) - 1)));
  }
  const std::string& last = rows.back();
  out.total = Line_Value(last.substr(1, last.find('\t', 1) - 1));
  return out;
}

TEST_F(ProductionTest, ExplanationsAddUpToTheSilentPass) {
  for (const Fixture& f : Fixtures()) {
    SetUp();
    f.setup(home, home_planet);
    // Governments 6 and up cover both unification fixtures.
    if (player[0].objective != OBJECTIVE_HUMAN || player[0].race_specials[0] >= 6) {
      TearDown();
      continue;  // the screen explains only a human's colonies; unification has no lines
    }
    Pre_Import_Computing(home);
    const s_colony silent = C();
    // Each step pairs an explaining routine with the figure the silent pass stored, and with the
    // line units per whole figure.
    struct Step {
      void (*run)(int, s_text_out);
      int figure;
      long long scale;  // line units per whole figure
    } steps[] = {
        {Colony_Food_Production, silent.food, 100000},
        {Colony_Industry_Production, silent.industry, 100000},
        {Colony_Research_Production, silent.research, 100000},
        {Colony_BC_Production, silent.money, 100000},
        {Colony_Morale, silent.morale * 5, 100000},
    };
    for (const Step& s : steps) {
      char text[3000];
      // The routine writes into the text buffer and may change the colony record while it
      // explains.
      s.run(home, s_text_out{text, sizeof text});
      const Explained e = Parse(text);
      EXPECT_EQ(e.total, s.figure * s.scale) << f.name << "\n" << text;
      long long sum = 0;
      for (long long v : e.lines) sum += v;
      if (f.all_units_count) {
        // The lines are exact; the figure rounds the job output to the
        // nearest whole (halves up).
        EXPECT_LE(std::llabs(sum - e.total), s.scale / 2) << f.name << "\n" << text;
        if (s.run == Colony_BC_Production || s.run == Colony_Morale) {
          // Money and morale lines carry no per-job rounding, so their sum must equal the total
          // exactly.
          EXPECT_EQ(sum, e.total) << f.name << "\n" << text;
        }
      }
      // The record is restored so the next step explains from the silent pass's figures, not from
      // what this step wrote.
      C() = silent;
    }
    // Asking for an explanation changes no figure.
    Show_Food_Production(home);
    Show_Industry_Production(home);
    Show_Morale(home);
    // The byte comparison catches a change to any field, not only the checked figures.
    EXPECT_EQ(std::memcmp(&C(), &silent, sizeof silent), 0) << f.name;
    TearDown();
  }
  SetUp();
}

// A job's output asked for alone is the total of the explained output, for
// every colony of the table and every job.
TEST_F(ProductionTest, TheOutputAloneIsTheExplainedTotal) {
  for (const Fixture& f : Fixtures()) {
    SetUp();
    f.setup(home, home_planet);
    Pre_Import_Computing(home);
    for (int job = JOB_FARMER; job <= JOB_SCIENTIST; ++job) {
      // The explanation struct starts zeroed for every job, so nothing from the previous job leaks
      // into it.
      s_production_explanation explained{};
      const int with = Colony_Job_Production(home, job, &explained);
      // The call without an explanation must give the same figure as the one that fills it.
      EXPECT_EQ(Colony_Job_Production(home, job), with) << f.name << " job " << job;
    }
    TearDown();
  }
  SetUp();
}

TEST_F(ProductionTest, ExplanationsStayInTheirBuffers) {
  char text[40];
  std::memset(text, '#', sizeof text);
  Pre_Import_Computing(home);
  // The routine is given only 20 of the 40 bytes, which are all preset to '#'.
  Colony_Food_Production(home, s_text_out{text, 20});
  EXPECT_EQ(std::strlen(text), 19u);
  // The 19 characters and the terminator fill the 20 bytes given. The untouched '#' just past them
  // shows nothing was written beyond that size.
  EXPECT_EQ(text[20], '#');
}

TEST_F(ProductionTest, RecomputationEqualsAFreshPass) {
  Pre_Import_Computing(home);
  // The pass below must see this building and the learnt application, even though both change
  // between passes.
  C().building[BUILDING_INDUSTRY_2] = 1;  // a building added behind the pass's back
  fixture::Learn(0, APP_INDUSTRY);
  Pre_Import_Computing(home);
  const s_colony first = C();
  Clear_Colony_Production_Caches();
  Pre_Import_Computing(home);
  // Clearing the caches and computing again must give byte-for-byte the figures of the pass
  // before, so the caches held nothing stale.
  EXPECT_EQ(std::memcmp(&C(), &first, sizeof first), 0);
  // 3 + 2 + 1 a worker: 120 x 2 / 20 = 12, + 10 for the building.
  EXPECT_EQ(+C().industry_per_worker, 6);
}

TEST_F(ProductionTest, UnitsAndCaches) {
  Pre_Import_Computing(home);
  // One farmer: 6 half units x 4 x 4 / 2.
  EXPECT_EQ(Colony_Pop_Prod_Produced(home, 0, JOB_FARMER), 48);
  // A worker on this planet makes the same 48 as a farmer.
  EXPECT_EQ(Colony_Pop_Prod_Produced(home, 2, JOB_WORKER), 48);
  planet[home_planet].gravity = 2;
  EXPECT_EQ(Gravity_Player_Production_Factor(home, 0), 2);
  // Under heavy gravity the factor is 2 for the owner's race and 4 for androids.
  EXPECT_EQ(Gravity_Player_Production_Factor(home, RACE_CODE_ANDROID), 4);
  // Another empire's base is computed for it, not taken from the colony.
  fixture::Learn(1, APP_INDUSTRY);
  EXPECT_EQ(Colony_Empire_Base_Industry_Produced(home, 1, 1), 4);
  // Empire 1's base industry here counts its own learnt application, giving 4. The owner keeps 3.
  EXPECT_EQ(Colony_Empire_Base_Industry_Produced(home, 0, 0), 3);
  // An unassigned unit produces nothing.
  planet[home_planet].gravity = 1;
  C().pop_unit[0] = Pop_With_Assigned(C().pop_unit[0], false);
  // With one of the two farmers unassigned, only the other's 3 of the colony's 6 food is made.
  EXPECT_EQ(Colony_Job_Production(home, JOB_FARMER), 3);
}

TEST_F(ProductionTest, NoUnitsOrAnAnomalyProduceNothing) {
  C().population = 0;
  Pre_Import_Computing(home);
  EXPECT_EQ(+C().food, 0);
  EXPECT_EQ(+C().industry, 0);
  EXPECT_EQ(+C().money, 0);
  char text[200];
  Colony_Research_Production(home, s_text_out{text, sizeof text});
  // With no units, the explanation is the anomaly message alone, not a list of lines.
  EXPECT_STREQ(text, Module_String(LS_anomaly_msg));
}

TEST_F(ProductionTest, AnOutpostRunsNoPass) {
  C().outpost = 1;
  C().food = 77;
  Pre_Import_Computing(home);
  Colony_Calculation(home);
  // The outpost flag keeps both passes from touching the record, so the preset 77 food survives.
  EXPECT_EQ(+C().food, 77);
}

}  // namespace
