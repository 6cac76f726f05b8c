// Help regions: each screen tells the input loop which rectangles explain
// themselves on a right click, each naming a record of the help archive.
// The operations install, save, restore, shift and extend such lists; the
// installers put up the list of one screen or popup.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/fields/fields.h"

// The whole screen as one help region.
constexpr std::int16_t HELP_WHOLE_X2 = 639;
constexpr std::int16_t HELP_WHOLE_Y2 = 479;
// The main screen's list: 15 regions, up to 2 more in multiplayer games and
// up to 7 over the fleet movement box.
constexpr int MAIN_SCREEN_HELP_BASE = 15;
constexpr int MAIN_SCREEN_HELP_MAX = MAIN_SCREEN_HELP_BASE + 2 + 7;
// The fleet box's action buttons, each with its help record: attack the
// attackers' home 309, engage 306, colonise 307, transport troops 308,
// build outpost 305.
constexpr int FLEET_BOX_HELP_BUTTONS = 5;
enum Fleet_Box_Help_Button : std::int8_t {
  FLEET_HELP_ATTACK,
  FLEET_HELP_ENGAGE,
  FLEET_HELP_COLONIZE,
  FLEET_HELP_TRANSPORT,
  FLEET_HELP_OUTPOST,
  FLEET_HELP_NONE = -1
};

// Where the fleet movement box stands and which of its buttons it shows,
// from the top (below the close button) down; FLEET_HELP_NONE past the last.
struct s_fleet_box_help_area {
  std::int16_t x, y;  // the box's left and top
  std::int16_t width, height;
  std::int16_t button_height;  // the large close button picture's height
  Fleet_Box_Help_Button shown[FLEET_BOX_HELP_BUTTONS];
};

// The game popup's panel: its corner in the game and the size of its pages.
constexpr int GAME_POPUP_X = 144;
constexpr int GAME_POPUP_Y = 25;
constexpr int GAME_POPUP_WIDTH = 270;
constexpr int GAME_POPUP_HEIGHT = 375;
// Its buttons: those of the main and options pages, and the narrower pair
// of the load and save pages (Load or Save, and Cancel), which stand as far
// from the panel's left side as from its right.
constexpr int GAME_POPUP_BUTTON_WIDTH = 96;
constexpr int GAME_POPUP_BUTTON_HEIGHT = 30;
constexpr int GAME_POPUP_SLOT_PAGE_BUTTON_WIDTH = 62;

// Installs a caller's list after deactivating the current one.
void My_Set_Help_List(s_help_list* list, int count);
void Tamb_Set_Help_List(s_help_list* list, int count);
// One level: the installed list's pointer, count and active flag.
void Save_Help_List();
void Restore_Help_List();
void Offset_Help_Field_XYs(s_help_list* list, int count, int dx, int dy);
// Writes an entry at *count and increases it; refused (false) when the list
// of capacity entries is full.
bool Append_Help_List(s_help_list* list, std::int16_t* count, int capacity, int help_entry, int x1,
                      int y1, int x2, int y2);

// Every help record the program reads is named by the module that reads it:
// each entry its help lists can take (whatever the screen shows at the
// time), each record it reads by number, and the records the help archive's
// own lists name (the reference's topics, which must be records of their
// own). A check reads them all from the help archive.
using Help_Records_Lister = void (*)(std::vector<int>& records);
enum class Help_Records_Named_By { kProgram, kArchive };
struct Help_Records_Reader {
  const char* reader;  // the screen or module, for messages
  Help_Records_Lister lister;
  Help_Records_Named_By named_by;
};
struct Help_Records_Registration {
  Help_Records_Registration(const char* reader, Help_Records_Lister lister,
                            Help_Records_Named_By named_by = Help_Records_Named_By::kProgram);
};
const std::vector<Help_Records_Reader>& Help_Records_Readers();
// Appends the entries of a list, leaving out those switched off (-1) and
// the empty entry 0 that ends a list.
void Add_Help_Entries(std::vector<int>& records, const s_help_list* list, int count);
template <int N>
void Add_Help_Entries(std::vector<int>& records, const s_help_list (&list)[N]) {
  Add_Help_Entries(records, list, N);
}

// The front end's lists: the new-game screen's first region (the
// technology level) names the help of the level given (0..2); the hot-seat
// popup's regions follow its corner.
constexpr int NEW_GAME_HELP_REGIONS = 11;
constexpr int RACE_OPTION_HELP_REGIONS = 39;
void Set_Main_Menu_Screen_Help_List();
void Set_New_Game_Screen_Help_List(int mode);
void Set_Hotseat_Setup_Screen_Help_List(int x, int y);
void Set_Race_Option_Help_List();
void Set_Race_Select_Help();
void Set_Flag_Screen_Help_List();
// The multiplayer menu and the serial set-up popups, relative to their
// panels' corners; the request of another human to talk: its accept,
// refuse and wait buttons (their rectangles relative to the popup at x, y,
// the help entries filled in), then the whole screen.
constexpr int MULTI_PLAYER_HELP_REGIONS = 10;
constexpr int MODEM_HELP_REGIONS = 9;
constexpr int NULL_MODEM_HELP_REGIONS = 4;
constexpr int TALK_REQUEST_HELP_REGIONS = 4;
void Set_Multi_Player_Setup_Screen_Help_List(int x, int y);
void Set_Modem_Setup_Screen_Help_List(int x, int y);
void Set_Null_Modem_Setup_Screen_Help_List(int x, int y);
void Set_Diplomacy_Request_Help_List(const s_help_list buttons[3], int x, int y);

// Installers. The main screen's follows the game type; with a fleet box
// given, its buttons' regions follow.
void Set_Main_Screen_Help_List(const s_fleet_box_help_area* fleet_box = nullptr);
void Set_Input_Box_Help_List();
void Set_Scrap_Freighters_Help_List();
void Set_Occupation_Policy_Popup_Help_List();
// The colony screen's panes and buttons over its surface, and the transport
// popup over it.
constexpr int COLONY_SCREEN_HELP_REGIONS = 17;
constexpr int TRANSPORT_POPUP_HELP_REGIONS = 7;
void Set_Colony_Screen_Help_List();
// Whether the colony screen's help for its planet surface answers a right
// click; off while the pointer rests on a building or station, whose right
// click describes it.
void Set_Colony_Screen_Surface_Help(bool shown);
void Set_Transport_Popup_Help_List();
// The troop popup over the colony screen: the colony's troops' help.
void Set_Troop_Popup_Help_List();
void Set_New_System_Discovery_Popup_Help_List();
void Set_Player_Attacked_Popup_Help_List();
void Set_New_Colony_Confirmation_Box_Help_List();
void Set_Tax_Rate_Popup_Help_List();
void Set_Dragon_New_Star_Popup_Help_List();
void Set_Planet_Selection_Popup_Help_List();
void Set_Officer_Information_Popup_Help_List();
void Set_Combat_Colony_Selection_Popup_Help_List();
// The game popup's pages: the screen around the panel, then the page's
// buttons, bars, slots and option lines.
void Set_Main_Game_Screen_Help_List();
void Set_Options_Game_Screen_Help_List();
void Set_Load_Game_Screen_Help_List();
void Set_Save_Game_Screen_Help_List();
// The info screen's pages share one list whose third region is the page's.
void Reference_Help();
void Ref_Category_Help();
void Ref_How_To_Help();
void Turn_Summary_Help();
void Race_Statistics_Help();
void Tech_Review_Help();
void History_Graph_Help();
void Turn_Summary_Popup_Help();
void Report_Help();
// The races screen: the four action buttons, the agents, each half of the
// screen.
void Races_Help();
// The research panel (selection and change) and its area lists, by the side
// of the panel the list's window stands on. The panel's areas given (at
// most RESEARCH_HELP_AREAS) answer a right click themselves: an
// application's own description.
constexpr int RESEARCH_HELP_AREAS = 8;
void Technology_Select_Help(const s_help_list* areas = nullptr, int count = 0);
void Technology_Change_Help(const s_help_list* areas = nullptr, int count = 0);
void Tech_Select_List_Right_Help();
void Tech_Select_List_Left_Help();
void Tech_Change_List_Right_Help();
void Tech_Change_List_Left_Help();
// The diplomacy menus.
void Audience_Menu_Help();
void Treaties_Menu_Help();
void Treaties_Race_Help();
void War_Race_Help();
void Trade_Menu_Help();
void Trade_Cash_Help();
void Trade_Tech_Help();
void Tech_Swap_Help();
void Tribute_Menu_Help();
void Tribute_Cash_Help();
void Tribute_Tech_Help();

// The design screen's help regions for its rows of weapon mounts and specials.
void Set_Design_Screen_Help_List(int weapon_rows, int special_rows);

// An inclusive rectangle of a help region; HELP_NO_RECT stands for none.
struct s_help_rect {
  std::int16_t x1, y1, x2, y2;
};
inline constexpr s_help_rect HELP_NO_RECT = {0, 0, -1, -1};

// The design screen's list boxes (shield, computer, special systems): the
// box, its none row while it is shown, its cancel button and, for the
// shield and computer boxes, its column headings (name, cost, space,
// strength or value; HELP_NO_RECT for a column the box has not). The rows
// of the items are left to the box, whose right click describes the item;
// around the box, where a click closes it, one help answers.
enum Design_Box_Help_Kind : std::int8_t {
  DESIGN_BOX_SHIELD,
  DESIGN_BOX_COMPUTER,
  DESIGN_BOX_SPECIAL,
};
constexpr int DESIGN_BOX_HEADINGS = 4;
struct s_design_box_help_area {
  s_help_rect box, none_row, cancel;
  s_help_rect headings[DESIGN_BOX_HEADINGS];
};
void Set_Design_Box_Help_List(Design_Box_Help_Kind kind, const s_design_box_help_area& area);

// The weapon box of count rows at (x, y): its four filter buttons, accept,
// the scroll buttons (while it has more rows than it shows) and the arc
// area, or the rack area with racks set. Its cancel button's help the box
// shows itself, on the button's right click.
constexpr int WEAPON_BOX_HELP_REGIONS = 7;
constexpr int WEAPON_BOX_CANCEL_HELP = 688;
void Set_Weapon_Replacement_Screen_Help_List(int count, int x, int y, int racks);

// The leaders screen's help regions; each row's region starts below the
// row's skills (skill_counts, four rows). The ship officers' list adds the
// empty ship slots from the first empty one (0: the whole slot area).
void Set_ColOff_Screen_Help_List(const std::int16_t* skill_counts);
void Set_ShipOff_Screen_Help_List(const std::int16_t* skill_counts, int big_icons_added);

// The fleet screen's help regions; the empty slots of its ship grid from the
// first one (0: the whole grid).
void Set_Fleet_Screen_Help_List(int first_empty_slot);

// The planet summary's, the colonies summary's and the build-queue popup's.
void Set_PlntSum_Screen_Help_List();
void Set_Colony_Summary_Screen_Help_List();

// Whether the colonies summary's help answers a right click; off while the
// pointer rests on a colony's name, whose right click shows its planet.
void Set_Colony_Summary_Name_Help(bool shown);
void Set_Building_Queue_Screen_Help_List();
// The refit popup's ship grid, data window, scroll bar, arrows and Cancel.
constexpr int REFIT_SHIP_POPUP_HELP_REGIONS = 7;
void Set_Refit_Ship_Popup_Help_List();
