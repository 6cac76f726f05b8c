// The main menu (screen 10): Continue, Load, New Game, Multiplayer, Hall of
// Fame and Quit over a picture background, the version line and the
// scrolling credits; the first time after start-up an opening animation,
// during which a key already chooses an item.
#pragma once
#include <cstdint>

constexpr const char* MAIN_MENU_ARCHIVE = "MAINMENU.LBX";
constexpr int MAIN_MENU_ANIMATION_ENTRY = 0;
constexpr int MAIN_MENU_FIRST_ENTRY = 1;
constexpr int MAIN_MENU_BACKGROUND_ENTRY = 2;
constexpr int MAIN_MENU_FIRST_ITEM_ENTRY = 3;  // 3 + 3i normal, + 1 highlighted, + 2 unavailable
constexpr int MAIN_MENU_LOAD_BACKGROUND_ENTRY = 21;
constexpr int MAIN_MENU_PALETTE = 5;

enum Main_Menu_Item : int {
  MENU_ITEM_CONTINUE,
  MENU_ITEM_LOAD,
  MENU_ITEM_NEW_GAME,
  MENU_ITEM_MULTIPLAYER,
  MENU_ITEM_HALL_OF_FAME,
  MENU_ITEM_QUIT,
  MAIN_MENU_ITEMS
};
enum Main_Menu_Picture : int {
  MENU_PICTURE_NORMAL,
  MENU_PICTURE_HIGHLIGHTED,
  MENU_PICTURE_UNAVAILABLE
};

// Every item spans these columns; its rows and hot key follow.
constexpr int MAIN_MENU_ITEM_X1 = 415;
constexpr int MAIN_MENU_ITEM_X2 = 567;
struct s_main_menu_place {
  std::int16_t y1, y2;
  char hotkey[2];
};
extern const s_main_menu_place main_menu_places[MAIN_MENU_ITEMS];

struct s_main_menu_item {
  std::uint8_t* pictures[3];
  std::int16_t field;  // -1000 when the item is absent
};
extern s_main_menu_item mainmenu[MAIN_MENU_ITEMS];

// Continue: the automatic save exists and holds a single-player or hot-seat
// game. Load: saving is allowed and a slot 1..9 file exists. The others
// always.
bool Main_Menu_Item_Present(int item);
void Add_Main_Menu_Fields();
void Draw_Main_Menu_Screen();
// The next frame of the opening animation.
void Draw_Main_Menu_File_Animation();
// The key chosen during the opening animation ('C', 'S', 'L', 'M', 'H',
// 'Q'), or -1.
int Do_Main_Menu_File_Animation();
// The load page by itself; 1 when a game was loaded.
int Do_Mainmenu_Load_Screen();
