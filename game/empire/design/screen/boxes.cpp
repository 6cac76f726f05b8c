// The design screen's replacement boxes: the shield or computer box, the
// special-system box and the weapon box with its filters, arcs, racks and
// modifications. Each stands over the darkened design screen, runs its own
// input loop and changes the design template when the player chooses.
#include "game/ui/boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"
#include "game/ui/weapon_box_layout.h"

namespace {

// A list with more rows than this scrolls, and only then gets scroll buttons.
constexpr int kShownRows = 10;

enum : int {
  PIC_SCROLL_UP = 21,
  PIC_SCROLL_DOWN = 22,
  PIC_FILTERS = 28,  // beam, missile, bomb, special
  PIC_WEAPON_CANCEL = 32,
  PIC_WEAPON_ACCEPT = 33,
  PIC_WEAPON_TOP = 34,
  PIC_WEAPON_ROW = 35,
  PIC_WEAPON_BOTTOM = 36,
  PIC_MARKER = 37,
  PIC_RACK = 38,
  PIC_ARCS = 39,
  PIC_MOD_ROW = 55,
  PIC_BOX_TOP = 74,
  PIC_BOX_ROW = 75,
  PIC_BOX_BOTTOM = 76,
  PIC_BOX_CANCEL = 77,
};

std::uint8_t* Design_Box_Picture(int entry) {
  return Design_Screen_Picture(entry);
}

// The frame picks which of the picture's frames is drawn; callers pass 1 or 2 for a lit or
// selected state. A missing picture draws nothing.
void Draw_Box_Picture(int x, int y, int entry, int frame = 0) {
  std::uint8_t* p = Design_Box_Picture(entry);
  if (p == nullptr) return;
  Set_Animation_Frame(p, static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
}

void Text_Style(int style, bool lit) {
  std::uint8_t colors[8];
  // The lit flag picks between two pairs of colour indices for the style's foreground and shade.
  Get_Qov_Font_Colors(style, lit ? 0x6F : 0x96, lit ? 0x73 : 0x9A, colors);
  Set_Font_Style(style, colors);
}

// The dimmed lines (a modification the weapon cannot take, a special
// fitted elsewhere) in a mid gray: set apart from the blues of the lines
// that can be chosen, and still reading at 3:1 and more on the boxes' dark
// blue (the dark blues they took stood at 1.5:1).
constexpr int kDimmedText = 28;

void Dim_Style(int style) {
  std::uint8_t colors[8];
  // The dimmed colour is used for both indices, so dimmed text has no separate shade.
  Get_Qov_Font_Colors(style, kDimmedText, kDimmedText, colors);
  Set_Font_Style(style, colors);
}

// The design screen, darkened, on the back page.
void Draw_Darkened_Design_Screen() {
  // Drawn on the off page and darkened across all 640×480 pixels, then copied to the back page.
  // Each redraw of the box starts from this copy.
  Set_Page_Off();
  Draw_Design_Screen();
  Darken_Fill(0, 0, 639, 479);
  Copy_Off_To_Back();
}

// The background again after the box's list changed.
void Redraw_Main_Design_Screen_To_Background() {
  // The weapon box can change height when a filter changes its list. Re-darkening the screen
  // removes the outline of the taller box.
  Draw_Darkened_Design_Screen();
}

// The open box's drawing, for its redraw function.
std::function<void()> open_box_draw;

// Runs a box's loop until it closes.
template <typename Fields, typename Draw_Fn, typename Evaluate>
void Run_Box(Fields add_fields, Draw_Fn draw, Evaluate evaluate) {
  // add_fields builds the box's fields, draw(hovered) paints it, and evaluate(input, hovered)
  // returns true to close. The darkened screen must be on the back page before the first draw,
  // because each draw starts by copying it.
  Draw_Darkened_Design_Screen();
  // The box puts up its own help with its fields; the screen's comes back
  // when it closes.
  Save_Help_List();
  add_fields();
  int hovered = 0;
  // The lambda captures this call's locals by reference, so it is valid only while Run_Box runs;
  // it is cleared before returning.
  open_box_draw = [&] {
    Copy_Back_To_Off();
    draw(hovered);
  };
  Assign_Auto_Function(Draw_Open_Box, 1);
  // When no input can come, the loop is skipped and the box closes without changing the design.
  if (Input_Can_Come()) {
    Run_Input_Loop(1, [&](int input) {
      // The hovered field is refreshed each step and used by the next draw to light the row under
      // the pointer.
      hovered = Scan_Input();
      if (evaluate(input, hovered)) return Loop_Step::kLeave;
      // Any input may scroll, choose or filter, which changes which fields exist, so they are
      // rebuilt before the next step.
      if (input != 0) add_fields();
      Draw_Open_Box();
      return Loop_Step::kPresent;
    });
  }
  // The auto function is removed before open_box_draw is cleared. The help list is restored after
  // the fields are cleared, and the design screen becomes current again.
  Deactivate_Auto_Function();
  open_box_draw = nullptr;
  Clear_Fields();
  Restore_Help_List();
  current_screen = SCREEN_DESIGN;
}

// Returns the position of a field number in the array. Non-positive numbers never match, so
// FIELD_NONE slots and unset entries are ignored.
int Find(const std::int16_t* fields, int count, int field) {
  if (field <= 0) return -1;
  for (int i = 0; i < count; ++i) {
    if (fields[i] == field) return i;
  }
  return -1;
}

// ------------------------------------------------------------ generic box

// The list boxes' parts, from the box's corner: the top with the headings
// above the rows, the rows, the bottom with the cancel button; the right
// ends of the columns (name, cost, space, strength or value).
constexpr int kListTop = 24;
constexpr int kListRow = 16;
constexpr int kListBottom = 30;
constexpr int kListCancelX = 90;  // from the right edge
constexpr int kListCancelY = 6;   // below the rows
constexpr int kColumnWidth = 80;
constexpr int kComponentCost = 330, kComponentSpace = 420, kComponentValue = 520;
constexpr int kSpecialCost = 400, kSpecialSpace = 480;

struct s_list_box {
  Design_Box_Help_Kind kind = DESIGN_BOX_SHIELD;
  // Choice ids in list order; an id of 0 is the "none" row.
  std::int16_t rows[MAX_DESIGN_CHOICES];
  int count = 0;
  // first is the scroll offset, the index of the top row shown.
  int first = 0;
  int x = 0, y = 0, width = 600;
  // Field numbers of the rows on screen, by screen position, not by list index.
  std::int16_t row_fields[kShownRows];
  std::int16_t cancel = FIELD_NONE, up = FIELD_NONE, down = FIELD_NONE;
  // The box's face: a click on it, between its rows, closes nothing.
  std::int16_t face = FIELD_NONE;
};

// For example, count 14 with first 6 shows 8 rows; with first 4 it shows the full 10.
int Shown(const s_list_box& b) {
  return std::min(kShownRows, b.count - b.first);
}

// The height follows the whole list, not the scroll offset. For example, 3 choices give 24+48+30 =
// 102 pixels and any list of 10 or more gives 214.
int List_Box_Height(const s_list_box& b) {
  return kListTop + kListRow * std::min(kShownRows, b.count) + kListBottom;
}

int List_Row_Y(const s_list_box& b, int row) {
  return b.y + kListTop + kListRow * row;
}

s_help_rect Help_Rect(int x1, int y1, int x2, int y2) {
  return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

s_help_rect Field_Rect(int field) {
  if (field <= 0) return HELP_NO_RECT;
  return {fields[field].xmin, fields[field].ymin, fields[field].xmax, fields[field].ymax};
}

// The box's help: its none row while shown, its headings by its columns,
// its cancel button and the screen around it.
void Set_List_Box_Help(const s_list_box& b) {
  s_design_box_help_area area;
  area.box = Help_Rect(b.x, b.y, b.x + b.width - 1, b.y + List_Box_Height(b) - 1);
  // The none row has its own help only while it is the top row on screen.
  area.none_row = b.first == 0 && b.rows[0] == 0 ? Field_Rect(b.row_fields[0]) : HELP_NO_RECT;
  area.cancel = Field_Rect(b.cancel);
  const bool special = b.kind == DESIGN_BOX_SPECIAL;
  const int cost = special ? kSpecialCost : kComponentCost;
  const int space = b.kind == DESIGN_BOX_SHIELD ? kComponentSpace : special ? kSpecialSpace : 0;
  const int value = special ? 0 : kComponentValue;
  const int top = b.y, bottom = b.y + kListTop - 1;
  const auto column = [&](int right) {
    // Each heading area is the 80-pixel column ending at that column's right edge. A right edge of
    // 0 (the computer box's space, the special box's value) gives no area.
    return right > 0 ? Help_Rect(b.x + right - kColumnWidth + 1, top, b.x + right, bottom)
                     : HELP_NO_RECT;
  };
  // The name heading runs from the box's left edge to where the cost column starts.
  area.headings[0] = Help_Rect(b.x, top, b.x + cost - kColumnWidth, bottom);
  area.headings[1] = column(cost);
  area.headings[2] = column(space);
  area.headings[3] = column(value);
  Set_Design_Box_Help_List(b.kind, area);
}

void Place_List_Box(s_list_box& b) {
  // For example, width 600 gives x 20, and a 214-pixel box gives y (440-214)/2 = 113.
  b.x = (640 - b.width) / 2;
  b.y = (440 - List_Box_Height(b)) / 2;
}

void Add_List_Box_Fields(s_list_box& b) {
  Clear_Fields();
  // The rows come first and answer right clicks.
  Add_Placeholder_Field();
  // Clearing every slot first keeps field numbers of rows no longer shown from matching a later
  // click.
  for (auto& f : b.row_fields) f = FIELD_NONE;
  const int shown = Shown(b);
  // The rows reach across the box, short of the scroll buttons when it has
  // them.
  const int row_x2 = b.count > kShownRows ? b.x + b.width - 40 : b.x + b.width;
  for (int i = 0; i < shown; ++i) {
    const int y = List_Row_Y(b, i);
    b.row_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(b.x + 10, y, row_x2, y + 12, "", SOUND_BUTTON_CLICK));
  }
  b.up = b.down = FIELD_NONE;
  if (b.count > kShownRows) {
    b.up = static_cast<std::int16_t>(Add_Button_Field(b.x + b.width - 30, List_Row_Y(b, 0), "",
                                                      Design_Box_Picture(PIC_SCROLL_UP), "",
                                                      SOUND_BUTTON_CLICK));
    b.down = static_cast<std::int16_t>(
        Add_Button_Field(b.x + b.width - 30, List_Row_Y(b, kShownRows - 1), "",
                         Design_Box_Picture(PIC_SCROLL_DOWN), "", SOUND_BUTTON_CLICK));
  }
  const int bottom = List_Row_Y(b, std::min(kShownRows, b.count));
  // The escape key also triggers cancel.
  b.cancel = static_cast<std::int16_t>(
      Add_Button_Field(b.x + b.width - kListCancelX, bottom + kListCancelY, "",
                       Design_Box_Picture(PIC_BOX_CANCEL), "\x1b", SOUND_BUTTON_CLICK));
  // The face field covers the box, so a click on it between rows has a positive number that the
  // evaluate functions exclude from closing. The screen-wide field after it gives clicks outside
  // the box a field number as well.
  b.face = static_cast<std::int16_t>(
      Add_Hidden_Field(b.x, b.y, b.x + b.width - 1, b.y + List_Box_Height(b) - 1, "", -1));
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  Set_List_Box_Help(b);
}

void Draw_List_Box_Frame(const s_list_box& b) {
  Draw_Box_Picture(b.x, b.y, PIC_BOX_TOP);
  // One row picture per row up to 10, the same count List_Box_Height uses, so the bottom picture
  // meets the height.
  for (int i = 0; i < std::min(kShownRows, b.count); ++i)
    Draw_Box_Picture(b.x, List_Row_Y(b, i), PIC_BOX_ROW);
  Draw_Box_Picture(b.x, List_Row_Y(b, std::min(kShownRows, b.count)), PIC_BOX_BOTTOM);
}

bool Scroll(s_list_box& b, int input) {
  // The field > 0 checks stop an absent button from matching. Either button returns true even when
  // it cannot move, so the click is consumed and nothing is chosen.
  if (input == b.up && b.up > 0) {
    b.first = std::max(0, b.first - 1);
    return true;
  }
  if (input == b.down && b.down > 0) {
    if (b.first + kShownRows < b.count) ++b.first;
    return true;
  }
  return false;
}

// Shared by the shield, computer and special boxes and reset to defaults each time one opens.
s_list_box list_box;

}  // namespace

void Draw_Open_Box() {
  // Does nothing while no box is open.
  if (open_box_draw) open_box_draw();
}

namespace {

// The rows of the shield box and of the computer box: name, cost (and the
// shield's space) for the template's hull, and strength or value.
void Print_Shield_Data(const s_list_box& b, int hovered) {
  // Cost and space depend on the template's hull, through the column picked here.
  const int column = Component_Column(design.hull);
  for (int i = 0; i < Shown(b); ++i) {
    const int r = b.rows[b.first + i];
    const int y = List_Row_Y(b, i) + 2;
    // A row is lit when it holds the design's current shield or is under the pointer.
    Text_Style(1, r == design.shield || hovered == b.row_fields[i]);
    // Row 0 prints the "no shield" text but still prints the numbers of entry 0.
    Print(b.x + 14, y, r == 0 ? Q_Message(QS_DESIGN_NO_SHIELD) : shields[r].name);
    Print_Integer_Right(b.x + kComponentCost, y, shields[r].cost[column]);
    Print_Integer_Right(b.x + kComponentSpace, y,
                        Shield_Space_Given_M_Level(r, design.hull, PLAYER_NUM));
    Print_Integer_Right(b.x + kComponentValue, y, shields[r].strength);
  }
}

void Print_Computer_Data(const s_list_box& b, int hovered) {
  for (int i = 0; i < Shown(b); ++i) {
    const int r = b.rows[b.first + i];
    const int y = List_Row_Y(b, i) + 2;
    Text_Style(1, r == design.computer || hovered == b.row_fields[i]);
    Print(b.x + 14, y, computers[r].name);
    Print_Integer_Right(b.x + kComponentCost, y, Computer_Cost(r, design.hull));
    Print_Integer_Right(b.x + kComponentValue, y, computers[r].attack_bonus);
  }
}

}  // namespace

void Generic_Replacement_Box(int kind) {
  // A kind of APP_TYPE_SHIELD opens the shield box; any other kind opens the computer box.
  s_list_box& b = list_box;
  b = s_list_box{};
  const bool shield = kind == APP_TYPE_SHIELD;
  b.kind = shield ? DESIGN_BOX_SHIELD : DESIGN_BOX_COMPUTER;
  b.count = Generic_Replacement_Box_Choices(kind, b.rows);
  Place_List_Box(b);
  Run_Box([&] { Add_List_Box_Fields(b); },
          [&](int hovered) {
            Draw_List_Box_Frame(b);
            Text_Style(2, false);
            Print(b.x + 14, b.y + 6,
                  Q_Message(shield ? QS_DESIGN_SHIELD_HEADING : QS_DESIGN_COMPUTER_HEADING));
            Print_Right(b.x + kComponentCost, b.y + 6, Q_Message(QS_DESIGN_COST));
            if (shield) Print_Right(b.x + kComponentSpace, b.y + 6, Q_Message(QS_DESIGN_SPACE));
            Print_Right(b.x + kComponentValue, b.y + 6,
                        Q_Message(shield ? QS_DESIGN_STRENGTH_HEADING : QS_DESIGN_VALUE_HEADING));
            if (shield) {
              Print_Shield_Data(b, hovered);
            } else {
              Print_Computer_Data(b, hovered);
            }
          },
          [&](int input, int) {
            if (Scroll(b, input)) return false;
            if (input == b.cancel) return true;
            // A right click arrives as the negated field number. It shows the description of the
            // row's choice, but not for the none row, and never closes the box.
            if (input < -1 && input > FIELD_NONE) {
              const int row = Find(b.row_fields, kShownRows, -input);
              if (row >= 0) {
                const int r = b.rows[b.first + row];
                if (r > 0) {
                  char text[1200];
                  const int application =
                      shield ? shields[r].application : computers[r].application;
                  Get_Application_Description(text, sizeof text, application);
                  Text_Box(shield ? shields[r].name : computers[r].name, text);
                }
              }
              return false;
            }
            // A left click on a row sets the choice and recalculates the design, so the screen's
            // totals reflect it once the box closes.
            const int row = Find(b.row_fields, kShownRows, input);
            if (row >= 0) {
              const int r = b.rows[b.first + row];
              if (shield) {
                design.shield = static_cast<std::int16_t>(r);
              } else {
                design.computer = static_cast<std::int16_t>(r);
              }
              Update_Calculated_Design_Data(PLAYER_NUM);
              return true;
            }
            // A click beside the box closes it.
            return input > 0 && input != b.face;
          });
}

void System_Added_Cost_And_Space(int special, std::int32_t* cost, std::int32_t* space) {
  *cost = Special_Cost(special, design.hull, PLAYER_NUM);
  *space = Special_Space(special, design.hull, PLAYER_NUM);
}

namespace {

// The rows of the special-system box: name, cost and space for the
// template's hull; a special fitted elsewhere in the design is dimmed, the
// one being replaced lit.
void Print_Special_System_Data(const s_list_box& b, int hovered, int replaced) {
  for (int i = 0; i < Shown(b); ++i) {
    const int s = b.rows[b.first + i];
    const int y = List_Row_Y(b, i) + 2;
    // The special being replaced is excluded, so its own slot is not dimmed even though the design
    // has it.
    const bool fitted = s > 0 && s != replaced && Current_Design_Has_Special_System(design, s);
    if (fitted) {
      Dim_Style(1);
    } else {
      Text_Style(1, hovered == b.row_fields[i] || (s > 0 && s == replaced));
    }
    // The none row prints its text and no numbers.
    if (s == 0) {
      Print(b.x + 14, y, Q_Message(QS_SHIP_NONE));
      continue;
    }
    Print(b.x + 14, y, specials[s].name);
    std::int32_t cost = 0, space = 0;
    System_Added_Cost_And_Space(s, &cost, &space);
    Print_Integer_Right(b.x + kSpecialCost, y, cost);
    Print_Integer_Right(b.x + kSpecialSpace, y, space);
  }
}

}  // namespace

void Special_Systems_Box(int position) {
  s_list_box& b = list_box;
  b = s_list_box{};
  b.kind = DESIGN_BOX_SPECIAL;
  b.count = Special_System_Choices(b.rows);
  Place_List_Box(b);
  // A position outside the special slots gives replaced 0, so no row is lit as the replaced one.
  const int replaced =
      position >= 0 && position < MAX_DESIGN_SPECIALS ? design.special[position].special : 0;
  Run_Box([&] { Add_List_Box_Fields(b); },
          [&](int hovered) {
            Draw_List_Box_Frame(b);
            Text_Style(2, false);
            Print(b.x + 14, b.y + 6, Q_Message(QS_DESIGN_SPECIAL_HEADING));
            Print_Right(b.x + kSpecialCost, b.y + 6, Q_Message(QS_DESIGN_COST));
            Print_Right(b.x + kSpecialSpace, b.y + 6, Q_Message(QS_DESIGN_SPACE));
            Print_Special_System_Data(b, hovered, replaced);
          },
          [&](int input, int) {
            if (Scroll(b, input)) return false;
            if (input == b.cancel) return true;
            if (input < -1 && input > FIELD_NONE) {
              const int row = Find(b.row_fields, kShownRows, -input);
              if (row >= 0 && b.rows[b.first + row] > 0) {
                const int s = b.rows[b.first + row];
                char text[1200];
                Get_Application_Description(text, sizeof text, specials[s].application);
                Text_Box(specials[s].name, text);
              }
              return false;
            }
            const int row = Find(b.row_fields, kShownRows, input);
            if (row >= 0) {
              char text[200];
              // A nonzero result is a refusal with its reason written into text. The reason is
              // shown as a warning and the box stays open for another choice.
              const int refused = Choose_Special_System(position, b.rows[b.first + row], text,
                                                        static_cast<int>(sizeof text));
              if (refused == 0) return true;
              Warning_Box(text);
              return false;
            }
            return input > 0 && input != b.face;
          });
}

// ------------------------------------------------------------ weapon box

namespace {

void List_Modification_Help(std::vector<int>& records) {
  // The registration object below is built during static initialization and lists records
  // base+0..base+MOD_LAST plus the cancel help under "weapon box".
  for (int m = 0; m <= MOD_LAST; ++m) records.push_back(HELP_MODIFICATION_BASE + m);
  records.push_back(WEAPON_BOX_CANCEL_HELP);
}
Help_Records_Registration modification_help("weapon box", List_Modification_Help);

// A modification's help: what every modification does (the first record),
// then what this one does.
void Show_Modification_Help(int m) {
  char intro[1200], own[1200];
  Get_Help_LBX_Message(HELP_MODIFICATION_BASE, intro, sizeof intro);
  Get_Help_LBX_Message(HELP_MODIFICATION_BASE + m, own, sizeof own);
  // A space is added only when both parts are present; with an empty intro the text is just the
  // modification's own help.
  std::string text = intro;
  if (!text.empty() && own[0] != '\0') text += ' ';
  text += own;
  Text_Box(weapon_modifications[m].name, text.c_str());
}

// The same five buttons serve as arc buttons for beams and rack buttons for rack weapons, so both
// counts must match.
static_assert(WEAPON_BOX_ARC_BUTTONS == NUM_RACK_CHOICES);
// Maps button index to arc bit; the fifth button is all round.
constexpr int kArcBits[NUM_RACK_CHOICES] = {ARC_FORWARD, ARC_FORWARD_WIDE, ARC_REAR_WIDE, ARC_REAR,
                                            ARC_ALL_ROUND};

struct s_weapon_box {
  std::int16_t rows[MAX_DESIGN_CHOICES];
  int count = 0, first = 0;
  // chosen is -1 for nothing chosen yet, which makes accept close without change.
  int chosen = -1;  // the weapon chosen, 0 none
  int arcs = 0, rack = DEFAULT_RACK_CHOICE;
  // Bit m set means modification m is on; mod_fields below is indexed by m, and slot 0 is never
  // filled.
  std::uint16_t mods = 0;
  int x = WEAPON_BOX_X, y = WEAPON_BOX_LEAST_Y, list_rows = WEAPON_BOX_LEAST_ROWS;
  std::int16_t row_fields[kShownRows];
  std::int16_t arc_fields[NUM_RACK_CHOICES];
  std::int16_t mod_fields[MOD_LAST + 1];
  std::int16_t filter_fields[4];
  std::int16_t up = FIELD_NONE, down = FIELD_NONE, cancel = FIELD_NONE, accept = FIELD_NONE;
};

// Reset to defaults each time the box opens.
s_weapon_box wb;

int Chosen_Row(const s_weapon_box& b) {
  // Gives -1 when the chosen weapon is not in the list, as after a filter removed it.
  for (int i = 0; i < b.count; ++i) {
    if (b.rows[i] == b.chosen) return i;
  }
  return -1;
}

void Place_Weapon_Box(s_weapon_box& b) {
  b.list_rows = Weapon_Box_List_Rows(b.count);
  b.y = Weapon_Box_Y(b.count);
  // Keeps the scroll offset inside the new list: for example, count 12 with first 5 becomes 2, and
  // any count up to 10 gives 0.
  b.first = std::clamp(b.first, 0, std::max(0, b.count - kShownRows));
}

int Area_Y(const s_weapon_box& b) {
  return Weapon_Box_Area_Y(b.y, b.count);
}

int Row_Y(const s_weapon_box& b, int row) {
  return b.y + WEAPON_BOX_TOP + WEAPON_BOX_ROW * row;
}

int Arc_X(const s_weapon_box& b, int i) {
  return b.x + WEAPON_BOX_ARC_X + WEAPON_BOX_ARC_STEP * i;
}

void Add_Weapon_Box_Fields(s_weapon_box& b) {
  Clear_Fields();
  // The rows come first and answer right clicks.
  Add_Placeholder_Field();
  for (auto& f : b.row_fields) f = FIELD_NONE;
  for (auto& f : b.arc_fields) f = FIELD_NONE;
  for (auto& f : b.mod_fields) f = FIELD_NONE;
  const int shown = std::min(kShownRows, b.count - b.first);
  for (int i = 0; i < shown; ++i) {
    const int y = Row_Y(b, i);
    b.row_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(b.x + 10, y, b.x + 590, y + WEAPON_BOX_ROW - 1, "", SOUND_BUTTON_CLICK));
  }
  b.up = b.down = FIELD_NONE;
  if (b.count > kShownRows) {
    const int scroll_x = b.x + WEAPON_BOX_SCROLL_X;
    b.up = static_cast<std::int16_t>(Add_Button_Field(
        scroll_x, Row_Y(b, 0), "", Design_Box_Picture(PIC_SCROLL_UP), "", SOUND_BUTTON_CLICK));
    b.down = static_cast<std::int16_t>(
        Add_Button_Field(scroll_x, Row_Y(b, kShownRows) - WEAPON_BOX_SCROLL_HEIGHT, "",
                         Design_Box_Picture(PIC_SCROLL_DOWN), "", SOUND_BUTTON_CLICK));
  }
  const int area = Area_Y(b);
  const int kind = b.chosen > 0 ? Weapon_Type(b.chosen) : -1;
  // Arc and rack buttons exist only for beams and for weapons that take racks; otherwise those
  // slots stay FIELD_NONE.
  if (kind == WEAPON_BEAM || Weapon_Needs_Racks(b.chosen)) {
    for (int i = 0; i < NUM_RACK_CHOICES; ++i) {
      const int ax = Arc_X(b, i), ay = area + WEAPON_BOX_ARC_Y;
      b.arc_fields[i] = static_cast<std::int16_t>(
          Add_Hidden_Field(ax, ay, ax + WEAPON_BOX_ARC_WIDTH - 1, ay + WEAPON_BOX_ARC_HEIGHT, "",
                           SOUND_BUTTON_CLICK));
    }
  }
  if (b.chosen > 0) {
    int k = 0;
    for (int m = 1; m <= MOD_LAST; ++m) {
      if (!Mod_Allowed_On_Weapon_Type(kind, m)) continue;
      // k counts every modification the weapon type allows, including those Should_Add_Mod
      // rejects. The fields therefore sit on the same 7-row grid as the drawn names: k 9 is column
      // 1, row 2, at x+414, area+24.
      const int col = k / 7, row = k % 7;
      ++k;
      if (!Should_Add_Mod(b.chosen, m)) continue;
      const int mx = b.x + 224 + 190 * col, my = area + 12 * row;
      b.mod_fields[m] = static_cast<std::int16_t>(
          Add_Hidden_Field(mx, my, mx + 180, my + 11, "", SOUND_BUTTON_CLICK));
    }
  }
  const int buttons_y = Weapon_Box_Buttons_Y(b.y, b.count);
  for (int i = 0; i < WEAPON_BOX_FILTERS; ++i) {
    b.filter_fields[i] = static_cast<std::int16_t>(
        Add_Button_Field(b.x + WEAPON_BOX_FILTER_X[i], buttons_y, "",
                         Design_Box_Picture(PIC_FILTERS + i), "", SOUND_BUTTON_CLICK));
  }
  b.cancel = static_cast<std::int16_t>(Add_Button_Field(b.x + WEAPON_BOX_CANCEL_X, buttons_y, "",
                                                        Design_Box_Picture(PIC_WEAPON_CANCEL),
                                                        "\x1b", SOUND_BUTTON_CLICK));
  // The A key also triggers accept.
  b.accept = static_cast<std::int16_t>(
      Add_Button_Field(b.x + WEAPON_BOX_CANCEL_X, buttons_y + WEAPON_BOX_ACCEPT_DY, "",
                       Design_Box_Picture(PIC_WEAPON_ACCEPT), "A", SOUND_BUTTON_CLICK));
  // Here a click outside the box closes nothing: the evaluate function ignores unmatched fields.
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  // The box's help: its buttons, and the arc area, or the rack area while
  // the weapon chosen takes racks.
  Set_Weapon_Replacement_Screen_Help_List(b.count, b.x, b.y, Weapon_Needs_Racks(b.chosen) ? 1 : 0);
}

// The weapon table: one line per listed weapon with its name, damage, cost
// and space as one weapon with the current choices would have them, the
// chosen row marked; clipped short of the scroll bar.
void Print_Main_Weapon_Box(const s_weapon_box& b, int hovered) {
  const int shown = std::min(kShownRows, b.count - b.first);
  // The clip window keeps long names and numbers short of the scroll buttons; Reset_Window
  // restores it before the rest is drawn.
  Set_Window(0, 0, static_cast<std::int16_t>(b.x + 598), 479);
  for (int i = 0; i < shown; ++i) {
    const int w = b.rows[b.first + i];
    const int y = Row_Y(b, i) + 2;
    if (w == b.chosen) Draw_Box_Picture(b.x + 8, y, PIC_MARKER);
    Text_Style(1, w == b.chosen || hovered == b.row_fields[i]);
    if (w == 0) {
      Print(b.x + 24, y, Q_Message(QS_SHIP_NONE));
      continue;
    }
    Print(b.x + 24, y, weapons[w].name);
    const bool same = w == b.chosen;
    // Only the chosen row shows the current modifications, arcs and rack. Other rows show a single
    // weapon with no modifications, a forward arc for beams or all round otherwise, and the
    // default rack for rack weapons.
    const std::uint16_t mods = same ? b.mods : 0;
    const int arcs = same ? b.arcs : (Weapon_Type(w) == WEAPON_BEAM ? ARC_FORWARD : ARC_ALL_ROUND);
    const int rack =
        Weapon_Needs_Racks(w) ? Rack_Choice_Size(same ? b.rack : DEFAULT_RACK_CHOICE) : 0;
    char text[40];
    Weapon_Damage_String(w, mods, text, sizeof text);
    Print_Centered(b.x + 330, y, text);
    Print_Integer_Right(b.x + 450, y, Weapon_Cost(PLAYER_NUM, w, 1, arcs, rack, mods));
    Print_Integer_Right(b.x + 540, y, Weapon_Space(PLAYER_NUM, w, 1, arcs, rack, mods));
  }
  Reset_Window();
}

void Draw_Weapon_Box(const s_weapon_box& b, int hovered) {
  Draw_Box_Picture(b.x, b.y, PIC_WEAPON_TOP);
  // At least WEAPON_BOX_LEAST_ROWS row pictures are drawn, so a short list keeps the box's least
  // height.
  for (int i = 0; i < std::max(WEAPON_BOX_LEAST_ROWS, b.list_rows); ++i)
    Draw_Box_Picture(b.x, Row_Y(b, i), PIC_WEAPON_ROW);
  const int area = Area_Y(b);
  Draw_Box_Picture(b.x, area - WEAPON_BOX_AREA_GAP, PIC_WEAPON_BOTTOM);
  Text_Style(2, false);
  Print(b.x + 24, b.y + 6, Q_Message(QS_DESIGN_WEAPON_HEADING));
  Print_Centered(b.x + 330, b.y + 6, Q_Message(QS_DESIGN_DAMAGE_HEADING));
  Print_Right(b.x + 450, b.y + 6, Q_Message(QS_DESIGN_COST));
  Print_Right(b.x + 540, b.y + 6, Q_Message(QS_DESIGN_SPACE));
  Print_Main_Weapon_Box(b, hovered);
  // Arcs or racks.
  const int kind = b.chosen > 0 ? Weapon_Type(b.chosen) : -1;
  // A rack weapon shows rack buttons even when it is a beam; the arc buttons appear only for other
  // beams.
  if (Weapon_Needs_Racks(b.chosen)) {
    Text_Style(1, false);
    Print(b.x + 14, area, Q_Message(QS_DESIGN_RACK_HEADING));
    for (int i = 0; i < NUM_RACK_CHOICES; ++i) {
      Draw_Box_Picture(Arc_X(b, i), area + WEAPON_BOX_ARC_Y, PIC_RACK + 11 + i,
                       i == b.rack ? 1 : 0);
    }
  } else if (kind == WEAPON_BEAM) {
    Text_Style(1, false);
    Print(b.x + 14, area, Q_Message(QS_DESIGN_ARCS_HEADING));
    for (int i = 0; i < NUM_RACK_CHOICES; ++i) {
      Draw_Box_Picture(Arc_X(b, i), area + WEAPON_BOX_ARC_Y, PIC_ARCS + i,
                       (b.arcs & kArcBits[i]) != 0 ? 1 : 0);
    }
  }
  // Modifications.
  if (b.chosen > 0) {
    int k = 0;
    for (int m = 1; m <= MOD_LAST; ++m) {
      if (!Mod_Allowed_On_Weapon_Type(kind, m)) continue;
      const int col = k / 7, row = k % 7;
      ++k;
      const int mx = b.x + 224 + 190 * col, my = area + 12 * row;
      const bool on = (b.mods & (1u << m)) != 0;
      const int valid = Valid_Modifications(b.chosen, m);
      // Frame 2 marks an active modification, frame 1 one that can be chosen, and frame 0 one that
      // cannot. The name of one that cannot is dimmed.
      Draw_Box_Picture(mx, my, PIC_MOD_ROW, on ? 2 : valid == 1 ? 1 : 0);
      if (valid == 1) {
        Text_Style(1, on || hovered == b.mod_fields[m]);
      } else {
        Dim_Style(1);
      }
      Print(mx + 14, my + 1, weapon_modifications[m].name);
    }
  }
  // The notice.
  char text[120];
  // Without a choice the notice asks for one; bombs, fighters and specials show their info line;
  // other weapons show nothing.
  if (b.chosen <= 0) {
    Format_Message(text, sizeof text, QS_CHOOSE_WEAPON, "", "Choose a weapon.");
  } else {
    const int k2 = Weapon_Type(b.chosen);
    if (k2 == WEAPON_BOMB || k2 == WEAPON_FIGHTER || k2 == WEAPON_SPECIAL) {
      Format_Message(text, sizeof text, QS_WEAPON_INFO, "%s", "%s", weapons[b.chosen].name);
    } else {
      text[0] = '\0';
    }
  }
  // The no-space notice replaces whatever notice was set above.
  if (!Space_For_Weapon_Replacement()) {
    Format_Message(text, sizeof text, QS_NO_WEAPON_FITS, "", "No weapon fits into the space left.");
  }
  Text_Style(1, false);
  Print(b.x + 14, area + 70, text);
  for (int i = 0; i < WEAPON_BOX_FILTERS; ++i) {
    Draw_Box_Picture(b.x + WEAPON_BOX_FILTER_X[i], Weapon_Box_Buttons_Y(b.y, b.count),
                     PIC_FILTERS + i, weapon_filter_on[i] != 0 ? 1 : 0);
  }
}

void Choose_Weapon_Row(s_weapon_box& b, int w, const s_design_mount& old) {
  // Choosing the row already chosen keeps the current arcs, rack and modifications.
  if (w == b.chosen) return;
  b.chosen = w;
  // Going back to the mount's original weapon restores its arcs and modifications, and the rack
  // button whose size matches the old rack. If no size matches, the default rack is kept.
  if (w > 0 && w == old.weapon) {
    b.arcs = old.arcs;
    b.mods = old.modifications;
    b.rack = DEFAULT_RACK_CHOICE;
    for (int i = 0; i < NUM_RACK_CHOICES; ++i) {
      if (Rack_Choice_Size(i) == old.rack_size) b.rack = i;
    }
  } else {
    // Any other weapon starts with no modifications, a forward arc for beams or all round
    // otherwise, and the default rack.
    b.mods = 0;
    b.arcs = w > 0 && Weapon_Type(w) == WEAPON_BEAM ? ARC_FORWARD : ARC_ALL_ROUND;
    b.rack = DEFAULT_RACK_CHOICE;
  }
}

}  // namespace

void Weapons_Replacement_Box(int mount) {
  if (mount < 0 || mount >= NUM_WEAPON_SLOTS) return;
  s_weapon_box& b = wb;
  b = s_weapon_box{};
  // The mount is copied before any change, so choosing the original weapon again restores its
  // settings.
  const s_design_mount old = design.mount[mount];
  b.count = Weapon_Choices(weapon_filter_on, b.rows, mount);
  // chosen is set to -1 first so Choose_Weapon_Row does not take the starting weapon for the
  // current choice. An empty mount is then put back to -1, which leaves nothing marked and makes
  // an immediate accept a no-op.
  b.chosen = -1;
  Choose_Weapon_Row(b, old.weapon > 0 ? old.weapon : 0, old);
  if (old.weapon <= 0) b.chosen = -1;
  Place_Weapon_Box(b);
  const auto accept = [&]() -> bool {
    // Nothing chosen, or a choice the filters hid, closes the box and leaves the mount as it was.
    if (b.chosen < 0 || Chosen_Row(b) < 0) return true;  // nothing chosen: no change
    // A weapon whose arcs fail the check keeps the box open after the warning; the none row,
    // chosen 0, skips this check.
    if (b.chosen > 0 && !Weapon_Choice_Valid(b.chosen, b.arcs)) {
      Warning_Box(Q_Message(QS_CHOOSE_ARC));
      return false;
    }
    Apply_Weapon_Choice(mount, b.chosen, b.arcs, Rack_Choice_Size(b.rack), b.mods);
    return true;
  };
  Run_Box([&] { Add_Weapon_Box_Fields(b); }, [&](int hovered) { Draw_Weapon_Box(b, hovered); },
          [&](int input, int) {
            // Cancel closes without touching the mount.
            if (input == b.cancel && b.cancel > 0) return true;
            if (input == b.accept && b.accept > 0) return accept();
            if (input == b.up && b.up > 0) {
              b.first = std::max(0, b.first - 1);
              return false;
            }
            if (input == b.down && b.down > 0) {
              if (b.first + kShownRows < b.count) ++b.first;
              return false;
            }
            // On a right click, each check looks for the field in a different array, so at most
            // one help or description appears.
            if (input < -1 && input > FIELD_NONE) {
              if (-input == b.cancel) Draw_Help_Entry(WEAPON_BOX_CANCEL_HELP);
              const int m = Find(b.mod_fields, MOD_LAST + 1, -input);
              if (m > 0) Show_Modification_Help(m);
              const int row = Find(b.row_fields, kShownRows, -input);
              if (row >= 0 && b.rows[b.first + row] > 0) {
                const int w = b.rows[b.first + row];
                char text[1200];
                Get_Application_Description(text, sizeof text, weapons[w].application);
                Text_Box(weapons[w].name, text);
              }
              return false;
            }
            if (const int row = Find(b.row_fields, kShownRows, input); row >= 0) {
              const int w = b.rows[b.first + row];
              // Choosing the row already chosen accepts it.
              if (w == b.chosen) return accept();
              Choose_Weapon_Row(b, w, old);
              return false;
            }
            if (const int a = Find(b.arc_fields, NUM_RACK_CHOICES, input); a >= 0) {
              // A rack button sets the rack and makes the arcs all round. An arc button replaces
              // the whole arc mask with one bit: button 1 leaves only the forward-wide arc.
              if (Weapon_Needs_Racks(b.chosen)) {
                b.rack = a;
                b.arcs = ARC_ALL_ROUND;
              } else {
                b.arcs = kArcBits[a];
              }
              return false;
            }
            if (const int m = Find(b.mod_fields, MOD_LAST + 1, input); m > 0) {
              b.mods = Toggle_Modification(b.mods, m);
              return false;
            }
            if (const int i = Find(b.filter_fields, 4, input); i >= 0) {
              // Changing a filter rebuilds the list and re-places the box, because its height
              // follows the count. The chosen weapon stays chosen even when the filter hides it.
              weapon_filter_on[i] = weapon_filter_on[i] != 0 ? 0 : 1;
              b.count = Weapon_Choices(weapon_filter_on, b.rows, mount);
              Place_Weapon_Box(b);
              Redraw_Main_Design_Screen_To_Background();
              return false;
            }
            // Any other click, inside the box or beside it, is ignored.
            return false;
          });
}
