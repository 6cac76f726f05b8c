// The colonies summary's loop: entering with the player's colonies sorted
// by the key kept from the last visit, the field list of the rows shown, the
// scroll arrows and bar, the sort buttons, the names (the colony screen), the
// products (the build-queue popup), the buy buttons and the colonists picked
// up and dropped between jobs and colonies; leaving for the screen it was
// opened from.
#include "game/empire/summary/colonies_screen.h"

#include <algorithm>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colonists/transport.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/empire/queuepopup/queue_popup.h"
#include "game/empire/science/science_room.h"
#include "game/empire/summary/colony_sort.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

// The screen left for on exit. It is taken from return_screen on entry, and is never the summary,
// the build queue or the colony screen: those become SCREEN_MAIN.
std::int16_t colony_summary_saved_screen;
// The colony shown in each visible row, or -1 for an empty row.
std::int16_t summary_list_col[COLSUM_ROWS];
// Each row's production_bought, which is the variable bound to its locked buy button.
std::int16_t list_buy_data[COLSUM_ROWS];
std::int16_t x_fields[CS_FIELDS];
std::int16_t list_fields[COLSUM_ROWS];
std::int16_t list_col_prod_fields[COLSUM_ROWS];
std::int16_t list_buy_fields[COLSUM_ROWS];
// Row i, job j is stored at i*COLSUM_JOBS + j.
std::int16_t list_col_job_fields[COLSUM_ROWS * COLSUM_JOBS];
// The colony whose facts and star are shown at the bottom; Scan_Colony sets it when the pointer
// rests on a row.
std::int16_t g_colony_n;
std::uint8_t draw_planet_sum;
// Filled in archive-entry order by Load_Colony_Summary_Pictures, so COLSUM_* indexes are entry
// numbers.
std::uint8_t* colsum_anims[COLSUM_PICTURES];
// Set to 1 for as long as the input loop runs.
std::uint8_t colony_summary_waiting;

namespace {

// Row i's name and product fields span y 35+31i to 65+31i; row 2, for example, covers 97..127.
// Colonist rows sit at 34+31i.
constexpr int kSummaryRowTop = 35, kRowBottom = 65, kSummaryRowStep = 31, kJobY = 34;
constexpr int kBuyX = 599;
// The top of each row's buy button; these are not evenly spaced.
constexpr int kBuyY[COLSUM_ROWS] = {35, 65, 96, 128, 159, 190, 221, 251, 283, 314};
constexpr int kSummarySortX[COLSUM_SORT_KEYS] = {89, 140, 219, 262, 326, 393, 480};
constexpr int kSortY = 446;
constexpr int kSummaryBarX = 621, kSummaryBarY = 40, kSummaryBarW = 5, kSummaryBarH = 271;

// Per row and job: the colonist row widget's units, their count and the
// point of the last click.
std::int16_t list_col_pop_ref[COLSUM_ROWS * COLSUM_JOBS][MAX_POPULATION_UNITS];
std::int16_t list_col_pop_count[COLSUM_ROWS * COLSUM_JOBS];
std::int16_t list_col_coord_vars[COLSUM_ROWS * COLSUM_JOBS];
bool summary_leaving;

// No field of the screen is made yet.
void Forget_Summary_Fields() {
  std::fill(std::begin(x_fields), std::end(x_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(list_fields), std::end(list_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(list_col_prod_fields), std::end(list_col_prod_fields),
            std::int16_t{FIELD_NONE});
  std::fill(std::begin(list_buy_fields), std::end(list_buy_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(list_col_job_fields), std::end(list_col_job_fields),
            std::int16_t{FIELD_NONE});
}

// Registered with the module reset list just below, so every field id and index returns to its
// empty state.
void Reset_Colonies_Summary() {
  colony_summary_saved_screen = SCREEN_MAIN;
  std::fill(std::begin(summary_list_col), std::end(summary_list_col), std::int16_t{-1});
  std::fill(std::begin(list_buy_data), std::end(list_buy_data), std::int16_t{0});
  Forget_Summary_Fields();
  g_colony_n = -1;
  draw_planet_sum = 0;
  std::fill(std::begin(colsum_anims), std::end(colsum_anims), nullptr);
  summary_leaving = false;
  colony_summary_waiting = 0;
}
Module_Reset_Registration colonies_summary_reset("colonies summary", Reset_Colonies_Summary);

// Stores the colony's star and orbit in screen_data[0] and [1] for the screen or box opened next.
// Nothing changes for a bad planet index.
void Point_Screen_Data_At(int c) {
  const int p = colony[c].planet;
  if (p < 0 || p >= MAX_PLANETS) return;
  screen_data[0] = planet[p].star;
  screen_data[1] = planet[p].orbit;
}

// Makes c the colony whose facts are drawn, and makes its star the star marked on the small map.
void Scan_Colony(int c) {
  g_colony_n = static_cast<std::int16_t>(c);
  galaxy_map_scanned_star = static_cast<std::int16_t>(Colony_Star(c));
}

void Fill_Summary_Rows() {
  for (int i = 0; i < COLSUM_ROWS; ++i) {
    const int k = colony_list_first + i;
    const int c = k >= 0 && k < colony_list_count ? g_colony_list_ptr[k] : -1;
    summary_list_col[i] = static_cast<std::int16_t>(c >= 0 && c < MAX_COLONIES ? c : -1);
    list_buy_data[i] = c >= 0 && c < MAX_COLONIES ? colony[c].production_bought : std::int16_t{0};
  }
}

// A missing picture counts as 0 wide (and 0 high below).
int Anim_Width(std::uint8_t* picture) {
  return picture != nullptr ? Picture_Header(picture).ddx : 0;
}

int Anim_Height(std::uint8_t* picture) {
  return picture != nullptr ? Picture_Header(picture).ddy : 0;
}

// The hot key for each sort button. Some are literal letters; the others are read from the
// language key strings, and any key past these cases gets ZS_KEY_BOMB.
const char* Sort_Hot_Key(int k) {
  switch (k) {
    case COLSUM_SORT_NAME:
      return Z_Strings(ZS_KEY_CLOSE);
    case COLSUM_SORT_POPULATION:
      return "p";
    case COLSUM_SORT_FOOD:
      return "f";
    case COLSUM_SORT_INDUSTRY:
      return Z_Strings(ZS_KEY_INVADE);
    case COLSUM_SORT_RESEARCH:
      return "s";
    case COLSUM_SORT_PRODUCT:
      return Z_Strings(ZS_KEY_DECLINE);
    default:
      return Z_Strings(ZS_KEY_BOMB);
  }
}

// Adds fields for row i's name, product, buy button and colonist rows. An empty row adds none, so
// its ids stay FIELD_NONE from Forget_Summary_Fields.
void Add_Row_Fields(int i) {
  const int c = summary_list_col[i];
  if (c < 0) return;
  const int top = kSummaryRowTop + kSummaryRowStep * i, bottom = kRowBottom + kSummaryRowStep * i;
  list_fields[i] =
      static_cast<std::int16_t>(Add_Hidden_Field(12, top, 101, bottom, "", SOUND_BUTTON_CLICK));
  list_col_prod_fields[i] =
      static_cast<std::int16_t>(Add_Hidden_Field(512, top, 597, bottom, "", SOUND_BUTTON_CLICK));
  std::uint8_t* buy = colsum_anims[COLSUM_BUY_BUTTONS + i];
  // A product that can be bought, or one already bought, gets the locked button bound to
  // list_buy_data[i]. Otherwise a hidden field over the same place still reports clicks, without
  // the picture.
  if (Colony_Can_Buy_Product_0(c) || colony[c].production_bought != 0) {
    list_buy_fields[i] = static_cast<std::int16_t>(Add_Locked_Button_Field(
        kBuyX, kBuyY[i], "", buy, &list_buy_data[i], "", SOUND_WINDOW_CLICK));
  } else {
    list_buy_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(kBuyX, kBuyY[i], kBuyX + std::max(Anim_Width(buy), 1) - 1,
                         kBuyY[i] + std::max(Anim_Height(buy), 1) - 1, "", SOUND_BUTTON_CLICK));
  }
  for (int j = 0; j < COLSUM_JOBS; ++j) {
    const int k = i * COLSUM_JOBS + j;
    // POP_ROW_FIELDS fills in slot k's units, their count, the click point and the field id, which
    // Evaluate_Colony_Pop_Input later tests.
    Do_Colony_Info_Pop_Stuff_For_Pop(c, j, POP_ROW_FIELDS, COLSUM_JOB_X1[j],
                                     kJobY + kSummaryRowStep * i, COLSUM_JOB_X2[j], false,
                                     list_col_pop_ref[k], &list_col_pop_count[k],
                                     &list_col_coord_vars[k], &list_col_job_fields[k]);
  }
}

// Clears every id, then adds the arrows, return button and key, sort buttons, scroll bar, redraw
// key, the rows, and a whole-screen hidden backdrop last.
void Add_Summary_Fields() {
  Forget_Summary_Fields();
  x_fields[CS_UP] = static_cast<std::int16_t>(Add_Button_Field(
      619, 15, "", colsum_anims[COLSUM_UP], Z_Strings(ZS_KEY_MINUS), SOUND_BUTTON_CLICK));
  x_fields[CS_DOWN] = static_cast<std::int16_t>(Add_Button_Field(
      619, 316, "", colsum_anims[COLSUM_DOWN], Z_Strings(ZS_KEY_PLUS), SOUND_BUTTON_CLICK));
  x_fields[CS_RETURN] = static_cast<std::int16_t>(
      Add_Button_Field(531, 445, "", colsum_anims[COLSUM_RETURN], "", SOUND_BUTTON_CLICK));
  x_fields[CS_RETURN_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL)));
  for (int k = 0; k < COLSUM_SORT_KEYS; ++k) {
    x_fields[CS_SORT + k] = static_cast<std::int16_t>(
        Add_Multi_Button_Field(kSummarySortX[k], kSortY, "", colsum_anims[COLSUM_SORT_BUTTONS + k],
                               &g_sort_index, k, Sort_Hot_Key(k), SOUND_WINDOW_CLICK));
  }
  // The scroll field exists only when the rows can be filled. Its slider runs 0..count-ROWS and is
  // bound to slider_bar_position.
  if (colony_list_count >= COLSUM_ROWS) {
    x_fields[CS_BAR] = static_cast<std::int16_t>(Add_Scroll_Field(
        kSummaryBarX, kSummaryBarY, 0, colony_list_count, 0, colony_list_count - COLSUM_ROWS,
        kSummaryBarW, kSummaryBarH, &slider_bar_position, "", SOUND_BUTTON_CLICK));
  }
  x_fields[CS_REDRAW_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_REDRAW)));
  for (int i = 0; i < COLSUM_ROWS; ++i) Add_Row_Fields(i);
  x_fields[CS_BACKDROP] =
      static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, " ", SOUND_BUTTON_CLICK));
}

void Clear_Screen_Fields() {
  Clear_Fake_Buttons();
  Clear_Galaxy_Map_Fields();
  Clear_Fields();
}

// After a drop or a purchase: the whole screen drawn again.
void Redraw_In_Full() {
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Colony_Summary_Screen, 1);
  colony_full_draw = 1;
  Set_Page_Off();
  Draw_Colony_Summary_Screen();
  Copy_Off_To_Back();
  Set_Refresh_Stencil();
  Set_Colony_Summary_Screen_Help_List();
}

// Handles row i's colonist rows. A click drops held colonists into job j or picks up the unit
// clicked. Hovering marks the unit under the pointer and scans the colony.
void Evaluate_Colony_Pop_Input(int i, int input, int hovered) {
  // scanned_pop is cleared once per pass, at row 0, so it keeps a value only when some job row is
  // hovered during this pass.
  if (i == 0) scanned_pop = -1;
  const int c = summary_list_col[i];
  const int y = kJobY + kSummaryRowStep * i;
  for (int j = 0; j < COLSUM_JOBS; ++j) {
    const int k = i * COLSUM_JOBS + j;
    const int f = list_col_job_fields[k];
    if (Is_Field(input, f)) {
      // Held colonists go to job j of this colony, and the screen is then drawn again in full.
      if (cluster_colony_n >= 0) {
        Send_Cluster(c, j);
        Redraw_In_Full();
        return;
      }
      const int unit = Do_Colony_Info_Pop_Stuff_For_Pop(c, j, POP_ROW_SELECTED, COLSUM_JOB_X1[j], y,
                                                        COLSUM_JOB_X2[j], false, nullptr, nullptr,
                                                        &list_col_coord_vars[k], nullptr);
      // A result below 0 means no unit was under the click, so nothing is picked up.
      if (unit >= 0) {
        Get_Cluster(c, unit);
        colony_full_draw = 1;
      }
      return;
    }
    if (Is_Field(hovered, f)) {
      scanned_pop = static_cast<std::int16_t>(Do_Colony_Info_Pop_Stuff_For_Pop(
          c, j, POP_ROW_POINTER, COLSUM_JOB_X1[j], y, COLSUM_JOB_X2[j], false, nullptr, nullptr,
          nullptr, nullptr));
      scanned_colony = static_cast<std::int16_t>(c);
      Scan_Colony(c);
    }
  }
  if (Is_Field(hovered, list_fields[i]) || Is_Field(hovered, list_col_prod_fields[i]) ||
      Is_Field(hovered, list_buy_fields[i])) {
    Scan_Colony(c);
  }
}

// The rows' input; false when the build-queue popup was chosen.
bool Evaluate_Col_List_Input(int* input, int hovered) {
  const int in = *input;
  // While the planet box is up, no input keeps it and any input closes it. A positive input is
  // used up by closing; a negative one (a right click) falls through, so right clicking another
  // name opens that colony's box.
  if (draw_planet_sum != 0) {
    if (in == 0) return true;
    draw_planet_sum = 0;
    if (in > 0) return true;
  }
  for (int i = 0; i < COLSUM_ROWS; ++i) {
    const int c = summary_list_col[i];
    if (c < 0) continue;
    if (Is_Field(in, list_fields[i])) {
      // A name click while holding colonists sends them to this colony with job -1 rather than
      // opening its screen.
      if (cluster_colony_n >= 0) {
        Send_Cluster(c, -1);
        Redraw_In_Full();
        return true;
      }
      // Switches to the colony screen. Setting summary_leaving makes the loop stop before drawing
      // again.
      Point_Screen_Data_At(c);
      return_screen = current_screen;
      current_screen = SCREEN_COLONY;
      *input = x_fields[CS_RETURN];
      summary_leaving = true;
      return true;
    }
    // The fields and the auto function are cleared here, and held colonists are dropped. Returning
    // false makes the loop leave at once, without its usual teardown.
    if (Is_Field(in, list_col_prod_fields[i])) {
      Clear_Screen_Fields();
      Deactivate_Auto_Function();
      Point_Screen_Data_At(c);
      if (cluster_colony_n >= 0) {
        Clear_Cluster();
        Set_Mouse_List(mouse_list_arrow, 1);
      }
      return_screen = current_screen;
      current_screen = SCREEN_BUILD_QUEUE;
      return false;
    }
    // A negative input is the right click on a name that opens the planet box.
    if (in < 0 && Is_Field(-in, list_fields[i])) {
      Point_Screen_Data_At(c);
      draw_planet_sum = 1;
      return true;
    }
    if (Is_Field(in, list_buy_fields[i])) {
      Tested_Colony_Buys_Outright(c, false);
      Redraw_In_Full();
      return true;
    }
    Evaluate_Colony_Pop_Input(i, in, hovered);
    // Once an input has changed the colonists, the remaining rows are not looked at.
    if (colony_full_draw != 0 && in != 0) return true;
  }
  return true;
}

// Re-sorts the list and refills the rows from the top. first and the slider go through the same
// Increment_First and Update_First calls the up arrow and drawing use.
void Apply_Sort() {
  Sort_Col_List(g_colony_list_ptr, colony_list_count);
  std::fill(std::begin(summary_list_col), std::end(summary_list_col), std::int16_t{-1});
  colony_list_first = 0;
  Increment_First(COLSUM_ROWS);
  Update_First(COLSUM_ROWS, &colony_list_first, &slider_bar_position);
  Fill_Summary_Rows();
  colony_full_draw = 1;
}

// The screen's namespace keeps its input evaluation apart from the others' in a batch.
namespace colonies_summary {
// Tests, in order, the arrows, return, the redraw key, the sort buttons and a pending full redraw,
// then the rows. Only the rows can return false (the build queue).
bool Evaluate_Input(int* input, int hovered) {
  const int in = *input;
  if (Is_Field(in, x_fields[CS_UP])) {
    Increment_First(COLSUM_ROWS);
    return true;
  }
  if (Is_Field(in, x_fields[CS_DOWN])) {
    // The list moves down only while every row stays filled. The slider counts rows left below:
    // with 25 colonies and 10 rows, first 6 gives 25 - 6 - 10 = 9.
    if (colony_list_count >= COLSUM_ROWS && colony_list_first + COLSUM_ROWS < colony_list_count) {
      ++colony_list_first;
      colony_full_draw = 1;
      slider_bar_position =
          static_cast<std::int16_t>(colony_list_count - colony_list_first - COLSUM_ROWS);
    }
    return true;
  }
  if (Is_Field(in, x_fields[CS_RETURN]) || Is_Field(in, x_fields[CS_RETURN_KEY])) {
    if (cluster_colony_n >= 0) {
      Clear_Cluster();
      Set_Mouse_List(mouse_list_arrow, 1);
    }
    // When the summary was opened on the way back from custom design, return goes to the build
    // queue rather than the saved screen.
    if (current_screen == return_screen && return_to_build_popup_from_custom_design != 0) {
      current_screen = SCREEN_BUILD_QUEUE;
    } else {
      current_screen = colony_summary_saved_screen;
      return_screen = colony_summary_saved_screen;
    }
    *input = x_fields[CS_RETURN];
    summary_leaving = true;
    return true;
  }
  if (Is_Field(in, x_fields[CS_REDRAW_KEY])) {
    colony_full_draw = 1;
    return true;
  }
  for (int k = 0; k < COLSUM_SORT_KEYS; ++k) {
    if (Is_Field(in, x_fields[CS_SORT + k])) {
      g_sort_index = static_cast<std::int16_t>(k);
      Apply_Sort();
      return true;
    }
  }
  // When this flag has been set, a full redraw is done and the flag is cleared.
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Redraw_In_Full();
    FULL_DRAW_SCREEN_FLAG = 0;
    return true;
  }
  return Evaluate_Col_List_Input(input, hovered);
}
}  // namespace colonies_summary

// The build pictures are loaded into the first screen segment, then every summary picture in entry
// order, then the galaxy map pictures into the same segment.
void Load_Colony_Summary_Pictures() {
  Allocate_First_Screen_Seg();
  Load_Build_Anims();
  for (int e = 0; e < COLSUM_PICTURES; ++e)
    colsum_anims[e] = Far_Reload_Next(COLSUM_ARCHIVE, e, screen_seg);
  Load_Galaxy_Map_Anims(screen_seg);
}

// The list, sorted, and the rows from the first shown.
void Build_List() {
  colony_list_count = Build_Global_Colony_List();
  Sort_Col_List(g_colony_list_ptr, colony_list_count);
  // The first row is kept as long as it leaves no row empty (it is shared
  // with the transport popup, whose pages are shorter): else the top.
  colony_list_first = std::max<std::int16_t>(colony_list_first, 0);
  // The slider is -1 when the colonies do not fill the rows.
  slider_bar_position =
      colony_list_count >= COLSUM_ROWS
          ? static_cast<std::int16_t>(colony_list_count - COLSUM_ROWS - colony_list_first)
          : std::int16_t{-1};
  Fill_Summary_Rows();
  // When the last row is empty, the list goes back to the top. With 12 colonies, first 5 and 10
  // rows, list entry 14 is past 12, so first becomes 0 and the slider 2.
  if (summary_list_col[COLSUM_ROWS - 1] == -1) {
    colony_list_first = 0;
    slider_bar_position = colony_list_count >= COLSUM_ROWS
                              ? static_cast<std::int16_t>(colony_list_count - COLSUM_ROWS)
                              : std::int16_t{-1};
    std::fill(std::begin(summary_list_col), std::end(summary_list_col), std::int16_t{-1});
    Fill_Summary_Rows();
  }
}

// Whether the pointer rests on the name of a row that shows a colony.
bool Pointer_On_A_Name() {
  const int x = Pointer_X(), y = Pointer_Y();
  // This is the same 12..101 span the name fields use.
  if (x < 12 || x > 101) return false;
  for (int i = 0; i < COLSUM_ROWS; ++i) {
    if (summary_list_col[i] >= 0 && y >= kSummaryRowTop + kSummaryRowStep * i &&
        y <= kRowBottom + kSummaryRowStep * i)
      return true;
  }
  return false;
}

void Leave_Unshown() {
  current_screen = colony_summary_saved_screen;
  return_screen = colony_summary_saved_screen;
}

}  // namespace

// Refills the rows, then clears and rebuilds every field, so field ids always match the colonies
// shown.
void Update_Col_List() {
  Fill_Summary_Rows();
  Clear_Screen_Fields();
  Add_Summary_Fields();
}

void Colony_Summary_Screen() {
  draw_planet_sum = 0;
  // The saved screen changes only on arrival from another screen, and not on a return from the
  // build queue or from custom design.
  if (current_screen != return_screen && return_to_build_popup_from_custom_design == 0 &&
      return_screen != SCREEN_BUILD_QUEUE) {
    colony_summary_saved_screen = return_screen;
  }
  if (colony_summary_saved_screen == SCREEN_COLONY_SUMMARY ||
      colony_summary_saved_screen == SCREEN_BUILD_QUEUE ||
      colony_summary_saved_screen == SCREEN_COLONY) {
    colony_summary_saved_screen = SCREEN_MAIN;
  }
  // If the screen cannot be shown, control goes back to the saved screen with nothing drawn.
  if (!Empire_Screen_Can_Show(COLSUM_ARCHIVE) || PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) {
    Leave_Unshown();
    return;
  }
  Load_Colony_Summary_Pictures();
  Build_List();
  Set_Colony_Font_To(1);
  Save_Auto_Function();
  Set_Mouse_List(mouse_list_none, 1);
  Deactivate_Auto_Function();
  // Only when the palette change needs it: fade out and blank the page, darken the new palette to
  // 100, then fade in after the first frame.
  const bool fade = Fast_Fade_Out_Needed_For_Colony_Palette() != 0;
  if (fade) {
    Fast_Fade_Out();
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
  }
  Load_Palette(COLONY_SCREEN_PALETTE, 0, 255);
  // The background picture's own palette is applied before the glass colours are remapped.
  if (colsum_anims[COLSUM_BACKGROUND] != nullptr) Draw_Palette(colsum_anims[COLSUM_BACKGROUND]);
  // The translucent colours go by this palette, not the screen's before.
  Update_Glass_Remap_Colors();
  Set_Palette_Changes(0, 255);
  if (fade) {
    Darken_Palette(100);
    Clear_Palette_Changes(0, 255);
  }
  Refresh_Palette();
  // On entry the first row's colony is scanned; it is -1 when the list is empty.
  g_colony_n = summary_list_col[0];
  galaxy_map_scanned_star =
      g_colony_n >= 0 ? static_cast<std::int16_t>(Colony_Star(g_colony_n)) : std::int16_t{-1};
  scanned_pop = -1;
  scanned_colony = -1;
  using_colony_screen_palette = 1;
  colony_full_draw = 1;
  Set_Colony_Summary_Screen_Help_List();
  Assign_Auto_Function(Draw_Colony_Summary_Screen, 1);
  Set_Page_Off();
  Draw_Colony_Summary_Screen();
  // The background's palette is the screen's, loaded above: its drawing must
  // not send the colours out before the fade.
  Clear_Palette_Changes(0, 255);
  Set_Refresh_Stencil();
  Draw_Visible_Fields();
  Toggle_Pages();
  // The first frame was a full draw; later loop frames are partial until something sets the flag
  // again.
  colony_full_draw = 0;
  if (fade) Fast_Fade_In();
  Set_Mouse_List(mouse_list_arrow, 1);
  Update_Col_List();

  // A right click on a name shows its planet, elsewhere the help.
  const std::int16_t saved_cancel = mouse_cancel_disabled;
  // The cancel state saved above is put back on both exits.
  Disable_Cancel();
  summary_leaving = false;
  colony_summary_waiting = 1;
  while (!summary_leaving) {
    Mark_Time();
    // Name help is turned off only while the pointer is over a name, where a right click shows the
    // planet box instead.
    Set_Colony_Summary_Name_Help(!Pointer_On_A_Name());
    int input = Get_Input();
    const int hovered = Scan_Input();
    // When no input can come, the frame acts as if return had been pressed, so the screen leaves.
    if (!Input_Can_Come()) input = x_fields[CS_RETURN];
    // The build-queue path skips Deactivate_Help_List, Restore_Auto_Function and the scan resets
    // done below.
    if (!colonies_summary::Evaluate_Input(&input, hovered)) {
      mouse_cancel_disabled = saved_cancel;
      Set_Colony_Summary_Name_Help(true);
      colony_summary_waiting = 0;
      Clear_Screen_Fields();
      Deactivate_Auto_Function();
      using_colony_screen_palette = 0;
      return;
    }
    if (summary_leaving) break;
    Draw_Colony_Summary_Screen();
    // The fields are rebuilt after the full draw, so ids follow the rows just drawn.
    if (colony_full_draw != 0) {
      Update_Col_List();
      colony_full_draw = 0;
    }
    _TOGGLE_PAGES();
    Release_Time(1);
  }
  mouse_cancel_disabled = saved_cancel;
  Set_Colony_Summary_Name_Help(true);
  colony_summary_waiting = 0;
  Clear_Screen_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  Restore_Auto_Function();
  using_colony_screen_palette = 0;
  scanned_pop = -1;
  scanned_colony = -1;
}
