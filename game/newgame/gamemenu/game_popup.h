// The game popup (screen 8): the in-game file and settings menu over the
// still main screen. Four pages: the main page (save, load, new game, quit,
// options, return, music and sound volume), the options page (13 on/off game
// options), the load page and the save page (the ten saved-game slots). The
// load page also runs alone from the main menu, and the main screen's quick
// keys save into or load from the last used slot.
#pragma once
#include <cstdint>

#include "game/model/savegame.h"
#include "game/services/newgame.h"

// Pages (word 0 of screen_data; any other value counts as the main page).
constexpr int GAME_POPUP_MAIN = 0;
constexpr int GAME_POPUP_OPTIONS = 1;
constexpr int GAME_POPUP_LOAD = 2;
constexpr int GAME_POPUP_SAVE = 3;

// Slot status, one byte per slot.
constexpr std::uint8_t SLOT_GOOD = 0;
constexpr std::uint8_t SLOT_MISSING = 1;
constexpr std::uint8_t SLOT_DAMAGED = 2;  // bad size, star date or magic number
constexpr std::uint8_t SLOT_NETWORK = 3;  // a network or modem game
// The saved game type of a slot that cannot be read.
constexpr std::uint8_t SLOT_TYPE_UNKNOWN = 255;

constexpr int NUM_GAME_OPTIONS = 13;
// Volume bar positions 0..155.
constexpr int VOLUME_BAR_MAX = 155;
// A typed description: at most 30 characters.
constexpr int SAVE_DESCRIPTION_TYPED = 30;
// The last used slot (settings byte 21) when there is none.
constexpr std::uint8_t NO_LAST_SLOT = 255;
// The last used slot after quitting: outside the slots' range, so that the
// quick keys and the Save and Load buttons do not take it.
constexpr std::uint8_t LAST_SLOT_AFTER_QUIT = 10;
// The font's code bytes that switch to the special colours and back.
constexpr char COLOR_CODE_SPECIAL = 3;
constexpr char COLOR_CODE_NORMAL = 1;

// The popup's state, filled with -1 (fields -1000) at each opening.
struct s_game_popup {
  std::int32_t star_dates[NUM_SAVE_SLOTS];
  // Main page.
  std::int16_t save_button, load_button, new_game_button, quit_button, options_button,
      return_button, music_bar, sound_bar;
  // Options page.
  std::int16_t option_box[NUM_GAME_OPTIONS], option_label[NUM_GAME_OPTIONS], ok_button;
  // Load and save pages.
  std::int16_t slot_field[NUM_SAVE_SLOTS];   // the load page's slot, the save page's text
  std::int16_t slot_second[NUM_SAVE_SLOTS];  // the save page's second line
  std::int16_t load_page_button, save_page_button, cancel_button;
  // Every page.
  std::int16_t panel_field, outside_field;
  std::int16_t music_position, sound_position;  // 0..155
  std::int8_t music_on, sound_on;
  std::int8_t option[NUM_GAME_OPTIONS];
  std::uint8_t slot_status[NUM_SAVE_SLOTS];
  std::uint8_t slot_type[NUM_SAVE_SLOTS];
  std::int8_t language;
  std::uint8_t normal_colors[8];
  std::uint8_t highlight_colors[8];
};

extern s_game_popup game_popup;
extern char save_game_dates[NUM_SAVE_SLOTS][SLOT_DATE_TEXT];
extern char save_game_stardates[NUM_SAVE_SLOTS][SLOT_DATE_TEXT];
// The empty-slot text (main message 388).
extern char empty_save_slot_message[SAVE_DESCRIPTION_LEN];
// Month names, January first.
extern char month_names[12][8];
// The popup's corner.
extern std::int16_t popup_base_x, popup_base_y;
// 1 while the load page runs alone from the main menu.
extern std::uint8_t game_popup_from_main_menu;

// _Game_Popup (screen 8), Mainmenu_Load_Game_Popup and the quick save and
// load are services of the front end (game/services/newgame.h).

// kind 0 message box, 1 confirmation (1 yes, 0 no), 3 warning box; the
// popup's background is drawn again afterwards.
int Game_Popup_User_Box(const char* text, int kind);

// Slots.
// Status of each slot file: missing, damaged (not 208,000 bytes, a star
// date not above 0 or a wrong magic number), a network or modem game, good.
void Check_For_Saved_Games(std::uint8_t* status);
// Descriptions (padded with NULs), star dates, file dates and star-date
// texts of the ten slots; the last used slot is forgotten unless it holds a
// game with a star date.
void Set_Up_Load_Save_Popup();
// Message 202 and the star date in tenths for a date above 0, "* INVALID *"
// below 0, nothing for 0.
void Get_Star_Date_Strings(const std::int32_t* star_dates, char (*texts)[SLOT_DATE_TEXT]);
// "Mon dd, yyyy  hh:mm" of the file's time stamp; empty when it has none.
void Get_File_Date_String(const char* file_name, char* text);
// Wraps the text in the special-colour code and the normal-colour code (when
// it fits and is not wrapped yet), and unwraps it.
void Embed_Special_Color_Codes(char* text, int size);
void Remove_Embedded_Special_Codes(char* text, int size);
// Warning box of a slot that cannot be loaded: messages 178..180 with the
// slot's number as the player sees it (1..10).
void Bad_Game_File_Message(int status, int slot);
// The description a save gets when none was typed: emperor, race and colony
// count of the local player, cut to 36 characters.
void Default_Save_Description(char* out);
// The text shown for a damaged slot.
extern const char* const INVALID_SLOT_TEXT;

// Options and volumes.
// Reads the settings into the popup's state.
void Set_Current_Game_Option_Flags();
// Writes the popup's state back into the settings.
void Update_Game_Settings();
void Set_Music_For_Game_Popup();
void Set_Sound_For_Game_Popup(int test_sound);
// The settings byte of an options-page line.
int Game_Option_Settings_Byte(int line);
// Volume 0..100 of a bar position 0..155, and the position of a volume.
int Volume_Of_Bar_Position(int position);
int Bar_Position_Of_Volume(int volume);

// The panel slides down (direction 1, from start 0) or up (direction -1,
// from its height); page: 0 main, 1 and 2 load or save, 3 options.
void Animate_Game_Popup(std::uint8_t* panel, int start, int direction, int page);
// Whether a panel is sliding, which reads no input: a play script holds its
// steps and its waits until the slide ends.
bool Game_Popup_Holds_Input();
// One frame of the slide: the panel's top and the last row it may cover.
struct s_game_popup_slide_frame {
  int panel_y;
  int clip_bottom;
};
// The frames of a slide of a panel of the height whose corner rests at
// corner_y (at most max_frames of them): the panel rides 4 pixels above the
// edge it uncovers; moving down it settles at its corner on the last frame
// (the 14th for a panel of 280 rows or more), moving up it stops once no
// more than 24 rows are uncovered.
int Game_Popup_Slide_Frames(int start, int direction, int height, int corner_y,
                            s_game_popup_slide_frame* frames, int max_frames);
