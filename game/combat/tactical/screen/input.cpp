// The battle screen's input: the fields of the orders and option panels,
// the pointer images over the battlefield, and the local human's commands
// read from clicks and keys. A command goes back to the phase as an action
// (checked, logged and performed there); the display options, the panel
// switches, the pointer modes and the view are the screen's own.
#include "game/combat/tactical/screen/input.h"

#include <algorithm>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/ai/ai.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/special_ids.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "game/ui/sounds.h"

// Every member is treated as a 16-bit field id: Add_Tactical_Combat_Fields fills the whole struct
// as an array of std::int16_t with FIELD_NONE, so any member of another type would be overwritten
// wrongly.
s_combat_fields combat_fields = {};
// Zeroed and refilled by Assign_Mouse_Images on every rebuild; entries sit at the COMBAT_MOUSE_*
// offsets, and only the first combat_mouse_count of them (1 or COMBAT_MOUSE_ENTRIES) are handed to
// the mouse.
s_mouse_list combat_mouse_grid[COMBAT_MOUSE_ENTRIES] = {};
std::int16_t combat_mouse_count = 0;
// Written by the two grid fields: the space cells are half squares over the view (2*VIEW_COLUMNS
// by 2*VIEW_ROWS), the map cells come from the reduced map's kMapCells by kMapRows grid;
// Handle_Input reads them after a click.
std::int16_t space_cell_x = 0, space_cell_y = 0, map_cell_x = 0, map_cell_y = 0;

namespace {

const Initial_Values initial_input{combat_fields, combat_mouse_grid, combat_mouse_count,
                                   space_cell_x,  space_cell_y,      map_cell_x,
                                   map_cell_y};

// The game_type value under which every combatant takes commands from this machine (see
// Local_Commands).
constexpr int kHotSeat = 1;
// Targets whose owner number is this or higher are refused boarding with PT_BOARD_MONSTER.
constexpr int kBoardMonsterOwner = 9;
constexpr int kPointerWait = 2;
constexpr int kPointerArrow = 1;
constexpr int kPointerGrapple = 3;
// Movement arrows run from here: image kPointerFirstArrow + facing / 2, so facing 6 gives image 7.
constexpr int kPointerFirstArrow = 4;
constexpr int kPointerTarget = 12;
constexpr int kPointerScan = 13;
constexpr int kPointerScanNothing = 14;
// The centre offset given to pointer areas over squares and missiles; the panel area and the clock
// use 0.
constexpr int kCentredOffset = 12;
// A map cell maps to a grid square by 2/3: cell (90, 60) centres the view on square (60, 40).
constexpr int kMapCells = 121, kMapRows = 102;
// After Done the loop waits this many time units instead of 1.
constexpr int kDonePause = 3;

// A field id of zero or less never matches, so an unset field never catches an input; Handle_Input
// also passes the negated input here to catch right clicks on the space field.
bool Is(int input, int field) {
  return field > 0 && input == field;
}

// 0 for the attacker's side, or when cur_ship is out of range; 1 otherwise. Used to index
// auto_combat_flag.
int Acting_Side() {
  return cur_ship >= 0 && cur_ship < combat_total_ship_count &&
                 combat_data[cur_ship].owner != combat_attacker_player
             ? 1
             : 0;
}

// The message is read into a 120-byte buffer; warning picks the warning box over the plain message
// box.
void Show_Text(int n, bool warning) {
  char text[120] = {};
  Pel_Get_Text_Message(n, text, sizeof text);
  if (warning) {
    Warning_Box(text);
  } else {
    Message_Box(text);
  }
}

// True only when the player confirms the question.
bool Ask_Text(int n) {
  char text[120] = {};
  Pel_Get_Text_Message(n, text, sizeof text);
  return Confirmation_Box(text);
}

std::uint8_t* Button(int entry) {
  return Combat_Picture(entry);
}

bool On_Grid(int gx, int gy) {
  return gx >= 0 && gx < COMBAT_GRID_WIDTH && gy >= 0 && gy < COMBAT_GRID_HEIGHT;
}

// Clears the whole action first, then stamps it with the current view origin so the command
// carries the window it was given in; the three arguments are narrowed to 16 bits.
void Set_Action(s_tactical_action* a, std::int16_t code, int a1 = 0, int a2 = 0, int a3 = 0) {
  *a = {};
  a->window_x = cur_combat_x;
  a->window_y = cur_combat_y;
  a->code = code;
  a->arg1 = static_cast<std::int16_t>(a1);
  a->arg2 = static_cast<std::int16_t>(a2);
  a->arg3 = static_cast<std::int16_t>(a3);
}

// Any nonzero value becomes 0, zero becomes 1.
void Toggle_Option(std::int16_t* flag) {
  *flag = static_cast<std::int16_t>(*flag != 0 ? 0 : 1);
}

// Called after every change of mode, panel or view so the grids, fields and pointer images match
// the new state.
void Rebuild() {
  Assign_Combat_Grids(cur_ship);
  Add_Tactical_Combat_Fields();
}

// A click on the battlefield: the command it gives, if any.
bool Battlefield_Click(s_tactical_action* a) {
  // The cells of the space field are half squares.
  const int px = COMBAT_SQUARE_PIXELS * cur_combat_x + space_cell_x * COMBAT_SQUARE_PIXELS / 2;
  const int py = COMBAT_SQUARE_PIXELS * cur_combat_y + space_cell_y * COMBAT_SQUARE_PIXELS / 2;
  int gx = 0, gy = 0;
  // A lit point moves the ship where the lit area says.
  if (skan_flag == 0 && board_flag == 0 && Legal_Move_At(cur_ship, px, py, &gx, &gy)) {
    Set_Action(a, CMD_MOVE, gx, gy);
    return true;
  }
  gx = px / COMBAT_SQUARE_PIXELS;
  gy = py / COMBAT_SQUARE_PIXELS;
  if (!On_Grid(gx, gy)) return false;
  // The grid holds a slot number; a square counts as a combatant only if that slot is in range and
  // still in battle.
  const int value = combat_grid[gx][gy];
  const bool combatant = value >= 0 && value < combat_total_ship_count &&
                         combat_data[value].status == COMBATANT_IN_BATTLE;
  // Scan mode only shows a combatant's view; it never yields a command.
  if (skan_flag != 0) {
    if (combatant) Display_Combat_View_Ship(value);
    return false;
  }
  if (board_flag != 0) {
    if (combatant) return Initiate_Boarding_Action(cur_ship, value, a);
    return false;
  }
  // Empty squares and the acting ship itself give nothing.
  if (!combatant || value == cur_ship) return false;
  const s_combat_ship& target = combat_data[value];
  // A ship of the same owner is selected, if the phase would accept that selection.
  if (target.owner == Acting_Ship().owner) {
    if (!Tactical_Command_Is_Valid(CMD_SELECT, value, 0, 0)) return false;
    Set_Action(a, CMD_SELECT, value);
    return true;
  }
  // An enemy in stasis is offered release instead of being fired on; declining gives nothing.
  if (Ship_Is_In_Stasis(value)) {
    if (!Ask_Text(PT_ASK_RELEASE_STASIS)) return false;
    Set_Action(a, CMD_RELEASE_STASIS, value);
    return true;
  }
  if (target.cloak_state == CLOAK_DEEP) {
    Show_Text(PT_TARGET_CLOAKED, false);
    return false;
  }
  // arg2 0 marks a ship target; a missile target uses 1 (see the missile fields below).
  Set_Action(a, CMD_FIRE, value, 0);
  return true;
}

// A ship already retreating gets no second order and no message; a refusal shows its text.
bool Retreat_Ordered(s_tactical_action* a) {
  const s_combat_ship& c = Acting_Ship();
  if (c.retreat_state != RETREAT_NONE) return false;
  const int refusal = Retreat_Refusal(cur_ship);
  if (refusal != 0) {
    Show_Text(refusal, false);
    return false;
  }
  Set_Action(a, CMD_RETREAT);
  return true;
}

// The planet slot cannot self-destruct; otherwise, once confirmed, the panel switches back to the
// orders before the action is returned.
bool Ask_Self_Destruct(s_tactical_action* a) {
  if (cur_ship == PLANET_SLOT) {
    Show_Text(PT_PLANET_CANNOT_SELF_DESTRUCT, false);
    return false;
  }
  if (!Ask_Text(PT_ASK_SELF_DESTRUCT)) return false;
  order_info_flag = 1;
  Set_Action(a, CMD_SELF_DESTRUCT);
  return true;
}

// The input of one pass: true with the command when one was given.
bool Handle_Input(int input, s_tactical_action* a) {
  // Commands return true with the action filled; view and mode switches fall through to the
  // Rebuild at the end and return false. A zero input returns before any rebuild.
  const s_combat_fields& f = combat_fields;
  if (input == 0) return false;
  if (Is(input, f.auto_button)) {
    Set_Action(a, CMD_AUTO);
    return true;
  }
  if (Is(input, f.super_fast_button)) {
    Set_Action(a, CMD_FAST_MODE);
    return true;
  }
  if (Is(input, f.space_field)) return Battlefield_Click(a);
  // A right click arrives as the negated id of the space field: the ship turns toward the square
  // under the pointer's hot spot, found by adding the pointer offset.
  if (Is(-input, f.space_field)) {
    // The square under the pointer's hot spot.
    const int o = Get_Pointer_Offset();
    const int gx = cur_combat_x + (Pointer_X() + o) / COMBAT_SQUARE_PIXELS;
    const int gy = cur_combat_y + (Pointer_Y() + o) / COMBAT_SQUARE_PIXELS;
    if (!On_Grid(gx, gy)) return false;
    Set_Action(a, CMD_TURN, gx, gy);
    return true;
  }
  // Clicking one's own missile gives nothing; an enemy missile m is fired on with arg2 1.
  for (int m = 0; m < MAX_MISSILES; ++m) {
    if (!Is(input, f.missile_field[m])) continue;
    if (missile[m].owner == Acting_Ship().owner) return false;
    Set_Action(a, CMD_FIRE, m, 1);
    return true;
  }
  // Weapon lines only act while the weapons list is shown; an empty mount gives nothing.
  for (int k = 0; k < 8; ++k) {
    if (!Is(input, f.weapon_button[k]) || ship_status_display != 0) continue;
    if (Acting_Ship().mounts[k].weapon <= 0) return false;
    Set_Action(a, CMD_FIRE_SWITCH, k);
    return true;
  }
  if (Is(input, f.done_button)) {
    // The ship is marked done here, before the action reaches the phase.
    Acting_Ship().turn_flags |= TURN_DONE;
    Set_Action(a, CMD_DONE);
    return true;
  }
  if (Is(input, f.wait_button)) {
    Set_Action(a, CMD_WAIT);
    return true;
  }
  if (Is(input, f.end_of_turn_button)) {
    Set_Action(a, CMD_END_OF_TURN);
    return true;
  }
  if (Is(input, f.flee_button)) return Retreat_Ordered(a);
  if (Is(input, f.self_destruct_button)) return Ask_Self_Destruct(a);
  if (Is(input, f.speedx2_button)) {
    // arg1 is the new setting, the opposite of the current speedx2_flag.
    Set_Action(a, CMD_DOUBLE_SPEED, speedx2_flag != 0 ? 0 : 1);
    return true;
  }
  if (Is(input, f.msl_warning_button)) {
    Set_Action(a, CMD_MISSILE_VIEW);
    return true;
  }
  // Scan and board modes exclude each other: turning one on clears the other.
  if (Is(input, f.scan_button)) {
    skan_flag = static_cast<std::int16_t>(skan_flag != 0 ? 0 : 1);
    board_flag = 0;
  } else if (Is(input, f.board_button)) {
    // A ship that has boarded this turn gets a message and board mode stays as it was.
    if ((Acting_Ship().turn_flags & TURN_BOARDED) != 0) {
      Show_Text(PT_ALREADY_BOARDED, false);
    } else {
      board_flag = static_cast<std::int16_t>(board_flag != 0 ? 0 : 1);
      skan_flag = 0;
    }
  } else if (Is(input, f.weapons_button)) {
    ship_status_display = 0;
  } else if (Is(input, f.specials_button)) {
    ship_status_display = 1;
  } else if (Is(input, f.cmbt_info_button)) {
    // Returns at once, without the Rebuild the other switches get.
    Move_Options_Background();
    return false;
  } else if (Is(input, f.center_button)) {
    Snap_Center_Combat_Screen(Acting_Ship().grid_x, Acting_Ship().grid_y);
  } else if (Is(input, f.map_field)) {
    Snap_Center_Combat_Screen(map_cell_x * 2 / 3, map_cell_y * 2 / 3);
  } else if (Is(input, f.msl_impact_warning_button)) {
    Toggle_Option(&msl_impact_warning_flag);
    // The saved copy follows every change of the impact warning.
    saved_msl_warning = msl_impact_warning_flag;
  } else if (Is(input, f.grid_button)) {
    Toggle_Option(&grid_flag);
  } else if (Is(input, f.draw_legal_boxes_button)) {
    Toggle_Option(&draw_legal_boxes_flag);
  } else if (Is(input, f.shields_button)) {
    Toggle_Option(&shields_flag);
  }
  Rebuild();
  return false;
}

void Pointer_Area(int i, int image, int offset, int x1, int y1, int x2, int y2) {
  s_mouse_list& e = combat_mouse_grid[i];
  e.image_num = static_cast<std::int16_t>(image);
  e.center_offset = static_cast<std::int16_t>(offset);
  e.x1 = static_cast<std::int16_t>(x1);
  e.y1 = static_cast<std::int16_t>(y1);
  e.x2 = static_cast<std::int16_t>(x2);
  e.y2 = static_cast<std::int16_t>(y2);
}

}  // namespace

// True for a valid slot owned by this machine's player, or for any valid slot in a hot-seat game.
bool Local_Commands(int slot) {
  return slot >= 0 && slot < combat_total_ship_count &&
         (combat_data[slot].owner == PLAYER_NUM || game_type == kHotSeat);
}

// Non-player owners and owner numbers past MAX_PLAYERS count as computer; so does a player who is
// not human, or a human whose side is in automatic combat.
bool Ship_Controlled_By_Computer(int slot) {
  const int owner = combat_data[slot].owner;
  if (owner >= OWNER_FIRST_NONPLAYER || owner >= MAX_PLAYERS) return true;
  if (player[owner].objective != OBJECTIVE_HUMAN) return true;
  return auto_combat_flag[owner == combat_attacker_player ? 0 : 1] != 0;
}

// Checks run in this order and the first match gives the text id of the refusal; 0 means the
// retreat may go.
int Retreat_Refusal(int slot) {
  const s_combat_ship& c = combat_data[slot];
  if (Enemy_Dissipator_Exists(c.owner)) return PT_RETREAT_HELD;
  if (c.drive_type == 0) return PT_RETREAT_NO_DRIVE;
  if (c.current_speed <= 0) return PT_RETREAT_NOT_MOVING;
  return 0;
}

// Returns the text id of the first reason boarding cannot go, or 0. Same side is judged by whether
// each ship belongs to the attacker.
int Boarding_Refusal(int slot, int target) {
  const s_combat_ship& b = combat_data[slot];
  const s_combat_ship& t = combat_data[target];
  if (t.owner >= kBoardMonsterOwner) return PT_BOARD_MONSTER;
  if (target == PLANET_SLOT) return PT_BOARD_PLANET;
  if ((t.owner == combat_attacker_player) == (b.owner == combat_attacker_player)) {
    return t.captured != 0 ? PT_BOARD_BEING_CAPTURED : PT_BOARD_OWN_SIDE;
  }
  const bool transporter = Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_TRANSPORTER);
  // Transporters reach 4 squares; without them the boarder must be within 1 and the target must
  // not be moving.
  const int reach = transporter ? 4 : 1;
  const int range = Range_To_Ship(slot, target);
  if (range > reach) return PT_BOARD_OUT_OF_REACH;
  if (reach == 1 && t.current_speed > 0) return PT_BOARD_TARGET_MOVING;
  // Both zero and the NO_MARINES value count as no marines.
  if (b.marines == 0 || b.marines == NO_MARINES) return PT_BOARD_NO_MARINES;
  // Transporting across a gap or onto a moving ship is stopped by the target's shield facing the
  // boarder, if at 1 or more, or by nebula shields; a transporter ship at range 3 against a
  // stopped target whose facing shield is 2 gets PT_BOARD_SHIELD_UP.
  if (transporter && (range > 1 || t.current_speed > 0)) {
    const int facing = Facing_Shield(Relative_Bearing(target, slot));
    if (facing >= 0 && facing < NUM_SHIELD_FACINGS && t.shield_facings[facing] >= 1)
      return PT_BOARD_SHIELD_UP;
    if (Does_Combat_Ship_Have_Special(target, SHIP_SPECIAL_NEBULA_SHIELDS))
      return PT_BOARD_SPECIAL_BLOCKS;
  }
  return 0;
}

int Init_Boarding_Action(int slot, std::int16_t* count) {
  char text[120] = {};
  Pel_Get_Text_Message(PT_BOARD_HOW_MANY, text, sizeof text);
  // The popup offers up to half the marines, rounded up: 7 marines allow 4. It returns the kind of
  // boarding and writes the chosen count.
  return Board_Popup(0, (combat_data[slot].marines + 1) / 2, text, count);
}

bool Initiate_Boarding_Action(int slot, int target, s_tactical_action* a) {
  const int refusal = Boarding_Refusal(slot, target);
  if (refusal != 0) {
    Show_Text(refusal, true);
    return false;
  }
  std::int16_t count = 0;
  const int kind = Init_Boarding_Action(slot, &count);
  // Board mode ends and the fields are rebuilt whether or not a party is sent; kind 0 or no
  // marines means the player cancelled.
  board_flag = 0;
  Rebuild();
  if (kind == 0 || count <= 0) return false;
  // The command carries the whole party, which leaves the ship; a party of
  // which nobody would get across (a third through transporters onto a
  // hardened hull) is not sent.
  if (!Boarding_Party_Is_Valid(slot, target, count)) return false;
  // Arguments are the target slot, the party size and the kind from the popup.
  Set_Action(a, CMD_BOARD, target, count, kind);
  return true;
}

void Add_Missile_Fields() {
  // Every missile slot's field and pointer area is reset first, so a missile that moved, died or
  // left the view keeps no stale field.
  for (int m = 0; m < MAX_MISSILES; ++m) {
    combat_fields.missile_field[m] = FIELD_NONE;
    combat_mouse_grid[COMBAT_MOUSE_MISSILES + m] = {};
    const s_missile& g = missile[m];
    if (g.weapon <= 0) continue;
    const int gx = g.px / COMBAT_SQUARE_PIXELS, gy = g.py / COMBAT_SQUARE_PIXELS;
    if (!On_Combat_Screen(gx, gy)) continue;
    const int x = g.px - cur_combat_x * COMBAT_SQUARE_PIXELS;
    const int y = g.py - cur_combat_y * COMBAT_SQUARE_PIXELS;
    // The small click box lies from 16 to 8 pixels up and left of the missile's pixel position in
    // the view.
    combat_fields.missile_field[m] =
        static_cast<std::int16_t>(Add_Hidden_Field(x - 16, y - 16, x - 8, y - 8, "", 0));
    Pointer_Area(COMBAT_MOUSE_MISSILES + m, kPointerTarget, kCentredOffset, x - 16, y - 16, x - 8,
                 y - 8);
  }
}

void Assign_Mouse_Images() {
  std::memset(combat_mouse_grid, 0, sizeof combat_mouse_grid);
  // When this machine cannot command the acting ship, one area covering the whole screen shows the
  // clock frame.
  if (!Local_Commands(cur_ship) || Ship_Controlled_By_Computer(cur_ship)) {
    Pointer_Area(0, combat_clock_frame, 0, 0, 0, 639, 479);
    combat_mouse_count = 1;
    Set_Mouse_List(combat_mouse_grid, combat_mouse_count);
    return;
  }
  // The battlefield default, then one area per view square, then the panel; later entries cover
  // the squares and panel.
  Pointer_Area(COMBAT_MOUSE_BATTLEFIELD, kPointerWait, kCentredOffset, 0, 0, 639,
               BATTLEFIELD_BOTTOM);
  const s_combat_ship& c = Acting_Ship();
  for (int col = 0; col < VIEW_COLUMNS; ++col) {
    for (int row = 0; row < VIEW_ROWS; ++row) {
      // Square areas follow COMBAT_MOUSE_SQUARES column by column: index = col * VIEW_ROWS + row.
      const int i = COMBAT_MOUSE_SQUARES + col * VIEW_ROWS + row;
      const int gx = cur_combat_x + col, gy = cur_combat_y + row;
      int image = kPointerWait;
      const int v = On_Grid(gx, gy) ? combat_grid[gx][gy] : GRID_EMPTY;
      const bool combatant = v >= 0 && v < combat_total_ship_count;
      int lx = 0, ly = 0;
      // The image follows the same priority as Battlefield_Click: scan, then board, then a lit
      // move, then a ship under it.
      if (skan_flag != 0) {
        image = combatant ? kPointerScan : kPointerScanNothing;
      } else if (board_flag != 0) {
        image = combatant && combat_data[v].owner != c.owner ? kPointerGrapple : kPointerWait;
      } else if (Legal_Move_At(cur_ship, COMBAT_SQUARE_PIXELS * gx + COMBAT_SQUARE_PIXELS / 2,
                               COMBAT_SQUARE_PIXELS * gy + COMBAT_SQUARE_PIXELS / 2, &lx, &ly)) {
        // A lit square: the arrow points the way the ship goes.
        const int facing = Get_Facing(c.grid_x, c.grid_y, lx, ly);
        image = kPointerFirstArrow + facing / 2;
      } else if (combatant && v != cur_ship) {
        if (combat_data[v].owner != c.owner) {
          // An enemy in stasis shows the arrow, since a click there asks for release rather than
          // fire.
          image = Ship_Is_In_Stasis(v) ? kPointerArrow : kPointerTarget;
        } else {
          image = kPointerArrow;
        }
      }
      const int x1 = col * COMBAT_SQUARE_PIXELS, y1 = row * COMBAT_SQUARE_PIXELS;
      Pointer_Area(i, image, kCentredOffset, x1, y1, x1 + COMBAT_SQUARE_PIXELS - 1,
                   y1 + COMBAT_SQUARE_PIXELS - 1);
    }
  }
  Pointer_Area(COMBAT_MOUSE_PANEL, kPointerArrow, 0, 0, PANEL_TOP, 639, 479);
  combat_mouse_count = COMBAT_MOUSE_ENTRIES;
  Set_Mouse_List(combat_mouse_grid, combat_mouse_count);
}

void Add_Tactical_Combat_Fields() {
  // The old fields go first, so the ids stored below always belong to the fields just added.
  Clear_Fields();
  std::int16_t* all = reinterpret_cast<std::int16_t*>(&combat_fields);
  std::fill(all, all + sizeof combat_fields / sizeof(std::int16_t), std::int16_t{FIELD_NONE});
  s_combat_fields& f = combat_fields;
  // Help regions are set only while the battle screen is open.
  if (combat_screen_open != 0) Set_Combat_Help_Fields();
  // Without local human control only the pointer images are set, and no input field exists.
  if (combat_screen_open == 0 || !Local_Commands(cur_ship)) {
    Assign_Mouse_Images();
    return;
  }
  const int owner = combat_data[cur_ship].owner;
  const bool human = owner < MAX_PLAYERS && player[owner].objective == OBJECTIVE_HUMAN;
  if (!human) {
    Assign_Mouse_Images();
    return;
  }
  // In automatic combat a single hidden field covers the screen, and the rest of the panel is not
  // built.
  if (auto_combat_flag[Acting_Side()] != 0) {
    // Any click ends automatic combat.
    f.auto_button = static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, "", 0));
    Assign_Mouse_Images();
    return;
  }
  // The Z hot key for super-fast play is offered only when at least one side is not human.
  const bool both_human =
      Is_Human_Side(combat_attacker_player) && Is_Human_Side(combat_defender_player);
  // A nonzero order_info_flag builds the orders panel; zero builds the options panel.
  if (order_info_flag != 0) {
    Add_Missile_Fields();
    f.space_field = static_cast<std::int16_t>(Add_Grid_Field(
        0, 0, 10, 10, 2 * VIEW_COLUMNS, 2 * VIEW_ROWS, &space_cell_x, &space_cell_y, 0));
    // While the missile warning shows, the reduced-map area becomes the warning button instead of
    // the map field.
    if (missile_warning == 1) {
      f.msl_warning_button = static_cast<std::int16_t>(Add_Hidden_Field(505, 370, 622, 464, "", 0));
    } else {
      f.map_field = static_cast<std::int16_t>(
          Add_Grid_Field(500, 364, 1, 1, kMapCells, kMapRows, &map_cell_x, &map_cell_y, 0));
    }
    f.weapons_button = static_cast<std::int16_t>(
        Add_Button_Field(114, 361, "", Button(COMBAT_WEAPONS_BUTTON), "", SOUND_BUTTON_CLICK));
    f.specials_button = static_cast<std::int16_t>(
        Add_Button_Field(187, 361, "", Button(COMBAT_SPECIALS_BUTTON), "", SOUND_BUTTON_CLICK));
    f.auto_button = static_cast<std::int16_t>(
        Add_Button_Field(273, 364, "", Button(COMBAT_AUTO_BUTTON), "A", SOUND_BUTTON_CLICK));
    f.scan_button = static_cast<std::int16_t>(
        Add_Button_Field(337, 364, "", Button(COMBAT_SCAN_BUTTON), "S", SOUND_BUTTON_CLICK));
    f.board_button = static_cast<std::int16_t>(
        Add_Button_Field(273, 392, "", Button(COMBAT_BOARD_BUTTON), "B", SOUND_BUTTON_CLICK));
    f.flee_button = static_cast<std::int16_t>(
        Add_Button_Field(337, 392, "", Button(COMBAT_RETREAT_BUTTON), "R", SOUND_BUTTON_CLICK));
    f.wait_button = static_cast<std::int16_t>(
        Add_Button_Field(273, 420, "", Button(COMBAT_WAIT_BUTTON), "W", SOUND_BUTTON_CLICK));
    f.done_button = static_cast<std::int16_t>(
        Add_Button_Field(337, 420, "", Button(COMBAT_DONE_BUTTON), "D", SOUND_BUTTON_CLICK));
    f.end_of_turn_button = static_cast<std::int16_t>(Add_Hot_Key("T"));
    if (!both_human) f.super_fast_button = static_cast<std::int16_t>(Add_Hot_Key("Z"));
    f.cmbt_info_button = static_cast<std::int16_t>(
        Add_Button_Field(298, 448, "", Button(COMBAT_OPTIONS_BUTTON), "O", SOUND_BUTTON_CLICK));
  } else {
    f.map_field = static_cast<std::int16_t>(
        Add_Grid_Field(500, 364, 1, 1, kMapCells, kMapRows, &map_cell_x, &map_cell_y, 0));
    f.msl_impact_warning_button =
        static_cast<std::int16_t>(Add_Hidden_Field(264, 383, 407, 396, "", SOUND_BUTTON_CLICK));
    f.speedx2_button =
        static_cast<std::int16_t>(Add_Hidden_Field(264, 399, 407, 412, "", SOUND_BUTTON_CLICK));
    f.draw_legal_boxes_button =
        static_cast<std::int16_t>(Add_Hidden_Field(264, 415, 407, 428, "", SOUND_BUTTON_CLICK));
    f.shields_button =
        static_cast<std::int16_t>(Add_Hidden_Field(264, 431, 407, 444, "", SOUND_BUTTON_CLICK));
    f.grid_button =
        static_cast<std::int16_t>(Add_Hidden_Field(264, 447, 407, 460, "", SOUND_BUTTON_CLICK));
    f.self_destruct_button = static_cast<std::int16_t>(Add_Button_Field(
        284, 348, "", Button(COMBAT_SELF_DESTRUCT_BUTTON), "", SOUND_BUTTON_CLICK));
    // The escape key also closes the options panel.
    f.cmbt_info_button = static_cast<std::int16_t>(Add_Button_Field(
        298, 301, "", Button(COMBAT_OPTIONS_DONE_BUTTON), "\x1b", SOUND_BUTTON_CLICK));
  }
  // The eight list lines sit 11 pixels apart and are built in both panels.
  for (int k = 0; k < 8; ++k) {
    f.weapon_button[k] = static_cast<std::int16_t>(
        Add_Hidden_Field(120, 379 + 11 * k, 255, 389 + 11 * k, "", SOUND_BUTTON_CLICK));
  }
  // The acting status area, also reached with the C key, centres the view on the acting ship.
  f.center_button = static_cast<std::int16_t>(Add_Hidden_Field(15, 379, 100, 460, "C", 0));
  Assign_Mouse_Images();
}

bool Is_Human_Side(int owner) {
  return owner >= 0 && owner < MAX_PLAYERS && player[owner].objective == OBJECTIVE_HUMAN;
}

// One frame while another machine acts: the screen is drawn with the waiting text, and only the
// automatic-combat field takes input.
void Wait_For_Peer_Frame() {
  constexpr std::uint8_t kWaitingColors[8] = {129, 137, 137, 137, 137, 137, 137, 137};
  constexpr int kWaitingStyle = 3, kWaitingX = 20, kWaitingY = 8;
  Mark_Time();
  // Only the automatic-combat button acts: while this machine's side is in
  // automatic combat any click hands it back to its human before its next
  // combatant acts.
  const int own_side = PLAYER_NUM == combat_attacker_player ? 0 : 1;
  // The field is added only when missing, so repeated frames do not stack duplicates.
  if (auto_combat_flag[own_side] != 0 && combat_fields.auto_button == FIELD_NONE) {
    combat_fields.auto_button = static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, "", 0));
  }
  // After a click the field id is forgotten, so a later frame adds it again if automatic combat is
  // still on.
  if (Is(Get_Input(), combat_fields.auto_button)) {
    Toggle_Auto_Combat_Flags();
    combat_fields.auto_button = FIELD_NONE;
  }
  Draw_Main_Combat_Screen();
  char text[80];
  Pel_Get_Text_Message(PT_WAITING, text, sizeof text);
  Set_Font_Style(kWaitingStyle, kWaitingColors);
  Print(kWaitingX, kWaitingY, text);
  Toggle_Pages();
  Qov_Update();
  Release_Time(1);
}

// False when this screen does not command the slot; in automatic combat each call checks input
// once; otherwise it loops until a command is given.
bool Battle_Screen_Command(int slot, s_tactical_action* action) {
  if (combat_screen_open == 0 || !Local_Commands(slot) || !Is_Human_Side(combat_data[slot].owner))
    return false;
  const int side = combat_data[slot].owner == combat_attacker_player ? 0 : 1;
  if (!Input_Can_Come()) return false;
  if (auto_combat_flag[side] != 0) {
    // Automatic combat: the computer acts unless a click hands the side
    // back; the log notes it for a replay. A click made while the computer
    // acted waits in the mouse buffer, which the new fields would clear.
    const bool clicked = mouse_buffer_flag != 0;
    const std::int16_t bx = mouse_buffer_x, by = mouse_buffer_y, button = mouse_buffer_button;
    Add_Tactical_Combat_Fields();
    if (clicked) Set_Mouse_Buffer(bx, by, button);
    Mark_Time();
    const int input = Get_Input();
    if (Is(input, combat_fields.auto_button)) {
      Toggle_Auto_Combat_Flags();
      // CMD_AUTO_OFF goes back as an action so the change is logged.
      Set_Action(action, CMD_AUTO_OFF);
      return true;
    }
    return false;
  }
  // A combatant that died in its own action presses Done.
  if (Is_Combat_Ship_Dead(slot) != 0) {
    Set_Action(action, CMD_DONE);
    return true;
  }
  Rebuild();
  for (;;) {
    Mark_Time();
    // A right click turns the ship: it cancels nothing here.
    Disable_Cancel();
    const int input = Get_Input();
    Enable_Cancel();
    if (Handle_Input(input, action)) {
      if (action->code == CMD_DONE) Release_Time(kDonePause);
      return true;
    }
    // A pointer within 5 pixels of a screen edge scrolls the view, and the fields are rebuilt
    // because the squares under them have moved.
    if (Pointer_X() < 5 || Pointer_X() > 634 || Pointer_Y() < 5 || Pointer_Y() > 474) {
      Scroll_Combat_Screen();
      Rebuild();
    }
    Draw_Main_Combat_Screen();
    Present_Combat_Page();
    Release_Time(1);
  }
}
