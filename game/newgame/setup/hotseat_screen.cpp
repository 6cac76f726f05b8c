// The hot-seat set-up popup over its grid background.
#include "game/newgame/setup/hotseat_screen.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/selection/race_selection.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// Runs the hot-seat set-up: a centred popup over a grid background lists the game's seats, and
// each Add click runs the race selection for the next human, copying the filled record into
// player[] at index hotseat_human_players. That count is the shared state: it is both the number
// of seats taken and the index of the next seat, and Draw_Hotseat_Screen reads it on every pass.
// Init_Hotseat_Screen runs again after each race selection to reload the pictures and rebuild the
// fields. Begin, after a confirmation, or a full table of humans builds the game from the
// settings. Cancel, or cancelling the first race selection, returns to the multiplayer screen.
std::int16_t hotseat_human_players;

namespace {

// Ticks per pass, used both by the input loop and by the auto redraw.
constexpr int HOTSEAT_PASS_TICKS = 2;

// Pointers into screen_seg set by Reload_Hotseat_Screen. Reset_Hotseat_Screen nulls them, and
// Hotseat_Popup_X/Y treat a null popup as having zero size.
std::uint8_t* grid_background;
std::uint8_t* hot_pop_background_seg;
std::uint8_t* add_human_seg;
std::uint8_t* begin_seg;
std::uint8_t* cancel_seg;
std::int16_t add_field, begin_field, cancel_field;

void Reset_Hotseat_Screen() {
  hotseat_human_players = 0;
  grid_background = hot_pop_background_seg = add_human_seg = begin_seg = cancel_seg = nullptr;
  add_field = begin_field = cancel_field = 0;
}
// Registers the reset under a name, so a module reset clears the human count and drops every
// picture pointer.
Module_Reset_Registration reset_hotseat_screen("hot-seat set-up", Reset_Hotseat_Screen);

// The grid is loaded first with Far_Reload, and the popup and its three buttons follow with
// Far_Reload_Next into the same segment. All five pointers are therefore refreshed together.
void Reload_Hotseat_Screen() {
  grid_background = Far_Reload(HOTSEAT_ARCHIVE, HOTSEAT_GRID_ENTRY, screen_seg);
  hot_pop_background_seg = Far_Reload_Next(HOTSEAT_ARCHIVE, HOTSEAT_POPUP_ENTRY, screen_seg);
  add_human_seg = Far_Reload_Next(HOTSEAT_ARCHIVE, HOTSEAT_ADD_ENTRY, screen_seg);
  begin_seg = Far_Reload_Next(HOTSEAT_ARCHIVE, HOTSEAT_BEGIN_ENTRY, screen_seg);
  cancel_seg = Far_Reload_Next(HOTSEAT_ARCHIVE, HOTSEAT_CANCEL_ENTRY, screen_seg);
}

// Clears the whole 640x480 page to colour 0 first, so nothing of the previous screen shows where
// the grid picture leaves gaps.
void Draw_Grid() {
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, grid_background);
}

// After the fade, the grid is drawn again on the back page, so the loop's Copy_Back_To_Off
// restores the bare grid under the popup on every pass.
void Fade_Into_Hotseat_Screen() {
  Fade_Into_Screen(Draw_Grid, nullptr, HOTSEAT_PALETTE);
  Set_Page_Back();
  Draw_Grid();
  Set_Page_Off();
}

void Init_Hotseat_Screen() {
  Reload_Hotseat_Screen();
  // With no human yet, the loop opens the race selection at once, so no fade to this screen is
  // shown first.
  if (hotseat_human_players > 0) Fade_Into_Hotseat_Screen();
  Clear_Fields();
  const int x = Hotseat_Popup_X(), y = Hotseat_Popup_Y();
  const char* none = Z_Strings(ZS_EMPTY);
  // With MAX_PLAYERS humans already in, no Add button is made and add_field keeps -1000, so no
  // field number selects the Add branch.
  add_field = -1000;
  if (hotseat_human_players < MAX_PLAYERS)
    add_field = static_cast<std::int16_t>(
        Add_Button_Field(x + HOTSEAT_ADD_X, y + HOTSEAT_ADD_Y, none, add_human_seg, none, -1));
  begin_field = static_cast<std::int16_t>(
      Add_Button_Field(x + HOTSEAT_BEGIN_X, y + HOTSEAT_BEGIN_Y, none, begin_seg, none, -1));
  cancel_field = static_cast<std::int16_t>(Add_Button_Field(
      x + HOTSEAT_CANCEL_X, y + HOTSEAT_CANCEL_Y, none, cancel_seg, Z_Strings(ZS_KEY_CANCEL), -1));
  // The popup and its seat list redraw at the loop's own pace. The auto function is switched off
  // before each race selection and set again here.
  Assign_Auto_Function(Draw_Hotseat_Screen, HOTSEAT_PASS_TICKS);
}

// Builds the game from the settings chosen on the new-game screen, with the humans already in
// player[0] onward, and hands control to SCREEN_HOTSEAT_SELECT.
void Build_Game() {
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  Init_New_Game(settings.difficulty, settings.galaxy_size, settings.galaxy_age,
                settings.num_players, settings.strategic_combat, settings.tech_level);
  current_screen = SCREEN_HOTSEAT_SELECT;
}

// A single human gets the single-game question. Otherwise, for example, num_players 5 with 2
// humans gives 3 computers and the plural word after both numbers; with 4 humans, the one computer
// takes QS_PLAYER.
bool Confirm_Begin() {
  char text[200];
  const int humans = hotseat_human_players;
  if (humans == 1) return Confirmation_Box(Q_Message(QS_ASK_SINGLE_GAME));
  const int computers = settings.num_players - humans;
  std::snprintf(text, sizeof text, Q_Message(QS_ASK_HOT_SEAT), humans, Q_Message(QS_PLAYERS),
                computers, Q_Message(computers == 1 ? QS_PLAYER : QS_PLAYERS));
  return Confirmation_Box(text);
}

}  // namespace

// Centres the popup: a 300-pixel-wide picture gives (640 - 300) / 2 = 170. Before any load, the
// width counts as 0, giving 320.
int Hotseat_Popup_X() {
  const int w = hot_pop_background_seg != nullptr ? Picture_Header(hot_pop_background_seg).ddx : 0;
  return (640 - w) / 2;
}
int Hotseat_Popup_Y() {
  const int h = hot_pop_background_seg != nullptr ? Picture_Header(hot_pop_background_seg).ddy : 0;
  return (480 - h) / 2;
}

void Draw_Hotseat_Screen() {
  const int x = Hotseat_Popup_X(), y = Hotseat_Popup_Y();
  Draw(x, y, hot_pop_background_seg);
  char line[12 + EMPEROR_NAME_LEN + 1];  // any int, a blank, the name
  // Rows stop at num_players and never pass MAX_PLAYERS. The first hotseat_human_players rows are
  // humans and print the seat number and at most EMPEROR_NAME_LEN bytes of the name, so a name
  // filling its whole field is still bounded.
  for (int i = 0; i < settings.num_players && i < MAX_PLAYERS; ++i) {
    const bool human = i < hotseat_human_players;
    Set_Font_Style_Shadow_Down(
        HOTSEAT_LIST_STYLE, Font_Colors2(HOTSEAT_LIST_STYLE, HOTSEAT_NUMBER_EDGE,
                                         human ? HOTSEAT_HUMAN_NUMBER : HOTSEAT_COMPUTER_NUMBER));
    if (human) {
      std::snprintf(line, sizeof line, "%d %.*s", i + 1, EMPEROR_NAME_LEN, player[i].emperor_name);
    } else {
      std::snprintf(line, sizeof line, "%d", i + 1);
    }
    // Rows are 9 pixels apart, so seat 3 (i = 2) prints at y + 70 + 18, squeezed into 108 pixels.
    Squeeze_Print(x + HOTSEAT_LIST_X, y + HOTSEAT_LIST_Y + HOTSEAT_LIST_STEP * i, line,
                  HOTSEAT_LIST_WIDTH);
  }
}

void Hotseat_Screen() {
  hot_seat_flag = HOTSEAT_SETUP_FLAG;
  hotseat_human_players = 0;
  // The record each race selection fills.
  auto scratch = std::make_unique<s_player>();
  Init_Hotseat_Screen();
  Set_Hotseat_Setup_Screen_Help_List(Hotseat_Popup_X(), Hotseat_Popup_Y());
  Run_Input_Loop(HOTSEAT_PASS_TICKS, [&](int input) {
    // With no human yet, every pass counts as an Add click, so the first race selection opens
    // immediately.
    if (hotseat_human_players == 0) input = add_field;
    if (input != 0 && input == cancel_field) {
      current_screen = SCREEN_MULTIPLAYER;
      return Loop_Step::kLeave;
    }
    // Begin does nothing until one human is in. When the confirmation is refused, the bare grid is
    // redrawn on the back page and copied to the off page, so the closed box leaves no trace.
    if (input != 0 && input == begin_field && hotseat_human_players > 0) {
      if (Confirm_Begin()) {
        // A game with a single human is played as a single-player game.
        if (hotseat_human_players == 1) game_type = GAME_SINGLE;
        Build_Game();
        return Loop_Step::kLeave;
      }
      Set_Page_Back();
      Draw_Grid();
      Copy_Back_To_Off();
      Set_Page_Off();
    } else if (input != 0 && input == add_field) {
      Deactivate_Auto_Function();
      PLAYER_NUM = hotseat_human_players;
      *scratch = s_player{};
      // The race selection fills the cleared scratch record rather than player[], so a cancelled
      // selection leaves the seat untouched. A result of 1 means accepted.
      const int chosen = Race_Selection_Screen(scratch.get());
      Set_Hotseat_Setup_Screen_Help_List(Hotseat_Popup_X(), Hotseat_Popup_Y());
      if (chosen == 1) {
        player[hotseat_human_players] = *scratch;
        player[hotseat_human_players].objective = OBJECTIVE_HUMAN;
        ++hotseat_human_players;
      } else if (hotseat_human_players == 0) {
        current_screen = SCREEN_MULTIPLAYER;
        return Loop_Step::kLeave;
      }
      Init_Hotseat_Screen();
      // Once the humans fill every seat of num_players, the game is built without a Begin click.
      if (hotseat_human_players >= settings.num_players) {
        Build_Game();
        return Loop_Step::kLeave;
      }
      return Loop_Step::kNext;
    }
    // An ordinary pass restores the grid from the back page, then draws the popup and its seats on
    // top.
    Set_Page_Off();
    Copy_Back_To_Off();
    Draw_Hotseat_Screen();
    return Loop_Step::kPresent;
  });
  // Every way out drops the fields, the auto redraw and the help list. The scratch record is freed
  // when the function returns.
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
}
