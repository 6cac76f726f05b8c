// The new-game screen: its state, fields, frame and input loop.
#include "game/newgame/setup/new_game_screen.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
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
#include "game/model/leader.h"
#include "game/model/newgame/archives.h"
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
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"

// Runs the new-game screen: five settings each shown as a picture with a cycling label, three
// picture toggles, a game-name field in network games, and Cancel and Accept.
// New_Game_State_From_Settings copies the settings record into the working copies. The fields
// change those copies through the pointers given in Add_Fields, and New_Game_State_To_Settings
// writes them back on Accept. Build_Screen's order matters: pictures load before fields take them,
// and the copies are read before the fields show them. Accept leads on to the race selection, the
// hot-seat set-up or the network start, depending on game_type.
const s_new_game_choice_place new_game_choice_places[NEW_GAME_CHOICES] = {
    {121, 119, 105, 204, 5, NEW_GAME_DIFFICULTY_ENTRY},
    {276, 119, 261, 204, 4, NEW_GAME_SIZE_ENTRY},
    {431, 119, 417, 204, 3, NEW_GAME_AGE_ENTRY},
    {121, 259, 105, 349, 7, NEW_GAME_PLAYERS_ENTRY},
    {276, 259, 261, 349, 3, NEW_GAME_TECH_ENTRY},
};

std::int16_t diff_button_variable;
std::int16_t gal_size_button_variable;
std::int16_t gal_age_button_variable;
std::int16_t opp_button_variable;
std::int16_t civ_button_variable;
std::int16_t combat_button_variable;
std::int16_t random_events_button_variable;
std::int16_t xenon_attacks_button_variable;

namespace {

// Players choice k stands for k + 2 players, so the seven pictures from entry 13 cover 2 to 8
// players.
constexpr int MIN_PLAYERS = 2;
// The name holds 8 characters; network_game_name has a ninth byte for its terminator.
constexpr int NETWORK_NAME_CHARS = 8;
constexpr int NEW_GAME_PASS_TICKS = 2;

// The language strings of each setting's choices.
constexpr int diff_string_ids[5] = {545, 280, 190, 318, 328};
constexpr int gal_size_string_ids[4] = {480, 371, 360, 323};
constexpr int gal_age_string_ids[3] = {377, 190, 402};
constexpr int opp_string_ids[7] = {148, 150, 152, 154, 156, 157, 158};
constexpr int civ_string_ids[3] = {429, 190, 169};

// Filled by Load_New_Game_Strings on each reload. The fields read them through choice_strings,
// whose order must follow New_Game_Choice, as choice_variables' order does.
const char* diff_button_strings[5];
const char* gal_size_button_strings[4];
const char* gal_age_button_strings[3];
const char* opp_button_strings[7];
const char* civ_button_strings[3];
const char* const* const choice_strings[NEW_GAME_CHOICES] = {
    diff_button_strings, gal_size_button_strings, gal_age_button_strings, opp_button_strings,
    civ_button_strings};
std::int16_t* const choice_variables[NEW_GAME_CHOICES] = {
    &diff_button_variable, &gal_size_button_variable, &gal_age_button_variable,
    &opp_button_variable, &civ_button_variable};

std::uint8_t new_game_colors[8] = {121, 123, 122, 124, 124, 124, 124, 124};
std::uint8_t* background;
// Up to seven pictures per setting, the players setting needing all seven. anims holds entries 23
// to 29 counted from NEW_GAME_COMBAT_ENTRY and is read through Anim.
std::uint8_t* choice_pictures[NEW_GAME_CHOICES][7] = {};
std::uint8_t* anims[NEW_GAME_ENTRIES - NEW_GAME_COMBAT_ENTRY] = {};
std::int16_t new_game_cancel_field, new_game_accept_field, new_game_cancel_key;
// [c][0] is the hidden picture field and [c][1] the label field linked to it as its click-through
// target.
std::int16_t choice_fields[NEW_GAME_CHOICES][2];
char network_game_name[NETWORK_NAME_CHARS + 1];
// The name field's cursor, in the screen's text colours.
Cursor_Colors new_game_name_cursor_colors{};

void Reset_New_Game_Screen() {
  diff_button_variable = gal_size_button_variable = gal_age_button_variable = 0;
  opp_button_variable = civ_button_variable = combat_button_variable = 0;
  random_events_button_variable = xenon_attacks_button_variable = 0;
  background = nullptr;
  for (auto& row : choice_pictures) std::fill(std::begin(row), std::end(row), nullptr);
  std::fill(std::begin(anims), std::end(anims), nullptr);
  new_game_cancel_field = new_game_accept_field = new_game_cancel_key = 0;
  std::memset(network_game_name, 0, sizeof network_game_name);
}
// Registers the reset so that a module reset zeroes the working copies, nulls the pictures and
// empties the game name.
Module_Reset_Registration reset_new_game_screen("new-game screen", Reset_New_Game_Screen);

// For example, Anim(27) returns anims[4]. Entries below 23 have no slot in this array.
std::uint8_t* Anim(int entry) {
  return anims[entry - NEW_GAME_COMBAT_ENTRY];
}

// The combat toggle is a picture of its own state: its two words
// ("Tactical", "Strategic") are shown nowhere on this screen.
void Load_New_Game_Strings() {
  for (int i = 0; i < 5; ++i) diff_button_strings[i] = Z_Strings(diff_string_ids[i]);
  for (int i = 0; i < 4; ++i) gal_size_button_strings[i] = Z_Strings(gal_size_string_ids[i]);
  for (int i = 0; i < 3; ++i) gal_age_button_strings[i] = Z_Strings(gal_age_string_ids[i]);
  for (int i = 0; i < 7; ++i) opp_button_strings[i] = Z_Strings(opp_string_ids[i]);
  for (int i = 0; i < 3; ++i) civ_button_strings[i] = Z_Strings(civ_string_ids[i]);
}

// The background comes first from its own archive with Far_Reload. The choice pictures and anims
// then follow with Far_Reload_Next, in setting order and then in entry order, so each pointer
// matches its entry.
void Reload_Newgame_Screen() {
  background = Far_Reload("RACEOPT.LBX", 0, screen_seg);
  for (int c = 0; c < NEW_GAME_CHOICES; ++c) {
    const s_new_game_choice_place& p = new_game_choice_places[c];
    for (int k = 0; k < p.choices; ++k)
      choice_pictures[c][k] = Far_Reload_Next(NEW_GAME_ARCHIVE, p.first_entry + k, screen_seg);
  }
  for (int e = NEW_GAME_COMBAT_ENTRY; e < NEW_GAME_ENTRIES; ++e)
    anims[e - NEW_GAME_COMBAT_ENTRY] = Far_Reload_Next(NEW_GAME_ARCHIVE, e, screen_seg);
  Load_New_Game_Strings();
}

void Add_Fields() {
  const int x0 = NEW_GAME_X0, y0 = NEW_GAME_Y0;
  const char* none = Z_Strings(ZS_EMPTY);
  // The fields take the screen's own style (the game name's field its
  // height and its letters), not the one the screen before left.
  Set_Font_Style(3, new_game_colors);
  // Per setting, a hidden field covers the picture and a click-through label cycles p.choices
  // strings into its working copy. For example, galaxy age's label spans (15 + 417, 5 + 204) =
  // (432, 209) to (532, 229).
  for (int c = 0; c < NEW_GAME_CHOICES; ++c) {
    const s_new_game_choice_place& p = new_game_choice_places[c];
    const int picture = Add_Hidden_Field(x0 + p.picture_x, y0 + p.picture_y,
                                         x0 + p.picture_x + NEW_GAME_PICTURE_W - 1,
                                         y0 + p.picture_y + NEW_GAME_PICTURE_H - 1, none, -1);
    const int label =
        Add_Click_Thru_Field(x0 + p.label_x, y0 + p.label_y, x0 + p.label_x + NEW_GAME_LABEL_W - 1,
                             y0 + p.label_y + NEW_GAME_LABEL_H - 1, choice_strings[c], p.choices,
                             choice_variables[c], 0, none, -1, picture);
    choice_fields[c][0] = static_cast<std::int16_t>(picture);
    choice_fields[c][1] = static_cast<std::int16_t>(label);
  }
  // The three toggles share one column, each bound to its variable with its picture: entry 24 for
  // events, 25 for attacks and 23 for combat.
  Add_Radio_Button_Field(x0 + NEW_GAME_TOGGLE_X, y0 + NEW_GAME_EVENTS_Y, none,
                         Anim(NEW_GAME_COMBAT_ENTRY + 1), &random_events_button_variable, none, -1);
  Add_Radio_Button_Field(x0 + NEW_GAME_TOGGLE_X, y0 + NEW_GAME_ATTACKS_Y, none,
                         Anim(NEW_GAME_COMBAT_ENTRY + 2), &xenon_attacks_button_variable, none, -1);
  Add_Radio_Button_Field(x0 + NEW_GAME_TOGGLE_X, y0 + NEW_GAME_COMBAT_Y, none,
                         Anim(NEW_GAME_COMBAT_ENTRY), &combat_button_variable, none, -1);
  // The name goes back into the settings when a network or modem game is
  // set up: a modem game, which has no name field, gives back the one it
  // took, not the one the last network game left.
  if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
    // Exactly 8 bytes are copied and byte 8 is then terminated, so a settings name without a
    // terminator still ends inside the buffer.
    std::memcpy(network_game_name, settings.game_name, NETWORK_NAME_CHARS);
    network_game_name[NETWORK_NAME_CHARS] = '\0';
  }
  if (game_type == GAME_NETWORK) {
    // An 8-character name in its 9-byte buffer, the cursor showing where
    // the typing goes.
    new_game_name_cursor_colors = Cursor_Colors_From_Ramp(new_game_colors);
    Add_Input_Field(x0 + NEW_GAME_NAME_X, y0 + NEW_GAME_NAME_Y, 168, network_game_name,
                    NETWORK_NAME_CHARS, 0, 0, 0, &new_game_name_cursor_colors, none, -1);
  }
  new_game_cancel_field = static_cast<std::int16_t>(Add_Button_Field(
      x0 + NEW_GAME_CANCEL_X, y0 + NEW_GAME_CANCEL_Y, none, Anim(NEW_GAME_CANCEL_ENTRY), none, -1));
  new_game_accept_field = static_cast<std::int16_t>(Add_Button_Field(
      x0 + NEW_GAME_ACCEPT_X, y0 + NEW_GAME_ACCEPT_Y, none, Anim(NEW_GAME_ACCEPT_ENTRY), none, -1));
  // The cancel key string is a second way to cancel; the loop checks it alongside the Cancel
  // button.
  new_game_cancel_key = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL)));
}

void Draw_Pictures() {
  for (int c = 0; c < NEW_GAME_CHOICES; ++c) {
    const s_new_game_choice_place& p = new_game_choice_places[c];
    // Clamping keeps the index inside the row's pictures, so a tech value of 9 would draw picture
    // 2. Pictures that failed to load are skipped.
    const int k = std::clamp<int>(*choice_variables[c], 0, p.choices - 1);
    if (choice_pictures[c][k] != nullptr)
      Draw(NEW_GAME_X0 + p.picture_x, NEW_GAME_Y0 + p.picture_y, choice_pictures[c][k]);
  }
}

// Loads, reads the settings and puts up the fields, the help list and the
// frame.
void Build_Screen() {
  // Runs again after a cancelled race selection. Accept has already written the choices to the
  // settings by then, so reading them back here keeps them.
  Reload_Newgame_Screen();
  New_Game_State_From_Settings();
  Clear_Click_Thru_Fields();
  Clear_Fields();
  Add_Fields();
  // Makes the next draw clear the page, draw the background and copy it to the back page.
  FULL_DRAW_SCREEN_FLAG = 1;
  Set_Refresh_Stencil();
  Set_New_Game_Screen_Help_List(civ_button_variable);
  Assign_Auto_Function(Draw_Newgame_Screen, 2);
}

}  // namespace

void New_Game_State_From_Settings() {
  // Settings out of range are pulled into each row. For example, num_players 1 becomes 2 players,
  // which is players choice 0.
  diff_button_variable = std::clamp<std::int16_t>(settings.difficulty, 0, 4);
  gal_size_button_variable = std::clamp<std::int16_t>(settings.galaxy_size, 0, 3);
  gal_age_button_variable = std::clamp<std::int16_t>(settings.galaxy_age, 0, 2);
  opp_button_variable = static_cast<std::int16_t>(
      std::clamp(static_cast<int>(settings.num_players), MIN_PLAYERS, MAX_PLAYERS) - MIN_PLAYERS);
  civ_button_variable = std::clamp<std::int16_t>(settings.tech_level, 0, 2);
  combat_button_variable = settings.strategic_combat == 0 ? 1 : 0;
  random_events_button_variable = settings.random_events != 0 ? 1 : 0;
  xenon_attacks_button_variable = settings.zirodozs != 0 ? 1 : 0;
}

void New_Game_State_To_Settings() {
  settings.difficulty = static_cast<std::uint8_t>(diff_button_variable);
  settings.galaxy_size = static_cast<std::uint8_t>(gal_size_button_variable);
  settings.galaxy_age = static_cast<std::uint8_t>(gal_age_button_variable);
  // For example, players choice 3 writes 5 players.
  settings.num_players = static_cast<std::uint8_t>(opp_button_variable + MIN_PLAYERS);
  settings.tech_level = static_cast<std::uint8_t>(civ_button_variable);
  settings.strategic_combat = combat_button_variable == 0 ? 1 : 0;
  settings.random_events = static_cast<std::uint8_t>(random_events_button_variable);
  settings.zirodozs = static_cast<std::uint8_t>(xenon_attacks_button_variable);
}

void Draw_Newgame_Screen() {
  Set_Font_Style_Shadow_Down(4, new_game_colors);
  Set_Outline_Color(0, 64);
  // The background is drawn only on the first pass after Build_Screen and saved to the back page.
  // Later passes draw just the panel and what lies on it.
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Fill(0, 0, 639, 479, 0);
    if (background != nullptr) Draw(0, 0, background);
    Copy_Off_To_Back();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  // The panel over the background, never under it: the first frame, the
  // one a fade brings up, holds it too.
  if (Anim(NEW_GAME_PANEL_ENTRY) != nullptr)
    Draw(NEW_GAME_X0, NEW_GAME_Y0, Anim(NEW_GAME_PANEL_ENTRY));
  Draw_Click_Thru_Fields();
  Draw_Pictures();
  // The name box appears only in network games, matching the input field that Add_Fields makes
  // only then.
  if (game_type == GAME_NETWORK && Anim(NEW_GAME_NAME_BOX_ENTRY) != nullptr)
    Draw(NEW_GAME_X0 + 217, NEW_GAME_Y0 + 377, Anim(NEW_GAME_NAME_BOX_ENTRY));
  // Ends in style 3, the style Add_Fields gave the fields.
  Set_Font_Style(3, new_game_colors);
  Set_Alias_Color(154);
}

int Newgame_Screen() {
  // A new game whose archives cannot give the records it reads is refused
  // (a warning names the archive) before anything is chosen or cleared:
  // the player is back where a cancel leaves him.
  if (!New_Game_Archives_Usable()) {
    current_screen = return_screen;
    return 0;
  }
  // The records are cleared only after the archive check passes, so a refused new game leaves them
  // untouched.
  Clear_New_Game_Records();
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  Load_Palette(NEW_GAME_PALETTE, 0, 255);
  // Single and hot-seat games forget the races and colours taken before; network and modem games
  // keep them.
  if (game_type == GAME_SINGLE || game_type == GAME_HOTSEAT) Clear_Race_And_Color_Flags();
  Build_Screen();
  // The first frame is drawn on the off page with the palette darkened, then the pages flip and
  // the palette fades in, so the screen appears fully drawn.
  Set_Page_Off();
  Draw_Newgame_Screen();
  Darken_Palette(100);
  Clear_Palette_Changes(0, 255);
  _TOGGLE_PAGES();
  Fast_Fade_In();
  Set_Mouse_List(mouse_list_arrow, 1);

  // The result stays -1 while the loop runs; it becomes 0 on cancel and 1 on accept.
  int result = -1;
  Run_Input_Loop(NEW_GAME_PASS_TICKS, [&](int input) {
    // The tech choice is noted before the fields act, so the help list is rebuilt only when it
    // changes.
    const int tech_before = civ_button_variable;
    Evaluate_Click_Thru_Fields(input);
    if (input != 0 && (input == new_game_cancel_field || input == new_game_cancel_key)) {
      current_screen = return_screen;
      result = 0;
    } else if (input != 0 && input == new_game_accept_field) {
      // The settings are written before any next screen, so the hot-seat and network set-ups read
      // the choices.
      New_Game_State_To_Settings();
      if (game_type == GAME_HOTSEAT) {
        current_screen = SCREEN_HOTSEAT;
        result = 1;
      } else if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
        current_screen = SCREEN_START_NET;
        result = 1;
      } else {
        Deactivate_Auto_Function();
        // A single-player game runs its race selection for player[0] from here. Cancelling it
        // rebuilds this screen and fades back in, and the loop goes on.
        if (Race_Selection_Screen(&player[0]) != 0) {
          player[0].objective = OBJECTIVE_HUMAN;
          result = 1;
        } else {
          Build_Screen();
          Fade_Into_Screen(Draw_Newgame_Screen, nullptr, NEW_GAME_PALETTE);
        }
      }
    }
    if (result >= 0) return Loop_Step::kLeave;
    if (civ_button_variable != tech_before) Set_New_Game_Screen_Help_List(civ_button_variable);
    Set_Page_Off();
    Draw_Newgame_Screen();
    return Loop_Step::kPresent;
  });
  if (result == 1) New_Game_State_To_Settings();
  Clear_Fields();
  Clear_Click_Thru_Fields();
  Deactivate_Help_List();
  Deactivate_Auto_Function();
  // The name goes back on cancel as well as on accept, at most 8 bytes plus its terminator.
  if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
    std::memcpy(settings.game_name, network_game_name, NETWORK_NAME_CHARS);
    settings.game_name[NETWORK_NAME_CHARS] = '\0';
  }
  return result;
}
