// The battle screen's help regions: the panel shown (orders or options),
// the status areas and the reduced map, and a region per line of the
// weapon or special list naming that weapon's or special's own help.
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/status.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/ship.h"
#include "game/model/techdata.h"
#include "game/ui/help_lists.h"

namespace {

// Help entries of the orders panel.
constexpr int HELP_ACTING_STATUS = 617;
constexpr int HELP_WEAPONS_BUTTON = 618;
constexpr int HELP_SPECIALS_BUTTON = 619;
constexpr int HELP_AUTO_BUTTON = 620;
constexpr int HELP_SCAN_BUTTON = 621;
constexpr int HELP_BOARD_BUTTON = 622;
constexpr int HELP_RETREAT_BUTTON = 623;
constexpr int HELP_WAIT_BUTTON = 624;
constexpr int HELP_DONE_BUTTON = 625;
constexpr int HELP_PANEL_SWITCH = 626;
constexpr int HELP_TARGET_STATUS = 627;
constexpr int HELP_REDUCED_MAP = 628;
// Help entries of the options panel.
constexpr int HELP_IMPACT_WARNING = 695;
constexpr int HELP_DOUBLE_SPEED = 696;
constexpr int HELP_LEGAL_MOVES = 697;
constexpr int HELP_SHIELD_ARCS = 698;
constexpr int HELP_GRID = 699;
constexpr int HELP_SELF_DESTRUCT = 700;

constexpr int kOptionHelp[NUM_OPTION_LIGHTS] = {HELP_IMPACT_WARNING, HELP_DOUBLE_SPEED,
                                                HELP_LEGAL_MOVES, HELP_SHIELD_ARCS, HELP_GRID};
constexpr int kCapacity = 40;
s_help_list combat_help[kCapacity] = {};
std::int16_t combat_help_count = 0;

void Add(int entry, int x1, int y1, int x2, int y2) {
  Append_Help_List(combat_help, &combat_help_count, kCapacity, entry, x1, y1, x2, y2);
}

// A button's region from its corner and picture size.
void Add_Button(int entry, int x, int y, int w, int h) {
  Add(entry, x, y, x + w - 1, y + h - 1);
}

// The list's lines: each mount's weapon, or each special the ship has, by
// the help of the technology that brings it.
void Add_List_Lines() {
  if (cur_ship < 0 || cur_ship >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[cur_ship];
  auto line = [](int place, int application) {
    if (application <= 0 || application >= NUM_TECH_APPLICATIONS) return;
    const int y = STATUS_LINE_Y - 1 + STATUS_LINE_STEP * place;
    Add(application, STATUS_LIST_X1 + 6, y, STATUS_LIST_X2 - 8, y + STATUS_LINE_STEP - 1);
  };
  if (ship_status_display == 0) {
    for (int k = 0; k < 8; ++k) {
      const int w = c.mounts[k].weapon;
      if (w > 0 && w < NUM_WEAPONS) line(k, weapons[w].application);
    }
    return;
  }
  int place = 0;
  for (int n = 0; n < NUM_SPECIALS - 1 && place < 8; ++n) {
    if (!Special_Bit(c.special_bits, n)) continue;
    line(place++, specials[n].application);
  }
}

void List_Battle_Help(std::vector<int>& records) {
  for (const int entry :
       {HELP_ACTING_STATUS, HELP_WEAPONS_BUTTON, HELP_SPECIALS_BUTTON, HELP_AUTO_BUTTON,
        HELP_SCAN_BUTTON, HELP_BOARD_BUTTON, HELP_RETREAT_BUTTON, HELP_WAIT_BUTTON,
        HELP_DONE_BUTTON, HELP_PANEL_SWITCH, HELP_TARGET_STATUS, HELP_REDUCED_MAP,
        HELP_SELF_DESTRUCT}) {
    records.push_back(entry);
  }
  for (const int entry : kOptionHelp) records.push_back(entry);
  for (int w = 1; w < NUM_WEAPONS; ++w) {
    if (weapons[w].application > 0) records.push_back(weapons[w].application);
  }
  for (int n = 0; n < NUM_SPECIALS - 1; ++n) {
    if (specials[n].application > 0) records.push_back(specials[n].application);
  }
}
Help_Records_Registration battle_help("battle screen", List_Battle_Help);

}  // namespace

void Set_Combat_Help_Fields() {
  combat_help_count = 0;
  if (order_info_flag == 0) {
    // The option panel lies over part of the orders: its lines come first.
    for (int i = 0; i < NUM_OPTION_LIGHTS; ++i)
      Add(kOptionHelp[i], 264, 383 + 16 * i, 407, 396 + 16 * i);
    Add(HELP_SELF_DESTRUCT, 284, 348, 373, 367);
    Add_Button(HELP_PANEL_SWITCH, 298, 301, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
  } else {
    Add_Button(HELP_AUTO_BUTTON, 273, 364, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
    Add_Button(HELP_SCAN_BUTTON, 337, 364, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
    Add_Button(HELP_BOARD_BUTTON, 273, 392, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
    Add_Button(HELP_RETREAT_BUTTON, 337, 392, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
    Add_Button(HELP_WAIT_BUTTON, 273, 420, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
    Add_Button(HELP_DONE_BUTTON, 337, 420, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
    Add_Button(HELP_PANEL_SWITCH, 298, 448, ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT);
  }
  Add_Button(HELP_WEAPONS_BUTTON, 114, 361, LIST_BUTTON_WIDTH, LIST_BUTTON_HEIGHT);
  Add_Button(HELP_SPECIALS_BUTTON, 187, 361, LIST_BUTTON_WIDTH, LIST_BUTTON_HEIGHT);
  Add_List_Lines();
  Add(HELP_ACTING_STATUS, 15, 379, 102, 453);
  Add(HELP_TARGET_STATUS, 401, 362, 488, 467);
  Add(HELP_REDUCED_MAP, 500, 364, 620, 465);
  My_Set_Help_List(combat_help, combat_help_count);
}
