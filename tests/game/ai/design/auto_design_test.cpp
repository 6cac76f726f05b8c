// The automatic ship designer: every design, for any empire, technology and
// seed, fits its hull, carries only what the empire knows and can be built
// under the design rules; and the rules of the steps on chosen cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "engine/special/random.h"
#include "game/ai/design/design.h"
#include "game/empire/design/design_rules.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/ships/design_updates.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "tests/game/model/research/tech_galaxy.h"

namespace {

// Application 0 always counts as known, so parts that need no research pass; any other application
// must be TECH_KNOWN for player p.
bool Known(int p, int application) {
  return application == 0 || player[p].tech_app[application] == TECH_KNOWN;
}

// Builds the failure text: hull, shield, every set special from 1 to NUM_SPECIALS-1, then each
// occupied mount as weapon x count / modifications / arcs, for example "hull 2 shield 1 specials
// 11 mounts 1x5/0/1".
std::string Describe(const s_ship_design& d) {
  std::string s = "hull ";
  s += std::to_string(d.hull) + " shield " + std::to_string(d.shield) + " specials";
  for (int k = 1; k < NUM_SPECIALS; ++k) {
    if (Special_Bit(d.specials, k)) s += ' ' + std::to_string(k);
  }
  s += " mounts";
  for (const s_weapon_slot& m : d.weapon) {
    if (m.weapon > 0) {
      s += ' ' + std::to_string(m.weapon) + "x" + std::to_string(m.count) + "/" +
           std::to_string(m.modifications) + "/" + std::to_string(m.arcs);
    }
  }
  return s;
}

// The design as the design rules see it: its room, cost and mounts.
s_design_template Template_Of(int p, const s_ship_design& d) {
  // Zero-initialised so unused mounts and specials stay empty before the design rules fill in room
  // and cost.
  s_design_template t{};
  t.hull = d.hull;
  t.shield = d.shield;
  t.drive = d.drive;
  t.computer = d.computer;
  t.armor = d.armor;
  // Counts only occupied slots, so mounts are packed from entry 0 even when the design leaves gaps
  // between them.
  int n = 0;
  for (const s_weapon_slot& m : d.weapon) {
    if (m.weapon <= 0) continue;
    s_design_mount& out = t.mount[n++];
    out.weapon = m.weapon;
    out.count = m.count;
    // The stored arcs are passed through Weapon_Fixed_Arcs with the weapon before being narrowed
    // to a byte.
    out.arcs = static_cast<std::uint8_t>(Weapon_Fixed_Arcs(m.weapon, m.arcs));
    out.modifications = m.modifications;
    // The slot's ammunition becomes the template's rack size.
    out.rack_size = m.ammunition;
  }
  // Specials are counted apart from mounts. The scan stops at LAST_DESIGN_SPECIAL or at
  // MAX_DESIGN_SPECIALS entries, so specials beyond that cap never reach the template.
  n = 0;
  for (int s = 1; s <= LAST_DESIGN_SPECIAL && n < MAX_DESIGN_SPECIALS; ++s) {
    if (Special_Bit(d.specials, s)) t.special[n++].special = static_cast<std::int16_t>(s);
  }
  // Runs only after every part is placed, so space_used and space_available describe the whole
  // design for player p.
  Recalculate_Design_Template(t, p);
  return t;
}

// Every property a design of the automatic designer must have.
void Expect_Sound_Design(int p, const s_ship_design& d, int hull) {
  // Every failure below carries the player and the Describe text, so a failure in a randomised
  // round names the exact design.
  SCOPED_TRACE("player " + std::to_string(p) + ": " + Describe(d));
  EXPECT_EQ(d.hull, hull);
  EXPECT_EQ(d.ship_type, SHIP_TYPE_WARSHIP);
  EXPECT_EQ(d.graphics_set, p);
  EXPECT_NE(d.name[0], '\0');
  // These are ASSERTs because each index is used just below to read its table; a value out of
  // range would read past it.
  ASSERT_LT(d.shield, NUM_SHIELDS);
  ASSERT_LT(d.drive, NUM_DRIVES);
  ASSERT_LT(d.computer, NUM_COMPUTERS);
  ASSERT_LT(d.armor, NUM_ARMORS);
  EXPECT_TRUE(d.shield == 0 || Known(p, shields[d.shield].application));
  EXPECT_TRUE(d.drive == 0 || Known(p, drives[d.drive].application));
  EXPECT_TRUE(d.computer == 0 || Known(p, computers[d.computer].application));
  EXPECT_TRUE(d.armor <= 1 || Known(p, armor[d.armor].application));  // row 1 is basic
  // The speed must equal the drive table's entry for this hull exactly; drive 0 uses row 0.
  EXPECT_EQ(d.combat_speed, drives[d.drive].combat_speed[hull]);

  int specials_fitted = 0;
  // Scans bits 0 to 39, wider than the legal range, so a stray bit 0 or one above
  // LAST_DESIGN_SPECIAL trips the asserts.
  for (int s = 0; s < 40; ++s) {
    if (!Special_Bit(d.specials, s)) continue;
    ++specials_fitted;
    ASSERT_GE(s, 1);
    ASSERT_LE(s, LAST_DESIGN_SPECIAL);
    EXPECT_TRUE(Known(p, specials[s].application)) << "special " << s;
    // Every non-zero entry of a fitted special's exclusive list, other than the special itself,
    // must be absent. Because each fitted special is checked, a pair is caught from either side.
    for (std::int16_t e : specials[s].exclusive) {
      if (e != 0 && e != s) {
        EXPECT_FALSE(Special_Bit(d.specials, e)) << s << " excludes " << e;
      }
    }
    // Specials 13, 20 and 30 are only accepted on a design that has a shield.
    if (s == 13 || s == 20 || s == 30) {
      EXPECT_NE(d.shield, 0);
    }
  }
  // This is the same cap that Template_Of applies, so room and cost are checked over every fitted
  // special.
  EXPECT_LE(specials_fitted, MAX_DESIGN_SPECIALS);

  for (const s_weapon_slot& m : d.weapon) {
    const int w = m.weapon;
    const std::uint16_t mods = m.modifications;
    if (w <= 0) continue;
    ASSERT_LE(w, 39);
    EXPECT_TRUE(Known(p, weapons[w].application)) << "weapon " << w;
    EXPECT_GE(m.count, 1);
    EXPECT_LE(m.count, 99);
    // A freshly designed mount has all of its weapons working.
    EXPECT_EQ(m.count, m.working);
    // On one mount, the modification bits with values 2 and 4 may not both be set.
    EXPECT_FALSE((mods & 2) != 0 && (mods & 4) != 0);
    // Only bits 1 to MOD_LAST are checked; each set bit must be MOD_VALID for this weapon and
    // player.
    for (int k = 1; k <= MOD_LAST; ++k) {
      if ((mods & (1u << k)) == 0) continue;
      EXPECT_EQ(Weapon_Mod_Validity(p, w, k), MOD_VALID) << "weapon " << w << " modification " << k;
    }
  }

  // Room is judged by the rules' own recalculation. The stored cost must be positive and must
  // match Cost_Of_Design exactly.
  const s_design_template t = Template_Of(p, d);
  EXPECT_LE(t.space_used, t.space_available);
  // Unary plus promotes the field to int before it is compared and printed.
  EXPECT_GT(+d.cost, 0);
  EXPECT_EQ(+d.cost, Cost_Of_Design(p, &d));
}

class AutoDesignTest : public fixture::TechGalaxyTest {
 protected:
  void SetUp() override {
    TechGalaxyTest::SetUp();
    fixture::Provide_Design_Archives();
    fixture::New_Galaxy(8);
    // Difficulty 2 is the default; tests that need another level set it themselves.
    settings.difficulty = 2;
  }
  // Every field known with the chance (per cent), with all its
  // applications; the applications known from the start always.
  static void Random_Technology(int p, int chance, std::mt19937& rng) {
    // First resets every application: those of field 0 are known, all others are set to 1, which
    // is not TECH_KNOWN.
    for (int a = 1; a < NUM_TECH_APPS; ++a) {
      const int f = technology_applications[a].field;
      player[p].tech_app[a] = f == 0 ? TECH_KNOWN : 1;
    }
    for (int f = 1; f < FIRST_HYPER_FIELD; ++f) {
      // One draw per field below FIRST_HYPER_FIELD. A draw under the chance learns the field: with
      // chance 30, a draw of 29 learns it and 30 skips it. Chance 0 learns nothing and chance 100
      // learns every field.
      if (static_cast<int>(rng() % 100) >= chance) continue;
      player[p].tech_field[f] = TECH_KNOWN;
      for (std::int16_t a : technology_fields[f].applications) {
        if (a > 0) player[p].tech_app[a] = TECH_KNOWN;
      }
    }
  }
  // Marks the listed applications known without touching any field.
  static void Know(int p, std::initializer_list<int> applications) {
    for (int a : applications) player[p].tech_app[a] = TECH_KNOWN;
  }
};

TEST_F(AutoDesignTest, EveryDesignFitsItsHullKnowsItsPartsAndCanBeBuilt) {
  // The fixed seed makes every round reproducible. This generator drives only the setup of
  // players; the game's own random stream is seeded separately in each round.
  std::mt19937 rng(7);
  constexpr int kThemes[] = {0, 1, 2, 3, 100};
  constexpr int kSecondThemes[] = {0, 1, 2, 3, 4, 5, 6, 100};
  // The 24 rounds cycle difficulty through 0 to 4 and seed the game stream with 1000 plus the
  // round.
  for (int round = 0; round < 24; ++round) {
    settings.difficulty = static_cast<std::uint8_t>(round % 5);
    Set_Random_Seed(static_cast<std::uint32_t>(1000 + round));
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      s_player& pl = player[p];
      pl.design_theme = static_cast<std::uint8_t>(kThemes[rng() % 5]);
      pl.second_theme = static_cast<std::uint8_t>(kSecondThemes[rng() % 8]);
      // About one player in four is human. A second draw, made only for the others, gives
      // objective 0 to 4.
      pl.objective = static_cast<std::uint8_t>(rng() % 4 == 0 ? OBJECTIVE_HUMAN : rng() % 5);
      pl.race = static_cast<std::uint8_t>(rng() % 14);
      pl.race_specials[RACE_TRAIT_STEALTHY] = static_cast<std::int8_t>(rng() % 3 == 0);
      // The ship-attack trait ranges from -2 to +2.
      pl.race_specials[RACE_TRAIT_SHIP_ATTACK] = static_cast<std::int8_t>(rng() % 5) - 2;
      // Player 0 is marked eliminated every third round and still has to get sound designs.
      pl.eliminated = static_cast<std::uint8_t>(p == 0 && round % 3 == 0);
      Random_Technology(p, static_cast<int>(rng() % 101), rng);
    }
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      for (int hull = 0; hull < NUM_HULL_SIZES; ++hull) {
        s_ship_design d{};
        Auto_Design_Ship(p, &d, hull);
        Expect_Sound_Design(p, d, hull);
      }
      // SCOUT_DESIGN_MARK in cur_combat_x makes the next hull-0 design a scout. It is reset at
      // once so that later designs are regular ones.
      cur_combat_x = SCOUT_DESIGN_MARK;
      s_ship_design scout{};
      Auto_Design_Ship(p, &scout, 0);
      cur_combat_x = 0;
      Expect_Sound_Design(p, scout, 0);
      EXPECT_STREQ(scout.name, "Scout");
      // Stops at the first failing player, so one bad setup does not flood the output.
      if (HasFailure()) return;
    }
  }
}

TEST_F(AutoDesignTest, RenewedDesignsOfAComputerEmpireAfterEveryTechnology) {
  // A computer empire learning its way up the tree renews its five design
  // slots each time, and each renewal is sound.
  std::mt19937 rng(11);
  player[1].objective = 2;
  // Chance 0 leaves player 1 with only the applications known from the start.
  Random_Technology(1, 0, rng);
  // Every third field is added on top of the ones already learned, so the technology only grows.
  for (int f = 1; f < FIRST_HYPER_FIELD; f += 3) {
    player[1].tech_field[f] = TECH_KNOWN;
    for (std::int16_t a : technology_fields[f].applications) {
      if (a > 0) player[1].tech_app[a] = TECH_KNOWN;
    }
    Update_Player_Ship_Designs(1);
    // Slot k is checked as a hull-k design; the last slot is not checked.
    for (int slot = 0; slot < NUM_DESIGN_SLOTS - 1; ++slot) {
      Expect_Sound_Design(1, player[1].design[slot], slot);
    }
    if (HasFailure()) return;
  }
}

TEST_F(AutoDesignTest, WithoutWeaponsTheComponentsAndSpecialsAreStillFitted) {
  // With no weapon known, the designer still fits the first shield, computer and armour rows.
  Know(1, {33, 58, 187, 53, 159});  // a shield, a computer, armour and two specials
  for (int hull = 0; hull < NUM_HULL_SIZES; ++hull) {
    s_ship_design d{};
    Auto_Design_Ship(1, &d, hull);
    for (const s_weapon_slot& m : d.weapon) EXPECT_EQ(+m.weapon, 0);
    EXPECT_EQ(d.shield, 1);
    EXPECT_EQ(d.computer, 1);
    EXPECT_EQ(d.armor, 1);
    Expect_Sound_Design(1, d, hull);
  }
}

TEST_F(AutoDesignTest, TheLargestHullAndTheScout) {
  // The hull is renamed so the design's name, taken from the hull, can be compared.
  hull_data[5].name = "Doom Star";
  // Application 104 is a beam, so the scout's slot 0 holds weapon 1.
  Know(1, {104, APP_LONG_RANGE});
  s_ship_design d{};
  Auto_Design_Ship(1, &d, 5);
  EXPECT_EQ(d.picture, 43);
  EXPECT_STREQ(d.name, "Doom Star");
  // The scout carries the long-range special, and its beams take the room.
  cur_combat_x = SCOUT_DESIGN_MARK;
  Auto_Design_Ship(1, &d, 0);
  cur_combat_x = 0;
  EXPECT_STREQ(d.name, "Scout");
  EXPECT_LT(d.picture, 8);
  EXPECT_TRUE(Special_Bit(d.specials, 11));
  EXPECT_EQ(+d.weapon[0].weapon, 1);
  // Another hull-0 design is a regular one, named after the race.
  player[1].race = 3;
  Auto_Design_Ship(1, &d, 0);
  EXPECT_FALSE(Special_Bit(d.specials, 11));
  EXPECT_STRNE(d.name, "Scout");
  EXPECT_EQ(d.graphics_set, 1);
  EXPECT_EQ(+d.date, static_cast<std::int16_t>(stardate));
}

TEST_F(AutoDesignTest, TheExtraRoomSpecialAddsHalfTheHull) {
  Know(1, {104, APP_EXTRA_ROOM});
  player[1].design_theme = 0;
  // Theme 0 with seed 3 fixes the class drawn for this design.
  Set_Random_Seed(3);
  s_ship_design d{};
  Auto_Design_Ship(1, &d, 3);
  EXPECT_TRUE(Special_Bit(d.specials, SPECIAL_EXTRA_ROOM));
  const s_design_template t = Template_Of(1, d);
  // 250 + 125 of room, nearly all of it used.
  EXPECT_LE(t.space_used, t.space_available);
  // Without the special's own room, more than 300 of the 375 units are used.
  EXPECT_GT(t.space_used - specials[SPECIAL_EXTRA_ROOM].space[3], 300);
}

TEST_F(AutoDesignTest, ClassesByThemeAndWhatIsKnown) {
  // The draw of 20 each seed gives, and the class each theme makes of it.
  auto draw = [](std::uint32_t seed) {
    Set_Random_Seed(seed);
    return static_cast<int>(Random(20));
  };
  struct Case {
    int theme;
    bool fighters, weapons, devices, beams_first;
    // The draw the case needs. Some cases use 20, so the draw reaches 20.
    int r;
    int expected;
  } cases[] = {
      {0, false, false, false, true, 5, SHIP_CLASS_BEAMS},
      {0, false, false, false, false, 5, SHIP_CLASS_MISSILE_BOAT},
      {0, false, false, false, true, 17, SHIP_CLASS_MISSILES},
      {0, false, true, false, true, 18, SHIP_CLASS_SPECIAL_WEAPONS},
      {100, false, false, true, true, 20, SHIP_CLASS_DEVICES},
      {1, true, false, false, true, 9, SHIP_CLASS_FIGHTERS},
      {1, false, false, false, true, 16, SHIP_CLASS_MISSILES},
      {1, true, false, false, true, 16, SHIP_CLASS_CARRIER},
      {2, false, false, false, true, 15, SHIP_CLASS_MISSILE_BOAT},
      {2, true, false, false, true, 15, SHIP_CLASS_FIGHTERS},
      {2, false, false, false, true, 17, SHIP_CLASS_MISSILES},
      {3, false, false, false, true, 4, SHIP_CLASS_MISSILES},
      {3, true, false, false, true, 4, SHIP_CLASS_CARRIER},
      {3, false, true, false, true, 12, SHIP_CLASS_SPECIAL_WEAPONS},
      {3, false, false, true, true, 18, SHIP_CLASS_DEVICES},
      {7, true, true, true, true, 20, SHIP_CLASS_BEAMS},
  };
  for (const Case& c : cases) {
    std::uint32_t seed = 1;
    while (draw(seed) != c.r) ++seed;
    // Application 66 is the light fighter; 80 and 150 stand for the case's weapons and devices
    // flags.
    player[1].tech_app[66] = c.fighters ? TECH_KNOWN : 0;
    player[1].tech_app[80] = c.weapons ? TECH_KNOWN : 0;
    player[1].tech_app[150] = c.devices ? TECH_KNOWN : 0;
    player[1].tech_app[APP_BEAM_SHIPS] = c.beams_first ? TECH_KNOWN : 0;
    player[1].design_theme = static_cast<std::uint8_t>(c.theme);
    Set_Random_Seed(seed);
    EXPECT_EQ(Get_Ship_Class(1), c.expected) << "theme " << c.theme << " r " << c.r;
    // One draw, whatever the theme.
    Set_Random_Seed(seed);
    Random(20);
    const std::uint32_t after_one = Get_Random_Seed();
    Set_Random_Seed(seed);
    Get_Ship_Class(1);
    EXPECT_EQ(Get_Random_Seed(), after_one);
  }
  cur_combat_x = SCOUT_DESIGN_MARK;
  // The scout mark gives SHIP_CLASS_SCOUT without regard to the seed.
  EXPECT_EQ(Get_Ship_Class(1), SHIP_CLASS_SCOUT);
  cur_combat_x = 0;
}

TEST_F(AutoDesignTest, MountsHoldAtMost99Or20AndStopAtEight) {
  Know(1, {100, 66, 121});  // beam 3, the light fighter, a missile
  s_ship_design d{};
  d.hull = 5;
  std::int16_t mounts = 0;
  const int beam = Weapon_Space(1, 3, 1, ARC_FORWARD, 0, 0);
  // A budget of 250 beams on hull 5 is split into mounts of at most 99: 99 + 99 + 52 = 250, all of
  // it used.
  const int used = Add_Beam_Weapon_To_Design(1, &d, &mounts, 250 * beam, {3, 0, ARC_FORWARD}, 1);
  EXPECT_EQ(used, 250 * beam);
  EXPECT_EQ(mounts, 3);
  EXPECT_EQ(d.weapon[0].count, 99);
  EXPECT_EQ(d.weapon[1].count, 99);
  EXPECT_EQ(d.weapon[2].count, 52);
  const int fighter = Weapon_Space(1, 31, 1, ARC_ALL_ROUND, 1, 0);
  // The budget is one unit short of 46 fighters, so 45 fit, in mounts of at most 20: 20 + 20 + 5.
  // That brings the total to six mounts.
  EXPECT_EQ(Add_Fighters_To_Design(1, &d, &mounts, 45 * fighter + fighter - 1), 45 * fighter);
  EXPECT_EQ(mounts, 6);
  EXPECT_EQ(d.weapon[3].count, 20);
  EXPECT_EQ(d.weapon[5].count, 5);
  // Two mounts left: the rest of the missiles are not placed nor counted.
  settings.difficulty = 0;
  const int missile = Weapon_Space(1, 14, 1, ARC_FORWARD, 2, 0);
  // Only two mounts remain, at 20 missiles each, so 40 of the 100 are placed and the return counts
  // only those 40. The last argument becomes the rack, read back as ammunition 2.
  EXPECT_EQ(Add_Missile_Weapon_To_Design(1, &d, &mounts, 100 * missile, 2), 40 * missile);
  EXPECT_EQ(mounts, 8);
  EXPECT_EQ(d.weapon[7].ammunition, 2);
  // With all eight mounts full, any further beam adds nothing and returns 0.
  EXPECT_EQ(Add_Beam_Weapon_To_Design(1, &d, &mounts, 100 * beam, {3, 0, ARC_FORWARD}, 1), 0);
}

TEST_F(AutoDesignTest, SpecialsStepRules) {
  Know(1, {13, 172, 81, 177, 125});  // weapon 33, specials 31, 13, 33 and 22
  s_ship_design d{};
  d.hull = 2;
  std::int16_t mounts = 0;
  // A second field of 1 marks a weapon entry and 0 a special, as the checks below show. The
  // duplicate weapon entry still yields one mount.
  const s_design_special_entry list[] = {{33, 1}, {33, 1}, {31, 0}, {13, 0}, {33, 0}, {22, 0}};
  player[1].race_specials[RACE_TRAIT_STEALTHY] = 1;
  // The budget of 100000 keeps room from limiting anything.
  Add_Specials_To_Design(list, 6, 1, &d, 100000, &mounts);
  // Weapon 33: one mount of at most 10 per hull size.
  EXPECT_EQ(mounts, 1);
  EXPECT_EQ(+d.weapon[0].weapon, 33);
  // Hull 2 gives 10 × 2 = 20.
  EXPECT_EQ(d.weapon[0].count, 20);
  // No cloak for a stealthy race, no shield special without a shield, and
  // special 22 is excluded by special 33.
  EXPECT_FALSE(Special_Bit(d.specials, 31));
  EXPECT_FALSE(Special_Bit(d.specials, 13));
  EXPECT_TRUE(Special_Bit(d.specials, 33));
  EXPECT_FALSE(Special_Bit(d.specials, 22));
  // With a shield the shield special goes in; a special is added only when
  // its room is less than what remains.
  d.shield = 1;
  player[1].race_specials[RACE_TRAIT_STEALTHY] = 0;
  const int room13 = specials[13].space[2];
  // A budget exactly equal to special 13's room on hull 2 is not more than its room, so nothing is
  // added and 0 is returned.
  EXPECT_EQ(Add_Specials_To_Design(list + 2, 2, 1, &d, room13, &mounts), 0);
  EXPECT_GT(Add_Specials_To_Design(list + 2, 2, 1, &d, 1000, &mounts), 0);
  EXPECT_TRUE(Special_Bit(d.specials, 13));
  EXPECT_TRUE(Special_Bit(d.specials, 31));
}

TEST_F(AutoDesignTest, FightersTheEmpireDoesNotKnowAreNeverFitted) {
  Know(1, {APP_HEAVY_FIGHTERS});  // only the heavy fighter, too big for the budget
  s_ship_design d{};
  std::int16_t mounts = 0;
  const int heavy = Weapon_Space(1, 29, 1, ARC_ALL_ROUND, 1, 0);
  // A budget one unit short of one heavy fighter places none and takes no mount.
  EXPECT_EQ(Add_Fighters_To_Design(1, &d, &mounts, heavy - 1), 0);
  EXPECT_EQ(mounts, 0);
  // A budget of exactly two heavy fighters is spent in full, on weapon 29 in slot 0.
  EXPECT_EQ(Add_Fighters_To_Design(1, &d, &mounts, 2 * heavy), 2 * heavy);
  EXPECT_EQ(+d.weapon[0].weapon, 29);
}

TEST_F(AutoDesignTest, EasyGamesGiveBareMissilesAndBeamsWithTheGroupBitOnly) {
  // A missile and a beam, miniaturized by two later fields of their lines.
  Know(1, {121, 104});
  for (int a : {121, 104}) {
    int f = technology_applications[a].field;
    // Walks up to two following fields along each application's line, marking each one known, and
    // stops early if the line ends.
    for (int step = 0; step < 2 && technology_fields[f].next > 0; ++step) {
      f = technology_fields[f].next;
      player[1].tech_field[f] = TECH_KNOWN;
    }
    ASSERT_GE(Miniaturization_Level(1, a), 2);
  }
  for (int difficulty : {0, 1, 2}) {
    settings.difficulty = static_cast<std::uint8_t>(difficulty);
    std::int16_t w = 0;
    std::uint16_t bits = 0;
    int rack = 2;
    // The rack is passed in and written back. Missile 14 is chosen at every difficulty.
    Determine_Missile_Weapon_Modifications(1, &w, &bits, 3, 10000, &rack);
    EXPECT_EQ(w, 14);
    s_beam_group groups[NUM_BEAM_GROUPS];
    Determine_Beam_Weapon_Modifications(1, 3, groups);
    // Below difficulty 2, missiles get no modification bits and the beam groups get fixed bits 4,
    // 0 and 2. At difficulty 2, missiles get bits 9, 11 and 12, and group 1 gets bits that include
    // neither 2 nor 4 (mask 6).
    if (difficulty < 2) {
      EXPECT_EQ(bits, 0);
      EXPECT_EQ(groups[0].modifications, 4);
      EXPECT_EQ(groups[1].modifications, 0);
      EXPECT_EQ(groups[2].modifications, 2);
    } else {
      EXPECT_EQ(bits, (1u << 11) | (1u << 12) | (1u << 9));
      EXPECT_NE(groups[1].modifications, 0);
      EXPECT_EQ(groups[1].modifications & 6, 0);
    }
  }
}

TEST_F(AutoDesignTest, MissilesAreCutToReachTheLeastCount) {
  Know(1, {121});  // missile 14
  settings.difficulty = 2;
  // The greatest rack does not fit ten in a budget for ten small racks.
  std::int16_t w = 0;
  std::uint16_t bits = 0;
  int rack = 10;
  const int small = Weapon_Space(1, 14, 1, ARC_FORWARD, 5, 0);
  Determine_Missile_Weapon_Modifications(1, &w, &bits, 5, 10 * small, &rack);
  EXPECT_EQ(w, 14);
  // The rack is cut from the requested 10 to 5, so ten racks fit.
  EXPECT_EQ(rack, 5);
  // Missiles too weak for the rival's shield are not taken.
  player[0].tech_app[37] = TECH_KNOWN;  // the best ship shield for player 0
  Determine_Missile_Weapon_Modifications(1, &w, &bits, 5, 10 * small, &rack);
  EXPECT_EQ(w, 0);
}

TEST_F(AutoDesignTest, TheHumansBestWeaponsAreBeamsWhileTheirLevelIsNotBelowTheMissiles) {
  auto level = [](int a) { return +technology_fields[technology_applications[a].field].level; };
  // A beam application (category 26) of a low level, and an application of a
  // higher level made a missile one (category 21).
  int beam = -1, missile = -1;
  // Picks the lowest-level beam application, value 26, that has a field of positive level.
  for (int a = 1; a < NUM_TECH_APPS; ++a) {
    if (technology_applications[a].value == 26 && technology_applications[a].field > 0 &&
        level(a) > 0 && (beam < 0 || level(a) < level(beam)))
      beam = a;
  }
  ASSERT_GT(beam, 0);
  // Takes the first non-beam application in a higher-level field and edits the table to make it a
  // missile, value 21.
  for (int a = 1; a < NUM_TECH_APPS && missile < 0; ++a) {
    if (technology_applications[a].value != 26 && technology_applications[a].field > 0 &&
        level(a) > level(beam))
      missile = a;
  }
  ASSERT_GT(missile, 0);
  technology_applications[missile].value = 21;
  // Player 0 starts with every application set to 1, which is not known.
  for (int a = 1; a < NUM_TECH_APPS; ++a) player[0].tech_app[a] = 1;
  EXPECT_TRUE(Human_Player_Best_Weapons_Are_Beams());  // neither: 0 against 0
  Know(0, {beam});
  EXPECT_TRUE(Human_Player_Best_Weapons_Are_Beams());
  Know(0, {missile});
  EXPECT_FALSE(Human_Player_Best_Weapons_Are_Beams());  // the missiles' level is higher
  // Player 1 knowing the missile does not count; only player 0's knowledge is read.
  Know(1, {missile});
  player[0].tech_app[missile] = 1;
  EXPECT_TRUE(Human_Player_Best_Weapons_Are_Beams());  // only player 0 counts
}

}  // namespace
