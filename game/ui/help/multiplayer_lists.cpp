// The help lists of the multiplayer screens: the multiplayer menu, the modem
// and null-modem set-up popups and the other human's request to talk, each
// relative to its panel's corner.
#include "game/ui/help_lists.h"

namespace {

// The four game kinds, new, load, join, set-up, cancel and information.
constexpr s_help_list multi_player_help_table[MULTI_PLAYER_HELP_REGIONS] = {
    {651, 59, 91, 238, 116},   {652, 59, 122, 238, 147},  {653, 59, 155, 238, 180},
    {654, 59, 187, 238, 212},  {655, 269, 91, 358, 114},  {656, 269, 122, 358, 145},
    {657, 269, 155, 358, 178}, {658, 269, 187, 358, 210}, {659, 176, 286, 265, 309},
    {705, 110, 220, 259, 243},
};
s_help_list multi_player_help[MULTI_PLAYER_HELP_REGIONS];

// Port, speed, number, the reset, start and hang-up commands, tone or
// pulse, cancel and OK.
constexpr s_help_list modem_help_table[MODEM_HELP_REGIONS] = {
    {666, 122, 62, 202, 77},   {667, 292, 62, 372, 77},   {668, 145, 91, 295, 107},
    {669, 124, 129, 278, 145}, {670, 124, 153, 278, 169}, {671, 124, 177, 278, 193},
    {672, 294, 157, 374, 172}, {673, 61, 199, 170, 224},  {674, 255, 199, 364, 224},
};
s_help_list modem_help[MODEM_HELP_REGIONS];

constexpr s_help_list null_modem_help_table[NULL_MODEM_HELP_REGIONS] = {
    {666, 118, 82, 198, 97},
    {667, 289, 81, 367, 96},
    {673, 59, 124, 168, 149},
    {674, 253, 124, 362, 149},
};
s_help_list null_modem_help[NULL_MODEM_HELP_REGIONS];

// Accept, refuse and wait; then the whole screen, which stays where it is
// wherever the popup stands.
constexpr s_help_list talk_request_help_table[TALK_REQUEST_HELP_REGIONS] = {
    {678, 0, 0, 0, 0},
    {679, 0, 0, 0, 0},
    {680, 0, 0, 0, 0},
    {677, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};
s_help_list talk_request_help[TALK_REQUEST_HELP_REGIONS];

void List_Multiplayer_Help(std::vector<int>& records) {
  Add_Help_Entries(records, multi_player_help_table);
  Add_Help_Entries(records, modem_help_table);
  Add_Help_Entries(records, null_modem_help_table);
  Add_Help_Entries(records, talk_request_help_table);
}
Help_Records_Registration multiplayer_help("multiplayer screens", List_Multiplayer_Help);

template <int N>
void Install_Shifted(s_help_list (&list)[N], const s_help_list (&table)[N], int x, int y) {
  for (int i = 0; i < N; ++i) list[i] = table[i];
  Offset_Help_Field_XYs(list, N, x, y);
  My_Set_Help_List(list, N);
}

}  // namespace

void Set_Multi_Player_Setup_Screen_Help_List(int x, int y) {
  Install_Shifted(multi_player_help, multi_player_help_table, x, y);
}

void Set_Modem_Setup_Screen_Help_List(int x, int y) {
  Install_Shifted(modem_help, modem_help_table, x, y);
}

void Set_Null_Modem_Setup_Screen_Help_List(int x, int y) {
  Install_Shifted(null_modem_help, null_modem_help_table, x, y);
}

void Set_Diplomacy_Request_Help_List(const s_help_list buttons[3], int x, int y) {
  for (int i = 0; i < 3; ++i) {
    talk_request_help[i] = buttons[i];
    talk_request_help[i].help_entry = talk_request_help_table[i].help_entry;
  }
  Offset_Help_Field_XYs(talk_request_help, 3, x, y);
  talk_request_help[3] = talk_request_help_table[3];
  My_Set_Help_List(talk_request_help, TALK_REQUEST_HELP_REGIONS);
}
