// The help lists of the screens and popups: the main screen's (with the
// multiplayer lights and the fleet movement box), the one-region lists of the
// popups, the info screen's pages and the diplomacy menus.
#include <array>
#include <cstddef>

#include "game/model/screens.h"
#include "game/ui/help_lists.h"

namespace {

// One region covering the whole screen for the given entry.
constexpr s_help_list Whole(int entry) {
  return {static_cast<std::int16_t>(entry), 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2};
}

// The galaxy map's side panel, top bar and bottom buttons.
constexpr s_help_list main_screen_help[MAIN_SCREEN_HELP_BASE] = {
    {284, 542, 24, 616, 41},   {285, 237, 0, 320, 20},    {286, 541, 45, 617, 119},
    {288, 541, 121, 617, 193}, {290, 541, 195, 617, 268}, {291, 541, 270, 617, 342},
    {292, 541, 344, 617, 418}, {293, 13, 428, 79, 473},   {294, 91, 428, 155, 473},
    {295, 166, 428, 231, 473}, {300, 236, 425, 307, 479}, {297, 311, 428, 381, 475},
    {298, 385, 428, 454, 475}, {299, 461, 428, 527, 475}, {296, 542, 426, 618, 479},
};
// Added by Set_Main_Screen_Help_List for hotseat, network and modem games; the network lights are
// added only for network and modem games.
constexpr s_help_list hotseat_player_help = {303, 73, 0, 156, 19};
constexpr s_help_list network_lights_help = {302, 418, 0, 519, 19};
// Fleet box regions: the route bar above the buttons (with the All button),
// the close button, then the action buttons' (by Fleet_Box_Help_Button).
constexpr std::int16_t FLEET_ROUTE_HELP = 310;
constexpr std::int16_t FLEET_CLOSE_HELP = 304;
// Height in pixels of the route bar region above the fleet box's last button row.
constexpr std::int16_t FLEET_ROUTE_BAR_HEIGHT = 35;
// Indexed by Fleet_Box_Help_Button values, so its order must match theirs.
constexpr std::int16_t fleet_button_help[FLEET_BOX_HELP_BUTTONS] = {309, 306, 307, 308, 305};

// Rebuilt on each Set_Main_Screen_Help_List call; MAIN_SCREEN_HELP_MAX bounds the appended fleet
// box regions.
s_help_list main_screen_working[MAIN_SCREEN_HELP_MAX];

// The one-region lists: the engine keeps a pointer to what is installed, so
// each lives as long as the program.
s_help_list input_box_help[1] = {Whole(675)};
s_help_list scrap_freighters_help[1] = {Whole(660)};
s_help_list occupation_policy_help[1] = {Whole(543)};
s_help_list player_attacked_help[1] = {Whole(558)};
s_help_list new_colony_confirmation_help[1] = {Whole(559)};
s_help_list tax_rate_help[1] = {Whole(560)};
s_help_list dragon_new_star_help[1] = {Whole(561)};
s_help_list planet_selection_help[1] = {Whole(563)};
s_help_list officer_information_help[1] = {Whole(564)};
s_help_list combat_colony_selection_help[1] = {Whole(565)};
s_help_list turn_summary_popup_help[1] = {Whole(247)};
s_help_list report_help[1] = {Whole(263)};
// The last slot has entry 0, which Add_Help_Entries skips; Races_Help still installs all 8.
s_help_list races_help[8] = {{259, 429, 444, 497, 461}, {260, 429, 423, 497, 440},
                             {261, 334, 423, 402, 440}, {262, 334, 444, 402, 461},
                             {572, 328, 386, 613, 415}, {258, 0, 0, 319, 479},
                             {258, 320, 0, 639, 479},   {0, 0, 0, 0, 0}};

// The game popup: four regions around the panel, then the page's own.
constexpr s_help_list Popup(int entry, int x1, int y1, int x2, int y2) {
  // Coordinates are relative to the popup's corner: Popup(416, 40, 43, ...) starts at
  // GAME_POPUP_X+40, GAME_POPUP_Y+43.
  return {static_cast<std::int16_t>(entry), static_cast<std::int16_t>(GAME_POPUP_X + x1),
          static_cast<std::int16_t>(GAME_POPUP_Y + y1),
          static_cast<std::int16_t>(GAME_POPUP_X + x2),
          static_cast<std::int16_t>(GAME_POPUP_Y + y2)};
}
constexpr std::int16_t GAME_POPUP_AROUND = 415;
// The page's regions after the four around the panel.
template <std::size_t N>
constexpr std::array<s_help_list, N + 4> Around_Game_Popup(const s_help_list (&own)[N]) {
  constexpr std::int16_t x1 = GAME_POPUP_X, y1 = GAME_POPUP_Y;
  constexpr std::int16_t x2 = GAME_POPUP_X + GAME_POPUP_WIDTH - 1;
  constexpr std::int16_t y2 = GAME_POPUP_Y + GAME_POPUP_HEIGHT - 1;
  // The four bands cover the screen above, below, left and right of the panel, all answering with
  // entry 415.
  std::array<s_help_list, N + 4> list{{
      {GAME_POPUP_AROUND, 0, 0, HELP_WHOLE_X2, y1 - 1},
      {GAME_POPUP_AROUND, 0, y2 + 1, HELP_WHOLE_X2, HELP_WHOLE_Y2},
      {GAME_POPUP_AROUND, 0, y1, x1 - 1, y2},
      {GAME_POPUP_AROUND, x2 + 1, y1, HELP_WHOLE_X2, y2},
  }};
  // The page's own regions follow the four bands.
  for (std::size_t i = 0; i < N; ++i) list[4 + i] = own[i];
  return list;
}
constexpr s_help_list main_game_own[] = {
    Popup(416, 40, 43, 135, 72),   Popup(417, 147, 43, 242, 72),   Popup(418, 40, 88, 135, 117),
    Popup(419, 147, 88, 242, 117), Popup(420, 8, 190, 230, 208),   Popup(421, 8, 212, 230, 230),
    Popup(422, 40, 307, 135, 336), Popup(423, 151, 307, 246, 336),
};
// A slot page's button with its corner at (x, y) of the panel.
constexpr s_help_list Slot_Page_Button(int entry, int x, int y) {
  // Ends are inclusive, hence the -1 on width and height.
  return Popup(entry, x, y, x + GAME_POPUP_SLOT_PAGE_BUTTON_WIDTH - 1,
               y + GAME_POPUP_BUTTON_HEIGHT - 1);
}
constexpr s_help_list load_game_own[] = {
    Popup(424, 29, 24, 244, 333), Slot_Page_Button(426, 37, 337), Slot_Page_Button(425, 171, 338)};
constexpr s_help_list save_game_own[] = {
    Popup(427, 26, 24, 244, 333), Slot_Page_Button(428, 37, 338), Slot_Page_Button(425, 171, 338)};
constexpr s_help_list options_game_own[] = {
    Popup(429, 26, 41, 243, 57),   Popup(430, 26, 58, 243, 74),   Popup(431, 26, 75, 243, 91),
    Popup(432, 26, 92, 243, 108),  Popup(433, 26, 109, 243, 125), Popup(434, 26, 126, 243, 142),
    Popup(435, 26, 143, 243, 159), Popup(436, 26, 160, 243, 176), Popup(437, 26, 177, 243, 193),
    Popup(438, 26, 194, 243, 210), Popup(439, 26, 211, 243, 227), Popup(440, 26, 228, 243, 244),
    Popup(441, 26, 245, 243, 261), Popup(442, 97, 338, 192, 367),
};
// Non-const copies built from the constant tables, passed to the engine by pointer.
auto main_game_help = Around_Game_Popup(main_game_own);
auto load_game_help = Around_Game_Popup(load_game_own);
auto save_game_help = Around_Game_Popup(save_game_own);
auto options_game_help = Around_Game_Popup(options_game_own);

// The info screen: its two menus on the left, then the page shown.
s_help_list info_page_help[3] = {
    {242, 0, 40, 205, 197}, {243, 0, 198, 205, 479}, {0, 206, 0, 639, 479}};

// The pages' own entries: reference, categories, how-to, turn summary,
// race statistics, technology review, history graph.
enum Info_Page_Kind {
  REFERENCE,
  CATEGORIES,
  HOW_TO,
  TURN_SUMMARY,
  RACE_STATS,
  TECH_REVIEW,
  HISTORY
};
// Indexed by Info_Page_Kind, so these must stay in the enum's order.
constexpr std::int16_t info_page_entries[] = {244, 245, 246, 247, 248, 249, 250};

void Info_Page(Info_Page_Kind page) {
  // The third slot of one shared array is rewritten, so only the last page set keeps its entry.
  info_page_help[2].help_entry = info_page_entries[page];
  My_Set_Help_List(info_page_help, 3);
}

// The diplomacy menus, one whole-screen region each.
s_help_list diplomacy_help[11] = {Whole(566), Whole(575), Whole(275), Whole(276),
                                  Whole(277), Whole(278), Whole(279), Whole(280),
                                  Whole(281), Whole(282), Whole(283)};

void Diplomacy(int n) {
  // Installs the single element at n, with no range check; n must be 0 to 10.
  My_Set_Help_List(&diplomacy_help[n], 1);
}

void List_Screens_And_Popups_Help(std::vector<int>& records) {
  Add_Help_Entries(records, main_screen_help);
  Add_Help_Entries(records, &hotseat_player_help, 1);
  Add_Help_Entries(records, &network_lights_help, 1);
  // The fleet box and info page entries are added one by one because the regions that use them are
  // built at run time.
  records.push_back(FLEET_ROUTE_HELP);
  records.push_back(FLEET_CLOSE_HELP);
  for (const std::int16_t entry : fleet_button_help) records.push_back(entry);
  for (const s_help_list* list :
       {input_box_help, scrap_freighters_help, occupation_policy_help, player_attacked_help,
        new_colony_confirmation_help, tax_rate_help, dragon_new_star_help, planet_selection_help,
        officer_information_help, combat_colony_selection_help, turn_summary_popup_help,
        report_help}) {
    Add_Help_Entries(records, list, 1);
  }
  Add_Help_Entries(records, races_help);
  Add_Help_Entries(records, main_game_help.data(), static_cast<int>(main_game_help.size()));
  Add_Help_Entries(records, load_game_help.data(), static_cast<int>(load_game_help.size()));
  Add_Help_Entries(records, save_game_help.data(), static_cast<int>(save_game_help.size()));
  Add_Help_Entries(records, options_game_help.data(), static_cast<int>(options_game_help.size()));
  // Only the two menus; the page slot's entry comes from info_page_entries.
  Add_Help_Entries(records, info_page_help, 2);
  for (const std::int16_t entry : info_page_entries) records.push_back(entry);
  Add_Help_Entries(records, diplomacy_help);
}
Help_Records_Registration screens_and_popups_help("screens and popups",
                                                  List_Screens_And_Popups_Help);

}  // namespace

void Set_Main_Screen_Help_List(const s_fleet_box_help_area* fleet_box) {
  std::int16_t count = 0;
  for (const s_help_list& e : main_screen_help) main_screen_working[count++] = e;
  if (game_type == GAME_HOTSEAT || game_type == GAME_NETWORK || game_type == GAME_MODEM) {
    main_screen_working[count++] = hotseat_player_help;
  }
  if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
    main_screen_working[count++] = network_lights_help;
  }
  if (fleet_box != nullptr) {
    // Regions start 2 pixels in from the box's left edge; y is the top of its last button row.
    const int x = fleet_box->x + 2, w = fleet_box->width, b = fleet_box->button_height;
    const int y = fleet_box->y + fleet_box->height - b;
    // With y 300 and b 20, the route bar covers 265 to 300, the close region 300 to 320, the first
    // shown button 300 to 340 and the second 300 to 360.
    Append_Help_List(main_screen_working, &count, MAIN_SCREEN_HELP_MAX, FLEET_ROUTE_HELP, x,
                     y - FLEET_ROUTE_BAR_HEIGHT, x + w, y);
    Append_Help_List(main_screen_working, &count, MAIN_SCREEN_HELP_MAX, FLEET_CLOSE_HELP, x, y,
                     x + w, y + b);
    // Each shown button's region reaches down from the close button over
    // the buttons above it: the earlier regions answer for those rows, so
    // that each button's help answers on the row it is drawn on.
    int n = 1;
    for (const Fleet_Box_Help_Button button : fleet_box->shown) {
      // The first out-of-range value ends the shown buttons; appends past MAIN_SCREEN_HELP_MAX are
      // dropped.
      if (button < 0 || button >= FLEET_BOX_HELP_BUTTONS) break;
      ++n;
      Append_Help_List(main_screen_working, &count, MAIN_SCREEN_HELP_MAX, fleet_button_help[button],
                       x, y, x + w, y + n * b);
    }
  }
  My_Set_Help_List(main_screen_working, count);
}

void Set_Input_Box_Help_List() {
  My_Set_Help_List(input_box_help, 1);
}
void Set_Scrap_Freighters_Help_List() {
  My_Set_Help_List(scrap_freighters_help, 1);
}
void Set_Occupation_Policy_Popup_Help_List() {
  My_Set_Help_List(occupation_policy_help, 1);
}
void Set_New_System_Discovery_Popup_Help_List() {}
void Set_Player_Attacked_Popup_Help_List() {
  My_Set_Help_List(player_attacked_help, 1);
}
void Set_New_Colony_Confirmation_Box_Help_List() {
  My_Set_Help_List(new_colony_confirmation_help, 1);
}
void Set_Tax_Rate_Popup_Help_List() {
  My_Set_Help_List(tax_rate_help, 1);
}
void Set_Dragon_New_Star_Popup_Help_List() {
  My_Set_Help_List(dragon_new_star_help, 1);
}
void Set_Planet_Selection_Popup_Help_List() {
  My_Set_Help_List(planet_selection_help, 1);
}
void Set_Officer_Information_Popup_Help_List() {
  My_Set_Help_List(officer_information_help, 1);
}
void Set_Combat_Colony_Selection_Popup_Help_List() {
  My_Set_Help_List(combat_colony_selection_help, 1);
}
void Set_Main_Game_Screen_Help_List() {
  My_Set_Help_List(main_game_help.data(), static_cast<int>(main_game_help.size()));
}
void Set_Options_Game_Screen_Help_List() {
  My_Set_Help_List(options_game_help.data(), static_cast<int>(options_game_help.size()));
}
void Set_Load_Game_Screen_Help_List() {
  My_Set_Help_List(load_game_help.data(), static_cast<int>(load_game_help.size()));
}
void Set_Save_Game_Screen_Help_List() {
  My_Set_Help_List(save_game_help.data(), static_cast<int>(save_game_help.size()));
}
void Reference_Help() {
  Info_Page(REFERENCE);
}
void Ref_Category_Help() {
  Info_Page(CATEGORIES);
}
void Ref_How_To_Help() {
  Info_Page(HOW_TO);
}
void Turn_Summary_Help() {
  Info_Page(TURN_SUMMARY);
}
void Race_Statistics_Help() {
  Info_Page(RACE_STATS);
}
void Tech_Review_Help() {
  Info_Page(TECH_REVIEW);
}
void History_Graph_Help() {
  Info_Page(HISTORY);
}
void Turn_Summary_Popup_Help() {
  My_Set_Help_List(turn_summary_popup_help, 1);
}
void Report_Help() {
  My_Set_Help_List(report_help, 1);
}
void Races_Help() {
  My_Set_Help_List(races_help, 8);
}
// Each menu's index follows the order of diplomacy_help.
void Audience_Menu_Help() {
  Diplomacy(0);
}
void Treaties_Menu_Help() {
  Diplomacy(1);
}
void Treaties_Race_Help() {
  Diplomacy(2);
}
void War_Race_Help() {
  Diplomacy(3);
}
void Trade_Menu_Help() {
  Diplomacy(4);
}
void Trade_Cash_Help() {
  Diplomacy(5);
}
void Trade_Tech_Help() {
  Diplomacy(6);
}
void Tech_Swap_Help() {
  Diplomacy(7);
}
void Tribute_Menu_Help() {
  Diplomacy(8);
}
void Tribute_Cash_Help() {
  Diplomacy(9);
}
void Tribute_Tech_Help() {
  Diplomacy(10);
}
