// The main menu: its items, their pictures and fields, the frame, the input
// loop and the load page shown by itself.
#include "game/newgame/menu/main_menu.h"

#include <algorithm>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/dos/dos.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/newgame/menu/credits.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

const s_main_menu_place main_menu_places[MAIN_MENU_ITEMS] = {
    {172, 193, "C"}, {195, 215, "L"}, {217, 238, "N"},
    {240, 260, "M"}, {262, 283, "H"}, {285, 306, "Q"},
};

s_main_menu_item mainmenu[MAIN_MENU_ITEMS];

namespace {

constexpr int MENU_PASS_TICKS = 3;
constexpr const char* VERSION_TEXT = "Version 1.31";
constexpr int VERSION_CENTER_X = 517;
constexpr int VERSION_BOTTOM_Y = 442;
// The opening animation's sounds and the frames that start and stop them.
constexpr int ANIMATION_SOUND = 53;
constexpr int ANIMATION_END_SOUND = 54;
constexpr int ANIMATION_SOUND_FRAME = 5;
constexpr int ANIMATION_SOUND_STOP_FRAME = 46;
// The load page reports done within this many of its own loops.
constexpr int LOAD_POPUP_MAX_ROUNDS = 1000;

std::uint8_t* first_picture;
std::uint8_t* background_picture;
std::int16_t new_game_key = FIELD_NONE;

void Clear_Items() {
  for (s_main_menu_item& item : mainmenu) {
    std::fill(std::begin(item.pictures), std::end(item.pictures), nullptr);
    item.field = FIELD_NONE;
  }
}

void Reset_Main_Menu() {
  Clear_Items();
  first_picture = background_picture = nullptr;
}

Module_Reset_Registration reset_main_menu("main menu", Reset_Main_Menu);

const Initial_Values initial_main_menu{new_game_key};

// The menu's pictures into the screen block.
void Reload_Main_Menu_Screen() {
  first_picture = Far_Reload(MAIN_MENU_ARCHIVE, MAIN_MENU_FIRST_ENTRY, screen_seg);
  background_picture = Far_Reload_Next(MAIN_MENU_ARCHIVE, MAIN_MENU_BACKGROUND_ENTRY, screen_seg);
  for (int i = 0; i < MAIN_MENU_ITEMS; ++i)
    for (int k = 0; k < 3; ++k)
      mainmenu[i].pictures[k] =
          Far_Reload_Next(MAIN_MENU_ARCHIVE, MAIN_MENU_FIRST_ITEM_ENTRY + 3 * i + k, screen_seg);
}

void Draw_First_Picture() {
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, first_picture);
}

// The background with the items that are there in their normal pictures.
void Draw_Background() {
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, background_picture);
  for (int i = 0; i < MAIN_MENU_ITEMS; ++i) {
    if (mainmenu[i].field != FIELD_NONE && mainmenu[i].pictures[MENU_PICTURE_NORMAL] != nullptr)
      Draw(MAIN_MENU_ITEM_X1, main_menu_places[i].y1, mainmenu[i].pictures[MENU_PICTURE_NORMAL]);
  }
}

// The menu as each frame shows it (its absent items, the version line), for
// the fade into it: the menu comes out of the dark whole.
void Draw_Menu_Page() {
  Draw_Background();
  Draw_Main_Menu_Screen();
}

void Show_Background_On_Back_Page() {
  Set_Refresh_Stencil();
  Set_Page_Back();
  Draw_Background();
  Copy_Back_To_Off();
  Set_Page_Off();
  _TOGGLE_PAGES();
}

int Item_Of_Field(int field) {
  if (field <= 0) return -1;
  for (int i = 0; i < MAIN_MENU_ITEMS; ++i)
    if (mainmenu[i].field == field) return i;
  return -1;
}

// The screen that follows a loaded game: none (-1) for a network or modem
// game, which is told and not continued here.
int Screen_After_Load(int refusal_message) {
  if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
    Warning_Box(Q_Message(refusal_message));
    return SCREEN_MAIN_MENU;
  }
  return game_type == GAME_HOTSEAT ? SCREEN_HOTSEAT_SELECT : SCREEN_REPORTS;
}

// What a chosen item does; false when the menu stays.
bool Choose_Item(int item) {
  switch (item) {
    case MENU_ITEM_CONTINUE:
      current_screen = Load_Game(AUTOSAVE_SLOT) != 0
                           ? static_cast<std::int16_t>(Screen_After_Load(207))
                           : static_cast<std::int16_t>(SCREEN_MAIN_MENU);
      return true;
    case MENU_ITEM_LOAD:
      current_screen = Do_Mainmenu_Load_Screen() != 0
                           ? static_cast<std::int16_t>(Screen_After_Load(208))
                           : static_cast<std::int16_t>(SCREEN_MAIN_MENU);
      return true;
    case MENU_ITEM_NEW_GAME:
      current_screen = SCREEN_NEW_GAME;
      return_screen = SCREEN_MAIN;
      return true;
    case MENU_ITEM_MULTIPLAYER:
      current_screen = SCREEN_MULTIPLAYER;
      return_screen = SCREEN_MAIN_MENU;
      return true;
    case MENU_ITEM_HALL_OF_FAME:
      current_screen = SCREEN_HALL_OF_FAME;
      return_screen = SCREEN_MAIN_MENU;
      return true;
    case MENU_ITEM_QUIT:
      current_screen = SCREEN_QUIT;
      return true;
    default:
      return false;
  }
}

// The item a key of the opening animation stands for, -1 none.
int Item_Of_Animation_Key(int key) {
  switch (key) {
    case 'C':
      return mainmenu[MENU_ITEM_CONTINUE].field != FIELD_NONE ? MENU_ITEM_CONTINUE : -1;
    case 'L':
      return MENU_ITEM_LOAD;
    case 'N':
      return MENU_ITEM_NEW_GAME;
    case 'M':
      return MENU_ITEM_MULTIPLAYER;
    case 'H':
      return MENU_ITEM_HALL_OF_FAME;
    case 'Q':
      return MENU_ITEM_QUIT;
    default:
      return -1;
  }
}

}  // namespace

bool Main_Menu_Item_Present(int item) {
  switch (item) {
    case MENU_ITEM_CONTINUE: {
      char name[24];
      Save_Game_File_Name(AUTOSAVE_SLOT, name, sizeof name);
      if (!File_Exists(name)) return false;
      const int type = Get_Game_Type_From_Saved_Game(AUTOSAVE_SLOT);
      return type == GAME_SINGLE || type == GAME_HOTSEAT;
    }
    case MENU_ITEM_LOAD: {
      if (disallow_saves_code != 0) return false;
      char found[DOS_NAME_SIZE];
      return DIR("save?.gam", found) != 0;
    }
    case MENU_ITEM_NEW_GAME:
    case MENU_ITEM_MULTIPLAYER:
    case MENU_ITEM_HALL_OF_FAME:
    case MENU_ITEM_QUIT:
      return true;
    default:
      return false;
  }
}

void Add_Main_Menu_Fields() {
  Clear_Fields();
  for (int i = 0; i < MAIN_MENU_ITEMS; ++i) {
    mainmenu[i].field = FIELD_NONE;
    if (!Main_Menu_Item_Present(i)) continue;
    const s_main_menu_place& p = main_menu_places[i];
    mainmenu[i].field = static_cast<std::int16_t>(Add_Hidden_Field(
        MAIN_MENU_ITEM_X1, p.y1, MAIN_MENU_ITEM_X2, p.y2, p.hotkey, SOUND_BUTTON_CLICK));
  }
}

void Draw_Main_Menu_Screen() {
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Set_Page_Back();
    Draw_Background();
    Copy_Back_To_Off();
    Set_Page_Off();
    Restart_Credits();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  const int under = Scan_Field();
  for (int i = 0; i < MAIN_MENU_ITEMS; ++i) {
    const s_main_menu_item& item = mainmenu[i];
    const int y = main_menu_places[i].y1;
    if (item.field == FIELD_NONE) {
      if ((i == MENU_ITEM_CONTINUE || i == MENU_ITEM_LOAD) &&
          item.pictures[MENU_PICTURE_UNAVAILABLE] != nullptr)
        Draw(MAIN_MENU_ITEM_X1, y, item.pictures[MENU_PICTURE_UNAVAILABLE]);
    } else if (item.field == under && item.pictures[MENU_PICTURE_HIGHLIGHTED] != nullptr) {
      Draw(MAIN_MENU_ITEM_X1, y, item.pictures[MENU_PICTURE_HIGHLIGHTED]);
    }
  }
  Draw_Credits();
  Set_Font_Style(1, Font_Colors2(1, 210, 215));
  Print_Centered(VERSION_CENTER_X, VERSION_BOTTOM_Y - Get_Font_Height() + 1, VERSION_TEXT);
}

void Draw_Main_Menu_File_Animation() {
  Draw_File_Animation();
}

int Do_Main_Menu_File_Animation() {
  Open_File_Animation(MAIN_MENU_ARCHIVE, MAIN_MENU_ANIMATION_ENTRY);
  const int total = file_lbx_header != nullptr ? Picture_Header(file_lbx_header).total_frames : 0;
  if (total <= 0) Exit_With_Message(Q_Message(206));
  // The animation plays in the colours of the menu's background (an
  // animation without colours of its own shows in those).
  if (background_picture != nullptr) Draw_Palette(background_picture);
  Mark_Block(screen_seg);
  const std::int32_t room = Get_Remaining_Block_Space(screen_seg) - BLOCK_HEADER_SIZE;
  if (room > 0) Set_File_Animation_Buffer(Allocate_Next_Block(screen_seg, room));

  // A click made while the first picture faded in (after the menu emptied
  // the table on entry) is the player's first on this screen: it is kept
  // for the animation's fields (clearing the fields drops it).
  const bool held_click = Mouse_Buffer() != 0;
  const std::int16_t held_x = Mouse_Buffer_X(), held_y = Mouse_Buffer_Y();
  const std::int16_t held_button = Mouse_Buffer_Button();
  Clear_Fields();
  static const char* const kKeys[] = {"C", "S", "L", "M", "H", "Q"};
  for (const char* key : kKeys) Add_Hot_Key(key);
  Add_Hot_Key(" ");
  // The menu's items stand on the animation's last frame already: a click on
  // one chooses it, as its key does, rather than only ending the animation
  // (a player who clicks an item at once would otherwise find the first
  // click lost).
  std::int16_t item_field[MAIN_MENU_ITEMS];
  for (int i = 0; i < MAIN_MENU_ITEMS; ++i) {
    item_field[i] = FIELD_NONE;
    if (!Main_Menu_Item_Present(i)) continue;
    const s_main_menu_place& p = main_menu_places[i];
    item_field[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(MAIN_MENU_ITEM_X1, p.y1, MAIN_MENU_ITEM_X2, p.y2, "", 0));
  }
  Add_Hidden_Field(0, 0, 639, 479, "\x1b", 0);
  if (held_click) Set_Mouse_Buffer(held_x, held_y, held_button);
  Assign_Auto_Function(Draw_Main_Menu_File_Animation, 1);

  int code = -1;
  bool ended_by_player = false;
  int sound = -1;
  for (int pass = 0; pass < total + 1; ++pass) {
    Mark_Time();
    const int input = Get_Input();
    const int frame = Get_File_Animation_Frame();
    if (frame == ANIMATION_SOUND_FRAME) sound = Play_Sound(ANIMATION_SOUND);
    if (frame == ANIMATION_SOUND_STOP_FRAME) {
      Stop_Sound(sound);
      sound = Play_Sound(ANIMATION_END_SOUND);
    }
    if (input != 0) {
      ended_by_player = true;
      if (input > 0 && input <= static_cast<int>(std::size(kKeys)) && fields[input].hotkey != 0)
        code = fields[input].hotkey;
      for (int i = 0; i < MAIN_MENU_ITEMS; ++i)
        if (input > 0 && input == item_field[i]) code = main_menu_places[i].hotkey[0];
      break;
    }
    if (frame >= total - 1) break;
    Set_Page_Off();
    Draw_Main_Menu_File_Animation();
    _TOGGLE_PAGES();
    Release_Time(1);
  }
  if (ended_by_player) {
    Stop_Sound(sound);
    Play_Sound(ANIMATION_END_SOUND);
  }
  Deactivate_Auto_Function();
  Clear_Fields();
  Reset_File_Animation_Buffer();
  Release_Block(screen_seg);
  return code;
}

int Do_Mainmenu_Load_Screen() {
  // The load page takes the screen block from its start: the menu's own
  // pictures are not drawn while it runs (the menu loads them again when it
  // comes back), and the block has no room for both.
  Deactivate_Auto_Function();
  Reset_Main_Menu();
  std::uint8_t* load_background =
      Far_Reload(MAIN_MENU_ARCHIVE, MAIN_MENU_LOAD_BACKGROUND_ENTRY, screen_seg);
  Set_Refresh_Stencil();
  Set_Page_Back();
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, load_background);
  Copy_Back_To_Off();
  Set_Page_Off();
  _TOGGLE_PAGES();
  Deactivate_Help_List();
  previous_screen = SCREEN_MAIN_MENU;
  std::int16_t done = 0;
  int loaded = 0;
  for (int round = 0; round < LOAD_POPUP_MAX_ROUNDS && done == 0; ++round)
    loaded = Mainmenu_Load_Game_Popup(&done);
  return loaded;
}

void Main_Menu_Screen() {
  Set_Refresh_Full();
  Clear_Fields();
  game_type = GAME_SINGLE;
  Clear_Items();
  Load_Credits();
  int code = -1;
  Reload_Main_Menu_Screen();
  if (pan_main_menu_panel != 0) {
    pan_main_menu_panel = 0;
    Fade_Into_Screen(Draw_First_Picture, nullptr, MAIN_MENU_PALETTE);
    Set_Refresh_Full();
    code = Do_Main_Menu_File_Animation();
  } else if (previous_screen == SCREEN_MAIN_MENU && FULL_DRAW_SCREEN_FLAG == 0) {
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Draw(0, 0, background_picture);
    _TOGGLE_PAGES();
  } else {
    // From the game's other screens (and whenever a full redraw was asked
    // for) the menu fades in.
    FULL_DRAW_SCREEN_FLAG = 0;
    Add_Main_Menu_Fields();
    Restart_Credits();
    Fade_Into_Screen(Draw_Menu_Page, nullptr, MAIN_MENU_PALETTE);
  }
  // Building the fields drops a click made before them, while the page
  // was black or fading in: the menu hears the clicks made once it is up,
  // not the second click of the one that left the screen before it.
  Add_Main_Menu_Fields();
  Show_Background_On_Back_Page();
  new_game_key = static_cast<std::int16_t>(Add_Hot_Key("N"));
  Assign_Auto_Function(Draw_Main_Menu_Screen, 2);
  Set_Main_Menu_Screen_Help_List();
  Restart_Credits();
  Set_Mouse_List(mouse_list_arrow, 1);

  bool first = true;
  Run_Input_Loop(MENU_PASS_TICKS, [&](int input) {
    int item = Item_Of_Field(input);
    if (input > 0 && input == new_game_key) item = MENU_ITEM_NEW_GAME;
    if (first && code >= 0) item = Item_Of_Animation_Key(code);
    first = false;
    if (item >= 0 && Choose_Item(item)) return Loop_Step::kLeave;
    Set_Page_Off();
    Draw_Main_Menu_Screen();
    return Loop_Step::kPresent;
  });
  FULL_DRAW_SCREEN_FLAG = 0;
  main_screen_fade_in_flag = 1;
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  Clear_Fields();
}
