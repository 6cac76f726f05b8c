// The battle screen: the scrolling battlefield with its three star layers,
// the combatants by facing in their sides' colours, the cursor, legal-move
// boxes, shield arcs and grid, the lower panel with the status of the acting
// and the hovered combatant and the reduced map; the view window and the art
// it draws with; opening and closing it around a battle.
#pragma once
#include <cstdint>
#include <string>

#include "game/combat/tactical/records.h"

// The step a battle's sounds fade out by.
constexpr int SOUND_FADE_STEP = 10;
// A star layer's picture.
constexpr int STAR_LAYER_WIDTH = 640, STAR_LAYER_HEIGHT = 480;
// Font colours of the battle's boxes.
inline constexpr std::uint8_t WHITE_TEXT[8] = {5, 5, 5, 5, 5, 5, 5, 5};
inline constexpr std::uint8_t GOLD_TEXT[8] = {15, 15, 15, 15, 15, 15, 15, 15};
inline const char* Text_Or_Empty(const char* text) {
  return text != nullptr ? text : "";
}
// A message of the battle's texts (up to 119 characters).
std::string Pel_Text(int n);

// The battlefield: 32 x 18 squares of 20 pixels from the window's top-left
// square, clipped to (0, 0)-(639, 350); the panel below it.
constexpr int VIEW_COLUMNS = 32;
constexpr int VIEW_ROWS = 18;
constexpr int VIEW_MAX_X = 49;  // window origin columns 0..49
constexpr int VIEW_MAX_Y = 50;  // rows 0..50
constexpr int BATTLEFIELD_BOTTOM = 350;
constexpr int PANEL_TOP = 351;
// Frames counted by the drawing wrap past this.
constexpr int COMBAT_FRAME_LIMIT = 32000;

// The pixel offsets of the far, middle and near star layers (0..639,
// 0..479).
extern std::int16_t combat_far_x, combat_far_y, combat_mid_x, combat_mid_y, combat_near_x,
    combat_near_y;
// Frames drawn (engine and cursor animation), the panel clock (15..18).
constexpr int COMBAT_FIRST_CLOCK_FRAME = 15, COMBAT_LAST_CLOCK_FRAME = 18;
extern std::int16_t combat_ship_frame;
extern std::int16_t combat_clock_frame;
// 0 the weapon list, 1 the special list in the middle panel.
extern std::int16_t ship_status_display;
// A combatant an animation draws itself (skipped by the normal drawing), -1.
extern std::int16_t dont_draw_ship;
// Display options (settings bytes 183, 181, 184).
extern std::int16_t shields_flag, draw_legal_boxes_flag, grid_flag;
// 1 once the screen's art is loaded (a battle with the screen open).
extern std::int16_t combat_screen_open;

// --- Geometry of the view ---
// Whether a square lies in the visible window.
bool On_Combat_Screen(int gx, int gy);
// The missile group's square is in view.
bool Missile_On_Combat_Screen(int m);
// Any corner square of the combatant visible / every corner visible.
bool Ship_On_Screen(int slot);
bool Ship_Completely_On_Screen(int slot);
// The pixel offset of a combatant's picture from its top-left square.
void Get_Draw_Ship_Offsets(int slot, int* dx, int* dy);
// The screen pixel of a combatant's centre.
void Get_Ship_Center_Draw_XY(int slot, int* x, int* y);
// The window origin for a view centred on square (x, y), clamped.
void Center_View_Origin(int x, int y, int* ox, int* oy);
// Moves the window to (ox, oy) (clamped) and the star layers with it: the
// near, middle and far layers by 160, 80 and 20 pixels a square.
void Move_View_Window(int ox, int oy);
// Centres the view on a square, rebuilds the fields, grid and pointers and
// redraws.
void Snap_Center_Combat_Screen(int x, int y);
// The view of a command from the other machine: centred where its human's
// window was centred when he gave it (a window origin, clamped). Nothing
// while the battle is not shown.
void Show_Peer_Window(int window_x, int window_y);
// The view after the next combatant was chosen to act: in initiative mode
// always, and for the first of a phase when it is not wholly visible, it
// centres on that combatant; the screen is drawn afresh (in fast mode as
// one fast frame). Nothing while the battle is not shown.
void Show_Acting_Combatant(bool first_of_phase);
// The squares a scroll moves in its n-th frame (1, 1, 2, 2, 3, ...).
int Scroll_Step(int frame);
// One frame of a scroll toward (sx, sy) (each -1, 0 or 1): the window moves
// by the frame's step, clamped, and the layers against it by 80, 40 and 10
// pixels; false when the window cannot move that way.
bool Scroll_View_Once(int sx, int sy, int frame);
// Scrolls while the pointer lies within 5 pixels of a screen edge.
void Scroll_Combat_Screen();

// --- Art ---
// The ship darkening table: colour c (0..127) dimmed by d (0..15) steps.
extern std::uint8_t ship_darken_map[128][16];
void Create_Ship_Darken_Map();
// The panel, layers, cursors and buttons; palette 3 with the sides' ship
// colours; every combatant's picture. The battle screen's art lives in the
// screen block until the battle ends.
// With above_mark the art goes above the caller's mark of the screen block,
// else the block is emptied first.
void Load_Combat_Screen_Art(bool above_mark = false);
void Load_Combat_Ship_Palette(int player_index);
void Load_Individual_Ship_Pictures(int player_index);
// The picture of a combatant in its side's colours: as loaded, else (a
// captured ship) fetched through the cache, valid until the next fetch;
// nullptr when there is none.
std::uint8_t* Combatant_Picture(int slot);
// The same, a picture not loaded at set-up going into the screen block
// above the caller's mark (for a window that keeps it over many frames).
std::uint8_t* Load_Combatant_Picture(int slot);
// The combatant's picture at its facing, without the engines' animation, in
// draw_ship_bitmap (dimmed as a cloak's shimmer by a mode other than 0);
// false when it has no picture that fits. The size of its visible pixels
// drawn so.
bool Draw_Ship_To_Bitmap(int slot, int mode, int phase);
// A ship picture's frame of the facing (0..15, mirrored as the facing
// asks), without the engines' animation, in the bitmap (at most 98 x 98);
// false when the picture has no such frame or does not fit.
bool Draw_Facing_To_Bitmap(std::uint8_t* picture, int facing, std::uint8_t* bitmap);
void Get_Ship_Anim_Dimensions(int slot, int* width, int* height);
// The "COMBAT.LBX" entry as loaded with the screen (nullptr when not).
std::uint8_t* Combat_Picture(int entry);

// --- The planet ---
// The "CMBTPLNT.LBX" entries of the battle's planet: its colours, its
// battlefield picture and its status picture (-1 each without a planet).
struct s_combat_planet_entries {
  int palette, picture, status;
};
s_combat_planet_entries Combat_Colony_Picture_Entries(int colony_index);
s_combat_planet_entries Combat_Planet_Entries();
// The "COMBAT.LBX" entry of the owner's lights on the planet for a side,
// -1 when that side holds no planet or the planet is of size 0.
int Combat_Planet_Remap(int player_index);
// Loads the planet's pictures with its colours, and the lights of the side
// that holds it, with the screen's art.
void Load_Combat_Planet_Art();
void Load_Combat_Planet_Lights(int player_index);
// The planet's battlefield picture or its status picture as loaded
// (nullptr when the battle has none).
std::uint8_t* Combat_Planet_Picture(bool status);
// The battlefield picture at screen pixel (x, y), its top-left.
void Draw_Combat_Planet(int x, int y);

// --- Opening and closing ---
// A battle with a human side that can give commands here is shown: the art
// loaded above what the screen below keeps, the battle's fields and auto
// function installed and the local human's commands read from the screen
// (unless a commander is set already). Where no input can come (headless
// runs) nothing is shown and the computer commands the human's side. True
// when the screen opened.
bool Open_Combat_Screen();
// Gives back the screen below: its fields, auto function, pointers and
// memory mark.
void Close_Combat_Screen();
// A phase begins: while the battle is on the screen its frames are drawn
// every second tick from now on (the first frame after opening came at
// once).
void Pace_Combat_Phase();

// --- The result ---
// The defender's mine net struck the attackers before the battle: the box
// that tells whether it destroyed them all.
void Show_Artemis_Net_Strike(bool destroyed_all);
// Notes who holds each combatant and the colony's defences as the battle
// opens on the screen.
void Note_Battle_Start();
// Each side's ships by size still in the battle and lost (destroyed, or
// held by the other side at the end; a ship that retreated is not lost), the
// station and the colony's defences, against what was noted at the start.
struct s_battle_tally;
s_battle_tally Tactical_Battle_Tally();
// After a battle shown on the screen (once its screen has closed and the
// battle is written back): the result box a computed battle shows.
void Show_Tactical_Battle_Report(int star_index, int result);

// --- Drawing ---
// The per-frame auto function of the battle.
void Draw_Main_Combat_Screen();
// Redraws the fixed parts onto the back page and the whole frame.
void Refresh_Combat_Screen_Full();
// Presents a frame that a human may linger on: the other machines of a
// network game are heard on the way, unless the battle is fought with
// another machine, whose waits serve the link themselves.
void Present_Combat_Page();
// A combatant at screen pixel (x, y) of its top-left square.
void Draw_Ship(int slot, int x, int y);
// Where a combatant in the battle is drawn: its top-left square's place in
// the view, moved by its jolt while a wave passes it.
extern std::int8_t combatant_jolt_x[MAX_COMBAT_SLOTS];
extern std::int8_t combatant_jolt_y[MAX_COMBAT_SLOTS];
void Combatant_Draw_Position(int slot, int* x, int* y);
// A ship blown apart, drawn at scale percent (at most 99; nothing at 1 or
// less) about its centre, turned by extra_facing facings, its top-left
// square at (x, y) of the view.
void Draw_Ship_Collapsing(int slot, int x, int y, int scale, int extra_facing);
// The frame of a ship picture and its mirroring for a facing: frame
// facing x 4 + engine frame of the stored facings 0..4; flip 0 none, 1 left
// to right, 2 both ways, 3 top to bottom.
void Ship_Facing_Frame(int facing, int engine_frame, int* frame, int* flip);
void Draw_Legal_Boxes();
// The screen offset of a shield facing's letter (0 front, 1 right, 2 back,
// 3 left) from the centre of a ship at the facing, radius pixels out.
void Shield_Arc_Letter_Offset(int facing, int shield, int radius, int* dx, int* dy);
void Draw_Shield_Arcs();
void Draw_Reduced_Combat_Map();
// Whether the lower right shows the missile-impact warning (the acting
// combatant's move stopped short of an impact and it is a human's) instead
// of the reduced map.
bool Missile_Warning_Shown();
void Draw_Reduced_Map_Box();
// The pixel of square (gx, gy) on the reduced map.
void Reduced_Map_Point(int gx, int gy, int* px, int* py);
// Fast mode: one whole frame drawn and shown (the per-frame drawing stays
// off); nothing outside fast mode or when the battle is not shown.
void Draw_Super_Fast_Screen();
// Draws the frame into the off page (no flip).
void Draw_Combat_Frame();
// The fixed parts of the frame (star layers, grid, legal moves, tractor
// beams, the panel and the acting combatant's status) on the back page or
// the off page; nothing while the battle is not drawn.
void Full_Draw_Combat_Screen(bool back_page);
// A frame of a scroll: the star layers, grid, tractor beams, combatants and
// missiles at the new place, the panel with the reduced map (or the missile
// warning), the status of what lies under the pointer and the buttons or
// the option panel; the acting combatant's cursor, legal moves and shield
// arcs wait for the scroll's end.
void Scroll_Draw_Combat_Screen();
// Switches between the orders and the option panel: while the battle is
// shown the option panel slides up over the orders (a frame for every 7
// pixels from y 445 to 298) and leaves in one step; then the fields and
// grids are rebuilt and the screen redrawn. Input given meanwhile waits for
// the new fields.
void Move_Options_Background();
// Whether the option panel slides when it opens (the battle drawn, not in
// fast mode).
bool Option_Panel_Slides();
// The top of the option panel while it slides up, -1 when it does not.
extern std::int16_t option_panel_slide_y;
