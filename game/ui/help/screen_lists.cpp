// The help lists of the screens whose regions follow what they show: the
// leaders screen (colony leaders or ship officers, its rows below their
// skills, the ship officers' empty ship slots) and the ship design screen
// (its weapon and special lists below their rows) with its replacement boxes
// (where each box stands and what it shows) and the fleet screen (its
// grid's empty slots).
#include <algorithm>
#include <iterator>

#include "game/ui/help_lists.h"
#include "game/ui/weapon_box_layout.h"

namespace {

// The leaders screen: four rows of 96 pixels, 109 apart, text from x 92; the
// system display or the ship slots, the galaxy map and the buttons on the
// right.
constexpr int kLeaderRows = 4;
constexpr int kRowTop = 34;
constexpr int kRowStep = 109;
constexpr int kRowHeight = 96;
constexpr int kSkillStep = 17;
// The skills' fields begin 34 pixels below the row's top, under the name and
// the cost or upkeep line; the row's region starts past the last one.
constexpr int kSkillsTop = 33;
// A row's region starts below its skills.
int Row_Top(int row, const std::int16_t* skill_counts) {
  const int n = skill_counts != nullptr ? skill_counts[row] : 0;
  return kRowTop + kRowStep * row + (n > 0 ? kSkillStep * n + kSkillsTop : 0);
}
constexpr s_help_list Row(int entry, int row) {
  return {static_cast<std::int16_t>(entry), 92, static_cast<std::int16_t>(kRowTop + kRowStep * row),
          295, static_cast<std::int16_t>(kRowTop + kRowStep * row + kRowHeight - 1)};
}

constexpr int kColOffRegions = 16;
constexpr int kColOffFirstRow = 3;
// The kind buttons (colony leaders at 9, ship officers at 156, 140 x 18
// each); the scroll buttons of the ships at (613, 22) and (613, 170), 20 x
// 14, shown with the ship officers only: the colony leaders' list holds the
// kind buttons' region in their places.
constexpr s_help_list kKindButtons = {313, 8, 4, 296, 29};
constexpr s_help_list kScrollUp = {314, 613, 22, 632, 35};
constexpr s_help_list kScrollDown = {314, 613, 170, 632, 183};
// The buttons below the map: hire (its dull picture when no leader waits),
// pool, dismiss (in hire mode the cancel button stands there) and return.
constexpr s_help_list kHireButton = {323, 313, 441, 382, 463};
constexpr s_help_list kPoolButton = {324, 388, 441, 457, 463};
constexpr s_help_list kDismissButton = {325, 460, 439, 532, 463};
constexpr s_help_list kReturnButton = {326, 538, 441, 627, 463};
constexpr s_help_list colony_leaders_help[kColOffRegions] = {
    kKindButtons,
    kKindButtons,
    {315, 8, 34, 90, 456},
    Row(316, 0),
    Row(317, 1),
    Row(318, 2),
    Row(319, 3),
    kKindButtons,
    {320, 301, 16, 610, 198},
    {321, 301, 200, 340, 220},
    {321, 571, 200, 610, 220},
    {322, 301, 224, 610, 400},
    kHireButton,
    kPoolButton,
    kDismissButton,
    kReturnButton,
};

constexpr int kShipOffRegions = 18;
constexpr int kShipOffFirstRow = 2;
constexpr int kShipSlots = 15;
constexpr int kShipSlotColumns = 5;
constexpr s_help_list ship_officers_help[kShipOffRegions] = {
    kKindButtons,
    kScrollUp,
    Row(327, 0),
    Row(328, 1),
    Row(329, 2),
    Row(330, 3),
    kScrollDown,
    {331, 8, 34, 90, 456},
    {332, 301, 0, 455, 15},
    {333, 456, 0, 610, 15},
    {334, 301, 200, 340, 220},
    {336, 345, 200, 566, 220},
    {335, 571, 200, 610, 220},
    {322, 301, 224, 610, 400},
    kHireButton,
    kPoolButton,
    kDismissButton,
    kReturnButton,
};
constexpr std::int16_t kShipSlotHelp = 333;
s_help_list leaders_working[kShipOffRegions + kShipSlots];

// The fleet screen: the map with its star line, the ship data, the grid's
// scroll buttons, the buttons below the grid and the filters.
constexpr int kFleetRegions = 12;
constexpr s_help_list fleet_help[kFleetRegions] = {
    {361, 15, 52, 319, 233},   {362, 19, 244, 317, 264},  {363, 15, 282, 320, 465},
    {364, 600, 53, 630, 345},  {365, 348, 380, 436, 403}, {366, 441, 380, 540, 403},
    {367, 549, 380, 629, 403}, {368, 425, 435, 481, 451}, {369, 487, 435, 543, 451},
    {370, 342, 430, 441, 453}, {371, 556, 430, 636, 453}, {374, 0, 0, 639, 45},
};
constexpr std::int16_t kFleetSlotHelp = 360;
constexpr int kFleetSlots = 20;
constexpr int kFleetSlotColumns = 4;
s_help_list fleet_working[kFleetRegions + kFleetSlots];

// The design screen: the weapon list (7th region) and the special list (8th)
// begin below their listed rows.
constexpr int kDesignRegions = 13;
constexpr int kDesignWeaponList = 6;
constexpr int kDesignSpecialList = 7;
constexpr int kDesignRowStep = 14;
constexpr int kDesignListHeader = 15;
constexpr s_help_list design_help[kDesignRegions] = {
    {375, 18, 17, 152, 44},    {376, 17, 46, 112, 150},   {377, 118, 54, 227, 149},
    {378, 232, 54, 430, 100},  {379, 232, 101, 430, 149}, {380, 437, 56, 627, 95},
    {381, 16, 155, 623, 272},  {382, 16, 305, 623, 422},  {383, 437, 97, 627, 123},
    {384, 437, 125, 627, 150}, {385, 374, 443, 455, 470}, {386, 461, 443, 541, 470},
    {387, 547, 443, 627, 470},
};
s_help_list design_working[kDesignRegions];

// The design screen's list boxes: the none row's help by the box's kind
// (shield, computer, special systems), the shield and computer boxes'
// headings (name, cost, space, strength or value), cancel button and
// surroundings, and the special-system box's.
constexpr std::int16_t kBoxNoneHelp[3] = {692, 693, 691};
constexpr std::int16_t kBoxHeadingHelp[DESIGN_BOX_HEADINGS] = {681, 682, 683, 684};
constexpr std::int16_t kBoxCancelHelp = 685;
constexpr std::int16_t kBoxAroundHelp = 686;
constexpr std::int16_t kSpecialBoxCancelHelp = 689;
constexpr std::int16_t kSpecialBoxAroundHelp = 687;
// The none row, the headings, cancel and the four sides around the box.
constexpr int kDesignBoxRegions = 1 + DESIGN_BOX_HEADINGS + 1 + 4;
s_help_list design_box_working[kDesignBoxRegions];

// The weapon box: the four filter buttons, accept, the scroll buttons, the
// arc area or the rack area.
constexpr std::int16_t kWeaponFilterHelp = 392;
constexpr std::int16_t kWeaponAcceptHelp = 396;
constexpr std::int16_t kWeaponScrollHelp = 397;
constexpr std::int16_t kWeaponArcsHelp = 398;
constexpr std::int16_t kWeaponRacksHelp = 399;
s_help_list weapon_box_working[WEAPON_BOX_HELP_REGIONS];

void Append_Rect(s_help_list* list, std::int16_t* count, int capacity, int entry,
                 const s_help_rect& r) {
  if (r.x1 > r.x2 || r.y1 > r.y2) return;
  Append_Help_List(list, count, capacity, entry, r.x1, r.y1, r.x2, r.y2);
}

// The screen above, below, left and right of the box.
void Append_Around(s_help_list* list, std::int16_t* count, int capacity, int entry,
                   const s_help_rect& box) {
  const auto rect = [](int x1, int y1, int x2, int y2) {
    return s_help_rect{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                       static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
  };
  Append_Rect(list, count, capacity, entry, rect(0, 0, HELP_WHOLE_X2, box.y1 - 1));
  Append_Rect(list, count, capacity, entry, rect(0, box.y2 + 1, HELP_WHOLE_X2, HELP_WHOLE_Y2));
  Append_Rect(list, count, capacity, entry, rect(0, box.y1, box.x1 - 1, box.y2));
  Append_Rect(list, count, capacity, entry, rect(box.x2 + 1, box.y1, HELP_WHOLE_X2, box.y2));
}

void Below_Rows(s_help_list& region, int rows) {
  const int top = region.y1 + kDesignRowStep * rows + kDesignListHeader;
  region.y1 = static_cast<std::int16_t>(std::min<int>(top, region.y2));
}

void List_Leader_Fleet_Design_Help(std::vector<int>& records) {
  Add_Help_Entries(records, colony_leaders_help);
  Add_Help_Entries(records, ship_officers_help);
  records.push_back(kShipSlotHelp);
  Add_Help_Entries(records, fleet_help);
  records.push_back(kFleetSlotHelp);
  Add_Help_Entries(records, design_help);
  records.insert(records.end(), std::begin(kBoxNoneHelp), std::end(kBoxNoneHelp));
  records.insert(records.end(), std::begin(kBoxHeadingHelp), std::end(kBoxHeadingHelp));
  records.insert(records.end(),
                 {kBoxCancelHelp, kBoxAroundHelp, kSpecialBoxCancelHelp, kSpecialBoxAroundHelp,
                  kWeaponAcceptHelp, kWeaponScrollHelp, kWeaponArcsHelp, kWeaponRacksHelp});
  for (int i = 0; i < WEAPON_BOX_FILTERS; ++i) records.push_back(kWeaponFilterHelp + i);
}
Help_Records_Registration leader_fleet_design_help("leaders, fleet and design screens",
                                                   List_Leader_Fleet_Design_Help);

}  // namespace

void Set_ColOff_Screen_Help_List(const std::int16_t* skill_counts) {
  std::copy(std::begin(colony_leaders_help), std::end(colony_leaders_help), leaders_working);
  for (int r = 0; r < kLeaderRows; ++r)
    leaders_working[kColOffFirstRow + r].y1 = static_cast<std::int16_t>(Row_Top(r, skill_counts));
  My_Set_Help_List(leaders_working, kColOffRegions);
}

void Set_ShipOff_Screen_Help_List(const std::int16_t* skill_counts, int big_icons_added) {
  std::copy(std::begin(ship_officers_help), std::end(ship_officers_help), leaders_working);
  for (int r = 0; r < kLeaderRows; ++r)
    leaders_working[kShipOffFirstRow + r].y1 = static_cast<std::int16_t>(Row_Top(r, skill_counts));
  std::int16_t count = kShipOffRegions;
  constexpr int capacity = kShipOffRegions + kShipSlots;
  if (big_icons_added <= 0) {
    // No ship shown: the whole slot area.
    Append_Help_List(leaders_working, &count, capacity, kShipSlotHelp, 301, 16, 610, 198);
  } else {
    for (int s = big_icons_added; s < kShipSlots; ++s) {
      const int x = 301 + 63 * (s % kShipSlotColumns), y = 16 + 62 * (s / kShipSlotColumns);
      Append_Help_List(leaders_working, &count, capacity, kShipSlotHelp, x, y, x + 62, y + 61);
    }
  }
  My_Set_Help_List(leaders_working, count);
}

void Set_Design_Screen_Help_List(int weapon_rows, int special_rows) {
  std::copy(std::begin(design_help), std::end(design_help), design_working);
  Below_Rows(design_working[kDesignWeaponList], std::max(weapon_rows, 0));
  Below_Rows(design_working[kDesignSpecialList], std::max(special_rows, 0));
  My_Set_Help_List(design_working, kDesignRegions);
}

void Set_Fleet_Screen_Help_List(int first_empty_slot) {
  std::copy(std::begin(fleet_help), std::end(fleet_help), fleet_working);
  std::int16_t count = kFleetRegions;
  constexpr int capacity = kFleetRegions + kFleetSlots;
  if (first_empty_slot <= 0) {
    Append_Help_List(fleet_working, &count, capacity, kFleetSlotHelp, 344, 53, 591, 353);
  } else {
    for (int s = first_empty_slot; s < kFleetSlots; ++s) {
      const int x = 342 + 64 * (s % kFleetSlotColumns), y = 52 + 64 * (s / kFleetSlotColumns);
      Append_Help_List(fleet_working, &count, capacity, kFleetSlotHelp, x, y, x + 63, y + 61);
    }
  }
  My_Set_Help_List(fleet_working, count);
}

void Set_Design_Box_Help_List(Design_Box_Help_Kind kind, const s_design_box_help_area& area) {
  std::int16_t count = 0;
  constexpr int capacity = kDesignBoxRegions;
  s_help_list* list = design_box_working;
  Append_Rect(list, &count, capacity, kBoxNoneHelp[kind], area.none_row);
  const bool special = kind == DESIGN_BOX_SPECIAL;
  if (!special) {
    for (int h = 0; h < DESIGN_BOX_HEADINGS; ++h)
      Append_Rect(list, &count, capacity, kBoxHeadingHelp[h], area.headings[h]);
  }
  Append_Rect(list, &count, capacity, special ? kSpecialBoxCancelHelp : kBoxCancelHelp,
              area.cancel);
  Append_Around(list, &count, capacity, special ? kSpecialBoxAroundHelp : kBoxAroundHelp, area.box);
  My_Set_Help_List(list, count);
}

void Set_Weapon_Replacement_Screen_Help_List(int count, int x, int y, int racks) {
  const auto region = [](int entry, int x1, int y1, int width, int height) {
    return s_help_list{static_cast<std::int16_t>(entry), static_cast<std::int16_t>(x1),
                       static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x1 + width - 1),
                       static_cast<std::int16_t>(y1 + height - 1)};
  };
  const int buttons_y = Weapon_Box_Buttons_Y(y, count);
  s_help_list* list = weapon_box_working;
  for (int i = 0; i < WEAPON_BOX_FILTERS; ++i) {
    list[i] = region(kWeaponFilterHelp + i, x + WEAPON_BOX_FILTER_X[i], buttons_y,
                     WEAPON_BOX_BUTTON_WIDTH, WEAPON_BOX_BUTTON_HEIGHT);
  }
  list[4] = region(kWeaponAcceptHelp, x + WEAPON_BOX_CANCEL_X, buttons_y + WEAPON_BOX_ACCEPT_DY,
                   WEAPON_BOX_BUTTON_WIDTH, WEAPON_BOX_BUTTON_HEIGHT);
  // The scroll buttons stand beside the list's rows while it has more than
  // it shows.
  const bool scrolls = count > WEAPON_BOX_SHOWN_ROWS;
  list[5] = region(scrolls ? kWeaponScrollHelp : -1, x + WEAPON_BOX_SCROLL_X, y + WEAPON_BOX_TOP,
                   WEAPON_BOX_SCROLL_WIDTH, WEAPON_BOX_ROW * WEAPON_BOX_SHOWN_ROWS);
  // The area's heading and its five buttons.
  list[6] = region(racks != 0 ? kWeaponRacksHelp : kWeaponArcsHelp, x + WEAPON_BOX_ARC_X,
                   Weapon_Box_Area_Y(y, count),
                   WEAPON_BOX_ARC_STEP * (WEAPON_BOX_ARC_BUTTONS - 1) + WEAPON_BOX_ARC_WIDTH,
                   WEAPON_BOX_ARC_Y + WEAPON_BOX_ARC_HEIGHT + 1);
  My_Set_Help_List(list, WEAPON_BOX_HELP_REGIONS);
}
