// The choice of an empire in a saved network game: every human empire of
// the game in a row with its banner, leader and race; the empires another
// machine holds already are greyed and cannot be chosen. The host may also
// start with the empires present. And the two small questions of a game of
// several machines: the null-modem confirmation and how many empires have
// a machine.
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/screens/net_state.h"
#include "game/multiplayer/screens/screens.h"
#include "game/ui/boxes.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"
#include "platform/clock.h"

namespace {

// Both the frame function and the input loop run at this pace, and Frames_Within divides ticks by
// it to count frames.
constexpr int kEmpiresPassTicks = 2;
constexpr int kEmpiresListWidth = 360;
constexpr int kEmpiresTopHeight = 64;
constexpr int kEmpiresRowHeight = 36;
constexpr int kEmpiresBottomHeight = 60;
constexpr int kEmpiresBannerX = 10;
constexpr int kEmpiresTextX = 170;
// The text column is 360 − 170 − 10 = 180 pixels wide, so a longer "name (race)" line is squeezed
// into it.
constexpr int kEmpiresTextWidth = kEmpiresListWidth - kEmpiresTextX - 10;
constexpr int kEmpiresStartX = 60, kEmpiresCancelX = 210, kButtonsY = 18;
// The pulse swings between 0 and kEmpiresPulseSteps − 1 and is added to the colour of the row
// under the pointer.
constexpr int kEmpiresPulseSteps = 5;

// The state shared by Build_Empire_List, the per-frame draw and the choice loop. Reset_Empire_List
// clears it after each run of the screen.
struct Empire_List {
  std::uint8_t* background = nullptr;
  std::uint8_t* top = nullptr;
  std::uint8_t* row = nullptr;
  std::uint8_t* bottom = nullptr;
  std::uint8_t* start = nullptr;
  std::uint8_t* cancel = nullptr;
  std::uint8_t* banner[MAX_PLAYERS] = {};
  // taken and field are indexed by empire; listed is indexed by row and holds the empire shown in
  // that row.
  std::uint8_t taken[MAX_PLAYERS] = {};
  int listed[MAX_PLAYERS] = {};
  std::int16_t field[MAX_PLAYERS] = {};
  std::int16_t start_field = FIELD_NONE, cancel_field = FIELD_NONE;
  int rows = 0;
  int x = 0, y = 0;
  int pulse = 0, pulse_step = 1;
};

Empire_List empire_list;

void Reset_Empire_List() {
  empire_list = Empire_List{};
}
// The same reset also runs on a module reset, so no picture pointers or field numbers carry over.
Module_Reset_Registration reset_empire_list("network empire choice", Reset_Empire_List);

// The screen's frames that fit in the seconds at its pace, and one more.
std::uint64_t Frames_Within(std::uint32_t seconds) {
  // The second count becomes ticks, plus one, and is then turned into frames, plus one more. With
  // 0 seconds, ticks = 1 and frames = 1 / 2 + 1 = 1.
  const auto ticks = static_cast<std::uint64_t>(seconds * plat::clock::kTickHz) + 1;
  return ticks / kEmpiresPassTicks + 1;
}

bool Listed(int p) {
  // Only human empires still in the game get a row.
  return player[p].objective == OBJECTIVE_HUMAN && player[p].eliminated == 0;
}

int Empire_Row_Y(int row) {
  // With the list at y = 100, row 2 starts at 100 + 64 + 2 × 36 = 236. Row index rows is where the
  // bottom piece starts.
  return empire_list.y + kEmpiresTopHeight + kEmpiresRowHeight * row;
}

void Draw_Empire_List() {
  // The screen is cleared first because the background picture may be missing.
  Fill(0, 0, 639, 479, 0);
  if (empire_list.background != nullptr) Draw(0, 0, empire_list.background);
  Draw(static_cast<std::int16_t>(empire_list.x), static_cast<std::int16_t>(empire_list.y),
       empire_list.top);
  for (int r = 0; r < empire_list.rows; ++r) {
    Draw(static_cast<std::int16_t>(empire_list.x), static_cast<std::int16_t>(Empire_Row_Y(r)),
         empire_list.row);
  }
  Draw(static_cast<std::int16_t>(empire_list.x),
       static_cast<std::int16_t>(Empire_Row_Y(empire_list.rows)), empire_list.bottom);
}

// The background is loaded with Far_Reload and every later picture with Far_Reload_Next into the
// same segment, so the background load has to stay first.
void Build_Empire_List(bool may_start) {
  empire_list.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  empire_list.top = Far_Reload_Next(MULTIGM_ARCHIVE, MP_EMPIRE_TOP_ENTRY, screen_seg);
  empire_list.row = Far_Reload_Next(MULTIGM_ARCHIVE, MP_EMPIRE_ROW_ENTRY, screen_seg);
  empire_list.bottom = Far_Reload_Next(MULTIGM_ARCHIVE, MP_EMPIRE_BOTTOM_ENTRY, screen_seg);
  empire_list.start = Far_Reload_Next(MULTIGM_ARCHIVE, MP_START_BUTTON_ENTRY, screen_seg);
  empire_list.cancel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_LIST_CANCEL_ENTRY, screen_seg);
  empire_list.rows = 0;
  // Every empire slot gets its banner and field cleared, so slots not listed keep no stale value.
  // Taken empires are listed but get no banner.
  for (int p = 0; p < Mp_Players(); ++p) {
    empire_list.banner[p] = nullptr;
    empire_list.field[p] = FIELD_NONE;
    if (!Listed(p)) continue;
    empire_list.listed[empire_list.rows++] = p;
    if (empire_list.taken[p] == 0) {
      empire_list.banner[p] =
          Far_Reload_Next(MULTIGM_ARCHIVE, Mp_Large_Banner_Entry(p), screen_seg);
    }
  }
  // With 3 rows, height = 64 + 108 + 60 = 232, which gives y = (480 − 232) / 2 = 124 and x = (640
  // − 360) / 2 = 140. When the list is taller than 480, y is held at 0.
  const int height =
      kEmpiresTopHeight + kEmpiresRowHeight * empire_list.rows + kEmpiresBottomHeight;
  empire_list.x = (640 - kEmpiresListWidth) / 2;
  empire_list.y = (480 - height) / 2 > 0 ? (480 - height) / 2 : 0;
  // Fields are cleared before the rows are added, so only this list's fields can match input.
  Clear_Fields();
  for (int r = 0; r < empire_list.rows; ++r) {
    const int p = empire_list.listed[r];
    if (empire_list.taken[p] != 0) continue;
    // One hidden field covers each free row. Its number, stored per empire, is what the loop
    // compares with the input.
    empire_list.field[p] = static_cast<std::int16_t>(
        Add_Hidden_Field(empire_list.x + kEmpiresBannerX, Empire_Row_Y(r),
                         empire_list.x + kEmpiresListWidth - kEmpiresBannerX,
                         Empire_Row_Y(r) + kEmpiresRowHeight - 1, "", -1));
  }
  const int buttons_y = Empire_Row_Y(empire_list.rows) + kButtonsY;
  empire_list.start_field = FIELD_NONE;
  // Without may_start, start_field stays FIELD_NONE. The loop only compares positive inputs with
  // it.
  if (may_start) {
    empire_list.start_field = static_cast<std::int16_t>(Add_Button_Field(
        empire_list.x + kEmpiresStartX, buttons_y, "", empire_list.start, "S", -1));
  }
  // The Escape key is bound to the cancel button, which the loop treats like input −1.
  empire_list.cancel_field = static_cast<std::int16_t>(Add_Button_Field(
      empire_list.x + kEmpiresCancelX, buttons_y, "", empire_list.cancel, "\x1b", -1));
}

}  // namespace

// Runs as the auto function and again at the end of each loop step. The back page holds the static
// list, and each frame redraws the rows onto the off page.
void Draw_Net_Empire_Choice_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  const int under = Scan_Field();
  empire_list.pulse += empire_list.pulse_step;
  // The pulse steps from 0 and step 1 to 1, 2, 3, 4. The step flips at 4, then the pulse goes 3,
  // 2, 1, 0 and the step flips again.
  if (empire_list.pulse <= 0 || empire_list.pulse >= kEmpiresPulseSteps - 1)
    empire_list.pulse_step = -empire_list.pulse_step;
  char text[80];
  for (int r = 0; r < empire_list.rows; ++r) {
    const int p = empire_list.listed[r];
    const int y = Empire_Row_Y(r);
    // snprintf cuts the line to 79 characters.
    std::snprintf(text, sizeof text, "%s (%s)", player[p].emperor_name, player[p].race_name);
    if (empire_list.taken[p] != 0) {
      // Held by another machine: greyed, without its banner.
      Set_Font_Style(1, Font_Colors2(1, MP_TEXT_DIM_EDGE, MP_TEXT_DIM));
      Squeeze_Print(empire_list.x + kEmpiresTextX, y + 12, text, kEmpiresTextWidth);
      continue;
    }
    // A row is lit when its field is the one under the pointer. The banner then shows frame 1 and
    // the text takes the pulse colour.
    const bool lit = empire_list.field[p] == under;
    if (empire_list.banner[p] != nullptr) {
      Set_Animation_Frame(empire_list.banner[p], lit ? 1 : 0);
      Draw(static_cast<std::int16_t>(empire_list.x + kEmpiresBannerX),
           static_cast<std::int16_t>(y + 3), empire_list.banner[p]);
    }
    Set_Font_Style_Shadow_Down(
        1, Font_Colors2(1, MP_TEXT_EDGE, MP_TEXT_PULSE + (lit ? empire_list.pulse : 0)));
    Squeeze_Print(empire_list.x + kEmpiresTextX, y + 12, text, kEmpiresTextWidth);
  }
}

int Choose_Network_Plyrs_Screen(const std::uint8_t taken[MAX_PLAYERS], int* choice, int may_start,
                                int load_pictures, const Net_Choice_Wait* wait) {
  int chosen = -1;
  int result = 0;
  // *choice is set to −1 first, so every early return leaves it at −1.
  if (choice != nullptr) *choice = -1;
  // Where no one can choose, no empire is taken.
  if (!net_screens::Can_Show() || player == nullptr) return 0;
  // The inner screen that was running is restored after the loop.
  const std::int16_t outer = running_inner_screen;
  running_inner_screen = INNER_SCREEN_NET_EMPIRES;
  // A null taken array leaves every empire free.
  for (int p = 0; p < MAX_PLAYERS; ++p) empire_list.taken[p] = taken != nullptr ? taken[p] : 0;
  Set_Refresh_Full();
  Build_Empire_List(may_start != 0);
  // The fade is optional, but the list is always drawn onto the back page, which every frame
  // copies from.
  if (load_pictures != 0) Fade_Into_Screen(Draw_Empire_List, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  Draw_Empire_List();
  Set_Page_Off();
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Net_Empire_Choice_Screen, kEmpiresPassTicks);
  // The deadline is in microseconds. The seconds are widened to 64 bits before the multiply.
  const std::uint64_t end =
      wait != nullptr ? plat::clock::now_us() + std::uint64_t{wait->seconds} * 1000000u : 0;
  // A frame budget alongside the deadline; each loop step spends one frame.
  std::uint64_t frames_left = wait != nullptr ? Frames_Within(wait->seconds) : 0;
  Run_Input_Loop(
      kEmpiresPassTicks,
      [&](int input) {
        // Input −1 or the cancel button ends the screen with chosen at −1 and result 0.
        if (input == -1 || (input > 0 && input == empire_list.cancel_field))
          return Loop_Step::kLeave;
        // The set-up waits no longer for this machine's human.
        if (wait != nullptr && (plat::clock::now_us() >= end || frames_left-- == 0 ||
                                (wait->over != nullptr && wait->over()))) {
          // This is reached when the deadline has passed, the frame budget is spent or over()
          // holds. Because of the post-decrement, a budget of 1 lets one step through and ends the
          // next.
          return Loop_Step::kLeave;
        }
        if (input > 0 && input == empire_list.start_field) {
          // If the box is declined, the list is drawn again onto the back page and the frame
          // function assigned again before the loop goes on.
          if (Confirmation_Box(Q_Message(QS_START_WITH_PRESENT))) {
            result = 1;
            return Loop_Step::kLeave;
          }
          Set_Page_Back();
          Draw_Empire_List();
          Set_Page_Off();
          Assign_Auto_Function(Draw_Net_Empire_Choice_Screen, kEmpiresPassTicks);
        }
        // Each positive input is looked up among the free rows' fields. A match records the empire
        // and ends the loop.
        for (int p = 0; p < Mp_Players() && input > 0; ++p)
          if (empire_list.field[p] == input) chosen = p;
        if (chosen >= 0) return Loop_Step::kLeave;
        Draw_Net_Empire_Choice_Screen();
        return Loop_Step::kPresent;
      },
      Page_Toggle::kWithUpdate, Input_End::kLeave);
  // After cleanup the state is reset, so the taken flags of this call are gone before the next
  // one.
  Deactivate_Auto_Function();
  Clear_Fields();
  running_inner_screen = outer;
  Reset_Empire_List();
  if (choice != nullptr) *choice = chosen;
  return result;
}

int Confirmation_Of_Opponent_Joining() {
  return Confirmation_Box(Q_Message(QS_NULL_MODEM_CONFIRM)) ? 1 : 0;
}

int N_Net_Players_Chosen_Positions() {
  int n = 0;
  // Counts empires that have a network id, bounded by both NUM_PLAYERS and MAX_PLAYERS.
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].net_user_id != NET_ID_NONE) ++n;
  }
  return n;
}
