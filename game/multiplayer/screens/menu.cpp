// The multiplayer menu (screen 15): the kind of game (network, modem, null
// modem, hot-seat) and what to do with it: a new game, a saved one, joining
// a network game, the serial set-up; and the information about games of
// several humans.
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/screens/net_screens.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"

namespace {

constexpr int kMenuPassTicks = 1;
// Kind selector k stands for the setting value k + 1, as in Chosen_Kind and Act.
constexpr int kKinds = 4;

// Where the selectors and buttons stand on the panel.
constexpr int kKindX = 59;
constexpr int kKindY[kKinds] = {91, 122, 155, 187};
// Keys that pick network, modem, null modem and hot-seat.
constexpr const char* kKindKeys[kKinds] = {"N", "M", "U", "H"};
constexpr int kButtonX = 269;
// Button rows line up with the kind selectors' rows.
constexpr int kNewY = 91, kLoadY = 122, kJoinY = 155, kSetupY = 187;
constexpr int kInfoX = 110, kInfoY = 220;
constexpr int kMenuCancelX = 176, kMenuCancelY = 286;
constexpr int kDisabledFrame = 2;

// The menu's state, cleared by Reset_Menu when the menu ends and by the module reset registration.
struct Menu_State {
  std::uint8_t* background = nullptr;
  std::uint8_t* panel = nullptr;
  std::uint8_t* kind[kKinds] = {};
  std::uint8_t* cancel = nullptr;
  std::uint8_t* new_game = nullptr;
  std::uint8_t* load_game = nullptr;
  std::uint8_t* join_game = nullptr;
  std::uint8_t* setup = nullptr;
  std::uint8_t* information = nullptr;
  std::int16_t kind_field[kKinds] = {};
  // Buttons not offered for the current kind hold FIELD_NONE; Draw_MP_Buttons_Down draws those
  // dimmed.
  std::int16_t cancel_field = FIELD_NONE, info_field = FIELD_NONE, new_field = FIELD_NONE,
               load_field = FIELD_NONE, join_field = FIELD_NONE, setup_field = FIELD_NONE;
  int x = 0, y = 0;
};

Menu_State menu;

void Reset_Menu() {
  menu = Menu_State{};
}
Module_Reset_Registration reset_multiplayer_menu("multiplayer menu", Reset_Menu);

int Chosen_Kind() {
  // Any value outside network..hot-seat counts as no kind; then only the kinds, information and
  // cancel have fields.
  const int k = settings.multiplayer_connection;
  return k >= MP_KIND_NETWORK && k <= MP_KIND_HOTSEAT ? k : MP_KIND_NONE;
}

bool Serial_Kind(int kind) {
  return kind == MP_KIND_MODEM || kind == MP_KIND_NULL_MODEM;
}

void Load_MP_Setup_Pictures() {
  menu.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  menu.panel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_MENU_PANEL_ENTRY, screen_seg);
  for (int k = 0; k < kKinds; ++k)
    menu.kind[k] = Far_Reload_Next(MULTIGM_ARCHIVE, MP_KIND_FIRST_ENTRY + k, screen_seg);
  menu.cancel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_CANCEL_ENTRY, screen_seg);
  menu.new_game = Far_Reload_Next(MULTIGM_ARCHIVE, MP_NEW_GAME_ENTRY, screen_seg);
  menu.load_game = Far_Reload_Next(MULTIGM_ARCHIVE, MP_LOAD_GAME_ENTRY, screen_seg);
  menu.join_game = Far_Reload_Next(MULTIGM_ARCHIVE, MP_JOIN_GAME_ENTRY, screen_seg);
  menu.setup = Far_Reload_Next(MULTIGM_ARCHIVE, MP_SETUP_ENTRY, screen_seg);
  menu.information = Far_Reload_Next(MULTIGM_ARCHIVE, MP_INFORMATION_ENTRY, screen_seg);
  // Each build loads the pictures again and centres the panel on them; a panel larger than the
  // screen is pinned to the top-left.
  const s_animation_header h = Picture_Header(menu.panel);
  menu.x = (640 - h.ddx) / 2 > 0 ? (640 - h.ddx) / 2 : 0;
  menu.y = (480 - h.ddy) / 2 > 0 ? (480 - h.ddy) / 2 : 0;
  Copy_Modem_Defaults_To_Net_Struct();
}

void Draw_Menu_Background() {
  Fill(0, 0, 639, 479, 0);
  if (menu.background != nullptr) Draw(0, 0, menu.background);
}

// A button that is not there shows its last frame, dimmed.
void Draw_Disabled(int x, int y, std::uint8_t* picture) {
  Set_Animation_Frame(picture, kDisabledFrame);
  Draw(static_cast<std::int16_t>(menu.x + x), static_cast<std::int16_t>(menu.y + y), picture);
}

}  // namespace

// Each pass copies the back page, then draws the panel, the kind selectors and the dimmed buttons.
// The chosen kind shows frame 1.
void Draw_MP_Setup_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  Draw(static_cast<std::int16_t>(menu.x), static_cast<std::int16_t>(menu.y), menu.panel);
  const int chosen = Chosen_Kind();
  for (int k = 0; k < kKinds; ++k) {
    Set_Animation_Frame(menu.kind[k], chosen == k + 1 ? 1 : 0);
    Draw(static_cast<std::int16_t>(menu.x + kKindX), static_cast<std::int16_t>(menu.y + kKindY[k]),
         menu.kind[k]);
  }
  Draw_MP_Buttons_Down();
}

// Only buttons without a field are drawn here; buttons with a field are left to their fields.
void Draw_MP_Buttons_Down() {
  if (menu.new_field == FIELD_NONE) Draw_Disabled(kButtonX, kNewY, menu.new_game);
  if (menu.load_field == FIELD_NONE) Draw_Disabled(kButtonX, kLoadY, menu.load_game);
  if (menu.join_field == FIELD_NONE) Draw_Disabled(kButtonX, kJoinY, menu.join_game);
  if (menu.setup_field == FIELD_NONE) Draw_Disabled(kButtonX, kSetupY, menu.setup);
}

namespace {

void Draw_MP_Back() {
  // The fade shows only the background; the panel and selectors come with the first pass of
  // Draw_MP_Setup_Screen.
  Draw_Menu_Background();
}

void Add_MP_Setup_Screen_Fields() {
  // Every earlier field is dropped, so all field ids are given anew on each call.
  Clear_Fields();
  const int x = menu.x, y = menu.y;
  for (int k = 0; k < kKinds; ++k) {
    const s_animation_header h = Picture_Header(menu.kind[k]);
    menu.kind_field[k] = static_cast<std::int16_t>(
        Add_Hidden_Field(x + kKindX, y + kKindY[k], x + kKindX + h.ddx - 1,
                         y + kKindY[k] + h.ddy - 1, kKindKeys[k], -1));
  }
  menu.info_field = static_cast<std::int16_t>(
      Add_Button_Field(x + kInfoX, y + kInfoY, "", menu.information, "T", -1));
  menu.cancel_field = static_cast<std::int16_t>(
      Add_Button_Field(x + kMenuCancelX, y + kMenuCancelY, "", menu.cancel, "\x1b", -1));
  // Which buttons are offered: network gets new, load and join; modem and null modem also get
  // setup; hot-seat gets only new and load.
  menu.new_field = menu.load_field = menu.join_field = menu.setup_field = FIELD_NONE;
  const int kind = Chosen_Kind();
  if (kind != MP_KIND_NONE) {
    menu.new_field = static_cast<std::int16_t>(
        Add_Button_Field(x + kButtonX, y + kNewY, "", menu.new_game, "S", -1));
    menu.load_field = static_cast<std::int16_t>(
        Add_Button_Field(x + kButtonX, y + kLoadY, "", menu.load_game, "L", -1));
    if (kind != MP_KIND_HOTSEAT) {
      menu.join_field = static_cast<std::int16_t>(
          Add_Button_Field(x + kButtonX, y + kJoinY, "", menu.join_game, "J", -1));
    }
    if (Serial_Kind(kind)) {
      menu.setup_field = static_cast<std::int16_t>(
          Add_Button_Field(x + kButtonX, y + kSetupY, "", menu.setup, "C", -1));
    }
  }
  // Runs after every rebuild of the fields, that is, on each build and each change of kind.
  Set_Multi_Player_Game_Type();
}

// The menu anew: pictures, the background on both pages, fields and help.
void Build_Menu(bool fade) {
  Load_MP_Setup_Pictures();
  if (fade) {
    Fade_Into_Screen(Draw_MP_Back, nullptr, MULTIPLAYER_PALETTE);
  }
  Set_Page_Back();
  Draw_Menu_Background();
  Set_Page_Off();
  Add_MP_Setup_Screen_Fields();
  Set_Multi_Player_Setup_Screen_Help_List(menu.x, menu.y);
  // From here the auto function redraws the menu every tick.
  Assign_Auto_Function(Draw_MP_Setup_Screen, kMenuPassTicks);
}

// An empty game name becomes the stem and a letter drawn from the clock.
void Default_Game_Name() {
  // Only an empty name is replaced; a name already set is kept.
  if (settings.game_name[0] != '\0') return;
  Name_Game_From_Clock(settings.game_name, sizeof settings.game_name, MP_NEW_GAME_NAME_STEM,
                       MP_NEW_GAME_NAME_LETTERS);
}

// What a chosen field does; true when the menu is left.
bool Act(int input) {
  // Choosing the kind already chosen changes nothing. A new kind is stored in the settings and the
  // fields are rebuilt to offer its buttons.
  for (int k = 0; k < kKinds; ++k) {
    if (input != menu.kind_field[k]) continue;
    if (Chosen_Kind() != k + 1) {
      settings.multiplayer_connection = static_cast<std::uint8_t>(k + 1);
      Add_MP_Setup_Screen_Fields();
    }
    return false;
  }
  const int kind = Chosen_Kind();
  if (input == menu.cancel_field) {
    current_screen = SCREEN_MAIN_MENU;
    return true;
  }
  if (input == menu.info_field) {
    char text[1024];
    // The two information texts are joined, cut at 1023 characters.
    std::snprintf(text, sizeof text, "%s%s", Q_Message(QS_MULTIPLAYER_INFO_1),
                  Q_Message(QS_MULTIPLAYER_INFO_2));
    Text_Box(Q_Message(QS_MULTIPLAYER_INFO_TITLE), text);
    return false;
  }
  if (input == menu.setup_field) {
    // The auto function stays off while a setup screen runs. The whole menu is then built again
    // with a fade.
    Deactivate_Auto_Function();
    // Only modem and null modem have a setup field, so any kind but modem here means null modem.
    if (kind == MP_KIND_MODEM) {
      Modem_Setup_Screen();
    } else {
      NullModem_Setup_Screen();
    }
    Build_Menu(true);
    return false;
  }
  if (input == menu.new_field) {
    if (kind == MP_KIND_NULL_MODEM) {
      // A cable joins two machines without a lobby: the game needs no name.
      if (Confirmation_Of_Opponent_Joining() == 0) return false;
    } else {
      Default_Game_Name();
    }
    current_screen = SCREEN_NEW_GAME;
    return_screen = SCREEN_MULTIPLAYER;
    return true;
  }
  if (input == menu.load_field) {
    std::uint8_t flags[NUM_SAVE_SLOTS];
    // With no multiplayer save, Valid_Net_Games has already warned and the menu stays.
    if (Valid_Net_Games(flags) == 0) return false;
    if (kind == MP_KIND_NULL_MODEM && Confirmation_Of_Opponent_Joining() == 0) {
      return false;
    }
    Save_Game_Settings();
    Deactivate_Auto_Function();
    // The load page sets current_screen back to the menu itself when no game is loaded.
    const int slot = Load_Multi_Player_Game_Screen();
    if (slot >= 0 && slot < NUM_SAVE_SLOTS) {
      // A loaded hot-seat game goes to the hot-seat choice; any other kind goes to network
      // loading.
      current_screen = kind == MP_KIND_HOTSEAT ? SCREEN_HOTSEAT_SELECT : SCREEN_LOAD_NET;
      return true;
    }
    current_screen = SCREEN_MULTIPLAYER;
    Build_Menu(true);
    return false;
  }
  if (input == menu.join_field) {
    current_screen = SCREEN_JOIN_NET;
    return true;
  }
  return false;
}

}  // namespace

void Multi_Player_Screen() {
  // The caller's draw function is put back (not run) when the menu ends.
  const Auto_Function callers_draw = function;
  Set_Refresh_Full();
  // No mouse pointer while the menu is built and faded in.
  Set_Mouse_List(mouse_list_none, 1);
  Clear_Fields();
  Build_Menu(true);
  Set_Mouse_List(mouse_list_arrow, 1);
  Run_Input_Loop(kMenuPassTicks, [](int input) {
    // -1 leaves for the main menu.
    if (input == -1) {
      current_screen = SCREEN_MAIN_MENU;
      return Loop_Step::kLeave;
    }
    if (input > 0 && Act(input)) return Loop_Step::kLeave;
    // Where no input can come the menu has nothing to wait for.
    if (!Input_Can_Come()) {
      current_screen = SCREEN_MAIN_MENU;
      return Loop_Step::kLeave;
    }
    Draw_MP_Setup_Screen();
    return Loop_Step::kPresent;
  });
  Deactivate_Auto_Function();
  // The earlier auto function is set back without being run. Fields, help list and menu state are
  // cleared, and the settings are saved with the chosen kind.
  function = callers_draw;
  Clear_Fields();
  Deactivate_Help_List();
  Reset_Menu();
  Save_Game_Settings();
}
