// The help lists of the colony screen and its transport popup: the panes of
// the information strip, the buttons, the leader and the troops, then the
// planet's surface; the popup's list, buttons and scroll bar.
#include "game/ui/help_lists.h"

namespace {

s_help_list colony_screen_help[COLONY_SCREEN_HELP_REGIONS] = {
    {484, 0, 0, 639, 19},
    {485, 7, 24, 115, 147},
    {486, 128, 32, 301, 61},
    {487, 128, 62, 301, 91},
    {488, 128, 92, 301, 121},
    {489, 128, 122, 301, 151},
    {490, 310, 32, 510, 61},
    {492, 310, 62, 510, 91},
    {493, 310, 92, 510, 121},
    {494, 310, 122, 510, 151},
    {495, 517, 17, 639, 120},
    {496, 519, 123, 585, 147},
    {497, 590, 123, 639, 147},
    {498, 544, 351, 630, 450},
    {499, 556, 459, 639, 479},
    {500, 0, 440, 300, 479},
    {483, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};

// The list, up arrow, cancel, scroll bar, down arrow, the popup, the
// screen. The list and cancel share their help with the colonies summary's
// names and the build queue's cancel; the arrows and the bar have their own
// (the colonies summary's records of those numbers tell of its columns).
s_help_list transport_popup_help[TRANSPORT_POPUP_HELP_REGIONS] = {
    {514, 15, 52, 441, 280},
    {540, 448, 52, 463, 73},
    {537, 352, 285, 440, 307},
    {541, 449, 75, 463, 239},
    {542, 447, 243, 463, 265},
    {538, 0, 30, 470, 320},
    {539, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};

constexpr int kSurfaceHelp = 483;
constexpr int kTroopsHelp = 500;
s_help_list troop_popup_help[1] = {{kTroopsHelp, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2}};

void List_Colony_Help(std::vector<int>& records) {
  records.push_back(kSurfaceHelp);
  Add_Help_Entries(records, colony_screen_help);
  Add_Help_Entries(records, transport_popup_help);
  Add_Help_Entries(records, troop_popup_help);
}
Help_Records_Registration colony_help("colony screen and transport popup", List_Colony_Help);

}  // namespace

void Set_Colony_Screen_Help_List() {
  Set_Colony_Screen_Surface_Help(true);
  My_Set_Help_List(colony_screen_help, COLONY_SCREEN_HELP_REGIONS);
}

void Set_Colony_Screen_Surface_Help(bool shown) {
  colony_screen_help[COLONY_SCREEN_HELP_REGIONS - 1].help_entry =
      static_cast<std::int16_t>(shown ? kSurfaceHelp : -1);
}

void Set_Transport_Popup_Help_List() {
  My_Set_Help_List(transport_popup_help, TRANSPORT_POPUP_HELP_REGIONS);
}

void Set_Troop_Popup_Help_List() {
  My_Set_Help_List(troop_popup_help, 1);
}
