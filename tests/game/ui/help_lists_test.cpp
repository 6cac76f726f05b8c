// Help lists: installing, saving and restoring one level, shifting and
// appending, the main screen's list by game type and over the fleet box, and
// which region answers a right click.
#include "game/ui/help_lists.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "game/model/screens.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "platform/fs.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

std::vector<int> shown_help;
void Record_Help(int entry) {
  shown_help.push_back(entry);
}

class HelpListTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    shown_help.clear();
    draw_help_entry_hook = Record_Help;
  }
  // The help entry a right click at (x, y) shows, -1 none.
  int Help_At(int x, int y) {
    Set_Pointer_Position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    shown_help.clear();
    Check_Help_List();
    return shown_help.empty() ? -1 : shown_help.back();
  }
};

TEST_F(HelpListTest, MainScreenRegionsByGameType) {
  const struct {
    std::uint8_t type;
    int count;
    int at_hotseat_lights, at_network_lights;
  } cases[] = {{GAME_SINGLE, 15, -1, -1},
               {GAME_HOTSEAT, 16, 303, -1},
               {GAME_NETWORK, 17, 303, 302},
               {GAME_MODEM, 17, 303, 302}};
  for (const auto& c : cases) {
    game_type = c.type;
    Set_Main_Screen_Help_List();
    EXPECT_EQ(help_list_count, c.count) << int(c.type);
    EXPECT_EQ(help_list_active, 1);
    EXPECT_EQ(Help_At(100, 10), c.at_hotseat_lights);
    EXPECT_EQ(Help_At(450, 10), c.at_network_lights);
    // The buttons of the side panel and the bottom bar.
    EXPECT_EQ(Help_At(580, 80), 286);
    EXPECT_EQ(Help_At(580, 400), 292);
    EXPECT_EQ(Help_At(40, 450), 293);
    EXPECT_EQ(Help_At(580, 450), 296);
    EXPECT_EQ(Help_At(300, 200), -1);  // the map itself has no region
  }
}

TEST_F(HelpListTest, FleetBoxRegionsFollowItsShownButtons) {
  game_type = GAME_SINGLE;
  // Box at (100, 50), 200 x 150, buttons 10 high; three buttons shown, from
  // the top: attack, colonise, transport troops.
  s_fleet_box_help_area box{100,
                            50,
                            200,
                            150,
                            10,
                            {FLEET_HELP_ATTACK, FLEET_HELP_COLONIZE, FLEET_HELP_TRANSPORT,
                             FLEET_HELP_NONE, FLEET_HELP_NONE}};
  Set_Main_Screen_Help_List(&box);
  ASSERT_EQ(help_list_count, 15 + 2 + 3);
  const s_help_list* l = help_struct_pointer + 15;
  const int x = 102, y = 50 + 150 - 10;
  const s_help_list expected[5] = {{310, 102, static_cast<std::int16_t>(y - 35), 302, 190},
                                   {304, 102, 190, 302, 200},
                                   {309, 102, 190, 302, 210},
                                   {307, 102, 190, 302, 220},
                                   {308, 102, 190, 302, 230}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(l[i].help_entry, expected[i].help_entry) << i;
    EXPECT_EQ(l[i].x1, x);
    EXPECT_EQ(l[i].y1, expected[i].y1) << i;
    EXPECT_EQ(l[i].x2, expected[i].x2);
    EXPECT_EQ(l[i].y2, expected[i].y2) << i;
  }
  // Overlapping regions: the first listed answers, so each button's region
  // answers only for its own rows.
  EXPECT_EQ(Help_At(150, 195), 304);
  EXPECT_EQ(Help_At(150, 205), 309);
  EXPECT_EQ(Help_At(150, 215), 307);
  EXPECT_EQ(Help_At(150, 225), 308);
  EXPECT_EQ(Help_At(150, 170), 310);
}

TEST_F(HelpListTest, SaveRestoreOneLevel) {
  s_help_list screen[1] = {{100, 0, 0, 639, 479}};
  My_Set_Help_List(screen, 1);
  Save_Help_List();
  Set_Input_Box_Help_List();
  EXPECT_EQ(Help_At(10, 10), 675);
  Restore_Help_List();
  EXPECT_EQ(help_struct_pointer, screen);
  EXPECT_EQ(help_list_count, 1);
  EXPECT_EQ(help_list_active, 1);
  EXPECT_EQ(Help_At(10, 10), 100);
  // A screen without an active list stays without one after the popup.
  Deactivate_Help_List();
  Save_Help_List();
  Turn_Summary_Popup_Help();
  EXPECT_EQ(Help_At(10, 10), 247);
  Restore_Help_List();
  EXPECT_EQ(help_list_active, 0);
  EXPECT_EQ(help_list_count, 0);
  EXPECT_EQ(help_struct_pointer, nullptr);
}

TEST_F(HelpListTest, OffsetAndAppend) {
  s_help_list list[3] = {{1, 0, 0, 10, 10}, {2, 5, 5, 20, 30}, {}};
  Offset_Help_Field_XYs(list, 2, 100, -5);
  EXPECT_EQ(list[0].x1, 100);
  EXPECT_EQ(list[0].x2, 110);
  EXPECT_EQ(list[0].y1, -5);
  EXPECT_EQ(list[1].y2, 25);
  EXPECT_EQ(list[1].help_entry, 2);
  std::int16_t count = 2;
  EXPECT_TRUE(Append_Help_List(list, &count, 3, 9, 1, 2, 3, 4));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list[2].help_entry, 9);
  EXPECT_EQ(list[2].y2, 4);
  // A full list refuses the entry and writes nothing.
  EXPECT_FALSE(Append_Help_List(list, &count, 3, 10, 0, 0, 0, 0));
  EXPECT_EQ(count, 3);
}

TEST_F(HelpListTest, InfoPagesShareTheMenusAndNameTheirPage) {
  void (*const pages[])() = {Reference_Help,    Ref_Category_Help,    Ref_How_To_Help,
                             Turn_Summary_Help, Race_Statistics_Help, Tech_Review_Help,
                             History_Graph_Help};
  for (int i = 0; i < 7; ++i) {
    pages[i]();
    EXPECT_EQ(help_list_count, 3);
    EXPECT_EQ(Help_At(100, 100), 242);
    EXPECT_EQ(Help_At(100, 300), 243);
    EXPECT_EQ(Help_At(400, 300), 244 + i);
    EXPECT_EQ(Help_At(100, 10), -1);
  }
  // The one-region popups cover the whole screen.
  const struct {
    void (*install)();
    int entry;
  } whole[] = {{Set_Scrap_Freighters_Help_List, 660},
               {Set_Occupation_Policy_Popup_Help_List, 543},
               {Set_Player_Attacked_Popup_Help_List, 558},
               {Set_Combat_Colony_Selection_Popup_Help_List, 565},
               {Report_Help, 263},
               {Audience_Menu_Help, 566},
               {Treaties_Menu_Help, 575},
               {Tribute_Tech_Help, 283}};
  for (const auto& w : whole) {
    w.install();
    EXPECT_EQ(help_list_count, 1);
    EXPECT_EQ(Help_At(0, 0), w.entry);
    EXPECT_EQ(Help_At(639, 479), w.entry);
  }
  // The system discovery popup installs nothing.
  Report_Help();
  Set_New_System_Discovery_Popup_Help_List();
  EXPECT_EQ(Help_At(5, 5), 263);
}

TEST_F(HelpListTest, LeaderRowsBeginBelowTheirSkills) {
  // Rows of 0, 2, 3 and 1 skills: a row's region starts 17 pixels per skill
  // + 33 below the row's top (past the name, the upkeep line and the
  // skills), at the top for a row without skills.
  const std::int16_t skills[4] = {0, 2, 3, 1};
  struct Case {
    bool ship_officers;
    int first_row_entry;
  } kinds[] = {{false, 316}, {true, 327}};
  for (const Case& k : kinds) {
    if (k.ship_officers)
      Set_ShipOff_Screen_Help_List(skills, 0);
    else
      Set_ColOff_Screen_Help_List(skills);
    EXPECT_EQ(help_list_count, k.ship_officers ? 19 : 16);
    const int row_top[4] = {34, 143 + 2 * 17 + 33, 252 + 3 * 17 + 33, 361 + 17 + 33};
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(Help_At(200, row_top[r]), k.first_row_entry + r) << "row " << r;
      if (r > 0) {
        EXPECT_EQ(Help_At(200, row_top[r] - 1), -1) << "row " << r;
      }
    }
    // Both kind buttons; the ships' scroll buttons with the ship officers.
    EXPECT_EQ(Help_At(100, 10), 313);
    EXPECT_EQ(Help_At(250, 20), 313);
    EXPECT_EQ(Help_At(620, 28), k.ship_officers ? 314 : -1);
    EXPECT_EQ(Help_At(620, 176), k.ship_officers ? 314 : -1);
    // The buttons below the map, each over its picture: hire (usable or
    // dull), pool, dismiss (or cancel hire in hire mode) and return.
    const struct {
      int x1, y1, x2, y2, entry;
    } buttons[] = {{313, 441, 382, 463, 323},
                   {388, 441, 457, 463, 324},
                   {463, 441, 532, 463, 325},
                   {460, 439, 529, 461, 325},
                   {538, 441, 627, 463, 326}};
    for (const auto& b : buttons) {
      for (const auto& [x, y] : {std::pair{b.x1, b.y1}, std::pair{b.x2, b.y2},
                                 std::pair{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}}) {
        EXPECT_EQ(Help_At(x, y), b.entry) << x << ", " << y;
      }
    }
    EXPECT_EQ(Help_At(450, 300), 322);
  }
}

TEST_F(HelpListTest, ShipOfficersEmptySlotsAnswerFromTheFirstEmptyOne) {
  const std::int16_t skills[4] = {};
  // No ship shown: one region over the whole slot area.
  Set_ShipOff_Screen_Help_List(skills, 0);
  EXPECT_EQ(help_list_count, 19);
  EXPECT_EQ(Help_At(301, 16), 333);
  EXPECT_EQ(Help_At(610, 198), 333);
  // Ships in slots 0 to 6: slots 7 to 14 answer, the ships' slots do not.
  Set_ShipOff_Screen_Help_List(skills, 7);
  EXPECT_EQ(help_list_count, 18 + 8);
  const auto slot_centre = [](int s) {
    return std::pair<int, int>(301 + 63 * (s % 5) + 31, 16 + 62 * (s / 5) + 30);
  };
  for (int s = 0; s < 15; ++s) {
    const auto [x, y] = slot_centre(s);
    EXPECT_EQ(Help_At(x, y), s >= 7 ? 333 : -1) << "slot " << s;
  }
}

TEST_F(HelpListTest, DesignListsBeginBelowTheirRows) {
  struct Case {
    int weapons, specials;
    int weapon_top, special_top;
  } cases[] = {
      {0, 0, 155 + 15, 305 + 15},
      {3, 8, 155 + 42 + 15, 422},  // eight rows reach the bottom
      {9, 1, 272, 305 + 14 + 15},  // never below the list's bottom
  };
  for (const Case& c : cases) {
    Set_Design_Screen_Help_List(c.weapons, c.specials);
    EXPECT_EQ(help_list_count, 13);
    EXPECT_EQ(Help_At(300, c.weapon_top), 381) << c.weapons;
    EXPECT_EQ(Help_At(300, c.weapon_top - 1), -1) << c.weapons;
    EXPECT_EQ(Help_At(300, c.special_top), 382) << c.specials;
    EXPECT_EQ(Help_At(300, c.special_top - 1), -1) << c.specials;
  }
  EXPECT_EQ(Help_At(600, 450), 387);
}

TEST_F(HelpListTest, EveryRegionOfTheseListsHasItsOwnHelpText) {
  plat::fs::set_game_dir(test::Standin_Data());
  static const std::int16_t skills[4] = {1, 1, 1, 1};
  void (*const installers[])() = {
      [] { Set_ColOff_Screen_Help_List(skills); },
      [] { Set_ShipOff_Screen_Help_List(skills, 3); },
      [] { Set_Design_Screen_Help_List(2, 2); },
  };
  for (auto install : installers) {
    install();
    for (int i = 0; i < help_list_count; ++i) {
      const int n = help_struct_pointer[i].help_entry;
      s_help_entry e;
      ASSERT_TRUE(Load_Help_Entry(n, &e)) << n;
      EXPECT_NE(std::string(e.title).rfind("Help topic", 0), 0u) << "record " << n << " unwritten";
      EXPECT_GT(std::string(e.body).size(), 20u) << n;
    }
  }
}

}  // namespace
