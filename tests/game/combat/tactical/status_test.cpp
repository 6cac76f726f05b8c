// The battle panel's status and help: the mount lines (their texts, counts
// and states against what the pointer rests on), the special list, what the
// pointer rests on, frames of the panel with its lists filled, and the help
// regions of both panels.
#include "game/combat/tactical/screen/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "tests/game/combat/tactical/screen_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/frame_golden.h"

namespace {

using namespace tactical_test;

constexpr int kPointerHotSpot = 12;

class BattlePanel : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    const int a = Warship(0, st, 2, kLaser, 3, 6, 2);
    const int e = Warship(1, st, 1, kLaser, 2);
    ship[a].design.weapon[1].weapon = kMissile;
    ship[a].design.weapon[1].count = 2;
    ship[a].design.weapon[1].arcs = ARC_FORWARD;
    ship[a].crew_level = 2;
    Load_Battle({a, e});
    Place(1, 10, 8, 0);
    Place(2, 16, 8, 8);
    Human_At_This_Machine();
    Open_Screen();
    Act_In_Order({1}, 1);
  }
  // The pointer's hot spot in the middle of a square.
  static void Point_At(int gx, int gy) {
    Set_Pointer_Position(static_cast<std::int16_t>(gx * 20 + 10 - kPointerHotSpot),
                         static_cast<std::int16_t>(gy * 20 + 10 - kPointerHotSpot));
    Check_Mouse_Shape();
  }
  static std::string Pel(int n) {
    char text[120] = {};
    Pel_Get_Text_Message(n, text, sizeof text);
    return text;
  }
};

TEST_F(BattlePanel, MountLinesTellWeaponRoundsArcsAndReloading) {
  s_combat_mount& beam = combat_data[1].mounts[0];
  s_combat_mount& missiles = combat_data[1].mounts[1];
  // The weapon's name agrees with the count shown before it; a heavy or
  // point-defence mount puts the modification's short name first.
  struct Case {
    int shots, arcs;
    std::uint16_t mods;
    const char* text;
  };
  for (const Case& k :
       {Case{1, ARC_FORWARD, 0, "Rail Gun (Fwd)"}, Case{2, ARC_FORWARD, 0, "Rail Guns (Fwd)"},
        Case{0, ARC_SINGLE_BITS, 0, "Rail Guns (360)"},
        Case{2, ARC_FORWARD | ARC_REAR, 0, "Rail Guns"},  // a mixed mask
        Case{2, ARC_REAR, MOD_HEAVY_BIT, "Heavy Rail Guns (Aft)"},
        Case{1, ARC_FORWARD_WIDE, MOD_POINT_DEFENSE_BIT, "PD Rail Gun (Fwd+)"}}) {
    beam.shots_left = static_cast<std::uint8_t>(k.shots);
    beam.arcs = static_cast<std::uint8_t>(k.arcs);
    beam.mods = k.mods;
    EXPECT_EQ(Mount_Line_Text(1, 0), k.text) << k.shots << " shots";
  }
  missiles.shots_left = 1;
  EXPECT_EQ(Mount_Line_Text(1, 1),
            std::string(Weapon_Count_Name(kMissile, 1)) + " x" + std::to_string(missiles.ammo));
  EXPECT_EQ(Mount_Line_Text(1, 2), "");  // an empty mount
  // The count: shots left, or the whole mount while an extra volley waits.
  beam.shots_left = 1;
  EXPECT_EQ(Mount_Line_Count(1, 0), 1);
  EXPECT_FALSE(Mount_Exhausted(1, 0));
  beam.shots_left = 0;
  EXPECT_TRUE(Mount_Exhausted(1, 0));
  beam.extra_volley = VOLLEY_READY;
  EXPECT_EQ(Mount_Line_Count(1, 0), beam.count);
  EXPECT_FALSE(Mount_Exhausted(1, 0));
  missiles.ammo = 0;
  EXPECT_TRUE(Mount_Exhausted(1, 1));
  // A torpedo mount reloading says for how long.
  missiles.weapon = ROW_TORPEDO_18;
  missiles.ammo = 2;
  EXPECT_EQ(Mount_Line_Text(1, 1),
            std::string(weapons[ROW_TORPEDO_18].name) + " 2" + Pel(PT_RELOAD_TURNS));
  EXPECT_TRUE(Mount_Exhausted(1, 1));
}

// A group under the pointer is counted in its own unit: missiles and
// torpedoes by the panel's words, fighters by their name, for one or for
// several.
TEST_F(BattlePanel, AGroupIsCountedInItsUnit) {
  constexpr int kInterceptor = 30;
  ASSERT_EQ(Weapon_Category_Of(kInterceptor), WEAPON_FIGHTER);
  missile[0] = {};
  missile[0].owner = 1;
  missile[0].launcher = 2;
  struct Case {
    int weapon, count;
    std::string text;
  };
  for (const Case& k :
       {Case{kInterceptor, 1, "1 Interceptor"}, Case{kInterceptor, 3, "3 Interceptors"},
        Case{kMissile, 1, "1" + Pel(PT_ONE_MISSILE)}, Case{kMissile, 4, "4" + Pel(PT_MISSILES)},
        Case{ROW_TORPEDO_18, 2, "2" + Pel(PT_TORPEDOES)}}) {
    missile[0].weapon = static_cast<std::int16_t>(k.weapon);
    missile[0].count = static_cast<std::int16_t>(k.count);
    EXPECT_EQ(Group_Count_Text(0), k.text);
  }
  missile[0] = {};
}

// Names too long for their lists: whole where a smaller style holds them,
// else their first words shortened to initials, the weapon's own name and
// its arcs kept whole; every text reads and stays inside its box. A
// torpedo of the longest name in the weapon list and among the systems, a
// heavy mount of a long beam with all its arcs.
TEST_F(BattlePanel, LongNamesFitTheirListsWholeOrAbbreviated) {
  constexpr int kStellarDisruptor = 11, kSingularityTorpedo = 20;
  s_combat_ship& c = combat_data[1];
  c.mounts[0].weapon = kStellarDisruptor;
  c.mounts[0].count = 2;
  c.mounts[0].mods = MOD_HEAVY_BIT;
  c.mounts[0].arcs = ARC_SINGLE_BITS;
  c.mounts[1].weapon = kSingularityTorpedo;
  c.mounts[1].ammo = 0;
  c.system_hits_max[SYS_MOUNT_TOTAL + 1] = c.system_hits[SYS_MOUNT_TOTAL + 1] = 10;
  const std::string torpedo = weapons[kSingularityTorpedo].name;
  const std::string torpedo_line = Weapon_Count_Name(kSingularityTorpedo, Mount_Line_Count(1, 1));
  const std::string beam_end =
      std::string(Weapon_Count_Name(kStellarDisruptor, Mount_Line_Count(1, 0))) + " (360)";
  combat_screen_open = 1;
  Add_Tactical_Combat_Fields();
  Point_At(30, 3);
  Text_Check_Enable(true);
  Text_Check_Clear();
  Draw_Combat_Frame();
  Toggle_Pages();
  const std::vector<std::string> texts = Text_Check_Frame_Texts();
  const std::vector<Text_Check_Violation> violations = Text_Check_Violations();
  Text_Check_Enable(false);
  Text_Check_Clear();
  combat_screen_open = 0;
  ASSERT_EQ(last_ship_status, STATUS_SHOWS_SYSTEMS);
  // A text shortened ahead of its whole end.
  auto shortened_to = [&](const std::string& end) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.size() > end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0 &&
             t.find('.') < t.size() - end.size();
    });
  };
  // The torpedo's line whole; its system row, narrower, and the heavy beam's
  // line with their first words shortened.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), torpedo_line), 1) << torpedo_line;
  EXPECT_TRUE(shortened_to(torpedo.substr(torpedo.rfind(' ')))) << torpedo;
  EXPECT_TRUE(shortened_to(" " + beam_end)) << Mount_Line_Text(1, 0);
  for (const Text_Check_Violation& v : violations) ADD_FAILURE() << Text_Check_Describe(v);
}

// The shield ring: a ring for every two steps of ten points of a facing's
// maximum, and each facing's quarter one shade further down for every step
// of its ring count that its strength lies below, the last shade when it
// lies below them all.
TEST(ShieldRing, RingsAndShadesFollowTheSteps) {
  struct Case {
    int max, strength, rings, shade;
  };
  for (const Case& k :
       {Case{0, 0, 0, 0},     Case{-5, 0, 0, 0},   Case{1, 1, 1, 1},    Case{10, 10, 1, 1},
        Case{10, 0, 1, 5},    Case{11, 11, 2, 2},  Case{30, 30, 2, 1},  Case{30, 21, 2, 1},
        Case{30, 20, 2, 2},   Case{30, 11, 2, 2},  Case{30, 10, 2, 3},  Case{30, 1, 2, 3},
        Case{30, 0, 2, 5},    Case{31, 31, 3, 2},  Case{50, 50, 3, 1},  Case{50, 41, 3, 1},
        Case{50, 40, 3, 2},   Case{50, 31, 3, 2},  Case{50, 30, 3, 5},  Case{50, 0, 3, 5},
        Case{51, 51, 4, 2},   Case{70, 70, 4, 1},  Case{70, 61, 4, 1},  Case{70, 60, 4, 2},
        Case{70, 51, 4, 2},   Case{70, 50, 4, 3},  Case{70, 41, 4, 3},  Case{70, 40, 4, 4},
        Case{70, 31, 4, 4},   Case{70, 30, 4, 5},  Case{70, 0, 4, 5},   Case{71, 71, 5, 2},
        Case{200, 200, 5, 0}, Case{200, 91, 5, 0}, Case{200, 90, 5, 1}, Case{200, 81, 5, 1},
        Case{200, 80, 5, 2},  Case{200, 71, 5, 2}, Case{200, 70, 5, 3}, Case{200, 61, 5, 3},
        Case{200, 60, 5, 4},  Case{200, 41, 5, 4}, Case{200, 40, 5, 5}, Case{200, 0, 5, 5},
        Case{200, -3, 5, 5}}) {
    EXPECT_EQ(Shield_Rings(k.max), k.rings) << k.max;
    EXPECT_EQ(Shield_Ring_Shade(k.max, k.strength), k.shade) << k.max << " " << k.strength;
  }
}

// Around the status picture each facing's quarter shows its own shade, the
// quarters turning with the ship; a spent facing still shows, in the lowest
// shade; a broken generator shows no ring. Every shade reads against the
// status area behind it.
TEST_F(BattlePanel, TheShieldRingShadesEachFacingByItsStrength) {
  s_combat_ship& c = combat_data[1];
  ASSERT_GT(int{c.shield_type}, 0);
  c.shield_max = 70;
  const std::int16_t strength[NUM_SHIELD_FACINGS] = {70, 45, 0, 35};  // F, R, B, L
  std::copy(std::begin(strength), std::end(strength), c.shield_facings);
  std::vector<std::uint8_t> work(Get_Bitmap_Size(98, 98)), status(Get_Bitmap_Size(98, 98));
  constexpr int kR = 32;
  // The pixel of the ring at a point kR from the ship's centre.
  auto at = [&](int dx, int dy) {
    const int x0 = c.facing >= 5 && c.facing <= 12 ? 14 : 16;
    const int x = x0 + SHIP_PICTURE_CENTER_X + dx, y = 11 + SHIP_PICTURE_CENTER_Y + dy;
    return int{Bitmap_Pixels(status.data())[y * Bitmap_Width(status.data()) + x]};
  };
  auto shade = [&](int facing) {
    return int{SHIELD_RING_COLORS[Shield_Ring_Shade(70, strength[facing])]};
  };
  struct Case {
    int facing;
    int ahead_x, ahead_y;  // a step toward the ship's front
  };
  for (const Case& k : {Case{0, 1, 0}, Case{4, 0, -1}, Case{8, -1, 0}, Case{12, 0, 1}}) {
    c.facing = static_cast<std::uint8_t>(k.facing);
    ASSERT_TRUE(Build_Ship_Status_Picture(c, Combatant_Picture(1), work.data(), status.data()));
    // Ahead, to the right (clockwise on the screen), behind and to the left.
    EXPECT_EQ(at(kR * k.ahead_x, kR * k.ahead_y), shade(0)) << k.facing;
    EXPECT_EQ(at(-kR * k.ahead_y, kR * k.ahead_x), shade(1)) << k.facing;
    EXPECT_EQ(at(-kR * k.ahead_x, -kR * k.ahead_y), shade(2)) << k.facing;
    EXPECT_EQ(at(kR * k.ahead_y, -kR * k.ahead_x), shade(3)) << k.facing;
  }
  EXPECT_EQ(shade(2), SHIELD_RING_COLORS[SHIELD_RING_SHADES - 1]);
  c.system_hits[SYS_SHIELD] = 0;
  ASSERT_TRUE(Build_Ship_Status_Picture(c, Combatant_Picture(1), work.data(), status.data()));
  EXPECT_EQ(at(-kR, 0), 0);
  // The status area's ground, its most common colour.
  std::uint8_t* back = Combat_Picture(COMBAT_STATUS_BACKGROUND);
  ASSERT_NE(back, nullptr);
  Set_Animation_Frame(back, 0);
  const s_animation_header h = Picture_Header(back);
  std::vector<std::uint8_t> ground(Get_Bitmap_Size(h.ddx, h.ddy));
  Draw_Picture_To_Bitmap(ground.data(), back);
  int count[256] = {};
  for (int i = 0; i < h.ddx * h.ddy; ++i) ++count[Bitmap_Pixels(ground.data())[i]];
  const int well = static_cast<int>(std::max_element(std::begin(count), std::end(count)) - count);
  for (std::uint8_t color : SHIELD_RING_COLORS)
    EXPECT_GE(test::Contrast_Ratio(color, well), 3.0) << int{color};
}

TEST_F(BattlePanel, MountStatesAgainstWhatThePointerRestsOn) {
  combat_data[1].mounts[1].arcs = ARC_FORWARD;
  EXPECT_EQ(Mount_Status(1, 0, -1, -1), MOUNT_IDLE);  // nothing under the pointer
  EXPECT_EQ(Mount_Status(1, 0, 2, -1), MOUNT_CAN_FIRE);
  // Facing away, the forward missiles cannot reach; the all-round beam can.
  combat_data[1].facing = 8;
  EXPECT_EQ(Mount_Status(1, 1, 2, -1), MOUNT_IDLE);
  EXPECT_EQ(Mount_Status(1, 0, 2, -1), MOUNT_CAN_FIRE);
  // Beyond a beam's reach.
  Place(2, 70, 60, 8);
  EXPECT_EQ(Mount_Status(1, 0, 2, -1), MOUNT_IDLE);
  Place(2, 16, 8, 8);
  // A mount skipped once or held says so.
  combat_data[1].mounts[0].fire_switch = FIRE_SKIP_ONCE;
  EXPECT_EQ(Mount_Status(1, 0, 2, -1), MOUNT_SKIPPED);
  combat_data[1].mounts[0].fire_switch = FIRE_HOLD;
  EXPECT_EQ(Mount_Status(1, 0, 2, -1), MOUNT_HELD);
  // Under the computer's command the lines tell nothing.
  auto_combat_flag[0] = 1;
  EXPECT_EQ(Mount_Status(1, 0, 2, -1), MOUNT_IDLE);
}

TEST_F(BattlePanel, ThePointerNamesTheCombatantUnderIt) {
  combat_screen_open = 1;
  Add_Tactical_Combat_Fields();
  Point_At(16, 8);
  EXPECT_EQ(Hovered_Combatant(), 2);
  EXPECT_EQ(Hovered_Missile(), -1);
  Point_At(30, 3);  // empty space
  EXPECT_EQ(Hovered_Combatant(), -1);
  Set_Pointer_Position(150, 400);  // the panel
  Check_Mouse_Shape();
  EXPECT_EQ(Hovered_Combatant(), -1);
  combat_screen_open = 0;
}

TEST_F(BattlePanel, ThePlanetLineCountsPopulationTanksAndTroops) {
  EXPECT_EQ(Planet_Status_Line(), Pel(PT_PLANET_POPULATION) + "35");
}

// A ship without special systems says so, centred under the two list
// buttons.
TEST_F(BattlePanel, AShipWithoutSpecialsSaysSoUnderTheButtons) {
  for (int n = 0; n < NUM_SPECIALS; ++n) Set_Special_Bit(combat_data[1].special_bits, n, false);
  Draw_Special_Status_Display();
  int x1 = 640, x2 = -1;
  for (int y = STATUS_LIST_Y1; y <= STATUS_LIST_Y2; ++y) {
    for (int x = STATUS_LIST_X1; x <= STATUS_LIST_X2; ++x) {
      if (current_video_page[y * 640 + x] != STATUS_COMBAT_GREEN) continue;
      x1 = std::min(x1, x);
      x2 = std::max(x2, x);
    }
  }
  ASSERT_LE(x1, x2) << "no text";
  EXPECT_NEAR((x1 + x2) / 2.0, 187.0, 1.0);
}

TEST_F(BattlePanel, PanelFrames) {
  combat_screen_open = 1;
  // A shield of 30 a facing struck on three sides: whole ahead, half on the
  // right, spent behind, a sixth on the left; each quarter of the ring in
  // its own shade.
  combat_data[1].shield_max = 30;
  const std::int16_t facings[NUM_SHIELD_FACINGS] = {30, 15, 0, 5};
  std::copy(std::begin(facings), std::end(facings), combat_data[1].shield_facings);
  // A computer shot half away.
  combat_data[1].system_hits[SYS_COMPUTER] =
      static_cast<std::int16_t>(combat_data[1].system_hits_max[SYS_COMPUTER] / 2);
  Add_Tactical_Combat_Fields();
  Point_At(30, 3);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_EQ(last_ship_status, STATUS_SHOWS_SYSTEMS);
  EXPECT_TRUE(test::Frame_Matches("battle_panel_systems", 0x5e3aa3e284a60ad8ull));
  // An enemy under the pointer: its status on the right, the mounts that
  // reach it lit.
  combat_data[2].structure_damage = static_cast<std::int16_t>(combat_data[2].structure / 2);
  Point_At(16, 8);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_EQ(last_ship_status, 2);
  EXPECT_TRUE(test::Frame_Matches("battle_panel_target", 0x711ad29b88f7f589ull));
  // The special list: one on, one off, one damaged.
  for (int n : {4, 9, 20}) Set_Special_Bit(combat_data[1].special_bits, n, true);
  Set_Special_Bit(combat_data[1].damaged_specials, 20, true);
  combat_data[1].special_switches[0] = 1;
  combat_data[1].special_switches[1] = 0;
  ship_status_display = 1;
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_TRUE(test::Frame_Matches("battle_panel_specials", 0xb2ea82564b013f33ull));
  // A missile group of the enemy under the pointer, over a square the
  // acting ship may move to (the pointer shows a move arrow).
  ship_status_display = 0;
  missile[0] = {};
  missile[0].weapon = kMissile;
  missile[0].owner = 1;
  missile[0].launcher = 2;
  missile[0].target_id = 1;
  missile[0].px = 280;
  missile[0].py = 120;
  missile[0].count = 2;
  missile[0].facing = 8;
  missile[0].speed = 4;
  Add_Tactical_Combat_Fields();
  Set_Pointer_Position(280 - 12, 120 - 12);
  ASSERT_EQ(Hovered_Missile(), 0);
  Draw_Combat_Frame();
  Toggle_Pages();
  EXPECT_EQ(last_ship_status, STATUS_SHOWS_GROUP);
  EXPECT_TRUE(test::Frame_Matches("battle_panel_group", 0x85f287b4602ab3d5ull));
  combat_screen_open = 0;
}

int shown_help = -1;

TEST_F(BattlePanel, HelpOfBothPanels) {
  combat_screen_open = 1;
  const Draw_Help_Entry_Hook kept = draw_help_entry_hook;
  draw_help_entry_hook = [](int entry) { shown_help = entry; };
  const struct {
    int order_info;
    int x, y;
    int entry;
  } cases[] = {
      {1, 300, 370, 620},  // auto
      {1, 360, 430, 625},  // done
      {1, 320, 455, 626},  // the options switch
      {1, 50, 400, 617},   // the acting ship
      {1, 440, 420, 627},  // the target
      {1, 560, 400, 628},  // the reduced map
      {0, 300, 388, 695},  // impact warning
      {0, 300, 452, 699},  // grid
      {0, 320, 355, 700},  // self-destruct
      {0, 320, 310, 626},  // back to the orders
  };
  for (const auto& c : cases) {
    order_info_flag = static_cast<std::int16_t>(c.order_info);
    Add_Tactical_Combat_Fields();
    ASSERT_NE(help_list_active, 0);
    Set_Pointer_Position(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    shown_help = -1;
    EXPECT_EQ(Check_Help_List(), 0) << c.entry;
    EXPECT_EQ(shown_help, c.entry) << c.x << "," << c.y;
  }
  // A weapon line explains its weapon.
  order_info_flag = 1;
  Add_Tactical_Combat_Fields();
  Set_Pointer_Position(180, 382);
  EXPECT_EQ(Check_Help_List(), 0);
  EXPECT_EQ(shown_help, weapons[kLaser].application);
  // Every entry of the battle screen reads as its own help in the stand-in
  // archive...
  constexpr int kBattleHelp[] = {617, 618, 619, 620, 621, 622, 623, 624, 625,
                                 626, 627, 628, 695, 696, 697, 698, 699, 700};
  for (int entry : kBattleHelp) {
    s_help_entry e{};
    ASSERT_TRUE(Load_Help_Entry(entry, &e)) << entry;
    EXPECT_NE(std::string(e.title).rfind("Help topic", 0), 0u) << entry;
    EXPECT_GT(std::string(e.body).size(), 20u) << entry;
  }
  // ... and none is a topic of the info screen's reference, whose lists
  // (entries 1..16, records of a title and the help record's number at
  // byte 80) name records of their own.
  const char* archive = Get_Help_Lbx_Name();
  for (int list = 1; list <= 16; ++list) {
    const int topics = Get_Farload_Data_Record_Count(archive, list);
    for (int t = 0; t < topics; ++t) {
      std::uint8_t topic[84];
      Farload_Data_Static(archive, list, topic, static_cast<std::uint32_t>(t), 1, sizeof topic);
      std::int32_t record = 0;
      std::memcpy(&record, topic + 80, sizeof record);
      EXPECT_EQ(std::count(std::begin(kBattleHelp), std::end(kBattleHelp), record), 0)
          << "list " << list << " topic " << reinterpret_cast<const char*>(topic);
    }
  }
  draw_help_entry_hook = kept;
  combat_screen_open = 0;
}

}  // namespace
