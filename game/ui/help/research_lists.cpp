// The help lists of the research panel and of its area lists: the panel's
// two columns of areas and the panel around them; a list's window and the
// panel behind it. The selection panel stands at x 161, the change panel at
// x 80; a list's window is 268 pixels wide, right or left in the panel.
#include <algorithm>

#include "game/ui/help_lists.h"

namespace {

constexpr std::int16_t kPanelHelp = 254;
constexpr std::int16_t kChangeHelp = 255;
constexpr std::int16_t kListHelp = 256;

constexpr s_help_list Panel(std::int16_t entry, std::int16_t x) {
  return {entry, x, 4, static_cast<std::int16_t>(x + 467), 472};
}
constexpr s_help_list Left_Column(std::int16_t entry, std::int16_t x) {
  return {entry, static_cast<std::int16_t>(x + 4), 4, static_cast<std::int16_t>(x + 239), 472};
}
constexpr s_help_list Right_Column(std::int16_t entry, std::int16_t x) {
  return {entry, static_cast<std::int16_t>(x + 240), 4, static_cast<std::int16_t>(x + 471), 472};
}
constexpr s_help_list Window(std::int16_t x) {
  return {kListHelp, x, 31, static_cast<std::int16_t>(x + 267), 449};
}
constexpr s_help_list Behind = {kListHelp, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2};

s_help_list select_help[3] = {Left_Column(kPanelHelp, 161), Right_Column(kPanelHelp, 161),
                              Panel(kPanelHelp, 161)};
s_help_list change_help[3] = {Left_Column(kChangeHelp, 80), Right_Column(kChangeHelp, 80),
                              Panel(kChangeHelp, 80)};
s_help_list select_list_right[2] = {Window(161 + 205), Behind};
s_help_list select_list_left[2] = {Window(161 + 6), Behind};
s_help_list change_list_right[2] = {Window(80 + 205), Behind};
s_help_list change_list_left[2] = {Window(80 + 6), Behind};

void List_Research_Help(std::vector<int>& records) {
  for (const s_help_list* list : {select_help, change_help}) Add_Help_Entries(records, list, 3);
  for (const s_help_list* list :
       {select_list_right, select_list_left, change_list_right, change_list_left}) {
    Add_Help_Entries(records, list, 2);
  }
}
Help_Records_Registration research_help("research panel", List_Research_Help);

// The panel's list behind the areas that answer for themselves.
s_help_list panel_working[RESEARCH_HELP_AREAS + 3];
void Panel_Help(const s_help_list* panel, const s_help_list* areas, int count) {
  count = areas != nullptr ? std::clamp(count, 0, RESEARCH_HELP_AREAS) : 0;
  for (int i = 0; i < count; ++i) {
    panel_working[i] = areas[i];
    panel_working[i].help_entry = HELP_FIELD_ANSWERS;
  }
  std::copy(panel, panel + 3, panel_working + count);
  My_Set_Help_List(panel_working, count + 3);
}

}  // namespace

void Technology_Select_Help(const s_help_list* areas, int count) {
  Panel_Help(select_help, areas, count);
}
void Technology_Change_Help(const s_help_list* areas, int count) {
  Panel_Help(change_help, areas, count);
}
void Tech_Select_List_Right_Help() {
  My_Set_Help_List(select_list_right, 2);
}
void Tech_Select_List_Left_Help() {
  My_Set_Help_List(select_list_left, 2);
}
void Tech_Change_List_Right_Help() {
  My_Set_Help_List(change_list_right, 2);
}
void Tech_Change_List_Left_Help() {
  My_Set_Help_List(change_list_left, 2);
}
