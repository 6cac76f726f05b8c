// The battle screen's input: its fields, the pointer images over the
// battlefield, the refusals of retreat and boarding, the boarding popup and
// the local human's commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mouse/mouse.h"
#include "game/combat/tactical/records.h"

// The field numbers of the battle screen (-1000 when not on the screen).
struct s_combat_fields {
  std::int16_t done_button, wait_button, flee_button, board_button, scan_button, auto_button,
      self_destruct_button, weapons_button, specials_button, cmbt_info_button, center_button,
      map_field, space_field, end_of_turn_button, msl_warning_button, msl_impact_warning_button,
      speedx2_button, grid_button, draw_legal_boxes_button, shields_button, super_fast_button;
  std::int16_t weapon_button[8];
  std::int16_t missile_field[MAX_MISSILES];
};
extern s_combat_fields combat_fields;

// The pointer list: [0] the battlefield, [1..576] the visible squares in
// column order, [577..876] the missiles, [877] the panel.
constexpr int COMBAT_MOUSE_BATTLEFIELD = 0;
constexpr int COMBAT_MOUSE_SQUARES = 1;
constexpr int COMBAT_MOUSE_MISSILES = 577;
constexpr int COMBAT_MOUSE_PANEL = 877;
constexpr int COMBAT_MOUSE_ENTRIES = 878;
extern s_mouse_list combat_mouse_grid[COMBAT_MOUSE_ENTRIES];
extern std::int16_t combat_mouse_count;
// The cell clicked in the battlefield's 10-pixel grid and on the reduced map.
extern std::int16_t space_cell_x, space_cell_y, map_cell_x, map_cell_y;

// Whether this machine's player gives the combatant's commands (its own, or
// any in a hot-seat game).
bool Local_Commands(int slot);
bool Is_Human_Side(int owner);
// The computer commands a monster, a computer player's combatant and a side
// in automatic combat.
bool Ship_Controlled_By_Computer(int slot);
void Add_Tactical_Combat_Fields();
// One frame of the battle shown while the other machine's human commands:
// the battle with a line saying so, the input read (the automatic-combat
// button alone acts), the network serviced.
void Wait_For_Peer_Frame();
// The help regions of the panel shown, its lists and status areas.
void Set_Combat_Help_Fields();
void Add_Missile_Fields();
void Assign_Mouse_Images();
// The text that refuses a retreat (0 when it is allowed).
int Retreat_Refusal(int slot);
// The text that refuses boarding the target (0 when it is allowed).
int Boarding_Refusal(int slot, int target);
// A boarding from a click in board mode: refused with its text, else the
// popup asks raid or capture and how many marines; true with the command.
bool Initiate_Boarding_Action(int slot, int target, s_tactical_action* action);
// The boarding popup: 0 Escape, 1 raid, 2 capture; the marines chosen.
int Board_Popup(int min, int max, const char* message, std::int16_t* count);
// The boarding popup for the combatant: up to half its marines (rounded up)
// offered; its answer and the marines chosen.
int Init_Boarding_Action(int slot, std::int16_t* count);
bool Board_Popup_Open();
// The popup over the battle: the message, the range and the count, and the
// bar filled to the count (full when the range holds one value).
void Draw_Board_Popup();
// The ship data window of a combatant in the battle; whether one is up.
void Display_Combat_View_Ship(int slot);
bool Data_Window_Open();
// Over a screen other than the fleet and officer screens, whose palettes
// hold no ship colours, the data window draws the ship through the remap
// list built from the ship colours of "COMBAT.LBX" and leaves the palette
// alone.
bool Data_Window_Remaps_Ship_Colors();
// The window's ship as its status picture (the ship ringed by its shield)
// at (x, y), through the remap list when the window remaps.
void Remap_Draw_Ship_Status(int x, int y);
// The window's equipment column for the combatant: drive, speed, armour,
// computer and shield with its facings, each only when the ship has it.
std::vector<std::string> Data_Window_Equipment_Lines(const s_combat_ship& c);
// The crew's quality for crew levels 0..4 (empty for any other).
std::string Crew_Quality_String(int level);
// The local human's next command for the acting combatant from the screen;
// false to leave the action to the computer (not the human's, automatic
// combat, or no input can come).
bool Battle_Screen_Command(int slot, s_tactical_action* action);
