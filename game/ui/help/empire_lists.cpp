// The help lists of the empire's summaries: the planet summary, the colonies
// summary, the build-queue popup and its refit popup.
#include <iterator>

#include "game/ui/help_lists.h"

namespace {

s_help_list planet_summary_help[] = {
    {337, 18, 36, 414, 470},   // the planet rows
    {343, 418, 16, 436, 470},  // the scroll bar and its arrows
    {345, 443, 17, 623, 150},  // the small map and the status line
    {348, 441, 200, 499, 225}, {349, 501, 200, 565, 225}, {350, 567, 200, 625, 225},
    {351, 441, 266, 625, 287}, {352, 441, 289, 625, 310}, {353, 441, 312, 625, 333},
    {354, 441, 335, 625, 356}, {355, 441, 358, 625, 379}, {356, 454, 386, 609, 408},
    {357, 454, 413, 610, 437}, {358, 454, 440, 610, 465}, {338, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};

constexpr std::int16_t kColonyNamesHelp = 514;
constexpr std::int16_t kColonySummaryHelp = 513;

s_help_list colony_summary_help[] = {
    {kColonyNamesHelp, 12, 35, 101, 345},  // the colony names
    {515, 101, 35, 226, 345},              // farmers
    {516, 236, 35, 368, 345},              // workers
    {517, 378, 35, 502, 345},              // scientists
    {518, 512, 35, 597, 345},              // the products
    {519, 599, 35, 617, 345},              // buy buttons
    {520, 619, 15, 639, 345},              // scrolling
    {521, 13, 349, 100, 442},              // planet facts
    {522, 106, 349, 366, 402},             // production rows
    {523, 106, 421, 366, 440},             // morale
    {524, 380, 349, 508, 440},             // the small map
    {525, 520, 349, 626, 440},             // the empire's totals
    {526, 531, 445, 639, 470},             // return
    {kColonySummaryHelp, 0, 0, 639, 31},   // the headings
    {527, 89, 446, 138, 470},
    {528, 140, 446, 217, 470},
    {529, 219, 446, 260, 470},
    {530, 262, 446, 324, 470},
    {531, 326, 446, 391, 470},
    {532, 393, 446, 478, 470},
    {533, 480, 446, 529, 470},
    {kColonySummaryHelp, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};

s_help_list building_queue_help[] = {
    {501, 13, 20, 184, 489},    // the buildings
    {502, 485, 20, 623, 328},   // ships and special products
    {503, 207, 329, 458, 470},  // the queue
    {504, 203, 9, 460, 110},    // the picture
    {505, 203, 111, 460, 300},  // the description
    {506, 490, 342, 630, 370},  // auto-build
    {507, 492, 379, 555, 405},  // refit
    {508, 561, 379, 630, 405},  // design
    {509, 503, 411, 630, 440},  // repeat
    {510, 560, 447, 630, 470},  // OK
    {537, 493, 447, 555, 470},  // cancel
    {511, 306, 21, 460, 100},   // cost and time
    {512, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};

// The refit popup over the build queue: the ship grid, the ship's data, the
// scroll bar, the down arrow, the up arrow, Cancel and the popup. Cancel
// shares the build queue's record; the grid, the bar and the up arrow have
// their own (the colonies summary's records of the numbers they might have
// shared tell of its columns).
s_help_list refit_ship_popup_help[REFIT_SHIP_POPUP_HELP_REGIONS] = {
    {661, 158, 46, 459, 230},   // the ships
    {535, 166, 246, 453, 419},  // the data of the ship under the pointer
    {662, 467, 68, 479, 405},   // the scroll bar
    {536, 467, 406, 492, 423},  // down
    {663, 467, 45, 492, 62},    // up
    {537, 273, 439, 366, 463},  // cancel
    {534, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};

void List_Empire_Help(std::vector<int>& records) {
  Add_Help_Entries(records, planet_summary_help);
  records.push_back(kColonyNamesHelp);
  records.push_back(kColonySummaryHelp);
  Add_Help_Entries(records, colony_summary_help);
  Add_Help_Entries(records, building_queue_help);
  Add_Help_Entries(records, refit_ship_popup_help);
}
Help_Records_Registration empire_help("planet and colony summaries, build queue, refit",
                                      List_Empire_Help);

}  // namespace

void Set_PlntSum_Screen_Help_List() {
  My_Set_Help_List(planet_summary_help, static_cast<int>(std::size(planet_summary_help)));
}

void Set_Colony_Summary_Screen_Help_List() {
  Set_Colony_Summary_Name_Help(true);
  My_Set_Help_List(colony_summary_help, static_cast<int>(std::size(colony_summary_help)));
}

void Set_Colony_Summary_Name_Help(bool shown) {
  // The names' region and the whole screen's, which would answer for them.
  colony_summary_help[0].help_entry = static_cast<std::int16_t>(shown ? kColonyNamesHelp : -1);
  colony_summary_help[std::size(colony_summary_help) - 1].help_entry =
      static_cast<std::int16_t>(shown ? kColonySummaryHelp : -1);
}

void Set_Building_Queue_Screen_Help_List() {
  My_Set_Help_List(building_queue_help, static_cast<int>(std::size(building_queue_help)));
}

void Set_Refit_Ship_Popup_Help_List() {
  My_Set_Help_List(refit_ship_popup_help, REFIT_SHIP_POPUP_HELP_REGIONS);
}
