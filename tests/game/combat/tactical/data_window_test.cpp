// The ship data window of the fleet, main and officer screens: what a game
// ship would bring into a battle, shown without changing the ship, and the
// window itself drawn with the stand-in art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/glass.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/screens.h"
#include "game/model/ships/design_updates.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "tests/game/combat/tactical/tactical_fixture.h"
#include "tests/support/frame_golden.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"

namespace {

using namespace tactical_test;

using testenv::kScreenPass;

class DataWindow : public TacticalTest {
 protected:
  int st = 0;
  int s = 0;
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    TacticalTest::SetUp();
    st = fixture::Add_Star(100, 100);
    s = Warship(0, st, 2, kLaser, 3, 6, 1);
    ship[s].design.picture = 2 * COMBAT_SHIP_VARIANTS;
    Load_Font_File("fonts.lbx");
    Load_Z_Strings();
    Load_Q_Strings();
    Load_Palette(3, 0, 255);  // the battle screen's
    Set_Page_Off();
    Cls();
    Copy_Off_To_Back();
  }
  // The window shown and closed by a click once it is up.
  void View(
      int ship_index, const std::function<void()>& checks = [] {}) {
    testenv::Install_Input_Gate(kScreenPass);
    testenv::When(Data_Window_Open).wait(20).check(checks).click(320, 240);
    Detailed_View_Ship(ship_index);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_FALSE(Data_Window_Open());
    testenv::Remove_Input_Gate();
  }
};

TEST_F(DataWindow, AComputedBattlesGameShowsTheRefitOnACopy) {
  settings.strategic_combat = 1;
  ship[s].design.computer = 0;
  ship[s].design.armor = 0;
  ship[s].design.shield = 0;
  const s_ship before = ship[s];
  View(s);
  EXPECT_EQ(std::memcmp(&before, &ship[s], sizeof before), 0) << "the view changed the ship";
  // What the refit gives the ship itself.
  Update_Strategic_Ship(s);
  EXPECT_EQ(int{global_combat_data.computer_type}, int{ship[s].design.computer});
  EXPECT_EQ(int{global_combat_data.armor_type}, int{ship[s].design.armor});
  EXPECT_EQ(int{global_combat_data.shield_type}, int{ship[s].design.shield});
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(int{global_combat_data.mounts[k].weapon}, int{ship[s].design.weapon[k].weapon}) << k;
  }
  EXPECT_EQ(int{global_combat_data.game_ship}, s);
}

TEST_F(DataWindow, ShieldAndSpeedFollowTheDamage) {
  Load_Display_Combat_Ship(s);
  const s_combat_ship whole = global_combat_data;
  ASSERT_GT(int{whole.shield_max}, 0);
  EXPECT_EQ(int{whole.current_speed}, 6);
  // A third of the generator gone: the shield shrinks, rounded up; a drive
  // at two thirds or less gives no speed.
  ship[s].shield_damage = 34;
  ship[s].drive_damage = 34;
  Load_Display_Combat_Ship(s);
  const s_combat_ship& hit = global_combat_data;
  const int mx = hit.system_hits_max[SYS_SHIELD];
  ASSERT_GT(mx, 0);
  EXPECT_EQ(int{hit.shield_max}, (whole.shield_max * hit.system_hits[SYS_SHIELD] + mx - 1) / mx);
  EXPECT_EQ(int{hit.current_speed}, 0);
  for (int f = 0; f < NUM_SHIELD_FACINGS; ++f)
    EXPECT_EQ(int{hit.shield_facings[f]}, int{hit.shield_max});
  // A transport carries no weapons in the window.
  ship[s].design.ship_type = SHIP_TYPE_TRANSPORT;
  Load_Display_Combat_Ship(s);
  for (const s_combat_mount& m : global_combat_data.mounts) EXPECT_EQ(int{m.weapon}, 0);
  // A free slot shows nothing.
  ship[s].status = SHIP_FREE;
  Load_Display_Combat_Ship(s);
  EXPECT_EQ(int{global_combat_data.name[0]}, 0);
}

// A game ship's name is edited in the window's field: a new name becomes
// the ship's (given with Enter, or typed when a click closes the window),
// an emptied one or one dropped with Escape leaves the ship its own.
TEST_F(DataWindow, AGameShipsNameIsEditedInItsField) {
  const struct {
    const char* name;
    std::vector<std::uint16_t> keys;
    const char* typed;
    std::vector<std::uint16_t> then;
    const char* after;
  } cases[] = {
      {"renamed", {}, "Nova Lancer", {KEY_ENTER}, "Nova Lancer"},
      {"typed when the window closed", {}, "Nova", {}, "Nova"},
      {"longer than the field", {}, "Abcdefghijklmnopqrst", {KEY_ENTER}, "Abcdefghijklmno"},
      {"emptied", {KEY_BACKSPACE}, "", {KEY_ENTER}, "Old Hull"},
      {"dropped", {}, "Nova", {KEY_ESC}, "Old Hull"},
  };
  running_screen = SCREEN_FLEETS;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::snprintf(ship[s].design.name, sizeof ship[s].design.name, "%s", "Old Hull");
    testenv::Install_Input_Gate(kScreenPass);
    // The field takes the keys once the click on it is in.
    testenv::When(Data_Window_Open).wait(20).click(DATA_WINDOW_NAME_X + 10, DATA_WINDOW_NAME_Y + 3);
    testenv::Step& edit = testenv::When([] { return input_field_active != 0; });
    for (const std::uint16_t k : c.keys) edit.key(k);
    edit.text(c.typed);
    for (const std::uint16_t k : c.then) edit.key(k);
    // The click that closes the window once the keys are in.
    bool started = false;
    const std::string typed = c.typed;
    const bool entered = !c.then.empty();
    if (c.then.empty() || c.then.back() != KEY_ESC) {
      testenv::When([&started, typed, entered] {
        started = started || input_field_active != 0;
        return started && (entered ? input_field_active == 0 : typed == continuous_string);
      }).click(600, 460);
    }
    Detailed_View_Ship(s);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_FALSE(Data_Window_Open());
    testenv::Remove_Input_Gate();
    EXPECT_STREQ(ship[s].design.name, c.after);
  }
}

// The window shows the ship as its status picture: ringed by its shield,
// over the fleet screen and, through the nearest colours, over the main
// screen. Without a shield the same window has no ring.
TEST_F(DataWindow, TheShipIsRingedByItsShield) {
  // Around the ship, between the window's edge and the values beside it.
  constexpr int kX1 = 170, kY1 = 60, kX2 = 250, kY2 = 140;
  const auto around_the_ship = [] {
    std::vector<std::uint8_t> pixels;
    for (int y = kY1; y <= kY2; ++y)
      for (int x = kX1; x <= kX2; ++x) pixels.push_back(testenv::Shown_Pixel(x, y));
    return pixels;
  };
  const auto shield = ship[s].design.shield;
  for (const int screen : {SCREEN_FLEETS, SCREEN_MAIN}) {
    SCOPED_TRACE(screen);
    running_screen = screen;
    if (screen == SCREEN_MAIN) Load_Palette(0, 0, 255);
    ship[s].design.shield = shield;
    std::vector<std::uint8_t> ringed, bare;
    View(s, [&] { ringed = around_the_ship(); });
    ship[s].design.shield = 0;
    View(s, [&] { bare = around_the_ship(); });
    ASSERT_EQ(ringed.size(), bare.size());
    int ring = 0;
    for (std::size_t i = 0; i < ringed.size(); ++i) ring += ringed[i] != bare[i];
    // A ring of radius 31 or more is some two hundred pixels round.
    EXPECT_GT(ring, 150);
  }
}

// The equipment column lists what the ship has: a warship its drive,
// armour with its points and computer; a monster, which has no armour, no
// drive and no computer, no line for them (no "None: 0").
TEST_F(DataWindow, TheEquipmentColumnListsOnlyWhatTheShipHas) {
  const auto has_line = [](const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  Load_Display_Combat_Ship(s);
  const std::vector<std::string> warship = Data_Window_Equipment_Lines(global_combat_data);
  EXPECT_TRUE(has_line(warship, std::string(armor[1].name) + ": "));
  const struct {
    int owner;
    void (*load)(s_ship_design*, int);
  } monsters[] = {{OWNER_AMOEBA, Load_Amoeba_Ship_Design},
                  {OWNER_CRYSTAL, Load_Crystal_Ship_Design},
                  {OWNER_DRAGON, Load_Dragon_Ship_Design},
                  {OWNER_EEL, Load_Eel_Ship_Design},
                  {OWNER_HYDRA, Load_Hydra_Ship_Design}};
  for (const auto& m : monsters) {
    SCOPED_TRACE(m.owner);
    s_ship_design design{};
    m.load(&design, 0);
    const int monster = fixture::Add_Ship(m.owner, st, 0, SHIP_TYPE_WARSHIP);
    ASSERT_GE(monster, 0);
    ship[monster].design = design;
    Load_Display_Combat_Ship(monster);
    for (const std::string& line : Data_Window_Equipment_Lines(global_combat_data)) {
      EXPECT_NE(line.rfind(std::string(armor[0].name) + ":", 0), 0u) << line;
    }
  }
}

TEST_F(DataWindow, CrewQualityTexts) {
  EXPECT_EQ(Crew_Quality_String(0), "Crew: green (0)");
  EXPECT_EQ(Crew_Quality_String(3), "Crew: elite (300)");
  EXPECT_EQ(Crew_Quality_String(4), "Crew: ultra elite (300)");
  EXPECT_EQ(Crew_Quality_String(5), "");
  EXPECT_EQ(Crew_Quality_String(-1), "");
}

TEST_F(DataWindow, TheWindowWaitsForAClickAndIsDrawn) {
  // The fleet screen lends the ship its banner's colours.
  running_screen = SCREEN_FLEETS;
  ship[s].crew_level = 2;
  View(s, [] { EXPECT_TRUE(test::Frame_Matches("ship_data_window", 0x41d1736a12203eecull)); });
}

// Over the main screen, whose palette has no ship colours to lend, the ship
// is drawn in the nearest colours that palette has, and the palette and
// the remap list are as they were once the window has closed.
TEST_F(DataWindow, OverTheMainScreenTheShipTakesTheNearestColours) {
  running_screen = SCREEN_MAIN;
  Load_Palette(0, 0, 255);  // the main screen's
  EXPECT_TRUE(Data_Window_Remaps_Ship_Colors());
  for (int c = 0; c < 256; ++c) picture_remap_color_list[c] = static_cast<std::uint8_t>(c);
  // The colours' components (not whether they are still to be sent).
  const auto colours = [] {
    std::vector<std::uint8_t> rgb;
    for (int c = 0; c < 256; ++c) {
      for (int k = 1; k < PALETTE_ENTRY_BYTES; ++k)
        rgb.push_back(current_palette[c * PALETTE_ENTRY_BYTES + k]);
    }
    return rgb;
  };
  const std::vector<std::uint8_t> before = colours();
  bool remapped = false;
  View(s, [&] {
    EXPECT_EQ(colours(), before);
    for (int c = ATTACKER_SHIP_COLORS; c < ATTACKER_SHIP_COLORS + SHIP_PALETTE_COLORS; ++c)
      remapped = remapped || picture_remap_color_list[c] != c;
    EXPECT_TRUE(test::Frame_Matches("ship_data_window_remapped", 0xa51842befe3145fdull));
  });
  EXPECT_TRUE(remapped);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(picture_remap_color_list[c], c);
  EXPECT_EQ(colours(), before);
  running_screen = SCREEN_FLEETS;
  EXPECT_FALSE(Data_Window_Remaps_Ship_Colors());
  running_screen = SCREEN_LEADERS;
  EXPECT_FALSE(Data_Window_Remaps_Ship_Colors());
}

}  // namespace
