// The history graph: every known empire's line of the switched-on series
// over the last 350 turns, averaged, scaled to the largest value, with the
// race names as legend and star dates along the bottom.
#include "game/model/history.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/model/gamedata.h"
#include "game/model/history/player_lists.h"
#include "game/model/history/record.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"

namespace {

// X positions of the four series buttons, in the same order as switches and as the series summed
// in Build_History_Values; all sit at y 427.
constexpr std::int16_t graph_button_x[HISTORY_SERIES] = {233, 323, 404, 457};
// Indexed by tick number mod 10: every tenth tick is 7 pixels long, each fifth between them 5, the
// rest 3.
constexpr std::uint8_t tick_lengths[10] = {7, 3, 3, 3, 3, 5, 3, 3, 3, 3};
// The legend panel behind the race names and the larger panel behind the graph.
constexpr s_drop_area history_graph_drops[2] = {{220, 60, 609, 122}, {220, 132, 609, 413}};
constexpr std::uint64_t first_scales[6] = {25, 50, 100, 250, 500, 1000};
constexpr std::uint8_t kAxisDark = 0xB1;
constexpr std::uint8_t kAxisLight = 0xB9;

// One ramp per banner colour; the last colour draws the player's line.
constexpr std::uint8_t hist_palettes[8][8] = {{0xB2, 0xC6, 0xA7, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7},
                                              {0xB2, 0xCE, 0xCB, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF},
                                              {0xB2, 0xD6, 0xD3, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7},
                                              {0xB2, 0xDE, 0xDB, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF},
                                              {0xB2, 0xE6, 0xE3, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7},
                                              {0xB2, 0xEE, 0xEB, 0xEB, 0xEC, 0xED, 0xEE, 0xEF},
                                              {0xB2, 0xF6, 0xF3, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7},
                                              {0xB2, 0xFE, 0xFB, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}};

// One flag per series, nonzero meaning on. Each radio field holds a pointer to its entry, and the
// player preferences load and store them as a group.
std::int16_t switches[HISTORY_SERIES];
// Rows follow the legend order (k of active_player), not player numbers. They hold raw values
// first and are then overwritten with pixel heights.
std::uint64_t graph[MAX_PLAYERS][HISTORY_LENGTH];

const std::uint8_t* Ramp(int p) {
  return hist_palettes[player[p].banner & 7];
}

// Up to 8 names in rows of three, 19 pixels apart. Three or fewer use one column at 351, four to
// six use two columns, and seven or eight use three. For example, with n = 5, k = 4 lands at
// column 445, y 83.
void Display_Graphed_Players_Names() {
  const int n = std::min<int>(active_count, 8);
  const int columns3[3] = {233, 355, 477};
  const int columns2[2] = {295, 445};
  for (int k = 0; k < n; ++k) {
    const int p = active_player[k];
    int x = 351;
    if (n > 6) {
      x = columns3[k / 3];
    } else if (n > 3) {
      x = columns2[k / 3];
    }
    const int y = 64 + 19 * (k % 3);
    Set_Font_Style(4, Ramp(p));
    char name[RACE_NAME_LEN + 1];
    // %.*s stops at RACE_NAME_LEN characters even if race_name has no terminator.
    std::snprintf(name, sizeof name, "%.*s", RACE_NAME_LEN, player[p].race_name);
    Print(x, y, name);
  }
}

// Draws the axes: 36 ticks from 237 to 587 and 26 from 390 up to 140. Returns the pixels per turn
// chosen for the elapsed time.
int Draw_The_History_Graph() {
  int t = 0;
  for (int x = 237; x <= 587; x += 10, ++t) {
    const int len = tick_lengths[t % 10];
    Line(x, 389, x, 390 + len, kAxisDark);
    Line(x + 1, 389, x + 1, 390 + len, kAxisLight);
  }
  Line(232, 390, 588, 390, kAxisLight);
  Line(237, 140, 237, 396, kAxisDark);
  Line(238, 140, 238, 396, kAxisLight);
  t = 0;
  for (int y = 390; y >= 140; y -= 10, ++t) {
    const int len = tick_lengths[t % 10];
    Dot(static_cast<std::int16_t>(237 - len), static_cast<std::int16_t>(y), kAxisDark);
    Line(238 - len, y, 239, y, kAxisLight);
  }
  int step = 0, ppt = 0;
  std::int32_t label = 0;
  History_Label_Step(static_cast<int>(stardate - FIRST_STARDATE), &step, &ppt, &label);
  Set_Font_Style(1, info_normal_color);
  // Labels are 50 pixels apart, and step is the number of turns 50 pixels cover, e.g. ppt 5 gives
  // 10.
  for (int k = 0; k < 8; ++k, label += step) {
    char text[16];
    History_Label_Text(label, text, sizeof text);
    Print_Centered(239 + 50 * k, 400, text);
  }
  return ppt;
}

void Draw_Histories(int ppt) {
  bool any = false;
  for (std::int16_t s : switches) any = any || s != 0;
  // With every series off, nothing is drawn, not even the scale figure.
  if (!any) return;
  const int shown = std::min<int>(active_count, MAX_PLAYERS);
  int n = 0;
  std::uint64_t largest = 0;
  for (int k = 0; k < shown; ++k) {
    // n depends only on Get_History_Params, so every row gets the same count.
    n = Build_History_Values(active_player[k], switches, graph[k]);
    // Each call replaces v[i+1] before the next i reads it, so a pass spreads values forward. Ten
    // passes flatten the lines further.
    for (int pass = 0; pass < 10; ++pass) {
      for (int i = 0; i < n; ++i) Smooth_History_Data(graph[k], i, n);
    }
    // The maximum is taken over all rows, so every line shares one scale.
    for (int i = 0; i < n; ++i) largest = std::max(largest, graph[k][i]);
  }
  const std::uint64_t scale = History_Scale(largest);
  // The plot is 250 pixels high and height = value*100/per = value*250/scale. For example, scale
  // 100 gives per 40, and 60 becomes 150 pixels. Because scale is strictly above largest, heights
  // stay under 250.
  const std::uint64_t per = scale * 100 / 250;
  for (int k = 0; k < shown; ++k) {
    for (int i = 0; i < n; ++i) graph[k][i] = graph[k][i] * 100 / per;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(scale));
  Set_Font_Style(1, info_normal_color);
  Print(246, 138, text);
  // Reversed, so row 0, the local player, is drawn last and lies on top.
  for (int k = shown - 1; k >= 0; --k) {
    const std::uint8_t color = Ramp(active_player[k])[7];
    int x = 238;
    for (int i = 0; i + 1 < n; ++i) {
      const int y1 = 390 - static_cast<int>(graph[k][i]);
      const int y2 = 390 - static_cast<int>(graph[k][i + 1]);
      // A dark copy one pixel down and right is drawn first, as a shadow under the coloured line.
      Line(x + 1, y1 + 1, x + ppt + 1, y2 + 1, kAxisDark);
      Line(x, y1, x + ppt, y2, color);
      x += ppt;
    }
  }
}

void Draw_History() {
  Set_Page_Off();
  for (const s_drop_area& a : history_graph_drops) Draw_Drop_Area(a);
  Subscreen_Title(DT_HISTORY_TITLE);
  Display_Graphed_Players_Names();
  // The axes must come first, since they return the pixels per turn the lines use.
  Draw_Histories(Draw_The_History_Graph());
}

// The graph is drawn once when shown; nothing is redrawn each frame.
void Draw_History_Subscreen() {}

}  // namespace

// elapsed*ppt never exceeds the 350-pixel axis: up to 35 turns at 10 pixels, 70 at 5, 175 at 2,
// and beyond that 1.
void History_Label_Step(int elapsed, int* step, int* ppt, std::int32_t* first_label) {
  if (elapsed <= 35) {
    *step = 5;
    *ppt = 10;
  } else if (elapsed <= 70) {
    *step = 10;
    *ppt = 5;
  } else if (elapsed <= 175) {
    *step = 25;
    *ppt = 2;
  } else {
    *step = 50;
    *ppt = 1;
  }
  *first_label = FIRST_STARDATE;
  // Past 350 turns, the labels start near the window's oldest turn, rounded down to a multiple of
  // 10, e.g. 1237 becomes 1230.
  if (elapsed > HISTORY_LENGTH) *first_label = ((FIRST_STARDATE + elapsed - 345) / 10) * 10;
}

void History_Label_Text(std::int32_t label, char* out, int size) {
  // An odd multiple of 5, e.g. 25, keeps its fraction through Info_Date_Text. Any other label
  // prints as label/10 with the remainder dropped, so both 30 and 37 give "3".
  if (label % 5 == 0 && label % 10 != 0) {
    Info_Date_Text(label, out, size);
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), "%d", static_cast<int>(label / 10));
  }
}

std::uint64_t Smooth_History_Data(std::uint64_t* v, int i, int n) {
  // Out-of-range input leaves the data untouched and returns 0.
  if (v == nullptr || i < 0 || i >= n) return 0;
  const std::uint64_t a = v[i];
  const std::uint64_t b = i + 1 < n ? v[i + 1] : a;
  const std::uint64_t c = i + 2 < n ? v[i + 2] : a;
  const std::uint64_t m = (a + b + c) / 3;
  if (i + 1 < n) v[i + 1] = m;
  // Returns how far v[i+1] moved. For example, 3, 9, 6 gives m 6 and returns 3. At the last index
  // b and c fall back to a, so nothing changes and 0 comes back.
  return b > m ? b - m : m - b;
}

std::uint64_t History_Scale(std::uint64_t largest) {
  for (std::uint64_t s : first_scales) {
    // Equal does not count: 25 gives 50, and 1000 gives 2000.
    if (s > largest) return s;
  }
  // From 2000 on in steps of 2000: the first multiple strictly above.
  return (largest / 2000 + 1) * 2000;
}

int Build_History_Values(int p, const std::int16_t* on, std::uint64_t* out) {
  std::int16_t count = 0;
  const int first = Get_History_Params(&count);
  // A negative count yields no values, and out needs room for HISTORY_LENGTH entries.
  const int n = std::clamp<int>(count, 0, HISTORY_LENGTH);
  const s_player& pl = player[p];
  const std::uint8_t* series[HISTORY_SERIES] = {pl.history_population, pl.history_buildings,
                                                pl.history_fleet, pl.history_tech};
  const std::uint64_t factors[HISTORY_SERIES] = {
      daro_savegame.population_divisor, daro_savegame.buildings_divisor,
      daro_savegame.fleet_divisor, daro_savegame.tech_divisor};
  for (int i = 0; i < n; ++i) {
    // The history is a ring of HISTORY_LENGTH slots starting at first. For example, first 340 and
    // i 15 read slot 5.
    const int slot = (first + i) % HISTORY_LENGTH;
    std::uint64_t v = 0;
    for (int s = 0; s < HISTORY_SERIES; ++s) {
      // Each switched-on series adds its byte times its divisor factor.
      if (on[s] != 0) v += std::uint64_t{series[s][slot]} * factors[s];
    }
    out[i] = v;
  }
  return n;
}

int History_Subscreen(int first_field) {
  // The players' colours, whatever the subscreen before left in the palette.
  Set_Up_Player_Colors(cur_plyr_ptr_pictures);
  // The local player first.
  active_player[0] = static_cast<std::uint8_t>(PLAYER_NUM);
  Get_Players_Alive_Or_Omniscient(1, false);
  Get_Plyr_Hist_Btns(switches);
  // If every series is off, all are switched on and saved, so the graph never opens empty.
  if (switches[0] == 0 && switches[1] == 0 && switches[2] == 0 && switches[3] == 0) {
    for (auto& s : switches) s = 1;
    Set_Plyr_Hist_Btns(switches);
  }
  int buttons[HISTORY_SERIES];
  for (int i = 0; i < HISTORY_SERIES; ++i) {
    buttons[i] = Add_Radio_Button_Field(graph_button_x[i], 427, "", cur_plyr_ptr_pictures[8 + i],
                                        &switches[i], "", SOUND_BUTTON_CLICK);
  }
  Assign_Auto_Function(Draw_History_Subscreen, 2);
  Draw_History();
  Introduce_Subscreen();
  int chosen = 0;
  Run_Info_Loop([&](int input) {
    // Fields below first_field are the tabs or the exit, and the subscreen returns that field. If
    // the loop ends on a redraw request, chosen stays 0, which means a full redraw.
    if (input < first_field) {
      chosen = input;
      return Loop_Step::kLeave;
    }
    for (int i = 0; i < HISTORY_SERIES; ++i) {
      if (input == buttons[i]) {
        // Stores the switches the field has just toggled and redraws the whole subscreen with
        // them.
        Set_Plyr_Hist_Btns(switches);
        Draw_History();
        Introduce_Subscreen();
      }
    }
    return Loop_Step::kNext;
  });
  return chosen;
}
