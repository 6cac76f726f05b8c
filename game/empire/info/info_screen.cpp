// The Info screen's frame: pictures, the star date, the income and
// maintenance chart, the tabs and the exit button; each subscreen runs in
// turn until the exit or a colony opened from the turn summary ends it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/recolor.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/empire/summary/turn_summary_popup.h"
#include "game/model/gamedata.h"
#include "game/model/history/player_lists.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// The screen archive's pictures, loaded into screen_seg on entry and set back to null on leaving.
// The code here uses index 0 as the frame, 1 as the pointer and palette, 2 as the exit button, 3
// onward as the tabs, 12 to 15 as list arrows, 20 and 21 as page and back buttons, and 22 to 25 as
// the chart pieces.
std::uint8_t* cur_plyr_ptr_pictures[INFO_PICTURES];
// The tab chosen. The tab fields write their index straight into it, and it is stored in the
// player's info_buttons when the screen closes.
std::int16_t info_subscreen = 0;
// Either 1 or 2. It is reset to 1 on each entry and flipped by the race statistics page button.
std::int16_t race_statistics_page = 1;
// The subscreen now running, or -1 while the frame is between subscreens.
std::int16_t info_shown_subscreen = -1;
// Set elsewhere when the turn summary opens a colony. It ends the subscreen loop and sends control
// to the colony screen with a return to this one.
bool info_opened_colony = false;

// Eight-entry font ramps handed to Set_Font_Style. The red one marks a negative net income and the
// eliminated stamp.
const std::uint8_t info_normal_color[8] = {0xB2, 0xB9, 0xB7, 0xB6, 0xB8, 0xB9, 0xB9, 0xBA};
const std::uint8_t info_high_color[8] = {0xB2, 0xBF, 0xB7, 0xB9, 0xBB, 0xBC, 0xBF, 0xBF};
const std::uint8_t info_red_color[8] = {0xB2, 0xA8, 0xA6, 0xA7, 0xA7, 0xA8, 0xA8, 0xA9};
const std::uint8_t info_tok_hack_color[8] = {0xB2, 0xBE, 0xB7, 0xB9, 0xBB, 0xBC, 0xBD, 0xBD};
// Its first colour turns to the chart's background once the chart is built.
std::uint8_t info_dark_color[8] = {0xB2, 0x02, 0x02, 0x03, 0x03, 0x03, 0x04, 0x05};

namespace {

// Bar 0 is the income, read from money_income. Bars 1 and up are expenses, read from maintenance[k
// - 1].
constexpr int kChartBars = CHART_BARS;
constexpr int kBlindsPasses = 3;
constexpr int kPointerPicture = 1;  // also carries the screen's palette
// The lists' arrows and highlights pulse in colour 191, dark to bright green.
constexpr int kPulseColor = 191;
constexpr int kPulseDark[3] = {8, 32, 0}, kPulseBright[3] = {40, 63, 8};
constexpr int kPulseStep = 8;
// The three colours of each Tri_Interlaced_Fill band in a drop area: its middle, its left column
// and its right column.
constexpr std::uint8_t kMain[3] = {0xB3, 0xB1, 0xB1};
constexpr std::uint8_t kLeft[3] = {0xB4, 0xB2, 0xB2};
constexpr std::uint8_t kRight[3] = {0xB2, 0xB0, 0xB0};
// The tabs' positions, in the order of info_subscreen's values.
constexpr std::uint8_t sub_scr_field[INFO_SUBSCREENS][2] = {
    {21, 50}, {21, 77}, {21, 102}, {21, 128}, {21, 154}};

// One ramp per bar, passed to Colorize_Bitmap for colours kRampLow to kRampHigh of the bar and its
// label.
constexpr std::uint8_t bar_ramps[kChartBars][7] = {
    {0xB0, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D}, {0xB0, 0x0D, 0x0F, 0x11, 0x13, 0x14, 0x16},
    {0xB0, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9}, {0xB0, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF},
    {0xB0, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3}, {0xB0, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97},
    {0xB0, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA}};
// One ramp per bar for the label's figure.
constexpr std::uint8_t text_ramps[kChartBars][8] = {
    {0x9B, 2, 2, 2, 3, 3, 4, 4}, {0x0D, 2, 2, 2, 3, 3, 4, 4}, {0xA4, 2, 2, 2, 3, 3, 4, 4},
    {0xAA, 2, 2, 2, 3, 3, 4, 4}, {0x9E, 2, 2, 2, 3, 3, 4, 4}, {0x92, 2, 3, 3, 3, 3, 4, 4},
    {0xB5, 2, 2, 2, 3, 3, 4, 4}};
// The first colour of each expense name's ramp. Entry 0 is never read, because the income label
// prints no name.
constexpr std::uint8_t expense_name_first[kChartBars] = {0, 20, 168, 174, 162, 151, 185};

// Each bar's height in percent of the largest chart value, filled by Initialize_Maintenance_Values
// before the bitmaps are built.
std::int16_t percentages[kChartBars];
// The number of chart values whose rounded percentage is nonzero.
int chart_count = 0;
char date_text[16];
// The exit button's field number, compared with each subscreen's closing value.
int info_exit_field = 0;

const Initial_Values initial_info{info_subscreen, race_statistics_page, info_opened_colony,
                                  info_shown_subscreen, info_dark_color};

// A negative or too large index gives null, so every caller checks for null before drawing.
std::uint8_t* Info_Picture(int n) {
  return n >= 0 && n < INFO_PICTURES ? cur_plyr_ptr_pictures[n] : nullptr;
}

void Draw_Info_Picture(int x, int y, int n) {
  std::uint8_t* p = Info_Picture(n);
  if (p != nullptr) Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
}

// Reads the value behind bar k: k 0 is the income, and k 1 to kChartBars - 1 is maintenance
// category k - 1.
std::int32_t Chart_Value(const s_player& p, int k) {
  return k == 0 ? p.money_income : p.maintenance[k - 1];
}

// The chart's pieces: the bar body, its top cut and its foot, and the
// label's background.
enum : int {
  PIC_BAR_BODY = 22,
  PIC_BAR_TOP_CUT = 23,
  PIC_LABEL = 24,
  PIC_BAR_FOOT = 25,
};
constexpr int kBarWidth = 24, kBarHeight = 108;
constexpr int kTopCutHeight = 9, kFootHeight = 6;
constexpr int kLabelWidth = 160, kLabelHeight = 20;
// The colours of the pieces that take a bar's ramp.
constexpr int kRampLow = 1, kRampHigh = 7;
// The colour behind the chart, the first of every bar ramp.
constexpr std::uint8_t kChartBackground = bar_ramps[0][0];

// The bars (null when absent) and the legend's labels, built once on entry.
std::uint8_t* chart_bars[kChartBars];
std::uint8_t* chart_labels[kChartBars];
const Initial_Values initial_chart{chart_bars, chart_labels};

// Takes the next block of screen_seg, so the bitmap lives until that block is popped or cut back.
std::uint8_t* New_Bitmap(int w, int h) {
  std::uint8_t* b = Allocate_Next_Block(
      screen_seg, Get_Bitmap_Size(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)));
  Create_Blank_Bitmap(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), b);
  return b;
}

// A picture of the screen's archive decoded into a working bitmap.
std::uint8_t* Piece(int n, int w, int h) {
  std::uint8_t* b = New_Bitmap(w, h);
  if (Info_Picture(n) != nullptr) Add_Picture_To_Bitmap(0, 0, Info_Picture(n), b);
  return b;
}

// The income label prints the income and its unit centred at x 92. An expense label prints its
// percentage as "%3i%%" at x 27 (7 gives "  7%") and its category name centred at x 108.
void Build_Label(std::uint8_t* label, int k, const s_player& p) {
  if (Info_Picture(PIC_LABEL) != nullptr)
    Add_Picture_To_Bitmap(0, 0, Info_Picture(PIC_LABEL), label);
  // Recolours the label's background into the bar's ramp before any text goes on it.
  Colorize_Bitmap(label, bar_ramps[k], kRampLow, kRampHigh);
  char text[64];
  if (k == 0) {
    std::snprintf(text, sizeof text, "%d%s", p.money_income, Info_Text(DT_INCOME_UNIT));
    Set_Font_Style(2, text_ramps[k]);
    // An income figure wider than 126 pixels is set with a spacing of 1 so it stays on the label.
    // The spacing is reset right after printing.
    if (Get_String_Width(text) > 126) Set_Font_Spacing(1);
    Print_Centered_To_Bitmap(92, 3, text, label);
    Set_Font_Default_Spacing();
    return;
  }
  std::snprintf(text, sizeof text, "%3i%%", percentages[k]);
  Set_Font_Style(2, text_ramps[k]);
  Print_To_Bitmap(27, 3, text, label);
  const std::uint8_t name_ramp[8] = {expense_name_first[k], 1, 2, 2, 3, 3, 4, 4};
  Set_Font_Style(2, name_ramp);
  // k 1 gives DT_EXPENSE_FIRST, and each later bar takes the next message.
  Print_Centered_To_Bitmap(108, 3, Info_Text(DT_EXPENSE_FIRST - 1 + k), label);
}

// Each bar is its body raised to its percentage over a blank, its top cut
// taken out and its foot added, in the bar's ramp; each label is the
// label's background in the bar's ramp with its figure and name. The bars
// and labels stay in the screen block; the pieces go with the pushed block.
void Build_Maint_Chart_Bitmaps(const s_player& p) {
  for (int k = 0; k < kChartBars; ++k) {
    // An expense at 0 percent or less gets no bar and is skipped when drawing. The income bar
    // always exists, and so does every label.
    chart_bars[k] = k == 0 || percentages[k] > 0 ? New_Bitmap(kBarWidth, kBarHeight) : nullptr;
    chart_labels[k] = New_Bitmap(kLabelWidth, kLabelHeight);
  }
  // Everything allocated after this push, the three pieces, is freed by the pop. The bars and
  // labels allocated before it stay.
  Push_Block(screen_seg);
  std::uint8_t* top_cut = Piece(PIC_BAR_TOP_CUT, kBarWidth, kTopCutHeight);
  std::uint8_t* foot = Piece(PIC_BAR_FOOT, kBarWidth, kFootHeight);
  std::uint8_t* body = Piece(PIC_BAR_BODY, kBarWidth, kBarHeight);
  for (int k = 0; k < kChartBars; ++k) {
    if (std::uint8_t* bar = chart_bars[k]) {
      // The body starts 100 - percentage rows down, so 100 percent fills from row 0 and 25 percent
      // starts at row 75.
      Add_Picture_To_Bitmap(0, static_cast<std::int16_t>(100 - percentages[k]), body, bar);
      Mask_Out_Bitmap_With_Bitmap(0, 99, bar, top_cut, 0);
      Add_Picture_To_Bitmap(0, 102, foot, bar);
      Colorize_Bitmap(bar, bar_ramps[k], kRampLow, kRampHigh);
    }
    Build_Label(chart_labels[k], k, p);
  }
  Pop_Block(screen_seg);
  info_dark_color[0] = kChartBackground;
}

void Draw_Bitmap_At(int x, int y, std::uint8_t* bitmap) {
  if (bitmap != nullptr) Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), bitmap);
}

// The income bar, the expense bars side by side, the legend below them and
// the net income above.
void Draw_Maint_Income_Chart() {
  // Draws the chart on the off page at fixed places, from the bitmaps Build_Maint_Chart_Bitmaps
  // left.
  const s_player& p = player[PLAYER_NUM];
  Draw_Bitmap_At(30, 212, chart_bars[0]);
  const int n = chart_count - 1;
  if (n > 0) {
    // Starts at the rightmost bar and steps 18 pixels left for each present expense bar, from the
    // last category to the first. For example, n 3 gives x = (36 - 24) / 2 + 120 = 126, so the
    // bars land at 126, 108 and 90.
    int x = ((n - 1) * 18 - 24) / 2 + 120;
    for (int k = kChartBars - 1; k >= 1; --k) {
      if (chart_bars[k] == nullptr) continue;
      Draw_Bitmap_At(x, 212, chart_bars[k]);
      x -= 18;
    }
  }
  // The labels stack 16 pixels apart from y 344, with the income label first.
  for (int k = 0; k < kChartBars; ++k) Draw_Bitmap_At(25, 344 + 16 * k, chart_labels[k]);
  Set_Font_Style(1, info_normal_color);
  Print_Centered(42, 324, Info_Text(DT_CHART_INCOME));
  Print_Centered(120, 324, Info_Text(DT_CHART_EXPENSES));
  const std::int32_t net = p.money_income - p.total_maintenance;
  // The message is copied into a buffer larger than a template record, and Decode_Text_Stat then
  // works on that copy with the net figure.
  char text[TEMPLATE_RECORD_SIZE + 16];
  std::snprintf(text, sizeof text, "%s", Info_Text(DT_NET_INCOME));
  Decode_Text_Stat(text, static_cast<int>(net), sizeof text);
  Set_Font_Style(2, net < 0 ? info_red_color : info_normal_color);
  Print_Centered(105, 196, text);
}

// The screen segment's allocations start again here. The pictures come first, then the chart
// bitmaps, and then the block_mark that each subscreen's memory is cut back to.
void Load_Info_Pictures() {
  Allocate_First_Block(screen_seg, 1);
  for (int e = 0; e < INFO_PICTURES; ++e) {
    // A picture that fails to load leaves a null that Info_Picture passes on.
    cur_plyr_ptr_pictures[e] = Far_Reload_Next(INFO_ARCHIVE, e, screen_seg);
  }
}

// If any condition fails, Info_Screen returns at once and the screen is never shown.
bool Info_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(INFO_ARCHIVE) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

// The empires shown: the local player's first, then those living and in
// contact (a subscreen may list others for itself).
void Build_Shown_Players() {
  active_player[0] = static_cast<std::uint8_t>(PLAYER_NUM);
  Get_Active_Players(1, false);
}

// Repaints the whole off page: black, the right panel's fill, picture 0 at the origin, the star
// date and the chart. Each subscreen then draws over it.
void Draw_Info_Frame() {
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Set_Outline_Color(176, 176);
  Tri_Interlaced_Fill(212, 23, 620, 457, 178, 179, 179);
  Draw_Info_Picture(0, 0, 0);
  Set_Font_Style(4, info_normal_color);
  Print_Centered(151, 27, date_text);
  Draw_Maint_Income_Chart();
}

}  // namespace

// Rotates through four static buffers, so four results can be held at once and a fifth call
// overwrites the oldest. Second selects DARO_TEXT2 in place of DARO_TEXT.
const char* Info_Text(int message, bool second) {
  static char texts[4][TEMPLATE_RECORD_SIZE];
  static int next = 0;
  char* out = texts[next];
  next = (next + 1) % 4;
  Get_Text_Message(second ? DARO_TEXT2 : DARO_TEXT, message, out, TEMPLATE_RECORD_SIZE);
  return out;
}

// Bits 4 to 6 of info_buttons hold the last tab, giving 0 to 7. Info_Screen replaces values past
// the last subscreen with the history tab.
int Get_Plyr_Info_Btns() {
  return (player[PLAYER_NUM].info_buttons >> 4) & 7;
}

// One 0 or 1 flag per history series, from bits 0 to HISTORY_SERIES - 1.
void Get_Plyr_Hist_Btns(std::int16_t* values) {
  for (int i = 0; i < HISTORY_SERIES; ++i) values[i] = (player[PLAYER_NUM].info_buttons >> i) & 1;
}

// Any nonzero value sets the series' bit. Bits at HISTORY_SERIES and above, such as the tab bits,
// are left as they are.
void Set_Plyr_Hist_Btns(const std::int16_t* values) {
  std::uint8_t& b = player[PLAYER_NUM].info_buttons;
  for (int i = 0; i < HISTORY_SERIES; ++i) {
    if (values[i] != 0) {
      b = static_cast<std::uint8_t>(b | (1u << i));
    } else {
      b = static_cast<std::uint8_t>(b & ~(1u << i));
    }
  }
}

// Each value becomes a rounded percentage of the largest. With largest 300 and value 100, 100 *
// 1000 / 300 = 333, then (333 + 5) / 10 = 33. The largest value gives 100. If no value is above 0,
// every entry is 0 and the count is 0.
int Initialize_Maintenance_Values(int p, std::int16_t* out) {
  std::int32_t largest = 0;
  for (int k = 0; k < kChartBars; ++k) largest = std::max(largest, Chart_Value(player[p], k));
  int count = 0;
  for (int k = 0; k < kChartBars; ++k) {
    out[k] = 0;
    if (largest <= 0) continue;
    out[k] = static_cast<std::int16_t>((Chart_Value(player[p], k) * 1000 / largest + 5) / 10);
    if (out[k] != 0) ++count;
  }
  return count;
}

// The date is held in tenths: 3505 prints as "350.5" in English and "350,5" in other languages.
void Info_Date_Text(std::int32_t date, char* out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size),
                settings.language == LANGUAGE_ENGLISH ? "%i.%i" : "%i,%i",
                static_cast<int>(date / 10), static_cast<int>(date % 10));
}

// Builds three bands of fills. The top and bottom bands are three rows tall and inset 2 pixels at
// each side, and the middle spans the full width. Each band has one-pixel left and right columns,
// which gives the area its cut corners.
void Draw_Drop_Area(const s_drop_area& a) {
  auto fill = [](int x1, int y1, int x2, int y2, const std::uint8_t* c) {
    Tri_Interlaced_Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                        static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), c[0], c[1],
                        c[2]);
  };
  fill(a.x1 + 2, a.y1, a.x2 - 2, a.y1 + 2, kMain);
  fill(a.x1 + 2, a.y1, a.x1 + 2, a.y1 + 2, kLeft);
  fill(a.x2 - 2, a.y1, a.x2 - 2, a.y1 + 2, kRight);
  fill(a.x1, a.y1 + 3, a.x2, a.y2 - 3, kMain);
  fill(a.x1, a.y1 + 3, a.x1, a.y2 - 3, kLeft);
  fill(a.x2, a.y1 + 3, a.x2, a.y2 - 3, kRight);
  fill(a.x1 + 2, a.y2 - 2, a.x2 - 2, a.y2, kMain);
  fill(a.x1 + 2, a.y2 - 2, a.x1 + 2, a.y2, kLeft);
  fill(a.x2 - 2, a.y2 - 2, a.x2 - 2, a.y2, kRight);
}

void Draw_Multiple_Drop_Areas(const s_drop_area* areas, int n) {
  for (int k = 0; k < n; ++k) Draw_Drop_Area(areas[k]);
}

// Marks all 256 colours as changed, then takes the palette from picture 1 when it is loaded.
void Set_Up_Player_Colors(std::uint8_t** pictures) {
  Set_Palette_Changes(0, 255);
  if (pictures[1] != nullptr) Draw_Palette(pictures[1]);
}

// A null bitmap or high below low does nothing. Otherwise the range is passed as a start and a
// count, so 1 to 7 is 7 colours.
void Colorize_Bitmap(std::uint8_t* bitmap, const std::uint8_t* ramp, int low, int high) {
  if (bitmap == nullptr || high < low) return;
  Replace_Color_Range(bitmap, ramp, static_cast<std::int16_t>(low),
                      static_cast<std::int16_t>(high - low + 1));
}

void Subscreen_Title(int message) {
  Set_Font_Style(5, info_normal_color);
  Print_Centered(416, 31, Info_Text(message));
}

// A faded screen fades in on the new page; otherwise the page comes in
// blinds over the old one, in three passes.
void Introduce_Subscreen() {
  // The drawn off page is copied to the back page first, and the fade or the blinds then bring it
  // in.
  Copy_Off_To_Back();
  if (Get_Fade_Percent() != 0) {
    Fade_In_Drawn_Page();
  } else {
    Blinds_Fade(0, 0, 639, 479, kBlindsPasses);
  }
}

// Reads and clears the flag, so each request is reported once.
bool Info_Redraw_Requested() {
  if (FULL_DRAW_SCREEN_FLAG == 0) return false;
  FULL_DRAW_SCREEN_FLAG = 0;
  return true;
}

void Cycle_Info_Highlight() {
  Cycle_Palette_Color(kPulseColor, kPulseDark[0], kPulseDark[1], kPulseDark[2], kPulseBright[0],
                      kPulseBright[1], kPulseBright[2], kPulseStep);
}

// One idle frame: it draws on the off page, runs the subscreen's assigned per-frame function and
// asks for the page to be presented.
Loop_Step Info_Idle_Frame() {
  Set_Page_Off();
  Call_Auto_Function();
  return Loop_Step::kPresent;
}

void Info_Screen() {
  current_screen = SCREEN_MAIN;
  // When the screen cannot be shown, current_screen is already the main screen and return_screen
  // is left untouched.
  if (!Info_Can_Show()) return;
  Save_Auto_Function();
  Save_Palette();
  Clear_Fields();
  Fast_Fade_Out();
  Set_Page_Off();
  Set_Refresh_Stencil();
  g_reference_screen_type = 0;
  // Coming from the main screen, the turn summary starts again at its first message.
  if (return_screen == SCREEN_MAIN) g_turn_message_ix = 0;
  info_opened_colony = false;
  Build_Shown_Players();
  Load_Info_Pictures();
  // The percentages must exist before the bitmaps are built, because each bar's height and each
  // label's figure are read from them.
  chart_count = Initialize_Maintenance_Values(PLAYER_NUM, percentages);
  Build_Maint_Chart_Bitmaps(player[PLAYER_NUM]);
  Set_Up_Player_Colors(cur_plyr_ptr_pictures);
  // The screen's own pointer, in the place of the arrow's image; the arrow
  // is put back on leaving.
  if (Info_Picture(kPointerPicture) != nullptr) {
    Daro_Picture_To_Mouse(Info_Picture(kPointerPicture));
  } else {
    Set_Mouse_List(mouse_list_arrow, 1);
  }
  // Reopens the tab used last. A stored value of 5 to 7 falls back to history.
  info_subscreen = static_cast<std::int16_t>(Get_Plyr_Info_Btns());
  if (info_subscreen >= INFO_SUBSCREENS) info_subscreen = SUBSCREEN_HISTORY;
  // The "\x1b" hotkey lets the Escape key press the exit button too.
  info_exit_field = Add_Button_Field(535, 434, "", Info_Picture(2), "\x1b", SOUND_BUTTON_CLICK);
  for (int k = 0; k < INFO_SUBSCREENS; ++k) {
    // Clicking tab k writes k into info_subscreen and returns the tab's field, so the loop below
    // switches subscreens.
    Add_Multi_Button_Field(sub_scr_field[k][0], sub_scr_field[k][1], "", Info_Picture(3 + k),
                           &info_subscreen, k, "", SOUND_WINDOW_CLICK);
  }
  // Fields numbered below this belong to the frame: the exit button and the tabs. Each subscreen
  // leaves on any input below it, and Clear_Fields_Above drops the previous subscreen's fields on
  // every pass.
  const int first_field = Get_Field_Counter();
  // Each subscreen's memory is given back when it ends.
  const std::int32_t block_mark = Block_Used(screen_seg);
  Info_Date_Text(stardate, date_text, sizeof date_text);
  race_statistics_page = 1;
  for (;;) {
    // A redraw requested during the frame's own drawing would otherwise cut the next subscreen
    // short.
    FULL_DRAW_SCREEN_FLAG = 0;
    Build_Shown_Players();
    Draw_Info_Frame();
    Clear_Fields_Above(first_field - 1);
    Reset_Cycle_Palette_Color();
    int closing = 0;
    info_shown_subscreen = info_subscreen;
    switch (info_subscreen) {
      case SUBSCREEN_HISTORY:
        History_Graph_Help();
        closing = History_Subscreen(first_field);
        break;
      case SUBSCREEN_REVIEW:
        Tech_Review_Help();
        closing = Tech_Review_Subscreen(first_field);
        break;
      case SUBSCREEN_RACES:
        // The subscreen puts up its fuller list (with the races' traits)
        // as it draws its page.
        Race_Statistics_Help();
        closing = Race_Stats_Subscreen(first_field);
        break;
      case SUBSCREEN_TURN:
        Turn_Summary_Help();
        closing = Turn_Summary_Subscreen(first_field);
        break;
      default:
        closing = Reference_Subscreen(first_field);
        break;
    }
    info_shown_subscreen = -1;
    // Cuts screen_seg back to the mark taken after the pictures and the chart, which frees every
    // subscreen allocation such as the reference text bitmap.
    Set_Block_Used(screen_seg, block_mark);
    Deactivate_Help_List();
    Deactivate_Auto_Function();
    if (info_opened_colony) break;
    // Only the exit button leaves. A tab's field or a closing of 0 loops round to draw the frame
    // and the subscreen info_subscreen now names.
    if (std::abs(closing) == info_exit_field && closing != 0) break;
  }
  // Saves the tab so the next visit opens on it.
  Set_Plyr_Info_Btns(info_subscreen);
  Daro_Reset_Mouse_Picture();
  Clear_Fields();
  Deactivate_Auto_Function();
  Restore_Auto_Function();
  Fast_Fade_Out();
  // The pictures, bars and labels pointed into screen_seg and are no longer kept, so their
  // pointers are cleared.
  for (auto& p : cur_plyr_ptr_pictures) p = nullptr;
  for (auto& b : chart_bars) b = nullptr;
  for (auto& b : chart_labels) b = nullptr;
  if (info_opened_colony) {
    info_opened_colony = false;
    current_screen = SCREEN_COLONY;
    return_screen = SCREEN_INFO;
  } else {
    current_screen = SCREEN_MAIN;
    return_screen = SCREEN_MAIN;
  }
}
