// The multiplayer screens: the multiplayer menu and its serial set-up, the
// load page of games of several humans and the hot-seat choice of whose turn
// it is. Their pictures are entries of "MULTIGM.LBX".
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/modem_settings.h"
#include "game/model/player.h"

constexpr const char* MULTIGM_ARCHIVE = "MULTIGM.LBX";

// The name of a game nobody named, from the clock: a new game's the menu's
// stem and a letter a..z; a network game to load the load page's stem and a
// letter a..y.
constexpr char MP_NEW_GAME_NAME_STEM[] = "Jux II";
constexpr std::uint32_t MP_NEW_GAME_NAME_LETTERS = 26;
constexpr char MP_LOADED_GAME_NAME_STEM[] = "JuxII";
constexpr std::uint32_t MP_LOADED_GAME_NAME_LETTERS = 25;
void Name_Game_From_Clock(char* name, std::size_t size, const char* stem, std::uint32_t letters);
constexpr int MULTIPLAYER_PALETTE = 11;

// Entries of the archive.
constexpr int MP_BACKGROUND_ENTRY = 0;
constexpr int MP_MENU_PANEL_ENTRY = 1;
constexpr int MP_KIND_FIRST_ENTRY = 2;  // network, modem, null modem, hot-seat
constexpr int MP_CANCEL_ENTRY = 6;
constexpr int MP_NEW_GAME_ENTRY = 7;
constexpr int MP_LOAD_GAME_ENTRY = 8;
constexpr int MP_JOIN_GAME_ENTRY = 9;
constexpr int MP_SETUP_ENTRY = 10;
constexpr int MP_INFORMATION_ENTRY = 256;
constexpr int MP_NET_LOAD_PANEL_ENTRY = 18;
constexpr int MP_MODEM_LOAD_PANEL_ENTRY = 254;
constexpr int MP_HOTSEAT_LOAD_PANEL_ENTRY = 255;
constexpr int MP_HOTSEAT_TOP_ENTRY = 19;
constexpr int MP_HOTSEAT_ROW_ENTRY = 20;
constexpr int MP_HOTSEAT_BOTTOM_ENTRY = 21;
constexpr int MP_MODEM_PANEL_ENTRY = 32;
constexpr int MP_MODEM_CANCEL_ENTRY = 33;
constexpr int MP_MODEM_OK_ENTRY = 34;
constexpr int MP_NULL_MODEM_PANEL_ENTRY = 35;
constexpr int MP_NULL_MODEM_CANCEL_ENTRY = 36;
constexpr int MP_NULL_MODEM_OK_ENTRY = 37;
constexpr int MP_PORT_LIST_ENTRY = 38;
constexpr int MP_BAUD_LIST_ENTRY = 39;
constexpr int MP_WAIT_JOINERS_ENTRY = 15;
constexpr int MP_START_BUTTON_ENTRY = 16;
constexpr int MP_JOINING_ENTRY = 23;
constexpr int MP_WAIT_RACES_ENTRY = 24;
constexpr int MP_INITIALIZING_ENTRY = 25;
constexpr int MP_SENDING_ENTRY = 26;
constexpr int MP_EMPIRE_TOP_ENTRY = 27;
constexpr int MP_EMPIRE_ROW_ENTRY = 28;
constexpr int MP_EMPIRE_BOTTOM_ENTRY = 29;
constexpr int MP_GENERATING_ENTRY = 30;
constexpr int MP_GETTING_ENTRY = 31;
constexpr int MP_CHAT_AREA_ENTRY = 40;
constexpr int MP_GAME_LIST_ENTRY = 41;
constexpr int MP_WAIT_ANIMATION_ENTRY = 42;
constexpr int MP_WAIT_PANEL_ENTRY = 43;
constexpr int MP_TURN_DONE_ENTRY = 45;
constexpr int MP_LARGE_BANNER_ENTRY = 46;   // + race x 8 + banner colour
constexpr int MP_SMALL_BANNER_ENTRY = 150;  // + race x 8 + banner colour
constexpr int MP_LIST_CANCEL_ENTRY = 257;
constexpr int MP_SLOT_MARK_ENTRY = 258;  // single player, hot-seat, network or modem
// The multiplayer palette holds each banner colour's text colours, six from
// 112 + 6 x banner colour: the first the letters' edge, the others lighter.
constexpr int MP_PLAYER_FIRST_COLOR = 112;
constexpr int MP_PLAYER_COLOR_COUNT = 6;
// An empire's three sets of font colours on the multiplayer screens.
enum Mp_Color_Set : std::uint8_t {
  MP_COLORS_NORMAL = 0,  // edge and base + 4
  MP_COLORS_DIM = 1,     // edge and base + 2
  MP_COLORS_BRIGHT = 2,  // edge and base + 5
};
constexpr int MP_COLOR_SETS = 3;
// The screens' own texts: their edge and letters, a line that pulses from
// its first colour up by at most 4, and lines shown dimmed.
constexpr int MP_TEXT_EDGE = 170;
constexpr int MP_TEXT = 172;
constexpr int MP_TEXT_LIGHT = 175;
constexpr int MP_TEXT_PULSE = 171;
constexpr int MP_TEXT_DIM_EDGE = 166;
constexpr int MP_TEXT_DIM = 167;
// A dark shade of the texts' colours, behind texts printed over the
// background.
constexpr int MP_TEXT_BACK = 162;
constexpr int MP_FONT_COLORS = 8;
// The races that have banners of their own; a custom race shows the first.
constexpr int MP_BANNER_RACES = NUM_STOCK_RACES;
constexpr int MP_BANNER_COLORS = 8;

// The kinds of game of the menu, as settings byte 22 holds them.
enum Mp_Game_Kind : std::uint8_t {
  MP_KIND_NONE = 0,
  MP_KIND_NETWORK = 1,
  MP_KIND_MODEM = 2,
  MP_KIND_NULL_MODEM = 3,
  MP_KIND_HOTSEAT = 4,
};

// The serial speeds offered.
constexpr int MP_BAUD_RATES = 8;
extern const std::int32_t mp_baud_rates[MP_BAUD_RATES];
constexpr int MP_SERIAL_PORTS = 8;

// The serial settings of the settings record into the network record, each
// value put right: a port outside COM1..COM8 becomes COM2, a speed not
// offered 14400, a parity other than 'E' and 'O' 'E'.
void Copy_Modem_Defaults_To_Net_Struct();
// The kind chosen on the menu (settings byte 22) into game_type and the
// network record's connection type.
void Set_Multi_Player_Game_Type();

// The frames of the menu, the hot-seat list and the load page (their
// redraw functions).
void Draw_MP_Setup_Screen();
// The menu's buttons that the kind chosen does not offer, drawn down.
void Draw_MP_Buttons_Down();
void Draw_Hotseat_Select_Screen();
// Each empire's font colours on the hot-seat list.
void Hotseat_Get_Colors();
void Draw_MP_Load_Screen();

// The font colours of an empire of banner colour 0..7 in a text style on the
// multiplayer palette: its normal, dim and bright sets.
void Get_Player_Colors(int banner, int style, std::uint8_t colors[MP_COLOR_SETS][MP_FONT_COLORS]);
// The main palette's three colours of an empire's texts (first, middle,
// light), for the screens shown over the main screen.
void Get_Main_Palette_Base_Colors(int banner, std::uint8_t triple[3]);

// The large and the small banner entry of an empire.
int Mp_Large_Banner_Entry(int player_index);
int Mp_Small_Banner_Entry(int player_index);

// Each slot's saved game type when it is a game of several humans (1 hot-seat,
// 2 network, 3 modem), else 0; 1 when any slot holds one.
int Get_Valid_MP_Save_Games(std::uint8_t flags[10]);
// The same, with a warning that there is none when no slot holds one.
int Valid_Net_Games(std::uint8_t flags[10]);
// The load page of games of several humans: the slot loaded (0..9), -1 when
// cancelled (then screen 15 follows).
int Load_Multi_Player_Game_Screen();
// The game name (settings bytes 23..) edited in an input box until it names
// no game of the network's list.
void Change_MP_Game_Name();

// The serial set-up screens over the multiplayer background, and their
// frames.
void Modem_Setup_Screen();
void NullModem_Setup_Screen();
void Draw_Modem_Setup_Screen();
void Draw_NullModem_Setup_Screen();
