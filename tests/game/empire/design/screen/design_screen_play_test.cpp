// The design screen played by clicks and keys on a headless screen with the
// stand-in data: a weapon added with plus and saved, a mount's arc changed
// through the weapon box, a special refused in the special box, and a
// design left unsaved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "game/empire/design/design_rules.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/map/saved_view.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "tests/game/empire/design/screen/design_weapons.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/headless_env.h"
#include "tests/support/help_boxes_shown.h"
#include "tests/support/input_gate.h"

namespace {

using testenv::When;

using designtest::kBeam;
using designtest::kBeamApp;
using testenv::kScreenPass;

// The weapon box of a short list (its middle six rows high): its top, and
// the top of its arc or rack area and modifications below the list.
constexpr int kShortWeaponBoxY = (405 - (24 + 13 * 6 + 140)) / 2 + 38;
constexpr int kShortWeaponBoxArea = kShortWeaponBoxY + 24 + 13 * 6 + 6;

class DesignScreenPlayTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    Load_Tech_Names();
    Set_Saved_View_Defaults();
    Kestin_Defaults();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    NUM_PLAYERS = 2;
    player[0].tech_app[kBeamApp] = TECH_KNOWN;
    s_ship_design& d = player[0].design[0];
    d = s_ship_design{};
    std::snprintf(d.name, sizeof d.name, "Lancer");
    d.hull = 1;
    d.picture = 8;
    d.weapon[0] = s_weapon_slot{kBeam, 2, 2, ARC_FORWARD, 0, 0};
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
    current_screen = SCREEN_DESIGN;
    return_screen = SCREEN_BUILD_QUEUE;
    screen_data[SCREEN_DATA_DESIGN_SLOT] = 0;
    first_design_screen_call = 1;
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
  // The screen loop's part: the screen again after each box.
  static void Run() {
    for (int k = 0; k < 20 && current_screen == SCREEN_DESIGN; ++k) Design_Screen();
  }
  // Up once its redraw runs again (one left from its last run is off): a
  // click made while it opens goes with the page before it.
  static bool Up() {
    return current_screen == SCREEN_DESIGN && function == Draw_Design_Screen &&
           auto_active_flag != 0;
  }
  static bool Box() { return function == Draw_Open_Box; }
};

TEST_F(DesignScreenPlayTest, PlusThenBuildSavesTheDesign) {
  When(Up).click(19 + 6, 169 + 5);
  When([] { return Up() && design.mount[0].count == 3; }).key(0x3062);  // 'b'
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(screen_data[SCREEN_DATA_DESIGN_SLOT], 1);
  EXPECT_EQ(player[0].design[0].weapon[0].count, 3);
  EXPECT_STREQ(player[0].design[0].name, "Lancer");
  EXPECT_EQ(use_augmented_engines, 0);
}

// The screen fades in showing its page: once the fade-out before it has
// ended, every frame of the fade-in already shows the design's drive,
// armour and shield blocks (where no button lies), not a black page.
bool faded_out = false;
int frames_faded_in = 0, frames_without_design = 0;
void Count_Faded_In_Frame() {
  if (current_screen != SCREEN_DESIGN) return;
  const int percent = Get_Fade_Percent();
  if (percent >= 100) faded_out = true;
  if (!faded_out || percent >= 100 || function == Draw_Design_Screen) return;
  ++frames_faded_in;
  if (!testenv::Shown_Any(236, 50, 430, 149)) ++frames_without_design;
}

TEST_F(DesignScreenPlayTest, TheDesignShowsThroughoutTheFadeIn) {
  faded_out = false;
  frames_faded_in = frames_without_design = 0;
  const int hook = plat::add_poll_hook(Count_Faded_In_Frame);
  When(Up).key(0x011B);
  Run();
  plat::remove_poll_hook(hook);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(frames_faded_in, 5);
  EXPECT_EQ(frames_without_design, 0);
}

TEST_F(DesignScreenPlayTest, TheWeaponBoxChangesTheArcAndCancelLeavesItUnsaved) {
  // The mount's row opens the box (input waits a moment after the click);
  // the rear arc and Accept.
  When(Up).click(200, 169 + 5);
  When([] { return Box() && input_delay == 0; }).click(150, 245);
  When([] { return Box(); }).wait(20).key(0x1E61);  // 'a'
  When([] {
    return Up() && design.mount[0].arcs == ARC_REAR;
  }).check([] {
      EXPECT_EQ(design.mount[0].count, 2);
    }).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(screen_data[SCREEN_DATA_DESIGN_SLOT], 0);
  EXPECT_EQ(player[0].design[0].weapon[0].arcs, ARC_FORWARD);  // not saved
}

// Back after a box closes the screen is drawn again at once: once it has
// first faded in, no frame is dimmed any more.
bool design_up_once = false;
int frames_dimmed_after = 0;
void Count_Dimmed_Frame() {
  if (current_screen == SCREEN_DESIGN && function == Draw_Design_Screen) design_up_once = true;
  if (design_up_once && Get_Fade_Percent() != 0) ++frames_dimmed_after;
}

TEST_F(DesignScreenPlayTest, AfterABoxTheScreenComesBackWithoutAFade) {
  design_up_once = false;
  frames_dimmed_after = 0;
  const int hook = plat::add_poll_hook(Count_Dimmed_Frame);
  When(Up).click(200, 169 + 5);
  When([] { return Box() && input_delay == 0; }).key(0x011B);
  When([] { return Up(); }).wait(5).key(0x011B);
  Run();
  plat::remove_poll_hook(hook);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(frames_dimmed_after, 0);
}

// Every text of the weapon box reads at 3:1 against what is behind it, the
// modifications the weapon cannot take (dimmed) among them.
TEST_F(DesignScreenPlayTest, TheWeaponBoxsTextsReadTheUnavailableAmongThem) {
  Text_Check_Enable(true);
  When(Up).click(200, 169 + 5);
  When([] { return Box() && input_delay == 0; }).wait(5).key(0x011B);
  When([] { return Up(); }).wait(2).key(0x011B);
  Run();
  Text_Check_Enable(false);
  EXPECT_TRUE(testenv::All_Sent());
  for (const Text_Check_Violation& v : Text_Check_Violations())
    ADD_FAILURE() << Text_Check_Describe(v);
  Text_Check_Clear();
}

TEST_F(DesignScreenPlayTest, NoComputerKnownIsRefused) {
  When(Up).click(500, 110);
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(5).click(320, 240);
  When([] { return Up(); }).wait(2).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_EQ(Service_Calls("Warning_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("Warning_Box")[0].text, Q_Message(QS_NO_COMPUTER));
}

// The special-system box lists a special at the cost and space the design
// would take it at: miniaturized by what the empire has learnt since, not
// the table's.
TEST_F(DesignScreenPlayTest, TheSpecialBoxShowsTheMiniaturizedCostAndSpace) {
  const int hull = player[0].design[0].hull;
  const auto figures = [hull](int s) {
    return std::pair<int, int>{Special_Cost(s, hull, 0), Special_Space(s, hull, 0)};
  };
  // A special whose cost shrinks once every later field is known.
  int special = -1;
  std::pair<int, int> raw, mini;
  for (int s = 1; s <= LAST_DESIGN_SPECIAL && special < 0; ++s) {
    if (s == SPECIAL_EXTRA_ROOM || specials[s].application <= 0) continue;
    for (int f = 0; f < NUM_TECH_FIELDS; ++f) player[0].tech_field[f] = 0;
    raw = figures(s);
    for (int f = 0; f < NUM_TECH_FIELDS; ++f) player[0].tech_field[f] = TECH_KNOWN;
    mini = figures(s);
    if (mini.first != raw.first) special = s;
  }
  ASSERT_GT(special, 0);
  EXPECT_EQ(raw.first, specials[special].cost[Component_Column(hull)]);
  // The only special known: the box lists none and it.
  player[0].tech_app[specials[special].application] = TECH_KNOWN;
  // The box of two rows: the special's row and its cost and space columns.
  constexpr int kBoxX = 20, kBoxY = (440 - (24 + 16 * 2 + 30)) / 2;
  constexpr int kRowY = kBoxY + 26 + 16;
  const auto shows = [](int right_x, int value) {
    // The number in the box's row style, printed alone on a cleared page,
    // is found pixel for pixel on the page shown.
    std::uint8_t colors[8];
    Get_Qov_Font_Colors(1, 0x96, 0x9A, colors);
    Set_Font_Style(1, colors);
    Set_Page_Off();
    Fill(static_cast<std::int16_t>(right_x - 60), kRowY, static_cast<std::int16_t>(right_x + 2),
         static_cast<std::int16_t>(kRowY + 14), 0);
    Print_Integer_Right(right_x, kRowY, value);
    int ink = 0, same = 0;
    for (int y = kRowY; y <= kRowY + 14; ++y)
      for (int x = right_x - 60; x <= right_x + 2; ++x) {
        const int p = testenv::Off_Pixel(x, y);
        if (p == 0) continue;
        ++ink;
        same += testenv::Shown_Pixel(x, y) == p ? 1 : 0;
      }
    return ink > 0 && same == ink;
  };
  bool cost_shown = false, space_shown = false, table_cost_shown = true;
  When(Up).click(200, 319 + 6);
  When(Box)
      .wait(6)
      .check([&] {
        cost_shown = shows(kBoxX + 400, mini.first);
        space_shown = shows(kBoxX + 480, mini.second);
        table_cost_shown = shows(kBoxX + 400, raw.first);
      })
      .key(0x011B);
  When(Up).wait(2).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(cost_shown);
  EXPECT_TRUE(space_shown);
  EXPECT_FALSE(table_cost_shown);
}

// Every word the shield box and the weapon box print comes from the
// language's messages: each message is given capitals in place (the
// archive's own text, another spelling), and the boxes show that spelling.
class Respelled_Message {
 public:
  explicit Respelled_Message(int n) : text_(q_strings + q_string_ix[n]), kept_(text_) {
    for (char* c = text_; *c != 0; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  ~Respelled_Message() { std::memcpy(text_, kept_.c_str(), kept_.size()); }
  Respelled_Message(const Respelled_Message&) = delete;
  Respelled_Message& operator=(const Respelled_Message&) = delete;

 private:
  char* text_;
  std::string kept_;
};

// Whether the text, printed alone on a cleared page in the style and at the
// place given (its right end there when right), stands on the page shown
// pixel for pixel.
bool Shows_Text(int style, std::uint8_t first, std::uint8_t last, int x, int y, const char* text,
                bool right = false) {
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(style, first, last, colors);
  Set_Font_Style(style, colors);
  Set_Page_Off();
  const int x1 = right ? x - 120 : x - 2, x2 = right ? x + 2 : x + 120;
  Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x2),
       static_cast<std::int16_t>(y + 14), 0);
  if (right) {
    Print_Right(x, y, text);
  } else {
    Print(x, y, text);
  }
  int ink = 0, same = 0;
  for (int py = y; py <= y + 14; ++py)
    for (int px = x1; px <= x2; ++px) {
      const int p = testenv::Off_Pixel(px, py);
      if (p == 0) continue;
      ++ink;
      same += testenv::Shown_Pixel(px, py) == p ? 1 : 0;
    }
  return ink > 0 && same == ink;
}

TEST_F(DesignScreenPlayTest, TheBoxesPrintTheLanguagesWords) {
  player[0].tech_app[shields[1].application] = TECH_KNOWN;
  const Respelled_Message words[] = {
      Respelled_Message(QS_DESIGN_SHIELD_HEADING), Respelled_Message(QS_DESIGN_COST),
      Respelled_Message(QS_DESIGN_SPACE), Respelled_Message(QS_DESIGN_STRENGTH_HEADING),
      Respelled_Message(QS_SHIP_NONE)};
  // The shield box of two rows (none and the shield known), its headings in
  // style 2.
  constexpr int kBoxX = 20, kBoxY = (440 - (24 + 16 * 2 + 30)) / 2;
  std::vector<std::string> missing;
  const auto expect = [&](int style, int x, int y, int message, bool right) {
    if (!Shows_Text(style, 0x96, 0x9A, x, y, Q_Message(message), right))
      missing.push_back(Q_Message(message));
  };
  // The weapon box on the first free mount: nothing chosen, its none row
  // first in the list.
  constexpr int kWeaponBoxX = 2, kWeaponBoxY = kShortWeaponBoxY;
  When(Up).click(500, 70);
  When(Box)
      .wait(6)
      .check([&] {
        expect(2, kBoxX + 14, kBoxY + 6, QS_DESIGN_SHIELD_HEADING, false);
        expect(2, kBoxX + 330, kBoxY + 6, QS_DESIGN_COST, true);
        expect(2, kBoxX + 420, kBoxY + 6, QS_DESIGN_SPACE, true);
        expect(2, kBoxX + 520, kBoxY + 6, QS_DESIGN_STRENGTH_HEADING, true);
      })
      .key(0x011B);
  When(Up).wait(2).click(200, 169 + 13 + 5);
  When([] { return Box() && input_delay == 0; })
      .wait(6)
      .check([&] { expect(1, kWeaponBoxX + 24, kWeaponBoxY + 26, QS_SHIP_NONE, false); })
      .key(0x011B);
  When(Up).wait(2).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(missing.empty()) << "not shown: " << ::testing::PrintToString(missing);
}

// A mount's line names its weapon for the count: the plural for two, the
// singular for one.
TEST_F(DesignScreenPlayTest, AMountNamesItsWeaponForItsCount) {
  const std::string one = Weapon_Count_Name(kBeam, 1), several = Weapon_Count_Name(kBeam, 2);
  ASSERT_NE(one, several);
  bool several_at_two = false, several_at_one = true, one_at_one = false;
  When(Up).move(600, 300).wait(6);
  When(Up)
      .check([&] { several_at_two = Shows_Text(1, 0x96, 0x9A, 85, 170, several.c_str()); })
      .click(55 + 6, 169 + 5);
  When([] { return Up() && design.mount[0].count == 1; }).move(600, 300).wait(6);
  When(Up)
      .check([&] {
        several_at_one = Shows_Text(1, 0x96, 0x9A, 85, 170, several.c_str());
        one_at_one = Shows_Text(1, 0x96, 0x9A, 85, 170, one.c_str());
      })
      .key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_TRUE(several_at_two);
  EXPECT_FALSE(several_at_one);
  EXPECT_TRUE(one_at_one);
}

// The ship's picture stands centred in its box of 54 x 58 at (39, 58).
TEST_F(DesignScreenPlayTest, TheShipsPictureStandsCentredInItsBox) {
  int ink = 0, same = 0;
  When(Up).wait(6);
  When(Up)
      .check([&] {
        std::uint8_t* p = Get_Ship_Picture_Seg(0, player[0].design[0].picture);
        ASSERT_NE(p, nullptr);
        const s_animation_header h = Picture_Header(p);
        const int x = 39 + 54 / 2 - h.ddx / 2, y = 58 + 58 / 2 - h.ddy / 2;
        Set_Page_Off();
        Fill(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(x + h.ddx - 1), static_cast<std::int16_t>(y + h.ddy - 1), 0);
        Draw_No_Glass(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
        for (int py = y; py < y + h.ddy; ++py)
          for (int px = x; px < x + h.ddx; ++px) {
            const int c = testenv::Off_Pixel(px, py);
            if (c == 0) continue;
            ++ink;
            same += testenv::Shown_Pixel(px, py) == c ? 1 : 0;
          }
      })
      .key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(ink, 0);
  EXPECT_EQ(same, ink);
}

// A name emptied in its field is the slot's name again once the editing
// ends: the screen never shows, nor saves, a design without a name. (The
// design is renamed first, so that the slot's name coming back tells that
// the editing has ended.)
TEST_F(DesignScreenPlayTest, AnEmptiedNameIsTheSlotsNameAgain) {
  When(Up)
      .check([] { std::snprintf(design.name, sizeof design.name, "Interim"); })
      .click(40, 29)
      .wait(20)
      .key(0x0E08)
      .wait(10)
      .key(0x1C0D);
  When([] { return Up() && std::string(design.name) == "Lancer"; }).wait(2).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_STREQ(player[0].design[0].name, "Lancer");
}

// A name typed to the field's end keeps to the design's 16 name bytes: 15
// characters and their end, the hull after them left as it was.
TEST_F(DesignScreenPlayTest, ANameTypedToTheFieldsEndLeavesTheHullAlone) {
  int hull = -1;
  When(Up)
      .check([&] { hull = design.hull; })
      .click(40, 29)
      .wait(20)
      .text("iiiiiiiiiiiiiiiiiiii")
      .wait(10)
      .key(0x1C0D);
  When([] { return Up() && design.name[0] == 'i' && cursor_position == 0; })
      .check([&] {
        EXPECT_EQ(int{design.hull}, hull);
        EXPECT_EQ(std::string(design.name, strnlen(design.name, SHIP_DESIGN_NAME_LEN)),
                  std::string(SHIP_DESIGN_NAME_LEN - 1, 'i'));
      })
      .key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
}

// A right click on a part of a box shows that part's help, and on an item's
// row the item's description; once the box has closed, the screen's own
// help answers again (its shield area's). The empire knows a shield, a
// computer, a special and a missile besides the beam, and mount 1 holds
// the missile: each box lists none and one item (the weapon box none and
// the two weapons), and stands where these cases look for its parts. With
// every weapon known the weapon box shows ten rows and scrolls, and its
// buttons stand lower.
TEST_F(DesignScreenPlayTest, ARightClickInABoxShowsThatPartsHelp) {
  int missile = -1;
  for (int w = 1; w < NUM_WEAPONS && missile < 0; ++w) {
    if (weapons[w].category == WEAPON_MISSILE && weapons[w].application > 0) missile = w;
  }
  int special = -1;
  for (int s = 1; s <= LAST_DESIGN_SPECIAL && special < 0; ++s) {
    if (specials[s].application > 0) special = s;
  }
  ASSERT_GT(missile, 0);
  ASSERT_GT(special, 0);
  for (const int app : {shields[1].application, computers[1].application,
                        weapons[missile].application, specials[special].application}) {
    player[0].tech_app[app] = TECH_KNOWN;
  }
  player[0].design[0].weapon[1] =
      s_weapon_slot{static_cast<std::int16_t>(missile), 1, 1, ARC_ALL_ROUND, 0, 5};
  // The screen as the galaxy map leaves it: a right click off every help
  // region reports the field under it. The help regions show their help as
  // the game does.
  Disable_Cancel();
  const testenv::Help_Boxes_Shown help_shown;
  // The boxes' places: the list boxes of two rows, the weapon box of three.
  constexpr int kBoxY = (440 - (24 + 16 * 2 + 30)) / 2;
  constexpr int kNoneRow = kBoxY + 24 + 5, kItemRow = kNoneRow + 16;
  constexpr int kHeadings = kBoxY + 8, kCancel = kBoxY + 24 + 32 + 6 + 10;
  constexpr int kWeaponY = kShortWeaponBoxY;
  constexpr int kArea = kShortWeaponBoxArea + 18, kButtons = kShortWeaponBoxArea + 92 + 10;
  constexpr int kShield[2] = {500, 70}, kComputer[2] = {500, 110}, kSpecial[2] = {200, 325};
  constexpr int kMount0[2] = {200, 174}, kMount1[2] = {200, 187};
  constexpr int kTallY = (405 - (24 + 13 * 10 + 140)) / 2 + 38;
  constexpr int kTallButtons = kTallY + 24 + 13 * 10 + 98 + 10;
  constexpr int kScreensShieldHelp = 380;
  const struct {
    const char* part;
    const int* open;
    int x, y;
    int record;  // the help shown, 0: the item's description
    bool every_weapon = false;
  } cases[] = {
      {"shield box: name heading", kShield, 30, kHeadings, 681},
      {"shield box: cost heading", kShield, 340, kHeadings, 682},
      {"shield box: space heading", kShield, 430, kHeadings, 683},
      {"shield box: strength heading", kShield, 530, kHeadings, 684},
      {"shield box: cancel", kShield, 560, kCancel, 685},
      {"shield box: around it", kShield, 320, 20, 686},
      {"shield box: none", kShield, 100, kNoneRow, 692},
      {"shield box: the shield", kShield, 100, kItemRow, 0},
      {"computer box: value heading", kComputer, 530, kHeadings, 684},
      {"computer box: none", kComputer, 100, kNoneRow, 693},
      {"computer box: the computer", kComputer, 100, kItemRow, 0},
      {"special box: none", kSpecial, 100, kNoneRow, 691},
      {"special box: cancel", kSpecial, 560, kCancel, 689},
      {"special box: around it", kSpecial, 320, 460, 687},
      {"special box: the special", kSpecial, 100, kItemRow, 0},
      {"weapon box: beam filter", kMount0, 149, kButtons, 392},
      {"weapon box: missile filter", kMount0, 251, kButtons, 393},
      {"weapon box: bomb filter", kMount0, 373, kButtons, 394},
      {"weapon box: special filter", kMount0, 476, kButtons, 395},
      {"weapon box: accept", kMount0, 567, kButtons + 22, 396},
      {"weapon box: cancel", kMount0, 567, kButtons, 688},
      {"weapon box: a beam's arcs", kMount0, 150, kArea, 398},
      {"weapon box: a missile's racks", kMount1, 150, kArea, 399},
      {"weapon box: a weapon", kMount0, 200, kWeaponY + 24 + 13 + 6, 0},
      {"tall weapon box: scroll", kMount0, 612, kTallY + 24 + 5, 397, true},
      {"tall weapon box: beam filter", kMount0, 149, kTallButtons, 392, true},
  };
  std::int16_t every_weapon[NUM_WEAPONS] = {};
  for (int w = 1; w < NUM_WEAPONS; ++w) every_weapon[w] = weapons[w].application;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    const std::vector<std::uint8_t> known(std::begin(player[0].tech_app),
                                          std::end(player[0].tech_app));
    if (c.every_weapon) {
      for (const int app : every_weapon) {
        if (app > 0) player[0].tech_app[app] = TECH_KNOWN;
      }
      std::int16_t rows[MAX_DESIGN_CHOICES];
      ASSERT_GT(Weapon_Choices(weapon_filter_on, rows, 0), 10);
    }
    Start_Service_Log();
    current_screen = SCREEN_DESIGN;
    first_design_screen_call = 1;
    const char* shown = c.record > 0 ? "Draw_Help_Entry" : "Text_Box";
    When(Up).click(c.open[0], c.open[1]);
    When([] { return Box() && input_delay == 0; }).wait(3).click(c.x, c.y, 2);
    When([&] { return Service_Calls(shown).size() == 1; }).wait(3).key(0x011B);
    When(Box).wait(3).key(0x011B);
    When(Up).wait(3).click(kShield[0], kShield[1], 2);
    const std::size_t helps = c.record > 0 ? 2 : 1;
    When([&] { return Service_Calls("Draw_Help_Entry").size() == helps; }).wait(3).key(0x011B);
    When(Up).wait(3).key(0x011B);
    Run();
    EXPECT_TRUE(testenv::All_Sent());
    std::vector<int> records;
    for (const s_service_call& call : Service_Calls("Draw_Help_Entry"))
      records.push_back(call.args.empty() ? -1 : call.args[0]);
    std::vector<int> expected;
    if (c.record > 0) expected.push_back(c.record);
    expected.push_back(kScreensShieldHelp);
    EXPECT_EQ(records, expected);
    EXPECT_EQ(Service_Calls("Text_Box").size(), c.record > 0 ? 0u : 1u);
    testenv::Remove_Input_Gate();
    testenv::Install_Input_Gate(kScreenPass);
    std::copy(known.begin(), known.end(), player[0].tech_app);
  }
}

// A right click on a modification's row of the weapon box shows what every
// modification does, then what that one does, under its name.
TEST_F(DesignScreenPlayTest, AModificationsHelpSaysWhatEveryOneDoesThenItsOwn) {
  const int beam = player[0].design[0].weapon[0].weapon;
  ASSERT_GT(beam, 0);
  const int kind = Weapon_Type(beam);
  // The first modification the box offers the beam, and its place.
  int mod = 0, place = 0;
  for (int m = 1, k = 0; m <= MOD_LAST && mod == 0; ++m) {
    if (!Mod_Allowed_On_Weapon_Type(kind, m)) continue;
    if (Weapon_Mod_Validity(0, beam, m) == MOD_VALID) {
      mod = m;
      place = k;
    }
    ++k;
  }
  ASSERT_GT(mod, 0);
  const int x = 2 + 224 + 190 * (place / 7) + 20;
  const int y = kShortWeaponBoxArea + 12 * (place % 7) + 5;
  Disable_Cancel();
  Start_Service_Log();
  When(Up).click(200, 174);
  When([] { return Box() && input_delay == 0; }).wait(3).click(x, y, 2);
  When([] { return Service_Calls("Text_Box").size() == 1; }).wait(3).key(0x011B);
  When(Box).wait(3).key(0x011B);
  When(Up).wait(3).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  char intro[1200], own[1200];
  Get_Help_LBX_Message(HELP_MODIFICATION_BASE, intro, sizeof intro);
  Get_Help_LBX_Message(HELP_MODIFICATION_BASE + mod, own, sizeof own);
  ASSERT_GT(std::strlen(intro), 0u);
  ASSERT_GT(std::strlen(own), 0u);
  const std::vector<s_service_call> shown = Service_Calls("Text_Box");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, std::string(intro) + " " + own);
}

// A click on the shield box's face, off its rows, leaves the box open and
// the shield as it was: the Escape after it closes the box, and the next
// one the screen.
TEST_F(DesignScreenPlayTest, AClickOnTheShieldBoxsFaceLeavesItOpen) {
  player[0].tech_app[shields[1].application] = TECH_KNOWN;
  constexpr int kBoxX = 20, kBoxY = (440 - (24 + 16 * 2 + 30)) / 2;
  int shield = -1;
  When(Up).click(500, 70);
  When([] { return Box() && input_delay == 0; })
      .check([&] { shield = design.shield; })
      .click(kBoxX + 300, kBoxY + 8)
      .wait(6)
      .key(0x011B);
  When(Up).wait(2).key(0x011B);
  Run();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_BUILD_QUEUE);
  EXPECT_EQ(design.shield, shield);
}

}  // namespace
