// Fleets, leaders, research and a refit played through the screen loop with
// clicks and keys only, on a fixture galaxy: on the fleet screen two ships
// are sent to another star, a captured ship is scrapped at the home colony
// and a relocation target is set; the leaders screen, reached from the fleet
// screen, hires an offered officer and posts another to a ship of the stack
// shown; the next turn completes a research field, whose application the
// science room shows before the research panel takes the next choice; last
// a ship at the home colony is refitted to a new design whose weapon arc is
// changed in the weapon box, and the queue charges the price shown. The
// records are checked after every step.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/keybdjoy/key_words.h"
#include "game/diplomacy/news/news.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/refit/refit_popups.h"
#include "game/empire/research/tech_panel.h"
#include "game/empire/science/science_room.h"
#include "game/empire/summary/turn_summary_popup.h"
#include "game/mainscreen/fleetscreen/fleet_screen.h"
#include "game/model/access/stars.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/range.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/leaders/officers_screen.h"
#include "game/shell/loop/screen_control.h"
#include "platform/keys.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/galaxy.h"
#include "tests/support/input_gate.h"

namespace screentest {
namespace {

using testenv::When;

constexpr std::uint16_t kFleets = 0x2166;    // 'f'
constexpr std::uint16_t kLeaders = 0x266C;   // 'l'
constexpr std::uint16_t kScrap = 0x1F73;     // 's'
constexpr std::uint16_t kRelocate = 0x1372;  // 'r'
constexpr std::uint16_t kYes = 0x1579;       // 'y'
constexpr std::uint16_t kAccept = 0x1E61;    // 'a'
constexpr std::uint16_t kBuild = 0x3062;     // 'b'
constexpr std::uint16_t kNextTurn = 0x1474;  // 't'
// The turn summary's OK button.
constexpr int kBeam = 1;
constexpr int kBeamApp = 104;
constexpr int kSummaryOkX = 242, kSummaryOkY = 374;
// The leaders screen's rows.
constexpr int kRowX = 200;
int Row_Y(int row) {
  return 34 + 109 * row + 60;
}
// The research panel's military area: its first line.
constexpr int kMilitaryX = 403 + 60, kMilitaryLine0Y = 135 + 21 + 10;
// The refit popups: the first ship cell; the design popup's row r.
constexpr int kRefitCellX = 188, kRefitCellY = 77;
int Design_Row_Y(int r) {
  return (r + 1) * 179 / 8 + 49 + 5;
}

bool Main_Screen_Up() {
  return running_screen == SCREEN_MAIN && auto_active_flag != 0 && function == Draw_Main_Screen;
}
bool Fleets_Up() {
  return current_screen == SCREEN_FLEETS && function == Draw_Fleet_Screen;
}
bool Leaders_Up() {
  return current_screen == SCREEN_LEADERS && function == Draw_Officer_Screen;
}
bool Panel_Up() {
  return g_entries_p != nullptr && function == Draw_Tech_Select;
}

// The field whose top-left corner is at (x, y), 0 none.
int Field_With_Corner(int x, int y) {
  for (int f = 1; f < fields_count; ++f) {
    if (fields[f].xmin == x && fields[f].ymin == y) return f;
  }
  return 0;
}

// The middle of the big-icon cell that lists the ship (the list shown).
void Cell_Of_Ship(int ship_index, int* x, int* y) {
  const int e = Fleet_Screen_Icon_Ship_Id(ship_index);
  ASSERT_GE(e, 0) << ship_index;
  *x = fltscrn_big_icon[e].x + 20;
  *y = fltscrn_big_icon[e].y + 20;
}

// A point of the star's field on the small map that no field before it
// (a stack's icon over the star) takes.
void Small_Star_Point(int s, int* x, int* y) {
  const int f = galaxy_map_star_field[s];
  ASSERT_GT(f, 0);
  ASSERT_LT(f, fields_count);
  for (int py = fields[f].ymin; py <= fields[f].ymax; ++py) {
    for (int px = fields[f].xmin; px <= fields[f].xmax; ++px) {
      bool taken = false;
      for (int g = 1; g < f && !taken; ++g) {
        taken = fields[g].xmin <= px && px <= fields[g].xmax && fields[g].ymin <= py &&
                py <= fields[g].ymax;
      }
      if (taken) continue;
      *x = px;
      *y = py;
      return;
    }
  }
  FAIL() << "the star's field is covered";
}

int Known_Applications(int p) {
  int n = 0;
  for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) n += player[p].tech_app[a] == TECH_KNOWN;
  return n;
}

// The applications of a research field, in table order.
std::vector<int> Apps(int field) {
  std::vector<int> apps;
  for (int a : technology_fields[field].applications) {
    if (a > 0) apps.push_back(a);
  }
  return apps;
}

// The first field of the group's chain with at least n applications.
int Field_With_Apps(int group, std::size_t n) {
  for (int f = first_field_in_group[group]; f != 0; f = Next_Field_In_Group(f)) {
    if (Apps(f).size() >= n && f < FIRST_HYPER_FIELD) return f;
  }
  return 0;
}

// The key that a label's first letter stands for.
std::uint16_t Hot_Key(const char* label) {
  return plat::keys::char_word(
      static_cast<char>(std::tolower(static_cast<unsigned char>(label[0]))));
}

class ShipsScienceScriptTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    settings.option_animations = 0;
    settings.option_main_popups = 0;
    game_type = GAME_SINGLE;
    PLAYER_NUM = 0;
    home_colony = planet[player[0].home_planet].colony;
    // A colony star beside home, within reach.
    nova = fixture::Add_Star(420, 520, "Nova");
    star[nova].explored = 1;
    fixture::Add_Colony(0, fixture::Add_Planet(nova));
    // A drive and the longest fuel range known: technologies gained on the
    // way recompute both from what the player knows.
    player[0].tech_app[drives[1].application] = TECH_KNOWN;
    for (int r = 1; r < NUM_FUELS; ++r) player[0].tech_app[fuel[r].application] = TECH_KNOWN;
    Update_All_Ship_Ranges();
    ASSERT_GT(+player[0].best_drive_speed, 0);
    // The home fleet: two warships and a ship captured from empire 1.
    first = g.home_fleet_ship;
    second = first + 1;
    ASSERT_EQ(+ship[second].owner, 0);
    ASSERT_EQ(+ship[second].location, g.home);
    // A warship with a beam mount that stays home for a refit.
    player[0].tech_app[kBeamApp] = TECH_KNOWN;
    keeper = fixture::Add_Ship(0, g.home, 1);
    s_ship_design& lancer = ship[keeper].design;
    std::snprintf(lancer.name, sizeof lancer.name, "Lancer");
    lancer.picture = 8;
    lancer.graphics_set = 0;
    lancer.weapon[0] = s_weapon_slot{kBeam, 2, 2, ARC_FORWARD, 0, 0};
    lancer.cost = 60;
    captured = fixture::Add_Ship(0, g.home);
    ship[captured].design.graphics_set = 1;
    ship[captured].design.cost = 80;
    ship[captured].design.drive = 3;
    ship[captured].design.computer = 3;
    ship[captured].design.armor = 3;
    // One officer waits in the pool, another is offered.
    fixture::Hire_Leader(kPooled, 0, LEADER_SHIP_OFFICER);
    fixture::Hire_Leader(kOffered, 0, LEADER_SHIP_OFFICER);
    leaders[kOffered].status = LEADER_STATUS_OFFERED;
    officer_scrn_type = 0;  // the leaders screen last showed the ship officers
    player[0].treasury = 1000;
    // Research: biology's first field finishes at the next turn; a military
    // field is open with two applications for the choice after it.
    biology = first_field_in_group[1];
    military = Field_With_Apps(8, 2);
    ASSERT_GT(military, 0);
    player[0].tech_field[biology] = TECH_FIELD_OPEN;
    for (int a : Apps(biology)) player[0].tech_app[a] = TECH_APP_OFFERED;
    player[0].tech_field[military] = TECH_FIELD_OPEN;
    for (int a : Apps(military)) player[0].tech_app[a] = TECH_APP_OFFERED;
    player[0].research_field = static_cast<std::uint8_t>(biology);
    player[0].research_app = static_cast<std::uint8_t>(Apps(biology)[0]);
    player[0].research_points = 3 * Player_Research_Cost(0, biology) + 10;
    Update_Ship_Icons_In_Between_Turns();
    Start_Service_Log();
    testenv::Install_Input_Gate(kPass);
    // The game menu ends the run.
    screen_table[SCREEN_GAME_MENU] = [] { current_screen = SCREEN_QUIT; };
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    MainScreenTest::TearDown();
  }
  static constexpr int kPooled = 3, kOffered = 5;
  int home_colony = -1, nova = -1, first = -1, second = -1, captured = -1, keeper = -1;
  int biology = 0, military = 0;
  int known_before = 0;
  int hire_cost = 0;
  std::int32_t treasury_before = 0;
  std::int16_t shown_stack = -1;
  int colony_screens_left = 0;
};

TEST_F(ShipsScienceScriptTest, FleetLeadersResearchAndRefit) {
  const int start_date = stardate;
  // 1. The fleet screen ("F") on the home stack.
  When(Main_Screen_Up).wait(2 * kPass).key(kFleets);
  When(Fleets_Up).wait(kPass).check([this] {
    const int home_stack = Stack_Holding_Ship(first);
    ASSERT_GE(home_stack, 0);
    if (small_ship_stack_ptr == home_stack) return;
    const int icon = Small_Icon_Of_Stack(home_stack);
    ASSERT_GE(icon, 0);
    testenv::Gated_Script().click(fltscrn_small_icon[icon].x + fltscrn_small_icon[icon].width / 2,
                                  fltscrn_small_icon[icon].y + fltscrn_small_icon[icon].height / 2);
  });
  // 2. The captured ship chosen and scrapped: the value question, then
  // the technologies it brings.
  When([this] {
    return Fleets_Up() && small_ship_stack_ptr == Stack_Holding_Ship(first) &&
           n_fltscrn_big_icons == 4;
  }).check([this] {
    known_before = Known_Applications(0);
    treasury_before = player[0].treasury;
    int x, y;
    Cell_Of_Ship(captured, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  When([] { return Fleets_Up() && Update_Selection_Flags() == 1; }).check([this] {
    EXPECT_EQ(First_Selected_Ship(), captured);
    EXPECT_EQ(Get_Scrap_Ship_Value(), 80 / 4);
    testenv::Gated_Script().key(kScrap);
  });
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(kYes);
  When([] { return Service_Calls("Text_Box").size() == 1; }).wait(10).click(320, 240);
  When([this] { return Fleets_Up() && ship[captured].status == SHIP_FREE; }).check([this] {
    EXPECT_EQ(+player[0].treasury, treasury_before + 80 / 4);
    const int gained = Known_Applications(0) - known_before;
    EXPECT_GE(gained, 1);
    EXPECT_LE(gained, 6);
    EXPECT_EQ(n_fltscrn_big_icons, 3);
    int x, y;
    Cell_Of_Ship(first, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  // 3. The two warships selected and sent to Nova.
  When([] { return Fleets_Up() && Update_Selection_Flags() == 1; }).check([this] {
    int x, y;
    Cell_Of_Ship(second, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  When([] { return Fleets_Up() && Update_Selection_Flags() == 2; }).check([this] {
    int x, y;
    Small_Star_Point(nova, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  // 4. A relocation from home to Nova: the button, the source, the target.
  When([this] {
    return Fleets_Up() && ship[first].status == SHIP_ORDERED && ship[second].status == SHIP_ORDERED;
  })
      .check([this] {
        EXPECT_EQ(+ship[first].location, 1000 + nova);
        EXPECT_EQ(+ship[second].location, 1000 + nova);
        EXPECT_EQ(Update_Selection_Flags(), 0);
        EXPECT_EQ(Relocation(g.home, 0), -1);
      })
      .key(kRelocate);
  When([] { return Fleets_Up() && relocate_button_mode == RELOCATE_CHOOSING; }).check([this] {
    int x, y;
    Small_Star_Point(g.home, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  When([this] { return Fleets_Up() && relocation_source == g.home; }).check([this] {
    int x, y;
    Small_Star_Point(nova, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  When([this] { return Fleets_Up() && Relocation(g.home, 0) == nova; })
      .check([this] {
        EXPECT_EQ(relocation_source, -1);
        EXPECT_EQ(Relocation(nova, 0), -1);
      })
      .key(kRelocate);
  // 5. The leaders screen from the fleet screen: word 4 is the stack shown.
  When([] { return Fleets_Up() && relocate_button_mode == RELOCATE_OFF; })
      .check([this] {
        shown_stack = small_ship_stack_ptr;
        ASSERT_GE(shown_stack, 0);
      })
      .key(kLeaders);
  // The offered officer hired in the popup by its hire key.
  When(Leaders_Up)
      .check([this] {
        EXPECT_EQ(return_screen, SCREEN_FLEETS);
        EXPECT_EQ(screen_data[4], shown_stack);
        EXPECT_EQ(officer_scrn_type, 0);
        ASSERT_EQ(n_fltscrn_officers, 2);
        EXPECT_EQ(officer_id_list[0], kPooled);
        EXPECT_EQ(officer_id_list[1], kOffered);
        hire_cost = Officer_Cost(0, kOffered);
        treasury_before = player[0].treasury;
      })
      .click(kRowX, Row_Y(1));
  When([] { return Service_Calls("Hire_Officer_Popup").size() == 1; })
      .wait(10)
      .key(Hot_Key(Z_Strings(ZS_KEY_HIRE)));
  // The pooled officer posted to the warship of the stack shown.
  When([] { return Leaders_Up() && leaders[kOffered].status == LEADER_STATUS_POOL; })
      .check([this] { EXPECT_EQ(+player[0].treasury, treasury_before - hire_cost); })
      .wait(4)
      .click(kRowX, Row_Y(0));
  When([] { return Leaders_Up() && officer_selected == kPooled; }).check([this] {
    // The stack shown holds the ship left at home; the two on their way
    // make a stack of their own.
    ASSERT_EQ(n_fltscrn_big_icons, 1);
    int x, y;
    Cell_Of_Ship(keeper, &x, &y);
    testenv::Gated_Script().click(x, y);
  });
  When([] { return Service_Calls("Confirmation_Box").size() == 2; }).key(kYes);
  When([this] { return Leaders_Up() && ship[keeper].officer == kPooled; })
      .check([this] {
        EXPECT_EQ(leaders[kPooled].status, LEADER_STATUS_ASSIGNED);
        EXPECT_EQ(+leaders[kPooled].location, keeper);
      })
      .wait(2)
      .key(KEY_ESC);
  // Back on the fleet screen, then the map.
  When(Fleets_Up).wait(2).key(KEY_ESC);
  // 6. The next turn: the research completes; the science room shows its
  // application, then the panel takes the military area's first line.
  When(Main_Screen_Up)
      .check([this] {
        EXPECT_EQ(leaders[kPooled].status, LEADER_STATUS_ASSIGNED);
        EXPECT_EQ(leaders[kOffered].status, LEADER_STATUS_POOL);
        EXPECT_EQ(Relocation(g.home, 0), nova);
      })
      .wait(kPass)
      .key(kNextTurn);
  // The news first tells of the empire left with nothing: its opening line
  // and its item, a key each.
  static std::string news_item;
  When(Event_Screen_Up).check([] { news_item = Event_Screen_Message(); }).key(KEY_ENTER);
  When([] { return Event_Screen_Up() && news_item != Event_Screen_Message(); }).key(KEY_ENTER);
  When([] { return science_room_shown == 1; })
      .check([this, start_date] {
        EXPECT_EQ(stardate, start_date + 1);
        EXPECT_EQ(player[0].tech_field[biology], TECH_KNOWN);
        EXPECT_EQ(player[0].tech_app[Apps(biology)[0]], TECH_KNOWN);
      })
      .wait(10)
      .click(320, 240);
  When(Panel_Up).move(kMilitaryX, kMilitaryLine0Y).wait(6).click(kMilitaryX, kMilitaryLine0Y);
  When([this] { return player[0].research_field == military; }).check([this] {
    EXPECT_EQ(player[0].research_app, Apps(military)[0]);
    EXPECT_EQ(std::int32_t{player[0].research_points}, 0);
  });
  // The turn's summary and the colony screens of empty queues left.
  for (int i = 0; i < 4; ++i) {
    When([this] {
      return (running_screen == SCREEN_TURN_SUMMARY && function == Draw_Turn_Summary_Popup) ||
             (colony_screen_waiting != 0 && colony_screen_entries > colony_screens_left) ||
             Main_Screen_Up();
    }).check([this] {
      if (running_screen == SCREEN_TURN_SUMMARY && function == Draw_Turn_Summary_Popup) {
        const int ok = Field_With_Corner(kSummaryOkX, kSummaryOkY);
        ASSERT_GT(ok, 0);
        testenv::Gated_Script().click((fields[ok].xmin + fields[ok].xmax) / 2,
                                      (fields[ok].ymin + fields[ok].ymax) / 2);
        return;
      }
      if (colony_screen_waiting == 0 || colony_screen_entries <= colony_screens_left) return;
      colony_screens_left = colony_screen_entries;
      testenv::Gated_Script().key(KEY_ESC);
    });
  }
  When(Main_Screen_Up)
      .wait(2 * kPass)
      .check([this] {
        EXPECT_EQ(player[0].research_field, military);
        EXPECT_EQ(player[0].research_breakthrough, 0);
        // The ships went on their way; the officer is aboard the one left.
        EXPECT_NE(+ship[first].location, g.home);
        EXPECT_NE(+ship[second].location, g.home);
        EXPECT_EQ(+ship[keeper].officer, kPooled);
      })
      .click(260, 10);
  current_screen = SCREEN_MAIN;
  Screen_Control();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_GT(science_room_shown, 0);

  // 7. A refit at the home colony, as the build queue starts it: the ship
  // chosen in the refit popup, a new design in the design popup, the
  // mount's arc turned to the rear in the weapon box, and the design built.
  Set_Colony_Globals(home_colony);
  Load_Working_Queue();
  // The officer aboard goes back to the pool.
  const std::size_t asked = Service_Calls("Confirmation_Box").size();
  When([] { return true; }).wait(10).click(kRefitCellX, kRefitCellY);
  When([asked] { return Service_Calls("Confirmation_Box").size() == asked + 1; }).key(kYes);
  const int chosen = Colony_Refit_Popup();
  ASSERT_EQ(chosen, keeper);
  EXPECT_EQ(+ship[keeper].officer, -1);
  EXPECT_EQ(leaders[kPooled].status, LEADER_STATUS_POOL);
  // The row after the player's designs asks for a new one.
  int designs = 0;
  for (int k = 0; k < SCRATCH_DESIGN_SLOT; ++k) designs += player[0].design[k].name[0] != '\0';
  When([] { return true; }).wait(10).click(300, Design_Row_Y(designs));
  ASSERT_EQ(Colony_Refit2_Popup(chosen), REFIT_TO_NEW_DESIGN);
  EXPECT_TRUE(testenv::All_Sent());
  refitting_ship_n = static_cast<std::int16_t>(chosen);
  player[0].design[SCRATCH_DESIGN_SLOT] = ship[chosen].design;
  refit_ship = 1;
  screen_data[SCREEN_DATA_DESIGN_SLOT] = SCRATCH_DESIGN_SLOT;
  first_design_screen_call = 1;
  std::int32_t shown = 0;
  const auto design_up = [] {
    return current_screen == SCREEN_DESIGN && function == Draw_Design_Screen;
  };
  int count = 0;
  When(design_up).check([&] { count = design.mount[0].count; }).click(200, 169 + 5);
  When([] { return function == Draw_Open_Box && input_delay == 0; }).click(150, 245);
  When([] { return function == Draw_Open_Box; }).wait(20).key(kAccept);
  When([&] { return design_up() && design.mount[0].arcs == ARC_REAR; })
      .check([&] {
        // The new mount fills about the room of the old one.
        EXPECT_GE(design.mount[0].count, count);
        EXPECT_EQ(design.hull, 1);  // a refit keeps the hull
        shown = Printed_Design_Cost();
      })
      .key(kBuild);
  current_screen = SCREEN_DESIGN;
  return_screen = SCREEN_GAME_MENU;
  Screen_Control();
  EXPECT_TRUE(testenv::All_Sent());
  ASSERT_NE(screen_data[SCREEN_DATA_DESIGN_SLOT], 0);
  Add_Refited_Ship_To_Queue();
  Do_Exit_Screen_Cleanup();
  EXPECT_EQ(+ship[keeper].status, SHIP_REFIT);
  EXPECT_EQ(+ship[keeper].design.weapon[0].arcs, ARC_REAR);
  EXPECT_EQ(+ship[keeper].design.cost, shown);
  EXPECT_GT(shown, 0);
  std::int16_t queue[COLONY_QUEUE_LEN];
  std::memcpy(queue, colony[home_colony].queue, sizeof queue);
  EXPECT_GE(Matching_Queue_Slot(queue, Ship_Product(keeper)), 0);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

}  // namespace
}  // namespace screentest
