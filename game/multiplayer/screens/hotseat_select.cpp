// The hot-seat screen between two humans' turns: the humans who still have
// to play the turn are offered by their banners, those who finished are
// listed; once all have finished the turn is computed.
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
#include "game/model/player.h"
#include "game/model/reports/reports.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/shell.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

// The list's width when its top picture gives none.
constexpr int kListWidth = 440;
constexpr int kTopHeight = 64;
constexpr int kRowHeight = 36;
constexpr int kBottomHeight = 24;
constexpr int kFirstRowY = 28;
constexpr int kBannerX = 10;
constexpr int kTextX = 170;
constexpr int kPassTicks = 2;
constexpr int kTextStyle = 1;
// The pointed row's letters pulse from the dim colour to the bright one.
constexpr int kPulseSteps = 4;
constexpr int kPulseFirst = -2;

// Status of an empire's human.
constexpr int kNotHuman = 0;
constexpr int kFinished = 1;
constexpr int kToPlay = 2;

struct Hotseat_List {
  std::uint8_t* background = nullptr;
  std::uint8_t* top = nullptr;
  std::uint8_t* row = nullptr;
  std::uint8_t* bottom = nullptr;
  std::uint8_t* banner[MAX_PLAYERS] = {};
  int status[MAX_PLAYERS] = {};
  std::int16_t field[MAX_PLAYERS] = {};
  int listed[MAX_PLAYERS] = {};  // the players of the rows
  int rows = 0;
  int x = 0, y = 0;
  int width = kListWidth;  // of the top picture: the texts stay on it
  int pulse = 0, pulse_step = 1;
  // Each empire's font colours: normal, dim, bright.
  std::uint8_t colors[MAX_PLAYERS][MP_COLOR_SETS][MP_FONT_COLORS] = {};
};

Hotseat_List list;

void Reset_Hotseat_Select() {
  list = Hotseat_List{};
}
Module_Reset_Registration reset_hotseat_select("hot-seat choice", Reset_Hotseat_Select);

int Players() {
  return NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
}

int Row_Y(int row) {
  return list.y + kFirstRowY + kRowHeight * row;
}

void Draw_Background() {
  Fill(0, 0, 639, 479, 0);
  if (list.background != nullptr) Draw(0, 0, list.background);
}

// The row's text: the human's leader, race and score.
void Row_Text(int p, char* out, int size) {
  Format_Message(out, size, QS_HOTSEAT_LINE, "%s%s%s", "%s of the %s, score %s",
                 player[p].emperor_name, player[p].race_name,
                 Get_Comma_String(Do_Calculate_Hi_Score(p)));
}

}  // namespace

void Draw_Hotseat_Select_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  const int under = Scan_Field();
  list.pulse += list.pulse_step;
  if (list.pulse <= 0 || list.pulse >= kPulseSteps - 1) list.pulse_step = -list.pulse_step;
  char text[160];
  // A line too long for the list even squeezed is cut at its frame.
  const std::int16_t window[4] = {screen_window_x1, screen_window_y1, screen_window_x2,
                                  screen_window_y2};
  Set_Window(static_cast<std::int16_t>(list.x + 1), 0,
             static_cast<std::int16_t>(list.x + list.width - 2), 479);
  for (int r = 0; r < list.rows; ++r) {
    const int p = list.listed[r];
    const int y = Row_Y(r);
    Row_Text(p, text, sizeof text);
    if (list.status[p] == kToPlay) {
      if (list.banner[p] != nullptr) {
        Set_Animation_Frame(list.banner[p], list.field[p] == under ? 1 : 0);
        Draw(static_cast<std::int16_t>(list.x + kBannerX), static_cast<std::int16_t>(y + 3),
             list.banner[p]);
      }
      std::uint8_t colors[MP_FONT_COLORS];
      std::memcpy(colors, list.colors[p][MP_COLORS_NORMAL], sizeof colors);
      if (list.field[p] == under)
        for (int i = 1; i < MP_FONT_COLORS; ++i)
          colors[i] = static_cast<std::uint8_t>(list.colors[p][MP_COLORS_NORMAL][i] + kPulseFirst +
                                                list.pulse);
      Set_Font_Style_Shadow_Down(kTextStyle, colors);
      Clip_On();
      Squeeze_Print(list.x + kTextX, y + 12, text, list.width - kTextX - kBannerX);
      Clip_Off();
    } else {
      Set_Font_Style(kTextStyle, list.colors[p][MP_COLORS_DIM]);
      Clip_On();
      Squeeze_Print(list.x + kBannerX, y + 12, text, list.width - 2 * kBannerX);
      Clip_Off();
    }
  }
  Set_Window(window[0], window[1], window[2], window[3]);
}

namespace {

// The list's pictures and fields; the background on the back page.
void Build_List() {
  list.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  list.top = Far_Reload_Next(MULTIGM_ARCHIVE, MP_HOTSEAT_TOP_ENTRY, screen_seg);
  list.row = Far_Reload_Next(MULTIGM_ARCHIVE, MP_HOTSEAT_ROW_ENTRY, screen_seg);
  list.bottom = Far_Reload_Next(MULTIGM_ARCHIVE, MP_HOTSEAT_BOTTOM_ENTRY, screen_seg);
  Hotseat_Get_Colors();
  list.rows = 0;
  for (int p = 0; p < Players(); ++p) {
    list.banner[p] = nullptr;
    list.field[p] = FIELD_NONE;
    if (list.status[p] == kNotHuman) continue;
    list.listed[list.rows++] = p;
    if (list.status[p] == kToPlay) {
      list.banner[p] = Far_Reload_Next(MULTIGM_ARCHIVE, Mp_Large_Banner_Entry(p), screen_seg);
    }
  }
  const int height = kTopHeight + kRowHeight * (list.rows - 1) + kBottomHeight;
  list.width = list.top != nullptr && Picture_Header(list.top).ddx > 0
                   ? Picture_Header(list.top).ddx
                   : kListWidth;
  list.x = (640 - list.width) / 2 > 0 ? (640 - list.width) / 2 : 0;
  list.y = (480 - height) / 2;
  if (list.y < 0) list.y = 0;
  Clear_Fields();
  for (int r = 0; r < list.rows; ++r) {
    const int p = list.listed[r];
    if (list.status[p] != kToPlay) continue;
    list.field[p] = static_cast<std::int16_t>(Add_Hidden_Field(list.x + kBannerX, Row_Y(r),
                                                               list.x + list.width - kBannerX,
                                                               Row_Y(r) + kRowHeight - 1, "", -1));
  }
}

void Draw_List_Back() {
  Draw_Background();
  Draw(static_cast<std::int16_t>(list.x), static_cast<std::int16_t>(list.y), list.top);
  for (int r = 1; r < list.rows; ++r) {
    Draw(static_cast<std::int16_t>(list.x),
         static_cast<std::int16_t>(list.y + kTopHeight + kRowHeight * (r - 1)), list.row);
  }
  Draw(static_cast<std::int16_t>(list.x),
       static_cast<std::int16_t>(list.y + kTopHeight + kRowHeight * (list.rows - 1)), list.bottom);
}

// The human whose turn comes: chosen on the list, or the first still to
// play when no input can come.
int Choose_Human() {
  if (!Input_Can_Come()) {
    for (int p = 0; p < Players(); ++p)
      if (list.status[p] == kToPlay) return p;
    return -1;
  }
  Set_Refresh_Full();
  Build_List();
  Fade_Into_Screen(Draw_List_Back, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  Draw_List_Back();
  Set_Page_Off();
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Hotseat_Select_Screen, kPassTicks);
  int chosen = -1;
  Run_Input_Loop(kPassTicks, [&](int input) {
    for (int p = 0; p < Players() && input > 0; ++p)
      if (list.field[p] == input) chosen = p;
    if (chosen >= 0) return Loop_Step::kLeave;
    Draw_Hotseat_Select_Screen();
    return Loop_Step::kPresent;
  });
  Deactivate_Auto_Function();
  Clear_Fields();
  return chosen;
}

void Center_On_Home(int p) {
  const int home = player[p].home_planet;
  if (home < 0 || home >= MAX_PLANETS || planet == nullptr) return;
  const int s = planet[home].star;
  if (s < 0 || s >= NUM_STARS || s >= MAX_STARS) return;
  Center_Map(star[s].x, star[s].y);
}

}  // namespace

void Hotseat_Get_Colors() {
  for (int p = 0; p < Players(); ++p)
    Get_Player_Colors(player[p].banner, kTextStyle, list.colors[p]);
}

int Hotseat_Player_Status(int player_index) {
  if (player == nullptr || player_index < 0 || player_index >= Players()) return kNotHuman;
  const s_player& pl = player[player_index];
  if (pl.objective != OBJECTIVE_HUMAN || pl.eliminated != 0) return kNotHuman;
  return pl.turn_done != 0 ? kFinished : kToPlay;
}

int Mp_Large_Banner_Entry(int player_index) {
  const int race = player[player_index].race < MP_BANNER_RACES ? player[player_index].race : 0;
  return MP_LARGE_BANNER_ENTRY + race * MP_BANNER_COLORS + player[player_index].banner % 8;
}

int Mp_Small_Banner_Entry(int player_index) {
  const int race = player[player_index].race < MP_BANNER_RACES ? player[player_index].race : 0;
  return MP_SMALL_BANNER_ENTRY + race * MP_BANNER_COLORS + player[player_index].banner % 8;
}

void Hotseat_Select_Player() {
  int living = 0, finished = 0, last = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    list.status[p] = Hotseat_Player_Status(p);
    if (list.status[p] == kNotHuman) continue;
    ++living;
    last = p;
    if (list.status[p] == kFinished) ++finished;
  }
  int chosen = -1;
  if (living == 0) {
    // No human is left to play: nothing to choose.
    current_screen = SCREEN_MAIN_MENU;
    return;
  }
  if (living == 1) {
    // The last human goes on alone.
    game_type = GAME_SINGLE;
    chosen = last;
  } else if (finished == living) {
    current_screen = SCREEN_NEXT_TURN;
    return_screen = SCREEN_HOTSEAT_SELECT;
  } else {
    chosen = Choose_Human();
  }
  if (chosen >= 0) {
    PLAYER_NUM = static_cast<std::int16_t>(chosen);
    Restore_Hotseat_Map_Info(chosen);
    current_screen = SCREEN_REPORTS;
    return_screen = SCREEN_HOTSEAT_SELECT;
    Center_On_Home(chosen);
  }
  if (Must_Display_Reports(PLAYER_NUM) != 0) {
    Update_Ship_Icons_In_Between_Turns();
    stardate_at_beg_of_turn = stardate;
    Fade_Into_Main_Screen();
  }
}
