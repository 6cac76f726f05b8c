// Where the battle screen finds its art: the archives and entries of the
// panel, the star layers, the cursors and the ship pictures, and the shape
// every ship picture shares (its frames and the point its hull turns about).
#pragma once

constexpr const char* COMBAT_ARCHIVE = "COMBAT.LBX";
constexpr const char* COMBAT_SHIPS_ARCHIVE = "CMBTSHP.LBX";
constexpr const char* MONSTER_ARCHIVE = "MONSTER.LBX";

// The battle screen's palette (of the font archive).
constexpr int COMBAT_SCREEN_PALETTE = 3;

// "COMBAT.LBX".
constexpr int COMBAT_PANEL = 0;         // lower panel at (0, 351)
constexpr int COMBAT_AUTO_BUTTON = 1;   // two frames: off, on
constexpr int COMBAT_SCAN_BUTTON = 2;   // two frames: off, on
constexpr int COMBAT_BOARD_BUTTON = 3;  // two frames: up, pressed
constexpr int COMBAT_RETREAT_BUTTON = 4;
constexpr int COMBAT_WAIT_BUTTON = 7;
constexpr int COMBAT_DONE_BUTTON = 8;
constexpr int COMBAT_OPTION_PANEL = 9;     // at (248, 298)
constexpr int COMBAT_OPTIONS_BUTTON = 10;  // the panel switch on the orders panel
constexpr int COMBAT_WEAPONS_BUTTON = 12;  // two frames: up, selected
constexpr int COMBAT_SPECIALS_BUTTON = 13;
constexpr int COMBAT_SELF_DESTRUCT_BUTTON = 14;
constexpr int COMBAT_OPTIONS_DONE_BUTTON = 15;  // the panel switch on the options panel
constexpr int COMBAT_OPTION_LIGHT = 16;         // two frames: off, on
constexpr int COMBAT_CURSORS = 32;              // 32..34: sizes 0, 1..2, 3..5; four frames each
constexpr int COMBAT_FAR_NEBULA_LAYER = 35;
// The missile-impact warning shown instead of the reduced map: its flashing
// animation at (500, 363) and its picture at (529, 407).
constexpr int COMBAT_MISSILE_WARNING_ANIM = 37;
constexpr int COMBAT_MISSILE_WARNING = 38;
constexpr int COMBAT_STATUS_BACKGROUND = 45;
constexpr int COMBAT_FAR_LAYER = 46;
constexpr int COMBAT_MIDDLE_LAYER = 47;
constexpr int COMBAT_NEAR_LAYER = 48;
constexpr int COMBAT_REDUCED_PLANETS = 50;  // 50..53: planet sizes 1..4 on the reduced map
constexpr int COMBAT_ENTRIES = 90;

constexpr int NUM_COMBAT_CURSORS = 3;
constexpr int NUM_REDUCED_PLANETS = 4;
constexpr int NUM_OPTION_LIGHTS = 5;

// "CMBTSHP.LBX": per banner colour a block of pictures, the hulls' variants
// first (hull x 8 + variant), the stations, the largest hull, then the
// block's ship palette (32 colours of three 6-bit components).
constexpr int COMBAT_SHIP_BLOCK = 45;
constexpr int COMBAT_SHIP_VARIANTS = 8;
constexpr int COMBAT_STATION_PICTURE = 40;  // 40..42
constexpr int COMBAT_LARGEST_PICTURE = 43;
constexpr int COMBAT_MONSTER_PICTURE = 44;  // drawn from "MONSTER.LBX" entry 25
constexpr int COMBAT_MONSTER_PICTURE_ENTRY = 25;
constexpr int COMBAT_SHIP_PALETTE = 44;
constexpr int SHIP_PALETTE_COLORS = 32;
constexpr int FIRST_MONSTER_PALETTE = 5;  // "MONSTER.LBX" entry owner + 5

// Every ship picture: five facings (0 toward increasing x .. 4 toward
// decreasing y) of four engine frames, frame facing x 4 + engine frame.
constexpr int SHIP_PICTURE_FACINGS = 5;
constexpr int SHIP_ENGINE_FRAMES = 4;
constexpr int SHIP_PICTURE_WIDTH = 59;
constexpr int SHIP_PICTURE_HEIGHT = 60;
// The point the hull turns about; a mirrored frame keeps it where the
// drawing offsets of its facing expect it.
constexpr int SHIP_PICTURE_CENTER_X = 28;
constexpr int SHIP_PICTURE_CENTER_Y = 29;

// The two colour ramps of the sides: the attacker's ships are drawn in
// 32..63, the defender's in 96..127; ship pictures are painted in 32..63.
constexpr int ATTACKER_SHIP_COLORS = 32;
constexpr int DEFENDER_SHIP_COLORS = 96;

// The panel's place and the sizes of its pieces.
constexpr int PANEL_TOP_Y = 351;
constexpr int ORDER_BUTTON_WIDTH = 62;
constexpr int ORDER_BUTTON_HEIGHT = 26;
constexpr int LIST_BUTTON_WIDTH = 70;
constexpr int LIST_BUTTON_HEIGHT = 15;
constexpr int OPTION_PANEL_WIDTH = 170;
constexpr int OPTION_PANEL_HEIGHT = 182;

// The popups' pictures in "COMBAT.LBX".
constexpr int COMBAT_DATA_WINDOW = 5;
// The ship data window's size (centred on (329, 249)), its game ship's
// name field on the screen (15 characters) and the place of its officer's
// portrait or race icon in the window.
constexpr int DATA_WINDOW_WIDTH = 330, DATA_WINDOW_HEIGHT = 420;
constexpr int DATA_WINDOW_NAME_X = 262, DATA_WINDOW_NAME_Y = 50;
constexpr int DATA_WINDOW_ICON_X = 272, DATA_WINDOW_ICON_Y = 8;
constexpr int DATA_WINDOW_ICON_WIDTH = 40, DATA_WINDOW_ICON_HEIGHT = 45;
// The race icons of the ship data window, by race (the stock races and the
// custom race).
constexpr const char* FLEET_ICONS_ARCHIVE = "FLTICONS.LBX";
// The ship colours (32..63) in its own palette block: the data window shows
// a ship over a screen without the battle's ship colours through the
// nearest colours of that screen's palette.
constexpr int COMBAT_VIEW_SHIP_COLORS = 11;
constexpr int COMBAT_BOARD_LEFT = 6;
constexpr int COMBAT_BOARD_POPUP = 36;
constexpr int COMBAT_BOARD_RAID = 39;
constexpr int COMBAT_BOARD_RIGHT = 40;
constexpr int COMBAT_BOARD_CAPTURE = 41;
