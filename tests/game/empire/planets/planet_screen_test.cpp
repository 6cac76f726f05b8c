// The planet summary played by clicks and keys on a headless screen: a
// filter switched, the nearest colony ship sent to a listed planet, the
// screen left; its frame; and the ship settling the planet when it arrives.
#include "game/empire/planets/planet_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/empire/planets/planet_summary.h"
#include "game/model/access/planets.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/player.h"
#include "game/model/reports/reports.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/ships/movement.h"
#include "game/model/star.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/shell.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/frame_golden.h"
#include "tests/support/input_gate.h"
#include "tests/support/service_texts.h"

namespace {

using namespace fixture;
using testenv::When;

using testenv::kScreenPass;

class PlanetScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    home_ = Add_Star(100, 100, "Home");
    near_ = Add_Star(140, 110, "Near");
    home_colony_ = Add_Colony(0, Add_Planet(home_));
    player[0].home_planet = colony[home_colony_].planet;
    player[0].fuel_range = 40;
    player[0].best_drive_speed = 2;
    star[near_].explored = With_Player_Bit(star[near_].explored, 0, true);
    for (auto& f : planet_filter) f = 0;
    sort_choice = SORT_BY_CLIMATE;
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
  static bool Up() {
    return current_screen == SCREEN_PLANET_SUMMARY && function == Draw_Planet_Summary_Screen;
  }
  int home_ = -1, near_ = -1, home_colony_ = -1;
};

TEST_F(PlanetScreenTest, AFilterAndAColonyShipSentToAListedPlanet) {
  const int barren = Add_Planet(near_);
  planet[barren].food_per_farmer = 0;
  planet[barren].climate = 9;  // first in the list by climate
  const int target = Add_Planet(near_);
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  When([] { return Up() && Get_Fade_Percent() == 0; })
      .check([&] {
        ASSERT_EQ(n_planets_in_summary, 2);
        EXPECT_EQ(+planet_summary[0].planet, barren);
        EXPECT_EQ(send_choice, SEND_COLONY_SHIPS);
        EXPECT_TRUE(test::Frame_Matches("planet_summary", 0x65901be4800efef6ull));
      })
      .click(441 + 20, 312 + 8);  // the hostile filter
  When([&] {
    return Up() && n_planets_in_summary == 1;
  }).check([&] {
      EXPECT_EQ(+planet_summary[0].planet, target);
    }).click(200, 36 + 25);  // the first row
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
  When([&] { return Up() && Colony_Ship_Auto_Colonization(colony_ship) == target; })
      .wait(2)
      .key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(planet_filter[FILTER_HOSTILE], 1);
  EXPECT_EQ(ship[colony_ship].status, SHIP_ORDERED);
  EXPECT_EQ(Check_Galaxy(), 0);
}

// The name column's lines: the star's special when the planet carries it
// (not the special star), the guarding monster (or, without one, the
// monster special's name); over the name the owning race or whatever
// guards the star, the special star's guardian too. A raid of the attackers
// from beyond standing at the star guards nothing.
TEST_F(PlanetScreenTest, TheNameColumnTellsTheSpecialAndWhoseThePlanetIs) {
  const int guarded = Add_Star(300, 300, "Guarded");
  const int p = Add_Planet(near_);
  const int q = Add_Planet(guarded);
  const int owned = Add_Planet(near_);
  Add_Colony(1, owned);
  const int monster = Add_Ship(OWNER_HYDRA, guarded);
  std::snprintf(ship[monster].design.name, sizeof ship[monster].design.name, "Hydra");
  constexpr int kNone = -1;  // the ship stands at another star
  struct Case {
    int planet, star_special, planet_special;
    int owner;            // of the ship at the planet's star, kNone: none there
    const char* special;  // null: no line
    std::string whose;
  };
  const std::string race = std::string("(") + player[1].race_name + ")";
  const Case cases[] = {
      {p, 0, 0, kNone, nullptr, ""},
      {p, STAR_SPECIAL_VORUN, STAR_SPECIAL_VORUN, kNone, nullptr, ""},
      {p, 4, 4, kNone, planet_special_string[4], ""},
      {p, 4, 0, kNone, nullptr, ""},  // another planet of the star carries it
      {p, 0, 4, kNone, nullptr, ""},
      {p, STAR_SPECIAL_GOLD, STAR_SPECIAL_GOLD, kNone, planet_special_string[2], ""},
      {q, STAR_SPECIAL_MONSTER, 0, OWNER_HYDRA, "Hydra", "(Hydra)"},
      {q, STAR_SPECIAL_MONSTER, 0, OWNER_AMOEBA, "Hydra", "(Hydra)"},
      {q, STAR_SPECIAL_MONSTER, 0, kNone, planet_special_string[STAR_SPECIAL_MONSTER], ""},
      {q, STAR_SPECIAL_MONSTER, 0, OWNER_ZIRODOZ, planet_special_string[STAR_SPECIAL_MONSTER], ""},
      {q, STAR_SPECIAL_VORUN, STAR_SPECIAL_VORUN, OWNER_GUARDIAN, nullptr, "(Hydra)"},
      {q, 0, 0, OWNER_ZIRODOZ, nullptr, ""},
      {q, 0, 0, 2, nullptr, ""},  // another empire's ship
      {owned, 0, 0, kNone, nullptr, race},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.planet << " " << c.star_special << " " << c.planet_special << " " << c.owner);
    star[planet[c.planet].star].special = static_cast<std::uint8_t>(c.star_special);
    planet[c.planet].special = static_cast<std::uint8_t>(c.planet_special);
    ship[monster].location = static_cast<std::int16_t>(c.owner != kNone ? guarded : home_);
    ship[monster].owner = static_cast<std::int8_t>(c.owner != kNone ? c.owner : OWNER_HYDRA);
    const char* special = Planet_Summary_Special_Text(c.planet);
    if (c.special == nullptr) {
      EXPECT_EQ(special, nullptr) << special;
    } else {
      ASSERT_NE(special, nullptr);
      EXPECT_STREQ(special, c.special);
    }
    char whose[60];
    Planet_Summary_Owner_Text(c.planet, whose, sizeof whose);
    EXPECT_EQ(std::string(whose), c.whose);
  }
}

// The line at the top of a row, the planet's special or the monster that
// guards its star, stands whole in the name column however long the name
// (smaller when the normal text would not fit).
TEST_F(PlanetScreenTest, TheSpecialLineStandsWholeInItsColumn) {
  struct Line {
    std::uint8_t special;
    const char* monster;  // the guard's name at a monster's star
  };
  const Line lines[] = {
      {STAR_SPECIAL_GOLD, nullptr},
      {STAR_SPECIAL_GEMS, nullptr},
      {STAR_SPECIAL_SPLINTER_COLONY, nullptr},
      {STAR_SPECIAL_MAROONED_LEADER, nullptr},
      {STAR_SPECIAL_ARTIFACTS, nullptr},
      {STAR_SPECIAL_MONSTER, Z_Strings(ZS_RACE_15)},
      {STAR_SPECIAL_MONSTER, Z_Strings(ZS_RACE_17)},
      {STAR_SPECIAL_MONSTER, nullptr},
  };
  for (const Line& l : lines) {
    const int s = Add_Star(150 + 12 * static_cast<int>(&l - lines), 300);
    star[s].explored = With_Player_Bit(star[s].explored, 0, true);
    star[s].special = l.special;
    if (l.monster != nullptr) {
      const int monster = Add_Ship(10, s);
      std::snprintf(ship[monster].design.name, sizeof ship[monster].design.name, "%s", l.monster);
    }
    const int q = Add_Planet(s);
    planet[q].special = l.special;
    ASSERT_NE(Planet_Summary_Special_Text(q), nullptr);
  }
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  Text_Check_Clear();
  When([] { return Up() && Get_Fade_Percent() == 0; }).check([] { Text_Check_Enable(true); });
  When(Up).wait(2).check([] { Text_Check_Enable(false); }).key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  for (const Text_Check_Violation& v : Text_Check_Violations()) {
    ADD_FAILURE() << Text_Check_Describe(v);
  }
  Text_Check_Clear();
}

// The name column's lines stand over the rotating planet: over planets of
// every climate, guarded by a monster or settled by an empire of each
// banner colour, they read in each state of the row (under the pointer
// with a ship that may go there, or one that may not); the settled one's
// in its owner's banner colours.
TEST_F(PlanetScreenTest, TheNameColumnReadsOverEveryPlanet) {
  for (int banner = 0; banner < 8; ++banner) {
    SCOPED_TRACE(testing::Message() << "banner " << banner);
    player[1].banner = static_cast<std::int16_t>(banner);
    // A colony ship that may go to no listed planet: a row under the
    // pointer is in its third state; without one, in its second.
    const int colony_ship = banner % 2 == 1 ? Add_Ship(0, home_, 0, SHIP_TYPE_COLONY) : -1;
    std::vector<int> listed;
    for (const int climate : {banner, banner + 8}) {
      if (climate > 9) continue;
      for (const int size : {4, 2}) {
        const int s = Add_Star(500 + 10 * static_cast<int>(listed.size()), 400);
        star[s].explored = With_Player_Bit(star[s].explored, 0, true);
        star[s].special = STAR_SPECIAL_MONSTER;
        const int monster = Add_Ship(10, s);
        std::snprintf(ship[monster].design.name, sizeof ship[monster].design.name, "Star Dragon");
        const int q = Add_Planet(s);
        planet[q].climate = static_cast<std::uint8_t>(climate);
        planet[q].size = static_cast<std::uint8_t>(size);
        listed.push_back(q);
      }
    }
    const int settled_star = Add_Star(140, 100 + 5 * banner);
    star[settled_star].explored = With_Player_Bit(star[settled_star].explored, 0, true);
    const int settled = Add_Planet(settled_star);
    planet[settled].climate = static_cast<std::uint8_t>(banner);
    planet[settled].size = 4;
    Add_Colony(1, settled);
    listed.push_back(settled);
    current_screen = SCREEN_PLANET_SUMMARY;
    return_screen = SCREEN_MAIN;
    Text_Check_Clear();
    std::vector<std::string> shown;
    testenv::Step* step = &When([] { return Up() && Get_Fade_Percent() == 0; }).check([] {
      Text_Check_Enable(true);
    });
    for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
      step = &step->move(300, 36 + 55 * row + 25).wait(2);
    }
    When(Up)
        .wait(2)
        .check([&] {
          for (const std::string& text : Text_Check_Frame_Texts()) shown.push_back(text);
          Text_Check_Enable(false);
          // The settled planet's row prints in the shades of the owner's
          // banner that its state takes.
          const int first = PLANET_SUMMARY_BANNER_FIRST + PLANET_SUMMARY_BANNER_COLORS * banner;
          int in_banner = 0;
          for (int y = 39; y < 470; ++y)
            for (int x = 18; x <= 104; ++x) {
              const int c = testenv::Shown_Pixel(x, y);
              in_banner += c >= first + 3 && c < first + PLANET_SUMMARY_BANNER_COLORS;
            }
          EXPECT_GT(in_banner, 40);
          if (banner == 1) {
            EXPECT_TRUE(test::Frame_Matches("planet_summary_guarded", 0x1b4ff7ea675efb62ull));
          }
        })
        .key(KEY_ESC);
    Planet_Summary_Screen();
    EXPECT_TRUE(testenv::All_Sent());
    for (const Text_Check_Violation& v : Text_Check_Violations()) {
      ADD_FAILURE() << Text_Check_Describe(v);
    }
    Text_Check_Clear();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "(Star Dragon)"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::string("(") + player[1].race_name + ")"),
              shown.end());
    // Off the list for the next banner colour.
    for (int q : listed) planet[q].type = 1;
    if (colony_ship >= 0) {
      ship[colony_ship].status = SHIP_FREE;
      ship[colony_ship].owner = -1;
    }
  }
}

// The rotating planet stays in sight under the name column's lines: beside
// a plain planet's name, under another empire's race, under the guard of a
// monster's star (with the monster over the row too) and under the special
// star's guardian. Only the line at a row's top may touch its upper edge.
TEST_F(PlanetScreenTest, TheRotatingPlanetShowsUnderTheNameColumnsLines) {
  struct Row {
    int star_special;
    int guard_owner;   // -1 none
    int colony_owner;  // -1 none
    int size;
    bool top_line;
  };
  const Row rows[] = {
      {0, -1, -1, 2, false},
      {0, -1, 1, 4, false},
      {STAR_SPECIAL_MONSTER, 11, -1, 4, true},
      {STAR_SPECIAL_VORUN, OWNER_GUARDIAN, -1, 4, false},
  };
  struct Shown {
    int x, y;                   // where the screen draws the picture
    std::vector<int> pixels;    // its opaque pixels, y x 640 + x
    std::vector<bool> colours;  // the colours of its frames
  };
  static constexpr int kRowTop[] = {0, 55, 109, 164};
  std::vector<Shown> shown;
  Set_Page_Off();
  for (const Row& r : rows) {
    const int k = static_cast<int>(&r - rows);
    const int s = Add_Star(200 + 30 * k, 300, nullptr);
    star[s].explored = With_Player_Bit(star[s].explored, 0, true);
    star[s].special = static_cast<std::uint8_t>(r.star_special);
    if (r.guard_owner >= 0) {
      const int guard = Add_Ship(r.guard_owner, s);
      std::snprintf(ship[guard].design.name, sizeof ship[guard].design.name, "Crystal");
    }
    const int q = Add_Planet(s);
    planet[q].climate = static_cast<std::uint8_t>(9 - k);  // the rows' order
    planet[q].size = static_cast<std::uint8_t>(r.size);
    if (r.colony_owner >= 0) Add_Colony(r.colony_owner, q);
    ASSERT_EQ(Planet_Summary_Special_Text(q) != nullptr, r.top_line);
    // The picture's pixels, drawn alone in every frame.
    std::uint8_t* picture =
        Farload(PLANET_SUMMARY_ARCHIVE, 26 + planet[q].climate * 5 + planet[q].size);
    const auto* header = reinterpret_cast<const s_animation_header*>(picture);
    const int w = header->ddx, h = header->ddy;
    Shown one{18 + (86 - w) / 2, 45 + kRowTop[k] + (25 - h) / 2, {}, std::vector<bool>(256, false)};
    std::vector<bool> opaque(static_cast<std::size_t>(w * h), false);
    for (int f = 0; f < header->total_frames; ++f) {
      Fill(0, 0, static_cast<std::int16_t>(w + 1), static_cast<std::int16_t>(h + 1), 0);
      Set_Animation_Frame(picture, static_cast<std::int16_t>(f));
      Draw(0, 0, picture);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::uint8_t c = current_video_page[y * screen_pixel_width + x];
          if (c == 0) continue;
          opaque[static_cast<std::size_t>(y * w + x)] = true;
          one.colours[c] = true;
        }
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (opaque[static_cast<std::size_t>(y * w + x)])
          one.pixels.push_back((one.y + y) * 640 + one.x + x);
    ASSERT_FALSE(one.pixels.empty());
    shown.push_back(one);
  }
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  When([] { return Up() && Get_Fade_Percent() == 0; })
      .wait(2)
      .check([&] {
        ASSERT_EQ(n_planets_in_summary, static_cast<int>(std::size(rows)));
        for (std::size_t k = 0; k < shown.size(); ++k) {
          SCOPED_TRACE(testing::Message() << "row " << k);
          int seen = 0;
          for (const int at : shown[k].pixels)
            seen += shown[k].colours[testenv::Shown_Pixel(at % 640, at / 640)] ? 1 : 0;
          const int all = static_cast<int>(shown[k].pixels.size());
          if (rows[k].top_line) {
            EXPECT_GE(3 * seen, 2 * all) << seen << " of " << all;
          } else {
            EXPECT_EQ(seen, all);
          }
        }
      })
      .key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// The icon of a colony or outpost ship on its way stands in the row where
// it is drawn: a click on it offers to call the ship back.
TEST_F(PlanetScreenTest, AClickOnTheDrawnIconOfAShipOnItsWayOffersTheRecall) {
  const int target = Add_Planet(near_);
  for (const int kind : {SHIP_TYPE_OUTPOST, SHIP_TYPE_COLONY}) {
    SCOPED_TRACE(kind);
    const int s = Add_Moving_Ship(0, 120, 105, near_, 2);
    ship[s].design.ship_type = static_cast<std::uint8_t>(kind);
    ship[s].design.weapon[0].weapon = static_cast<std::int16_t>(target);
    ship[s].design.weapon[1].weapon = 1;
    current_screen = SCREEN_PLANET_SUMMARY;
    return_screen = SCREEN_MAIN;
    Start_Service_Log();
    // The outpost ship's icon from x 18, the colony ship's up to x 102, both
    // standing on the row's line at y 84.
    const int x = kind == SHIP_TYPE_OUTPOST ? 20 : 100;
    When([] { return Up() && Get_Fade_Percent() == 0; })
        .check([&] {
          ASSERT_EQ(n_planets_in_summary, 1);
          EXPECT_GE(kind == SHIP_TYPE_OUTPOST ? planet_summary[0].outpost_on_its_way
                                              : planet_summary[0].colony_on_its_way,
                    0);
        })
        .click(x, 82);
    // The recall asks, or says why the ship cannot turn back.
    const auto answered = [] {
      return Service_Calls("Confirmation_Box").size() + Service_Calls("Warning_Box").size();
    };
    When([&] { return answered() == 1; }).wait(2).key(KEY_ESC);
    When(Up).wait(2).key(KEY_ESC);
    Planet_Summary_Screen();
    EXPECT_TRUE(testenv::All_Sent()) << kind;
    EXPECT_EQ(answered(), 1u) << kind;
    ship[s].status = SHIP_FREE;
    ship[s].owner = -1;
  }
}

// Fifteen planets, one at each of fifteen stars whose names tell them
// apart on the page; listed by climate, the first one first.
std::vector<int> Fifteen_Listed_Planets() {
  std::vector<int> planets;
  for (int k = 0; k < 15; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "Q%02d", k);
    const int s = Add_Star(200 + 70 * (k % 5), 160 + 70 * (k / 5), name);
    star[s].explored = With_Player_Bit(star[s].explored, 0, true);
    const int p = Add_Planet(s);
    planet[p].climate = static_cast<std::uint8_t>(9 - k * 9 / 14);
    planets.push_back(p);
  }
  return planets;
}

// The names of the stars of the planets shown in the rows ("Q07 I"), from
// the frame's texts.
std::vector<std::string> Shown_Star_Names() {
  std::vector<std::string> shown;
  for (const std::string& text : Text_Check_Frame_Texts())
    if (text.size() > 3 && text[0] == 'Q' && text[3] == ' ') shown.push_back(text.substr(0, 3));
  return shown;
}

// Whether the thumb stands at the pixel of the bar's track.
bool Thumb_At(int y) {
  const int c = testenv::Shown_Pixel(427, y);
  return c >= 145 && c <= 150;
}

// The names of the eight rows from the list's entry first on.
std::vector<std::string> Page_From(int first) {
  std::vector<std::string> names;
  for (int r = 0; r < 8; ++r) {
    char name[8];
    std::snprintf(name, sizeof name, "Q%02d", first + r);
    names.push_back(name);
  }
  return names;
}

// The list of fifteen scrolls by one entry for each arrow; its last page
// takes the thumb to the bottom of the track, and the top one back to its
// top; the thumb dragged to the bottom shows the last page as well.
// The screen refreshes whole while it is up and leaves stencil refresh to
// the main screen; a full redraw leaves its background on the back page.
TEST_F(PlanetScreenTest, RefreshModesAndTheBackPageOfAFullRedraw) {
  Set_Refresh_Full();
  const std::int32_t full = Get_Refresh_Mode();
  Set_Refresh_Stencil();
  const std::int32_t stencil = Get_Refresh_Mode();
  Set_Refresh_Differential();
  ASSERT_NE(Get_Refresh_Mode(), full);
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  When([] { return Up() && Get_Fade_Percent() == 0; })
      .check([&] {
        EXPECT_EQ(Get_Refresh_Mode(), full);
        std::fill(back_page_buffer, back_page_buffer + 640 * 480, std::uint8_t{0});
        FULL_DRAW_SCREEN_FLAG = 1;
        Draw_Planet_Summary_Screen();
        EXPECT_EQ(FULL_DRAW_SCREEN_FLAG, 0);
        EXPECT_GT(std::count_if(back_page_buffer, back_page_buffer + 640 * 480,
                                [](std::uint8_t c) { return c != 0; }),
                  640 * 480 / 4);
      })
      .key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Get_Refresh_Mode(), stencil);
}

TEST_F(PlanetScreenTest, TheScrollBarStepsOneEntryAndReachesBothEnds) {
  Fifteen_Listed_Planets();
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  const auto showing = [](int first) {
    return [first] { return Up() && Shown_Star_Names() == Page_From(first); };
  };
  Text_Check_Clear();
  Text_Check_Enable(true);
  When([] { return Up() && Get_Fade_Percent() == 0; }).check([] {
    ASSERT_EQ(n_planets_in_summary, 15);
  });
  // Down one entry an arrow, with the thumb at the top until it leaves it
  // and at the bottom of the track on the last page.
  for (int first = 0; first <= 7; ++first) {
    When(showing(first))
        .check([first] {
          EXPECT_EQ(Thumb_At(39), first == 0) << first;
          EXPECT_EQ(Thumb_At(443), first == 7) << first;
        })
        .text("+");
  }
  // Past the last page nothing moves; up again to the top.
  When(Up).wait(6).check([] { EXPECT_EQ(Shown_Star_Names(), Page_From(7)); });
  for (int first = 7; first >= 1; --first) When(showing(first)).text("-");
  When(showing(0)).check([] {
    EXPECT_TRUE(Thumb_At(39));
    EXPECT_FALSE(Thumb_At(443));
  });
  // The thumb dragged down to the bottom: the last page.
  When(Up).wait(2).drag(427, 60, 427, 440, 6);
  When(showing(7)).check([] { EXPECT_TRUE(Thumb_At(443)); }).key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  Text_Check_Enable(false);
  Text_Check_Clear();
}

// A star of the small map moves a list longer than a page to its first
// planet, and warns when it has none; with a page or less it does nothing
// but name the star.
TEST_F(PlanetScreenTest, AMapStarMovesOnlyALongList) {
  const int empty = Add_Star(450, 350, "Void");
  star[empty].explored = With_Player_Bit(star[empty].explored, 0, true);
  const int nearby = Add_Planet(near_);
  const auto click_star = [](int s) {
    std::int16_t x = 0, y = 0;
    Get_Galaxy_Map_Star_XY(s, 443, 17, 180, 116, 0, 0, 0, &x, &y);
    return std::pair<int, int>(x + 2, y + 2);
  };
  struct Case {
    const char* what;
    bool long_list;
    bool to_empty;
    int first_after;  // the first entry shown after the click; -1 a short list
    int warnings;
  };
  const Case cases[] = {
      {"a short list, a star without planets", false, true, -1, 0},
      {"a short list, a star with one", false, false, -1, 0},
      {"a long list, a star without planets", true, true, 0, 1},
      {"a long list, a star with one", true, false, 5, 0},
  };
  std::vector<int> fifteen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.long_list && fifteen.empty()) {
      fifteen = Fifteen_Listed_Planets();
      planet[nearby].type = 1;  // off the list
    }
    int target = near_;
    if (c.long_list) target = planet[fifteen[5]].star;
    if (c.to_empty) target = empty;
    const auto [x, y] = click_star(target);
    current_screen = SCREEN_PLANET_SUMMARY;
    return_screen = SCREEN_MAIN;
    Start_Service_Log();
    Text_Check_Clear();
    Text_Check_Enable(true);
    When([] { return Up() && Get_Fade_Percent() == 0; }).wait(2).click(x, y);
    if (c.warnings > 0)
      When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(4).key(KEY_ESC);
    if (c.first_after > 0) {
      When([&] { return Up() && Shown_Star_Names() == Page_From(c.first_after); }).key(KEY_ESC);
    } else {
      // Some passes of the screen after the click: a long list stays at
      // its top.
      When(Up)
          .wait(30)
          .check([&] {
            if (c.first_after == 0) {
              EXPECT_EQ(Shown_Star_Names(), Page_From(0));
            }
          })
          .key(KEY_ESC);
    }
    Planet_Summary_Screen();
    EXPECT_TRUE(testenv::All_Sent());
    Text_Check_Enable(false);
    Text_Check_Clear();
    const std::vector<s_service_call> warnings = Service_Calls("Warning_Box");
    ASSERT_EQ(warnings.size(), static_cast<std::size_t>(c.warnings));
    if (c.warnings > 0) {
      EXPECT_NE(warnings[0].text.find("Void"), std::string::npos);
    }
  }
}

// The star under the pointer on the small map is the one the map runs
// through its frames, and it stays so until another takes its place.
TEST_F(PlanetScreenTest, TheSmallMapAnimatesTheStarUnderThePointer) {
  const auto star_xy = [](int s) {
    std::int16_t x = 0, y = 0;
    Get_Galaxy_Map_Star_XY(s, 443, 17, 180, 116, 0, 0, 0, &x, &y);
    return std::pair<int, int>(x + 2, y + 2);
  };
  const auto [nx, ny] = star_xy(near_);
  const auto [hx, hy] = star_xy(home_);
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  When([] {
    return Up() && Get_Fade_Percent() == 0;
  }).check([] {
      EXPECT_EQ(planet_summary_scanned_field, -1);
    }).move(nx, ny);
  When([&] { return Up() && planet_summary_scanned_field == 1000 + near_; }).wait(2).move(hx, hy);
  When([&] { return Up() && planet_summary_scanned_field == 1000 + home_; })
      .wait(2)
      .check([&] { EXPECT_EQ(planet_summary_scanned_field, 1000 + home_); })
      .key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

// Once a ship has been sent, the colony ships are the kind chosen again,
// whichever kind went.
TEST_F(PlanetScreenTest, AfterASendTheColonyShipsAreChosenAgain) {
  Add_Planet(near_);
  Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  current_screen = SCREEN_PLANET_SUMMARY;
  return_screen = SCREEN_MAIN;
  When([] {
    return Up() && Get_Fade_Percent() == 0;
  }).check([] {
      EXPECT_EQ(send_choice, SEND_COLONY_SHIPS);
    }).click(530, 425);  // send outpost ships
  When([] { return Up() && send_choice == SEND_OUTPOST_SHIPS; }).wait(2).click(200, 36 + 25);
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
  When([] { return Up() && Service_Calls("Message_Box").size() == 1; })
      .wait(4)
      .check([] {
        EXPECT_EQ(send_choice, SEND_COLONY_SHIPS);
        EXPECT_EQ(draw_colony_button_status, SEND_BUTTON_SELECTED);
        EXPECT_EQ(draw_outpost_button_status, SEND_BUTTON_AVAILABLE);
      })
      .key(KEY_ESC);
  Planet_Summary_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Service_Calls("Message_Box").size(), 1u);
}

// The start of the human's turn after the ship is at its star: the turn's
// colony slots shared out, then its reports.
void Start_Of_Turn() {
  Load_Lumo_Strings();
  stardate = FIRST_STARDATE + 3;
  player[0].research_field = 1;
  Allocate_Msg_Slots();
  Initialize_Reports();
  settings.option_animations = 0;
  Allocate_New_Colony_Slots();
  Display_Report(0);
}

// The turn's colonisation offers the planet the ship was sent to; "yes"
// founds the colony there, with no planet to choose.
void Accept_The_Offered_Planet(int target) {
  When([] { return Service_Calls("Confirmation_Box").size() == 1; })
      .check([target] {
        const std::string asked = Service_Calls("Confirmation_Box")[0].text;
        EXPECT_NE(asked.find("Found a colony on"), std::string::npos) << asked;
        EXPECT_NE(asked.find(Get_Planet_Name(target)), std::string::npos) << asked;
      })
      .key(0x1579);  // 'y'
}

// A ship sent from the summary arrives and the turn's colonisation offers
// its planet first: one yes founds the colony there, no planet chosen.
TEST_F(PlanetScreenTest, TheSentShipSettlesItsPlanetOnArrival) {
  const int other = Add_Planet(near_);
  const int target = Add_Planet(near_);
  // Another empire's colony there: the star keeps its name (no renaming box).
  Add_Colony(1, other);
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  // Built at home: the home star's colonisation passes it over.
  star[home_].colony_ship_built = With_Player_Bit(star[home_].colony_ship_built, 0, true);
  Build_Planet_Explored();
  n_planets_in_summary = 0;
  Filter_Explored_Planets();
  Build_Ship_Summary();
  Determine_Button_Status();
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
  ASSERT_TRUE(Send_Nearest_Ship(target));
  for (int turn = 0; turn < 10 && ship[colony_ship].status != SHIP_AT_STAR; ++turn)
    Move_All_Ships_Toward_Stars();
  ASSERT_EQ(ship[colony_ship].status, SHIP_AT_STAR);
  ASSERT_EQ(+ship[colony_ship].location, near_);
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), target);
  Accept_The_Offered_Planet(target);
  Start_Of_Turn();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Service_Calls("Confirmation_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("New_Colony_Selection_Popup").size(), 0u);
  ASSERT_GE(+planet[target].colony, 0);
  EXPECT_EQ(colony[planet[target].colony].owner, 0);
  EXPECT_EQ(ship[colony_ship].status, SHIP_FREE);
}

// A colony ship sent to a planet of the star it stands at (its home, where
// it was built) has arrived already: the report tells no journey still to
// come, a travel time of 0 turns, and the next turn's colonisation offers
// that planet and founds the colony there.
TEST_F(PlanetScreenTest, AShipSentToAPlanetOfItsOwnStarSettlesItNextTurn) {
  const int target = Add_Planet(home_);
  Add_Colony(1, Add_Planet(home_));  // no renaming box
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  star[home_].colony_ship_built = With_Player_Bit(star[home_].colony_ship_built, 0, true);
  Build_Planet_Explored();
  n_planets_in_summary = 0;
  Filter_Explored_Planets();
  Build_Ship_Summary();
  Determine_Button_Status();
  const int e = Planet_Summary_Entry(target);
  ASSERT_GE(e, 0);
  EXPECT_EQ(+planet_summary[e].colony_distance, 0);
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
  ASSERT_TRUE(Send_Nearest_Ship(target));
  EXPECT_EQ(testenv::Last_Text("Message_Box"),
            std::string(ship[colony_ship].design.name) +
                " sets out to settle at Home. Travel time: 0 turns.");
  EXPECT_EQ(ship[colony_ship].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[colony_ship].location, home_);
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), target);
  EXPECT_FALSE(Player_Bit(star[home_].colony_ship_built, 0));
  Accept_The_Offered_Planet(target);
  Start_Of_Turn();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(Service_Calls("Confirmation_Box").size(), 1u);
  EXPECT_EQ(Service_Calls("New_Colony_Selection_Popup").size(), 0u);
  ASSERT_GE(+planet[target].colony, 0);
  EXPECT_EQ(colony[planet[target].colony].owner, 0);
  EXPECT_EQ(ship[colony_ship].status, SHIP_FREE);
}

}  // namespace
