// Leaving the map for a full screen and coming back, as a player sees it
// through the screen loop: every frame shown on the way out is the map
// (darkening as it fades), black, or the new screen (brightening), and the
// same on the way back. A page half cleared (the map without its stars),
// the new screen's buttons over the map, a screen faded in before its
// contents were drawn, or a page shown in another screen's colours shows as
// a frame of neither. The same for the screens reached from other screens:
// the design screen from the build queue, the science room and the research
// choice after a breakthrough.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/palette/palette.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/queuepopup/queue_popup.h"
#include "game/empire/research/tech_panel.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/player.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/loop/screen_control.h"
#include "game/ui/screen.h"
#include "platform/platform.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/galaxy.h"
#include "tests/support/input_gate.h"
#include "tests/support/shown_frames.h"

namespace screentest {
namespace {

// Passes a screen runs before its frame is taken as the screen's own.
constexpr int kSettle = 3;
// Pixels two frames of a screen running differ by (the map's stars twinkle,
// the planets of a star system turn, a box shows what the pointer rests
// on); a screen half drawn or cleared differs by thousands.
constexpr int kAnimation = 1000;
// Frames a science room shows at most: its animations run until it is left.
constexpr std::size_t kRoomFrames = 1200;
// Where a button clicked at (x, y) and the pointer resting on it are drawn.
testenv::Screen_Area Button_Reach(int x, int y) {
  return {x - 90, y - 30, x + 140, y + 30};
}

void End_Loop() {
  current_screen = SCREEN_QUIT;
}

bool Now() {
  return true;
}

struct Screen_Case {
  const char* name;
  int x, y;  // the main screen's button or window
  int screen;
  int leave_x, leave_y;  // its return button
  // Whether the screen comes out of the dark (else it is drawn over the
  // map, which stays up behind it).
  bool fades = true;
  // The screen's own sign that it is up, beside running.
  bool (*up)() = Now;
  // What the galaxy needs for the screen to show.
  void (*prepare)() = nullptr;
};

// The screen loop runs this screen, faded in from the dark (when it fades),
// for a few passes. (A step's input ends with the pointer put where it
// rests, so that the step after it waits for those passes.)
void Faded_Into(int screen, int x, int y, bool fades = true, bool (*up)() = Now) {
  if (fades)
    testenv::When([screen] { return running_screen == screen && Get_Fade_Percent() == 100; });
  testenv::When(
      [screen, up] { return running_screen == screen && Get_Fade_Percent() == 0 && up(); })
      .wait(kSettle * kPass)
      .move(x, y);
}

// The research choice, over the map: an area offers a field.
bool Research_Up() {
  return running_inner_screen == INNER_SCREEN_TECH_SELECT;
}

// The weapons' area offers its first field with the applications of it.
int Offer_A_Field() {
  const int f = first_field_in_group[8];
  player[0].tech_field[f] = TECH_FIELD_OPEN;
  for (int a : technology_fields[f].applications) {
    if (a > 0) player[0].tech_app[a] = TECH_APP_OFFERED;
  }
  return f;
}

void Offer_Research() {
  Offer_A_Field();
}

class ScreenChangeTest : public MainScreenTest {
 protected:
  // From the map to the screen and back by its return button, through the
  // screen loop; the frames of both ways are checked.
  void Go_And_Come_Back(const Screen_Case& c) {
    if (c.prepare != nullptr) c.prepare();
    testenv::Frame_Recording recording;
    int left = -1, entered = -1, back = -1;
    testenv::Install_Input_Gate(kPass);
    // The pointer rests on the button before it is clicked: the map's last
    // frame shows it there, as every frame after it does.
    testenv::On_Screen(Draw_Main_Screen).move(c.x, c.y).wait(kSettle * kPass).move(c.x, c.y);
    testenv::When(Now).check([&] { left = recording.Last(); }).click(c.x, c.y);
    Faded_Into(c.screen, c.x, c.y, c.fades, c.up);
    testenv::When(Now).check([&] { entered = recording.Last(); }).click(c.leave_x, c.leave_y);
    Faded_Into(SCREEN_MAIN, c.x, c.y, c.fades);
    testenv::When(Now).check([&] { back = recording.Last(); }).click(kGameButtonX, kGameButtonY);
    Install_Screen_Table();
    screen_table[SCREEN_GAME_MENU] = End_Loop;
    Run_Loop(SCREEN_MAIN, SCREEN_MAIN);

    Expect_Changes(recording,
                   {{left, entered, c.name + std::string("_out")},
                    {entered, back, c.name + std::string("_back")}},
                   {Button_Reach(c.x, c.y), Button_Reach(c.leave_x, c.leave_y)});
  }

  struct Change {
    int first, last;
    std::string name;
  };
  // Each change shows only its pages and black; the places skipped are
  // those of the buttons clicked (they show pressed, the pointer rests on
  // them).
  static void Expect_Changes(const testenv::Frame_Recording& recording,
                             const std::vector<Change>& changes,
                             const std::vector<testenv::Screen_Area>& skip) {
    EXPECT_EQ(recording.Missed(), 0u);
    for (const Change& c : changes) {
      testenv::Page_Change change;
      change.skip = skip;
      change.tolerance = kAnimation;
      change.first = c.first;
      change.last = c.last;
      EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, c.name));
    }
  }

  // Runs the screen loop from the screen until the input has all gone out
  // and a screen the test ends the loop with is reached.
  static void Run_Loop(int screen, int previous) {
    current_screen = static_cast<std::int16_t>(screen);
    previous_screen = static_cast<std::uint8_t>(previous);
    try {
      Screen_Control();
    } catch (const testenv::Stuck_Input&) {
    }
    EXPECT_TRUE(testenv::All_Sent());
    testenv::Remove_Input_Gate();
  }
};

class ButtonScreenChangeTest : public ScreenChangeTest,
                               public ::testing::WithParamInterface<Screen_Case> {};

TEST_P(ButtonScreenChangeTest, ShowsTheMapThenBlackThenTheScreenAndBack) {
  Go_And_Come_Back(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    MainScreenButtons, ButtonScreenChangeTest,
    ::testing::Values(Screen_Case{"info", 494, 453, SCREEN_INFO, 555, 444},
                      Screen_Case{"leaders", 345, 453, SCREEN_LEADERS, 558, 451},
                      Screen_Case{"races", 420, 453, SCREEN_RACES, 555, 443},
                      Screen_Case{"planets", 122, 452, SCREEN_PLANET_SUMMARY, 474, 450},
                      Screen_Case{"colonies", 48, 452, SCREEN_COLONY_SUMMARY, 551, 455},
                      Screen_Case{"fleets", 198, 452, SCREEN_FLEETS, 576, 440},
                      // The research window; the choice's exit button.
                      Screen_Case{"research", 579, 380, SCREEN_RESEARCH, 80 + 189 + 20, 452 + 8,
                                  false, Research_Up, Offer_Research}),
    [](const ::testing::TestParamInfo<Screen_Case>& info) { return info.param.name; });

// The build-queue popup's design button and a design of its ship list lead
// to the design screen; its cancel key leads back to the popup, whose OK
// button leads back to the colony.
constexpr int kDesignButtonX = 610, kDesignButtonY = 384;
constexpr int kQueueOkX = 610, kQueueOkY = 452;
// The design screen's cancel button, which its Escape key presses.
constexpr int kDesignCancelX = 461 + 20, kDesignCancelY = 443 + 8;
constexpr int kShipListX = 540;
constexpr int kShipColumn = 308;  // the height of the ship list

bool Queue_Up() {
  return function == Draw_Build_Queue_Popup && Get_Fade_Percent() == 0;
}

bool Design_Up() {
  return function == Draw_Design_Screen;
}

TEST_F(ScreenChangeTest, FromTheBuildQueueToTheDesignScreenAndBack) {
  // Games of strategic combat have no design button.
  settings.strategic_combat = 0;
  // The home colony's queue, its lists laid out as the popup lays them.
  const int c = planet[player[0].home_planet].colony;
  ASSERT_GE(c, 0);
  std::snprintf(player[0].design[0].name, sizeof player[0].design[0].name, "Lancer");
  Set_Colony_Globals(c);
  Load_Working_Queue();
  Calculate_Building_Array();
  Calculate_Military_Array();
  int slot_y = -1;
  for (int i = 0; i < n_military_indexes; ++i) {
    if (military_indexes[i] != Design_Slot_Product(0)) continue;
    const int step = Build_List_Row_Step(n_military_indexes, kShipColumn);
    slot_y = 20 + step * i + step / 2;
  }
  ASSERT_GE(slot_y, 0);
  screen_data[0] = g.home;
  screen_data[1] = planet[player[0].home_planet].orbit;
  return_screen = SCREEN_COLONY;

  testenv::Frame_Recording recording;
  int left = -1, entered = -1, back = -1;
  testenv::Install_Input_Gate(kPass);
  testenv::When(Queue_Up).wait(kSettle * kPass).click(kDesignButtonX, kDesignButtonY);
  // The pointer rests on the design before it is clicked.
  testenv::When([] { return Queue_Up() && bldg_field_mode == BLDG_MODE_PICK_DESIGN; })
      .move(kShipListX, slot_y)
      .wait(kSettle * kPass)
      .move(kShipListX, slot_y);
  testenv::When(Now).check([&] { left = recording.Last(); }).click(kShipListX, slot_y);
  Faded_Into(SCREEN_DESIGN, kShipListX, slot_y, true, Design_Up);
  testenv::When(Now).check([&] { entered = recording.Last(); }).key(0x011B);
  Faded_Into(SCREEN_BUILD_QUEUE, kShipListX, slot_y, true, Queue_Up);
  testenv::When(Now).check([&] { back = recording.Last(); }).click(kQueueOkX, kQueueOkY);
  Install_Screen_Table();
  screen_table[SCREEN_COLONY] = End_Loop;
  Run_Loop(SCREEN_BUILD_QUEUE, SCREEN_COLONY);
  EXPECT_EQ(current_screen, SCREEN_QUIT);
  Expect_Changes(recording, {{left, entered, "design_out"}, {entered, back, "design_back"}},
                 {Button_Reach(kShipListX, slot_y), Button_Reach(kDesignCancelX, kDesignCancelY)});
}

// A breakthrough at the end of a turn: the next turn starts on the reports
// over the map; the map goes dark and the science room comes out of the
// dark; the room gives way to the research choice over the scientists; the
// choice made, the map comes back.
// The frames of the room: the last before its fade-out (the map as the
// reports left it), the first up, the last.
int room_from = -1, room_up = -1, room_left = -1;
const testenv::Frame_Recording* room_recording = nullptr;
void Note_Room() {
  const bool in_room = running_inner_screen == INNER_SCREEN_SCIENCE_ROOM;
  if (!in_room && room_up < 0 && Get_Fade_Percent() == 0) room_from = room_recording->Last();
  if (in_room && room_up < 0) room_up = room_recording->Last();
  if (!in_room && room_up >= 0 && room_left < 0) room_left = room_recording->Last();
}

TEST_F(ScreenChangeTest, ABreakthroughShowsTheScienceRoomThenTheChoice) {
  // The local human's turn had the field being researched; another area
  // offers the next choice.
  player[0].objective = OBJECTIVE_HUMAN;
  const int f = first_field_in_group[1];
  player[0].tech_field[f] = TECH_FIELD_OPEN;
  player[0].research_field = static_cast<std::uint8_t>(f);
  player[0].research_app = static_cast<std::uint8_t>(technology_fields[f].applications[0]);
  player[0].research_points = 2 * Player_Research_Cost(0, f) + 1000;
  Check_For_Research_Breakthrough(0);
  ASSERT_EQ(player[0].research_breakthrough, 1);
  const int offered = Offer_A_Field();
  ASSERT_NE(offered, f);
  // The turn after the first (the first shows no reports); its news were
  // seen. Nothing else stops the reports: the home colony builds.
  stardate = FIRST_STARDATE + 1;
  displayed_gnn = 1;
  for (int c = 0; c < NUM_COLONIES; ++c) {
    if (colony[c].owner == 0) colony[c].queue[0] = PRODUCT_HOUSING;
  }
  settings.option_turn_reports = 0;

  testenv::Frame_Recording recording(kRoomFrames);
  room_recording = &recording;
  room_from = room_up = room_left = -1;
  const int hook = plat::add_poll_hook(Note_Room);
  int choice = -1, back = -1;
  // The military area's first line of the choice.
  constexpr int kLineX = 403 + 60, kLineY = 135 + 21 + 10;
  testenv::Install_Input_Gate(kPass);
  // The map as the turn left it.
  Draw_Frame();
  testenv::Run_Frames(kSettle);
  testenv::When([] { return running_inner_screen == INNER_SCREEN_SCIENCE_ROOM; })
      .wait(kSettle * kPass)
      .key(0x011B);
  testenv::When(Research_Up).move(kLineX, kLineY).wait(kSettle * kPass).move(kLineX, kLineY);
  testenv::When(Now).check([&] { choice = recording.Last(); }).click(kLineX, kLineY);
  Faded_Into(SCREEN_MAIN, kLineX, kLineY, false, [] { return function == Draw_Main_Screen; });
  testenv::When(Now).check([&] { back = recording.Last(); }).click(kGameButtonX, kGameButtonY);
  Install_Screen_Table();
  screen_table[SCREEN_GAME_MENU] = End_Loop;
  Run_Loop(SCREEN_REPORTS, SCREEN_NEXT_TURN);
  plat::remove_poll_hook(hook);
  room_recording = nullptr;
  EXPECT_EQ(player[0].research_field, offered);
  ASSERT_GE(room_from, 0);
  ASSERT_GT(room_up, room_from);
  ASSERT_GE(room_left, 0);
  // The room comes out of the black the map faded to.
  int dark = room_from;
  while (dark < room_up && !testenv::Dark(recording.Frames()[static_cast<std::size_t>(dark)]))
    ++dark;
  Expect_Changes(recording,
                 {{dark, room_up, "science_room_in"},
                  {room_left, choice, "science_room_to_choice"},
                  {choice, back, "science_choice_out"}},
                 {Button_Reach(kLineX, kLineY)});
}

// The leaders screen's colony kind shows the chosen star beside the
// leaders. Its page fades in as the page once up shows the star: with the
// planets and their orbits, the ships there, and none of the ship kind's
// buttons, whether entered from the map with that kind last shown or by
// the kind's button from the ship officers.
constexpr testenv::Screen_Area kLeadersStar{306, 17, 635, 200};
// The pixels the planets' turning lights or darkens between two frames of
// the star; a planet with its orbit lights hundreds.
constexpr int kTurning = 60;
// The leaders screen's buttons: the map's, its return and the colony kind.
constexpr int kLeadersX = 345, kLeadersY = 453;
constexpr int kLeadersReturnX = 558, kLeadersReturnY = 451;
constexpr int kColonyKindX = 78, kColonyKindY = 19;

bool Colony_Leaders(int fade) {
  return running_screen == SCREEN_LEADERS && officer_scrn_type == 1 && Get_Fade_Percent() == fade;
}

// The pixels of the star a frame lights in the palette of the page once
// up: a frame of the fade shows that page darkened.
int Star_Pixels(const testenv::Shown_Frame& frame, const testenv::Shown_Frame& page) {
  testenv::Shown_Frame lit;
  lit.page = frame.page;
  lit.dac = page.dac;
  return testenv::Pixels_Lit(lit, kLeadersStar);
}

// From the map into the leaders screen's colony kind, with that kind last
// shown or by its button from the ship officers, until its fade begins.
void Enter_Colony_Leaders(bool by_kind_button) {
  officer_scrn_type = by_kind_button ? 0 : 1;
  testenv::Install_Input_Gate(kPass);
  testenv::On_Screen(Draw_Main_Screen).wait(kSettle * kPass).click(kLeadersX, kLeadersY);
  if (by_kind_button) {
    testenv::When([] { return running_screen == SCREEN_LEADERS && Get_Fade_Percent() == 0; })
        .wait(kSettle * kPass)
        .click(kColonyKindX, kColonyKindY);
  }
  testenv::When([] { return Colony_Leaders(100); });
}

class ColonyLeadersFadeTest : public ScreenChangeTest, public ::testing::WithParamInterface<bool> {
 protected:
  // After a click on the screen's return: the map faded in, and the run
  // ends there.
  static void Run_Back_To_The_Map() {
    Faded_Into(SCREEN_MAIN, kLeadersReturnX, kLeadersReturnY);
    testenv::When(Now).click(kGameButtonX, kGameButtonY);
    Install_Screen_Table();
    screen_table[SCREEN_GAME_MENU] = End_Loop;
    Run_Loop(SCREEN_MAIN, SCREEN_MAIN);
  }
};

TEST_P(ColonyLeadersFadeTest, ThePageFadesInWithTheStarsPlanets) {
  const bool by_kind_button = GetParam();
  // Two more planets at home beside the colony's.
  fixture::Add_Planet(g.home, PLANET_TYPE_PLANET, 2);
  fixture::Add_Planet(g.home, PLANET_TYPE_GAS_GIANT, 4);
  testenv::Frame_Recording recording;
  int faded = -1, up = -1, drawn = -1;
  Enter_Colony_Leaders(by_kind_button);
  // The fade is done; the screen draws its page again (the star display
  // counts its drawings) a few times.
  testenv::When([] { return Colony_Leaders(0); }).check([&] {
    faded = recording.Last();
    drawn = ship_frame;
  });
  testenv::When([&] {
    return ship_frame >= drawn + kSettle;
  }).check([&] {
      up = recording.Last();
    }).click(kLeadersReturnX, kLeadersReturnY);
  Run_Back_To_The_Map();

  EXPECT_EQ(recording.Missed(), 0u);
  ASSERT_GT(faded, 0);
  ASSERT_GT(up, faded);
  const auto& frames = recording.Frames();
  const testenv::Shown_Frame& page = frames[static_cast<std::size_t>(up)];
  const int shown = Star_Pixels(page, page);
  // The fade: the frames since the last dark one.
  int first = faded;
  while (first > 0 && !testenv::Dark(frames[static_cast<std::size_t>(first - 1)])) --first;
  ASSERT_GT(first, 0);
  for (int i = first; i <= faded; ++i) {
    const testenv::Shown_Frame& frame = frames[static_cast<std::size_t>(i)];
    const int lit = Star_Pixels(frame, page);
    EXPECT_NEAR(lit, shown, kTurning) << "frame " << i << " of the fade";
    if (std::abs(lit - shown) > kTurning) {
      testenv::Write_Frame(frame, by_kind_button ? "leaders_kind_fade" : "leaders_fade");
      testenv::Write_Frame(page, by_kind_button ? "leaders_kind_up" : "leaders_up");
      break;
    }
  }
}

// The planets of the star show in the colours the star display took for
// them (palette entries 192..255), the rest of the page in the screen's own
// palette: on the page faded in, and after the next star and back.
constexpr int kLeadersPalette = 8;
// Where the display puts the system's centre on this screen, and the square
// a planet is drawn in from its slot's corner.
constexpr int kLeadersCentreX = 306 + SYSTEM_CENTRE_X, kLeadersCentreY = 17 + SYSTEM_CENTRE_Y;
constexpr int kPlanetSquare = 35;
// Far fewer pixels than three planets light.
constexpr int kPlanetPixels = 200;
constexpr int kLeadersNextX = 588, kLeadersNextY = 212;
constexpr int kLeadersPrevX = 347, kLeadersPrevY = 212;
// Leaders whose portraits take every kind of colour the portraits have.
constexpr int kLeaderHere = 2, kLeaderOnTheWay = 5;
constexpr int kSkillsShown = 8;

using Rgb = std::array<std::uint8_t, 3>;

Rgb Palette_Rgb(int c) {
  const std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
  return {e[1], e[2], e[3]};
}

struct Leaders_Colours {
  std::array<Rgb, 256> page{};  // the screen's palette
  std::array<Rgb, SYSTEM_PLANET_COLORS> planets{};
  std::vector<testenv::Screen_Area> planet_squares;
};

// What the screen's palette holds, and what loading the star puts in the
// colours it owns and where it draws its planets.
Leaders_Colours Expected_Colours(int star_index) {
  Leaders_Colours e;
  Load_Palette(kLeadersPalette, 0, 255);
  for (int c = 0; c < 256; ++c) e.page[static_cast<std::size_t>(c)] = Palette_Rgb(c);
  Clear_System_Display_Loaded_Flag();
  Init_System_Display(star_index);
  for (int c = 0; c < SYSTEM_PLANET_COLORS; ++c) {
    e.planets[static_cast<std::size_t>(c)] = Palette_Rgb(SYSTEM_PLANET_COLORS_FIRST + c);
  }
  for (const s_system_planet_slot& slot : sys_disp) {
    if (slot.planet < 0 || slot.picture == nullptr) continue;
    const int x = kLeadersCentreX + slot.x - 2, y = kLeadersCentreY + slot.y - 2;
    e.planet_squares.push_back({x, y, x + kPlanetSquare - 1, y + kPlanetSquare - 1});
  }
  return e;
}

// The pixels drawn in the planets' colours inside the planets' squares;
// every pixel off them or in another colour shows the screen's palette.
::testing::AssertionResult Shows_Leaders_Colours(const testenv::Shown_Frame& frame,
                                                 const Leaders_Colours& e, int* planet_pixels) {
  *planet_pixels = 0;
  int wrong_planets = 0, wrong_page = 0, first_x = -1, first_y = -1, first_c = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = frame.page[static_cast<std::size_t>(y * 640 + x)];
      const Rgb shown = frame.dac[static_cast<std::size_t>(c)];
      bool on_planet = false;
      for (const testenv::Screen_Area& a : e.planet_squares) {
        on_planet = on_planet || (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2);
      }
      bool right = true;
      if (on_planet && c >= SYSTEM_PLANET_COLORS_FIRST) {
        ++*planet_pixels;
        right = shown == e.planets[static_cast<std::size_t>(c - SYSTEM_PLANET_COLORS_FIRST)];
        wrong_planets += right ? 0 : 1;
      } else {
        right = shown == e.page[static_cast<std::size_t>(c)];
        wrong_page += right ? 0 : 1;
      }
      if (!right && first_c < 0) {
        first_x = x;
        first_y = y;
        first_c = c;
      }
    }
  }
  if (wrong_planets == 0 && wrong_page == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << wrong_planets << " planet pixels not in the star's colours, " << wrong_page
         << " pixels of the page not in its palette; the first at (" << first_x << ", " << first_y
         << ") in colour " << first_c;
}

TEST_P(ColonyLeadersFadeTest, ThePlanetsShowInTheirOwnColours) {
  const bool by_kind_button = GetParam();
  fixture::Add_Planet(g.home, PLANET_TYPE_PLANET, 2);
  fixture::Add_Planet(g.home, PLANET_TYPE_GAS_GIANT, 4);
  // A second colony for the next star. The colonies' climates are their
  // planets', as the colonies' figures leave them when the screen closes.
  fixture::Add_Colony(0, star[g.target].planet[0], 2);
  for (const int s : {g.home, g.target}) {
    const s_planet& p = planet[star[s].planet[0]];
    colony[p.colony].effective_climate = p.climate;
  }
  // Two colony leaders, one on the way to the other star (its portrait
  // darkened).
  fixture::Hire_Leader(kLeaderHere, 0, LEADER_COLONY_LEADER);
  fixture::Hire_Leader(kLeaderOnTheWay, 0, LEADER_COLONY_LEADER);
  fixture::Post_Colony_Leader(kLeaderOnTheWay, g.target);
  leaders[kLeaderOnTheWay].eta = 3;
  // Skills of the rows shown first, their icons in every face there is.
  int skills = 0;
  for (int row = 0; row < NUM_SKILL_ROWS && skills < kSkillsShown; row += 2) {
    if (skill_data[row].group == SKILL_GROUP_OFFICER) continue;
    fixture::Give_Leader_Skill(skills % 2 == 0 ? kLeaderHere : kLeaderOnTheWay, row);
    ++skills;
  }
  testenv::Frame_Recording recording;
  int up = -1, back = -1, drawn = -1, shown_star = -1, next_star = -1;
  Enter_Colony_Leaders(by_kind_button);
  testenv::When([] { return Colony_Leaders(0); }).check([&] { drawn = ship_frame; });
  testenv::When([&] { return ship_frame >= drawn + kSettle; })
      .check([&] {
        up = recording.Last();
        shown_star = officer_star_displayed;
      })
      .click(kLeadersNextX, kLeadersNextY);
  testenv::When([&] { return officer_star_displayed != shown_star; }).check([&] {
    next_star = officer_star_displayed;
  });
  testenv::When(Now).wait(kSettle * kPass).click(kLeadersPrevX, kLeadersPrevY);
  testenv::When([&] { return officer_star_displayed == shown_star; }).check([&] {
    drawn = ship_frame;
  });
  testenv::When([&] {
    return ship_frame >= drawn + kSettle;
  }).check([&] {
      back = recording.Last();
    }).click(kLeadersReturnX, kLeadersReturnY);
  Run_Back_To_The_Map();

  EXPECT_EQ(recording.Missed(), 0u);
  ASSERT_EQ(shown_star, g.home);
  EXPECT_EQ(next_star, g.target);
  ASSERT_GT(up, 0);
  ASSERT_GT(back, up);
  const Leaders_Colours expected = Expected_Colours(g.home);
  ASSERT_EQ(expected.planet_squares.size(), 3u);
  const auto& frames = recording.Frames();
  const std::string name = by_kind_button ? "leaders_kind_colours" : "leaders_colours";
  for (const int i : {up, back}) {
    const testenv::Shown_Frame& frame = frames[static_cast<std::size_t>(i)];
    int planet_pixels = 0;
    const auto colours = Shows_Leaders_Colours(frame, expected, &planet_pixels);
    EXPECT_TRUE(colours) << (i == up ? "faded in" : "after the next star and back");
    EXPECT_GE(planet_pixels, kPlanetPixels)
        << (i == up ? "faded in" : "after the next star and back");
    if (!colours || planet_pixels < kPlanetPixels) {
      testenv::Write_Frame(frame, name + (i == up ? "_up" : "_back"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Entered, ColonyLeadersFadeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ByTheKindButton" : "FromTheMap";
                         });

}  // namespace
}  // namespace screentest
