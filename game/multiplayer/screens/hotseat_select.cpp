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
#include "game/multiplayer/players.h"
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
constexpr int kHotseatListWidth = 440;
constexpr int kHotseatTopHeight = 64;
constexpr int kHotseatRowHeight = 36;
constexpr int kHotseatBottomHeight = 24;
constexpr int kHotseatFirstRowY = 28;
constexpr int kHotseatBannerX = 10;
constexpr int kHotseatTextX = 170;
constexpr int kHotseatPassTicks = 2;
constexpr int kHotseatTextStyle = 1;
// The pointed row's letters pulse from the dim colour to the bright one.
constexpr int kHotseatPulseSteps = 4;
// Added to the pulse, so the pointed row's colours run from its normal colours − 2 up to normal +
// 1. With a normal colour of 40, for example, they run 38, 39, 40, 41, 40 and so on.
constexpr int kPulseFirst = -2;

// Status of an empire's human.
constexpr int kNotHuman = 0;
// The values Hotseat_Player_Status returns and Hotseat_List::status keeps per player: finished
// means turn_done is set.
constexpr int kHotseatFinished = 1;
constexpr int kToPlay = 2;

// All the screen's state, shared by the building, drawing and choosing below. The module reset
// registration and Reset_Hotseat_Select put it back to these defaults.
struct Hotseat_List {
  std::uint8_t* background = nullptr;
  std::uint8_t* top = nullptr;
  std::uint8_t* row = nullptr;
  std::uint8_t* bottom = nullptr;
  // Loaded only for humans still to play; null for every other player, and such rows draw no
  // banner.
  std::uint8_t* banner[MAX_PLAYERS] = {};
  int status[MAX_PLAYERS] = {};
  // The hidden field of each to-play human's row. Every other player keeps FIELD_NONE, so only
  // to-play rows can light up or be chosen.
  std::int16_t field[MAX_PLAYERS] = {};
  // Player indexes in player order, one per row; rows counts them.
  int listed[MAX_PLAYERS] = {};  // the players of the rows
  int rows = 0;
  int x = 0, y = 0;
  int width = kHotseatListWidth;  // of the top picture: the texts stay on it
  int pulse = 0, pulse_step = 1;
  // Each empire's font colours: normal, dim, bright.
  std::uint8_t colors[MAX_PLAYERS][MP_COLOR_SETS][MP_FONT_COLORS] = {};
};

Hotseat_List hotseat_list;

void Reset_Hotseat_Select() {
  hotseat_list = Hotseat_List{};
}
Module_Reset_Registration reset_hotseat_select("hot-seat choice", Reset_Hotseat_Select);

// Rows stack 36 apart under the top picture's first 28 lines. With the list at y 160, row 2 starts
// at 160 + 28 + 72 = 260.
int Hotseat_Row_Y(int row) {
  return hotseat_list.y + kHotseatFirstRowY + kHotseatRowHeight * row;
}

void Draw_Hotseat_Background() {
  // The whole 640 × 480 screen is cleared first, so nothing from an earlier screen is left when
  // the background picture is missing.
  Fill(0, 0, 639, 479, 0);
  if (hotseat_list.background != nullptr) Draw(0, 0, hotseat_list.background);
}

// The row's text: the human's leader, race and score.
void Row_Text(int p, char* out, int size) {
  // The score is computed again on every call, so each redraw of a row shows the current score.
  Format_Message(out, size, QS_HOTSEAT_LINE, "%s%s%s", "%s of the %s, score %s",
                 player[p].emperor_name, player[p].race_name,
                 Get_Comma_String(Do_Calculate_Hi_Score(p)));
}

}  // namespace

// Runs as the auto function every kHotseatPassTicks and after each input. It copies the back page,
// which holds Draw_List_Back's frame, to the off page, then draws the rows' banners and texts over
// it.
void Draw_Hotseat_Select_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  // The field under the mouse; a to-play row whose field matches it is lit.
  const int under = Scan_Field();
  hotseat_list.pulse += hotseat_list.pulse_step;
  if (hotseat_list.pulse <= 0 || hotseat_list.pulse >= kHotseatPulseSteps - 1)
    hotseat_list.pulse_step = -hotseat_list.pulse_step;
  char text[160];
  // A line too long for the list even squeezed is cut at its frame.
  const std::int16_t window[4] = {screen_window_x1, screen_window_y1, screen_window_x2,
                                  screen_window_y2};
  // Texts are clipped to the inside of the list frame, one pixel in from each side of the top
  // picture's width.
  Set_Window(static_cast<std::int16_t>(hotseat_list.x + 1), 0,
             static_cast<std::int16_t>(hotseat_list.x + hotseat_list.width - 2), 479);
  for (int r = 0; r < hotseat_list.rows; ++r) {
    const int p = hotseat_list.listed[r];
    const int y = Hotseat_Row_Y(r);
    Row_Text(p, text, sizeof text);
    if (hotseat_list.status[p] == kToPlay) {
      if (hotseat_list.banner[p] != nullptr) {
        // Banner frame 1 shows the pointed row, frame 0 any other.
        Set_Animation_Frame(hotseat_list.banner[p], hotseat_list.field[p] == under ? 1 : 0);
        Draw(static_cast<std::int16_t>(hotseat_list.x + kHotseatBannerX),
             static_cast<std::int16_t>(y + 3), hotseat_list.banner[p]);
      }
      std::uint8_t colors[MP_FONT_COLORS];
      std::memcpy(colors, hotseat_list.colors[p][MP_COLORS_NORMAL], sizeof colors);
      // Only colours 1 and up pulse; colour 0 keeps its normal value.
      if (hotseat_list.field[p] == under)
        for (int i = 1; i < MP_FONT_COLORS; ++i)
          colors[i] = static_cast<std::uint8_t>(hotseat_list.colors[p][MP_COLORS_NORMAL][i] +
                                                kPulseFirst + hotseat_list.pulse);
      Set_Font_Style_Shadow_Down(kHotseatTextStyle, colors);
      Clip_On();
      Squeeze_Print(hotseat_list.x + kHotseatTextX, y + 12, text,
                    hotseat_list.width - kHotseatTextX - kHotseatBannerX);
      Clip_Off();
    } else {
      // Finished humans get no banner and dim colours. Their text starts at the banner inset and
      // keeps a 10-pixel margin on each side.
      Set_Font_Style(kHotseatTextStyle, hotseat_list.colors[p][MP_COLORS_DIM]);
      Clip_On();
      Squeeze_Print(hotseat_list.x + kHotseatBannerX, y + 12, text,
                    hotseat_list.width - 2 * kHotseatBannerX);
      Clip_Off();
    }
  }
  Set_Window(window[0], window[1], window[2], window[3]);
}

namespace {

// The list's pictures and fields; the background on the back page.
void Build_Hotseat_List() {
  hotseat_list.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  hotseat_list.top = Far_Reload_Next(MULTIGM_ARCHIVE, MP_HOTSEAT_TOP_ENTRY, screen_seg);
  hotseat_list.row = Far_Reload_Next(MULTIGM_ARCHIVE, MP_HOTSEAT_ROW_ENTRY, screen_seg);
  hotseat_list.bottom = Far_Reload_Next(MULTIGM_ARCHIVE, MP_HOTSEAT_BOTTOM_ENTRY, screen_seg);
  // Colours are taken again from the players' current banners on each build.
  Hotseat_Get_Colors();
  hotseat_list.rows = 0;
  // Relies on Hotseat_Select_Player having filled status first. kNotHuman players get no row;
  // finished ones get a row but no field.
  for (int p = 0; p < Mp_Players(); ++p) {
    hotseat_list.banner[p] = nullptr;
    hotseat_list.field[p] = FIELD_NONE;
    if (hotseat_list.status[p] == kNotHuman) continue;
    hotseat_list.listed[hotseat_list.rows++] = p;
    if (hotseat_list.status[p] == kToPlay) {
      hotseat_list.banner[p] =
          Far_Reload_Next(MULTIGM_ARCHIVE, Mp_Large_Banner_Entry(p), screen_seg);
    }
  }
  // Example: with 3 rows, height is 64 + 72 + 24 = 160 and y is (480 − 160) / 2 = 160. With no
  // usable top picture, width is 440 and x is (640 − 440) / 2 = 100.
  const int height =
      kHotseatTopHeight + kHotseatRowHeight * (hotseat_list.rows - 1) + kHotseatBottomHeight;
  hotseat_list.width = hotseat_list.top != nullptr && Picture_Header(hotseat_list.top).ddx > 0
                           ? Picture_Header(hotseat_list.top).ddx
                           : kHotseatListWidth;
  // A list wider or taller than the screen is pinned to its left or top edge.
  hotseat_list.x = (640 - hotseat_list.width) / 2 > 0 ? (640 - hotseat_list.width) / 2 : 0;
  hotseat_list.y = (480 - height) / 2;
  if (hotseat_list.y < 0) hotseat_list.y = 0;
  // Fields are added only after x and y are known, since they use screen coordinates. Any fields
  // from an earlier screen are dropped first.
  Clear_Fields();
  for (int r = 0; r < hotseat_list.rows; ++r) {
    const int p = hotseat_list.listed[r];
    if (hotseat_list.status[p] != kToPlay) continue;
    // With x 100, width 440 and y 160, row 0's field spans 110..530 across and 188..223 down.
    hotseat_list.field[p] = static_cast<std::int16_t>(
        Add_Hidden_Field(hotseat_list.x + kHotseatBannerX, Hotseat_Row_Y(r),
                         hotseat_list.x + hotseat_list.width - kHotseatBannerX,
                         Hotseat_Row_Y(r) + kHotseatRowHeight - 1, "", -1));
  }
}

// The top picture covers row 0; each further row gets a row picture, and the bottom goes under the
// last one. Row r's picture lands at y + 64 + 36(r − 1), which equals Hotseat_Row_Y(r), so the
// pictures line up with the row fields.
void Draw_List_Back() {
  Draw_Hotseat_Background();
  Draw(static_cast<std::int16_t>(hotseat_list.x), static_cast<std::int16_t>(hotseat_list.y),
       hotseat_list.top);
  for (int r = 1; r < hotseat_list.rows; ++r) {
    Draw(
        static_cast<std::int16_t>(hotseat_list.x),
        static_cast<std::int16_t>(hotseat_list.y + kHotseatTopHeight + kHotseatRowHeight * (r - 1)),
        hotseat_list.row);
  }
  Draw(static_cast<std::int16_t>(hotseat_list.x),
       static_cast<std::int16_t>(hotseat_list.y + kHotseatTopHeight +
                                 kHotseatRowHeight * (hotseat_list.rows - 1)),
       hotseat_list.bottom);
}

// The human whose turn comes: chosen on the list, or the first still to
// play when no input can come.
int Choose_Human() {
  // Without possible input no list is shown: the first to-play player in index order is taken, or
  // -1 when there is none.
  if (!Input_Can_Come()) {
    for (int p = 0; p < Mp_Players(); ++p)
      if (hotseat_list.status[p] == kToPlay) return p;
    return -1;
  }
  Set_Refresh_Full();
  Build_Hotseat_List();
  // After the fade the frame is drawn again on the back page, so each pass's Copy_Back_To_Off
  // starts from it.
  Fade_Into_Screen(Draw_List_Back, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  Draw_List_Back();
  Set_Page_Off();
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_Hotseat_Select_Screen, kHotseatPassTicks);
  int chosen = -1;
  Run_Input_Loop(kHotseatPassTicks, [&](int input) {
    // Only positive inputs are compared. Each row field belongs to one to-play human, so a match
    // picks that human.
    for (int p = 0; p < Mp_Players() && input > 0; ++p)
      if (hotseat_list.field[p] == input) chosen = p;
    if (chosen >= 0) return Loop_Step::kLeave;
    Draw_Hotseat_Select_Screen();
    return Loop_Step::kPresent;
  });
  // The auto function stops and the fields go before returning, so the next screen starts without
  // this list's fields.
  Deactivate_Auto_Function();
  Clear_Fields();
  return chosen;
}

void Center_On_Home(int p) {
  const int home = player[p].home_planet;
  // With a home planet index outside 0..MAX_PLANETS − 1 or no planet array, the map stays where it
  // was. The star index must likewise be below both NUM_STARS and MAX_STARS.
  if (home < 0 || home >= MAX_PLANETS || planet == nullptr) return;
  const int s = planet[home].star;
  if (s < 0 || s >= NUM_STARS || s >= MAX_STARS) return;
  Center_Map(star[s].x, star[s].y);
}

}  // namespace

void Hotseat_Get_Colors() {
  // Fills the colour sets of the first Mp_Players() players from their banners in style 1;
  // Build_Hotseat_List calls it on each build.
  for (int p = 0; p < Mp_Players(); ++p)
    Get_Player_Colors(player[p].banner, kHotseatTextStyle, hotseat_list.colors[p]);
}

int Hotseat_Player_Status(int player_index) {
  // An index out of range, or no player array, counts as no human.
  if (player == nullptr || player_index < 0 || player_index >= Mp_Players()) return kNotHuman;
  const s_player& pl = player[player_index];
  // Only a human objective that is not eliminated counts. turn_done then tells finished from still
  // to play.
  if (pl.objective != OBJECTIVE_HUMAN || pl.eliminated != 0) return kNotHuman;
  return pl.turn_done != 0 ? kHotseatFinished : kToPlay;
}

int Mp_Large_Banner_Entry(int player_index) {
  // Races beyond the banner range fall back to race 0's banners. Example: race 2 with banner 11
  // gives MP_LARGE_BANNER_ENTRY + 2 × MP_BANNER_COLORS + 3.
  const int race = player[player_index].race < MP_BANNER_RACES ? player[player_index].race : 0;
  return MP_LARGE_BANNER_ENTRY + race * MP_BANNER_COLORS + player[player_index].banner % 8;
}

int Mp_Small_Banner_Entry(int player_index) {
  const int race = player[player_index].race < MP_BANNER_RACES ? player[player_index].race : 0;
  return MP_SMALL_BANNER_ENTRY + race * MP_BANNER_COLORS + player[player_index].banner % 8;
}

void Hotseat_Select_Player() {
  int living = 0, finished = 0, last = -1;
  // Statuses are set for all MAX_PLAYERS slots. living counts humans, and last keeps the
  // highest-indexed one.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    hotseat_list.status[p] = Hotseat_Player_Status(p);
    if (hotseat_list.status[p] == kNotHuman) continue;
    ++living;
    last = p;
    if (hotseat_list.status[p] == kHotseatFinished) ++finished;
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
    // With every human finished, the next-turn screen computes the turn, and return_screen points
    // back to this choice.
    current_screen = SCREEN_NEXT_TURN;
    return_screen = SCREEN_HOTSEAT_SELECT;
  } else {
    chosen = Choose_Human();
  }
  if (chosen >= 0) {
    // The chosen human becomes the current player and gets back their map view. The reports screen
    // follows, with the map centred on their home star.
    PLAYER_NUM = static_cast<std::int16_t>(chosen);
    Restore_Hotseat_Map_Info(chosen);
    current_screen = SCREEN_REPORTS;
    return_screen = SCREEN_HOTSEAT_SELECT;
    Center_On_Home(chosen);
  }
  // Checked for PLAYER_NUM, which is the chosen human, or, when none was chosen, whoever held it
  // before.
  if (Must_Display_Reports(PLAYER_NUM) != 0) {
    Update_Ship_Icons_In_Between_Turns();
    stardate_at_beg_of_turn = stardate;
    Fade_Into_Main_Screen();
  }
}
