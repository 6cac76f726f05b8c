// The transport popup over the colony screen: the player's colonies with
// their colonists, a scroll bar and up and down buttons; a row chosen sends
// the carried colonists there.
#include "game/empire/colonyscreen/colonists/transport.h"

#include <algorithm>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Index into g_colony_list_ptr of the colony in the top row; it is kept between visits, so
// Xport_Popup clamps it to the new list.
std::int16_t colony_list_first;
// Counts rows from the other end, count - rows - first: 10 colonies, 6 rows and first 0 give 4.
std::int16_t slider_bar_position;
// Colony index shown in each row, -1 for a row past the end of the list.
std::int16_t list_col[XPORT_ROWS];
int colony_list_count;

namespace {

constexpr int kTransportFrame = 16, kCancel = 17, kUp = 19, kDown = 20;
constexpr int kTransportBarX = 449, kTransportBarY = 75, kTransportBarW = 14, kTransportBarH = 164;
constexpr std::uint8_t kBarColor = 80;
// Row i spans y 52 + 38i to 83 + 38i between x 15 and 441, so row 5 runs from 242 to 273.
constexpr int kRowX1 = 15, kRowX2 = 441, kRowY = 52, kTransportRowStep = 38, kRowH = 31;

std::uint8_t* xport_pictures[kDown + 1];
std::int16_t list_fields[XPORT_ROWS];
std::int16_t cancel_field, up_field, down_field, bar_field;

// Back to an empty list at the top; the pictures stay null until Load_Xport_Anims runs, and the
// frame's draw skips a null picture.
void Reset_Xport() {
  colony_list_first = 0;
  slider_bar_position = 0;
  colony_list_count = 0;
  std::fill(std::begin(list_col), std::end(list_col), std::int16_t{-1});
  std::fill(std::begin(xport_pictures), std::end(xport_pictures), nullptr);
}
Module_Reset_Registration transport_popup_reset("transport popup", Reset_Xport);

// Largest top row that still fills every row: 10 colonies and 6 rows give 4, and a list that fits
// gives 0.
int Max_Transport_First(int rows) {
  return std::max(colony_list_count - rows, 0);
}

void Clamp(int rows) {
  colony_list_first =
      static_cast<std::int16_t>(std::clamp<int>(colony_list_first, 0, Max_Transport_First(rows)));
  slider_bar_position =
      static_cast<std::int16_t>(std::clamp<int>(slider_bar_position, 0, Max_Transport_First(rows)));
}

// Row i shows list entry first + i; rows beyond colony_list_count get -1, so drawing and field
// creation skip them.
void Fill_Transport_Rows() {
  for (int i = 0; i < XPORT_ROWS; ++i) {
    const int k = colony_list_first + i;
    list_col[i] = k < colony_list_count ? g_colony_list_ptr[k] : std::int16_t{-1};
  }
}

// Rebuilt on every pass of the popup loop, because the row fields depend on which rows are filled;
// the scroll field writes slider_bar_position directly.
void Add_Xport_Fields() {
  Clear_Fields();
  bar_field = up_field = down_field = FIELD_NONE;
  if (colony_list_count >= XPORT_ROWS) {
    bar_field = static_cast<std::int16_t>(Add_Scroll_Field(
        kTransportBarX, kTransportBarY, 0, colony_list_count, 0, colony_list_count - XPORT_ROWS,
        kTransportBarW, kTransportBarH, &slider_bar_position, "", SOUND_BUTTON_CLICK));
  }
  up_field = static_cast<std::int16_t>(
      Add_Button_Field(448, 52, "", xport_pictures[kUp], "", SOUND_BUTTON_CLICK));
  down_field = static_cast<std::int16_t>(
      Add_Button_Field(447, 243, "", xport_pictures[kDown], "", SOUND_BUTTON_CLICK));
  cancel_field = static_cast<std::int16_t>(
      Add_Button_Field(352, 285, "", xport_pictures[kCancel], "\x1b", SOUND_BUTTON_CLICK));
  for (int i = 0; i < XPORT_ROWS; ++i) {
    list_fields[i] = FIELD_NONE;
    if (list_col[i] < 0) continue;
    list_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(kRowX1, kRowY + kTransportRowStep * i, kRowX2,
                         kRowY + kTransportRowStep * i + kRowH, "", SOUND_BUTTON_CLICK));
  }
}

// Red when the colony's star is blockaded for the local player (bit PLAYER_NUM of the star's mask)
// or the colony has plague; a planet out of range skips the blockade test.
bool Red_Row(int c) {
  const int p = colony[c].planet;
  const int s = p >= 0 && p < MAX_PLANETS ? planet[p].star : -1;
  const bool blockaded =
      s >= 0 && PLAYER_NUM >= 0 && PLAYER_NUM < 8 && ((star[s].blockaded >> PLAYER_NUM) & 1) != 0;
  return blockaded || Event_Check_Plague(c);
}

}  // namespace

void transport_popup::Draw_Bar_Indicator() {
  // With fewer colonies than rows the bar has no thumb, only a strip 8 wide in the bar colour.
  if (colony_list_count < XPORT_ROWS) {
    Fill(kTransportBarX, kTransportBarY, kTransportBarX + 8, kTransportBarY + kTransportBarH,
         kBarColor);
    return;
  }
  // The thumb covers the shown share of the list: 12 colonies and first 3 give y1 = 75 + 3*164/12
  // = 116 and y2 = 75 + (492 + 984)/12 = 198, half the bar.
  const int n = colony_list_count;
  const int y1 = kTransportBarY + colony_list_first * kTransportBarH / n;
  const int y2 =
      kTransportBarY + (colony_list_first * kTransportBarH + XPORT_ROWS * kTransportBarH) / n;
  // Body in one colour, then top and left edges in a second and right and bottom edges in a third,
  // giving a bevel.
  Fill(kTransportBarX, static_cast<std::int16_t>(y1), kTransportBarX + 8,
       static_cast<std::int16_t>(y2), 229);
  Fill(kTransportBarX, static_cast<std::int16_t>(y1), kTransportBarX + 8,
       static_cast<std::int16_t>(y1), 230);
  Fill(kTransportBarX, static_cast<std::int16_t>(y1), kTransportBarX, static_cast<std::int16_t>(y2),
       230);
  Fill(kTransportBarX + 8, static_cast<std::int16_t>(y1), kTransportBarX + 8,
       static_cast<std::int16_t>(y2), 228);
  Fill(kTransportBarX, static_cast<std::int16_t>(y2), kTransportBarX + 8,
       static_cast<std::int16_t>(y2), 228);
  // The bar's corners keep the frame's rounding.
  for (const int x : {kTransportBarX, kTransportBarX + 8})
    for (const int y : {kTransportBarY, kTransportBarY + kTransportBarH})
      Fill(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
           static_cast<std::int16_t>(y), kBarColor);
}

void Load_Xport_Anims() {
  if (Archive_Exists(XPORT_ARCHIVE) == 0) return;
  for (int e : {kTransportFrame, kCancel, kUp, kDown}) {
    xport_pictures[e] = Far_Reload_Next(XPORT_ARCHIVE, e, screen_seg);
  }
}

// Moves the list one row toward its start, stopping at 0; the slider is set from the new top row
// so Update_First sees no scroll-bar move.
void Increment_First(int rows) {
  if (colony_list_count < rows) return;
  colony_list_first = static_cast<std::int16_t>(std::max(colony_list_first - 1, 0));
  slider_bar_position = static_cast<std::int16_t>(colony_list_count - rows - colony_list_first);
  Clamp(rows);
  colony_full_draw = 1;
}

void Decrement_First(int rows) {
  if (colony_list_count < rows) return;
  // Clamp stops at the last full page: 8 colonies and 6 rows take first from 2 to 3 and back to 2.
  colony_list_first = static_cast<std::int16_t>(colony_list_first + 1);
  slider_bar_position = static_cast<std::int16_t>(colony_list_count - rows - colony_list_first);
  Clamp(rows);
  colony_full_draw = 1;
}

void Update_First(int rows, std::int16_t* first_row, std::int16_t* slider) {
  if (colony_list_count < rows) {
    *slider = -1;
    *first_row = 0;
    return;
  }
  // Only a slider that disagrees with colony_list_first has moved: 10 colonies, 6 rows and slider
  // 1 give first 3; scanned_pop is cleared as rows shifted under the pointer.
  if (*slider != colony_list_count - rows - *first_row) {
    *first_row = static_cast<std::int16_t>(
        std::clamp(colony_list_count - rows - *slider, 0, Max_Transport_First(rows)));
    colony_full_draw = 1;
    scanned_pop = -1;
  }
}

void Draw_Xport_Popup() {
  Set_Page_Off();
  // The first Draw_Colony_Screen clears colony_full_draw, so it is set again for a second full
  // redraw; the flag keeps the carried units out of the page saved as background.
  if (colony_full_draw != 0) {
    g_hacky_dont_draw_cluster_flag = 1;
    Draw_Colony_Screen();
    colony_full_draw = 1;
    Draw_Colony_Screen();
    g_hacky_dont_draw_cluster_flag = 0;
    if (xport_pictures[kTransportFrame] != nullptr) Draw(0, 0, xport_pictures[kTransportFrame]);
    // Screen and frame become the back page, which later frames restore instead of redrawing the
    // colony screen.
    Copy_Off_To_Back();
    colony_full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  for (int i = 0; i < XPORT_ROWS; ++i) {
    const int c = list_col[i];
    if (c < 0) continue;
    const int y = 54 + kTransportRowStep * i;
    if (Red_Row(c)) {
      Set_Colony_Font_To_Red(4, 0);
    } else {
      Set_Colony_Font_To(4);
    }
    Squeeze_Print_Paragraph(15, y, 130, 28, Get_Planet_Name(colony[c].planet), 0);
    Do_Colony_Info_Pop_Stuff_For_Pop(c, POP_ROW_ALL_JOBS, POP_ROW_DRAW, 148, y, 441, false, nullptr,
                                     nullptr, nullptr, nullptr);
  }
  transport_popup::Draw_Bar_Indicator();
  Draw_Cluster(Pointer_X(), Pointer_Y());
}

int Xport_Popup() {
  // Top row and slider are brought into the new list's range before the rows are filled.
  colony_list_count = Build_Global_Colony_List();
  Clamp(XPORT_ROWS);
  slider_bar_position =
      static_cast<std::int16_t>(std::max(colony_list_count - XPORT_ROWS - colony_list_first, 0));
  Fill_Transport_Rows();
  Save_Help_List();
  Save_Auto_Function();
  // The popup is the redraw callback while open; old callback and help list return on leaving.
  Assign_Auto_Function(Draw_Xport_Popup, 1);
  Set_Transport_Popup_Help_List();
  colony_full_draw = 1;
  Draw_Xport_Popup();
  Add_Xport_Fields();
  int answer = -1;
  for (;;) {
    Mark_Time();
    if (!Input_Can_Come()) break;
    const int field = Get_Input();
    // Cancel or -1 leave the loop with the answer still -1.
    if (field == cancel_field || field == -1) break;
    if (field == up_field && colony_list_count >= XPORT_ROWS) {
      Increment_First(XPORT_ROWS);
    } else if (field == down_field && colony_list_count >= XPORT_ROWS &&
               colony_list_first + XPORT_ROWS < colony_list_count) {
      Decrement_First(XPORT_ROWS);
    }
    bool chosen = false;
    // A chosen row ends the loop with its colony index as the answer.
    for (int i = 0; i < XPORT_ROWS && field > 0; ++i) {
      if (field == list_fields[i] && list_col[i] >= 0) {
        answer = list_col[i];
        chosen = true;
      }
    }
    if (chosen) break;
    Update_First(XPORT_ROWS, &colony_list_first, &slider_bar_position);
    // A full redraw asked for elsewhere becomes the popup's full redraw, and the popup's help list
    // is set again.
    if (FULL_DRAW_SCREEN_FLAG != 0) {
      colony_full_draw = 1;
      FULL_DRAW_SCREEN_FLAG = 0;
      Set_Transport_Popup_Help_List();
    }
    // Per pass: refill rows from the possibly moved top row, draw, show the page, then rebuild
    // fields for the new rows.
    Fill_Transport_Rows();
    Draw_Xport_Popup();
    _TOGGLE_PAGES();
    Add_Xport_Fields();
    Release_Time(1);
  }
  Clear_Fields();
  Restore_Auto_Function();
  Restore_Help_List();
  colony_full_draw = 1;
  return answer;
}
