// The refit popups: the ship popup (a grid of the warships at the star, the
// ones that cannot be refitted marked with their reason) and the design
// popup (the empire's designs, those of the ship's hull size highlighted,
// and a new design).
#include "game/empire/refit/refit_popups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/design/design_info.h"
#include "game/empire/queue/build_queue.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

namespace {

constexpr const char* kArchive = "refitpup.LBX";
constexpr int kDesignSlotsShown = NUM_DESIGN_SLOTS - 1;  // the scratch slot is not offered

enum : int { PIC_FRAME = 0, PIC_UP = 1, PIC_DOWN = 2, PIC_CANCEL = 3, kPictures = 4 };

std::uint8_t* refit_pictures[kPictures];

void Draw_Refit_Picture(int x, int y, int entry) {
  if (entry < 0 || entry >= kPictures || refit_pictures[entry] == nullptr) return;
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), refit_pictures[entry]);
}

void Refit_Style(int style, int first, int second) {
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(style, first, second, colors);
  Set_Font_Style(style, colors);
}

bool Popup_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(kArchive) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

void Load_Refit_Pictures() {
  // Behind the pictures of the screen below, which stay where they are.
  for (int e = 0; e < kPictures; ++e) refit_pictures[e] = Far_Reload_Next(kArchive, e, screen_seg);
}

// A popup opens over the screen below: that screen's redraw function is kept
// (and put back on closing) and draws it once under the popup's frames.
void Open_Over_Screen_Below() {
  Auto_Function_Ptr below = nullptr;
  Get_Auto_Function(&below);
  Save_Auto_Function();
  Deactivate_Auto_Function();
  Mark_Block(screen_seg);
  Load_Refit_Pictures();
  Set_Page_Off();
  Execute_Auto_Function(below);
  Copy_Off_To_Back();
}

// The information paragraph of the ship or design under the pointer.
constexpr int kInfoX = 168, kInfoY = 248, kShipInfoWidth = 283, kDesignInfoWidth = 305;
constexpr int kInfoHeight = 169;

void Info_Style() {
  Refit_Style(1, 0x96, 0x9A);
}

// ------------------------------------------------------------ ship popup

// The list's scroll bar: a field over the track, its value the steps of a
// row of five still above the first row shown counted from the bottom (the
// top of the track is the first row).
constexpr int kRefitBarX = 468, kRefitBarY = 69, kBarWidth = 11, kBarHeight = 336;
constexpr int kBarTop = 69, kBarBottom = 404;

struct s_ship_popup {
  std::int16_t ships[MAX_REFIT_SHIPS];
  int count = 0, first = 0;
  std::int16_t cells[REFIT_CELLS];
  std::int16_t up = FIELD_NONE, down = FIELD_NONE, cancel = FIELD_NONE, bar = FIELD_NONE;
  std::int16_t bar_value = 0;
};
s_ship_popup sp;

// Rows of five beyond the first page: the steps the list can scroll.
int Scroll_Steps() {
  return sp.count > REFIT_CELLS ? (sp.count - REFIT_CELLS + REFIT_COLUMNS - 1) / REFIT_COLUMNS : 0;
}

// The first ship follows the scroll field.
void Update_First_Ship() {
  const int steps = Scroll_Steps();
  const int value = std::clamp<int>(sp.bar_value, 0, steps);
  sp.first = (steps - value) * REFIT_COLUMNS;
}

// The scroll field follows the first ship (after an arrow).
void Set_Bar_Value() {
  sp.bar_value = static_cast<std::int16_t>(Scroll_Steps() - sp.first / REFIT_COLUMNS);
}

int Cell_Ship(int cell) {
  const int k = sp.first + cell;
  return cell >= 0 && k < sp.count ? sp.ships[k] : -1;
}

void Add_Ship_List_Fields() {
  Clear_Fields();
  for (int i = 0; i < REFIT_CELLS; ++i) {
    const int x = 161 + 60 * (i % REFIT_COLUMNS), y = 49 + 61 * (i / REFIT_COLUMNS);
    sp.cells[i] =
        static_cast<std::int16_t>(Add_Hidden_Field(x, y, x + 54, y + 55, "", SOUND_BUTTON_CLICK));
  }
  sp.down = static_cast<std::int16_t>(Add_Button_Field(
      469, 407, "", refit_pictures[PIC_DOWN], Z_Strings(ZS_KEY_MINUS), SOUND_BUTTON_CLICK));
  sp.up = static_cast<std::int16_t>(Add_Button_Field(468, 46, "", refit_pictures[PIC_UP],
                                                     Z_Strings(ZS_KEY_PLUS), SOUND_BUTTON_CLICK));
  sp.bar = FIELD_NONE;
  if (Scroll_Steps() > 0) {
    const int steps = Scroll_Steps();
    sp.bar = static_cast<std::int16_t>(Add_Scroll_Field(
        kRefitBarX, kRefitBarY, 0, steps, 0, steps, kBarWidth, kBarHeight, &sp.bar_value, "", -1));
  }
  sp.cancel = static_cast<std::int16_t>(
      Add_Button_Field(274, 440, "", refit_pictures[PIC_CANCEL], "\x1b", SOUND_BUTTON_CLICK));
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

// Where the ships shown lie in the list, over the track. The popup's
// namespace keeps it apart from the other screens' bars in a batch.
namespace refit_popup {
void Draw_Bar_Indicator() {
  if (sp.count <= REFIT_CELLS) return;
  const int span = kBarBottom - kBarTop;
  const int top = kBarTop + span * sp.first / sp.count;
  const int height = std::max(4, span * REFIT_CELLS / sp.count);
  Fill(static_cast<std::int16_t>(kRefitBarX), static_cast<std::int16_t>(top),
       static_cast<std::int16_t>(kRefitBarX + kBarWidth - 1),
       static_cast<std::int16_t>(std::min(kBarBottom, top + height)), 0x6F);
}
}  // namespace refit_popup

// The centre of a cell of the grid.
int Cell_X(int cell) {
  return 188 + 60 * (cell % REFIT_COLUMNS);
}

int Cell_Y(int cell) {
  return 77 + 61 * (cell / REFIT_COLUMNS);
}

// One cell: the ship's picture and, over a ship that may not be refitted,
// the red reason.
void Draw_Ship2(int cell, int s) {
  const int cx = Cell_X(cell), cy = Cell_Y(cell);
  Remap_Draw_Ship_Centered(cx, cy, s);
  if (const int label = Refit_Label(colony_handle, s); label != 0) {
    Refit_Style(0, 0x2A, 0x2E);
    Print_Centered(cx, cy + 14, Z_Strings(label));
  }
}

// The ship under the pointer: its cell framed and its design paragraph
// printed below the grid.
void Scan_Ship_Info(int cell, int s) {
  Pulsing_Box(Cell_X(cell) - 27, Cell_Y(cell) - 28, 55, 56, 1, 0, 1);
  Info_Style();
  Draw_Ship_Info(s, kInfoX, kInfoY, kShipInfoWidth, kInfoHeight);
}

void Draw_Ship_List(int hovered) {
  Update_First_Ship();
  Draw_Refit_Picture(147, 6, PIC_FRAME);
  for (int i = 0; i < REFIT_CELLS; ++i) {
    const int s = Cell_Ship(i);
    if (!Valid_Ship(s)) continue;
    Draw_Ship2(i, s);
    if (hovered == sp.cells[i]) Scan_Ship_Info(i, s);
  }
  refit_popup::Draw_Bar_Indicator();
}

bool Choose_Ship(int s) {
  if (const int refusal = Refit_Refusal(colony_handle, s); refusal != 0) {
    Help(Z_Strings(refusal));
    return false;
  }
  const int officer = ship[s].officer;
  if (officer >= 0 && officer < NUM_LEADERS) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        Checked_Format(Z_Strings(ZS_ASK_RECALL_OFFICER), "%s", "Send %s back to the leader pool?"),
        leaders[officer].name);
    if (Confirmation_Box(text)) {
      Move_Officer_To_Pool(officer);
      ship[s].officer = -1;
    }
  }
  return true;
}

}  // namespace

int Build_Ship_List(int star_index, std::int16_t* ships, int max) {
  int n = 0;
  for (int s = 0; s < MAX_SHIPS && n < max; ++s) {
    const s_ship& r = ship[s];
    if (r.owner != PLAYER_NUM || r.status > SHIP_ORDERED || r.location != star_index) continue;
    if (r.design.ship_type != SHIP_TYPE_WARSHIP) continue;
    ships[n++] = static_cast<std::int16_t>(s);
  }
  return n;
}

int Refit_Label(int colony_index, int ship_index) {
  if (!Valid_Ship(ship_index)) return 0;
  const s_ship& s = ship[ship_index];
  if (Colony_Can_Build_Product(colony_index, Ship_Product(ship_index)) == 0)
    return ZS_HULL_TOO_LARGE;
  if (s.design.graphics_set != s.owner) return ZS_CAPTURED;
  if (s.design.picture == UNREFITTABLE_PICTURE) return ZS_NOT_REFITTABLE;
  return 0;
}

int Refit_Refusal(int colony_index, int ship_index) {
  if (!Valid_Ship(ship_index)) return ZS_REFIT_HERO_SHIP;
  const s_ship& s = ship[ship_index];
  if (s.design.picture == UNREFITTABLE_PICTURE) return ZS_REFIT_HERO_SHIP;
  if (Colony_Can_Build_Product(colony_index, Ship_Product(ship_index)) == 0) {
    return ZS_REFIT_HULL_TOO_LARGE;
  }
  if (s.design.graphics_set != s.owner) return ZS_REFIT_CAPTURED;
  return 0;
}

bool Refit_Design_Exists(int owner, int hull) {
  if (owner < 0 || owner >= MAX_PLAYERS) return false;
  for (int k = 0; k < kDesignSlotsShown; ++k) {
    if (player[owner].design[k].name[0] != '\0' && player[owner].design[k].hull == hull)
      return true;
  }
  return false;
}

int Refit_To_Design(int ship_index, int slot) {
  if (!Valid_Ship(ship_index) || slot < 0 || slot >= kDesignSlotsShown) return 0;
  const int owner = ship[ship_index].owner;
  if (owner < 0 || owner >= MAX_PLAYERS) return 0;
  s_player& p = player[owner];
  if (p.design[slot].hull != ship[ship_index].design.hull) return 0;
  p.design[SCRATCH_DESIGN_SLOT] = p.design[slot];
  return REFIT_TO_DESIGN_SLOT;
}

int Colony_Refit_Popup() {
  if (!Popup_Can_Show() || star_handle < 0) return -1;
  sp = s_ship_popup{};
  sp.count = Build_Ship_List(star_handle, sp.ships, MAX_REFIT_SHIPS);
  Set_Bar_Value();
  Open_Over_Screen_Below();
  Save_Help_List();
  Set_Refit_Ship_Popup_Help_List();
  Add_Ship_List_Fields();
  int chosen = -1;
  bool done = false;
  Run_Input_Loop(1, [&](int input) {
    const int hovered = Scan_Input();
    if (input == sp.cancel) {
      done = true;
    } else if (input == sp.up && sp.up > 0) {
      sp.first = std::max(0, sp.first - REFIT_COLUMNS);
      Set_Bar_Value();
    } else if (input == sp.down && sp.down > 0) {
      if (sp.first + REFIT_CELLS < sp.count) sp.first += REFIT_COLUMNS;
      Set_Bar_Value();
    } else if (input == sp.bar && sp.bar > 0) {
      Update_First_Ship();
    } else {
      for (int i = 0; i < REFIT_CELLS && input > 0; ++i) {
        if (input != sp.cells[i]) continue;
        // A cell past the list does nothing.
        const int s = Cell_Ship(i);
        if (Valid_Ship(s) && Choose_Ship(s)) {
          chosen = s;
          done = true;
        }
      }
    }
    if (done) return Loop_Step::kLeave;
    // A box may have taken the fields.
    if (input != 0) Add_Ship_List_Fields();
    Copy_Back_To_Off();
    Draw_Ship_List(hovered);
    return Loop_Step::kPresent;
  });
  Clear_Fields();
  Restore_Help_List();
  Release_Block(screen_seg);
  for (auto& p : refit_pictures) p = nullptr;
  Restore_Auto_Function();
  return chosen;
}

// ------------------------------------------------------------ design popup

namespace {

struct s_design_popup {
  int ship_index = -1, owner = 0, hull = 0;
  std::int16_t slot_fields[kDesignSlotsShown];
  std::int16_t slot_of_row[kDesignSlotsShown];
  std::int16_t new_field = FIELD_NONE, cancel = FIELD_NONE;
  int rows = 0;
};
s_design_popup dp;

int Design_Row_Y(int row) {
  return (row + 1) * 179 / 8 + 49;
}

// A row per named design slot, the new-design row, cancel and a field over
// the whole screen.
void Add2_Fields() {
  Clear_Fields();
  // The design rows come first and answer right clicks.
  Add_Placeholder_Field();
  dp.rows = 0;
  for (int k = 0; k < kDesignSlotsShown; ++k) {
    if (player[dp.owner].design[k].name[0] == '\0') continue;
    const int y = Design_Row_Y(dp.rows);
    dp.slot_of_row[dp.rows] = static_cast<std::int16_t>(k);
    dp.slot_fields[dp.rows++] =
        static_cast<std::int16_t>(Add_Hidden_Field(175, y, 465, y + 14, "", SOUND_BUTTON_CLICK));
  }
  const int y = Design_Row_Y(dp.rows);
  dp.new_field =
      static_cast<std::int16_t>(Add_Hidden_Field(175, y, 465, y + 14, "", SOUND_BUTTON_CLICK));
  dp.cancel = static_cast<std::int16_t>(
      Add_Button_Field(274, 440, "", refit_pictures[PIC_CANCEL], "\x1b", SOUND_BUTTON_CLICK));
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

// The fields again after an input (a box may have taken them).
void Update2_Fields() {
  Add2_Fields();
}

// The row under the pointer: the design's paragraph, or what a new design
// means for the new-design row.
void Scan_Ship_D_Info(int row) {
  Info_Style();
  if (row == dp.rows) {
    Squeeze_Print_Paragraph(kInfoX, kInfoY, kDesignInfoWidth, kInfoHeight,
                            Z_Strings(ZS_NEW_DESIGN_HELP), 0);
    return;
  }
  Draw_Ship_Design_Info(player[dp.owner].design[dp.slot_of_row[row]], kInfoX, kInfoY,
                        kDesignInfoWidth, kInfoHeight);
}

// The frame, the title and the rows: designs of the ship's hull size and the
// new-design row highlighted, the row under the pointer lit.
void Draw_Ship_D_List(int hovered) {
  Draw_Refit_Picture(147, 6, PIC_FRAME);
  char title[80];
  std::snprintf(title, sizeof title, Checked_Format(Z_Strings(ZS_REFIT_TITLE), "%s", "Refit %s"),
                ship[dp.ship_index].design.name);
  Refit_Style(3, 0x6F, 0x73);
  Print_Centered(320, 20, title);
  for (int r = 0; r <= dp.rows; ++r) {
    const int y = Design_Row_Y(r);
    const bool is_new = r == dp.rows;
    const std::int16_t field = is_new ? dp.new_field : dp.slot_fields[r];
    const bool same = !is_new && player[dp.owner].design[dp.slot_of_row[r]].hull == dp.hull;
    if (hovered == field) {
      Refit_Style(2, 0x6F, 0x73);
    } else if (same || is_new) {
      Refit_Style(2, 0x96, 0x9A);
    } else {
      Refit_Style(2, 0x90, 0x92);
    }
    if (is_new) {
      Print(183, y, Z_Strings(ZS_NEW_DESIGN));
      if (hovered == field) Scan_Ship_D_Info(r);
      continue;
    }
    const s_ship_design& d = player[dp.owner].design[dp.slot_of_row[r]];
    Print(183, y, d.name);
    Print_Centered(320, y, "-");
    Print_Right(457, y, d.hull < NUM_HULLS && hull_data[d.hull].name ? hull_data[d.hull].name : "");
    if (hovered == field) Scan_Ship_D_Info(r);
  }
}

}  // namespace

int Colony_Refit2_Popup(int ship_index) {
  if (!Valid_Ship(ship_index)) return -1;
  const int owner = ship[ship_index].owner;
  const int hull = ship[ship_index].design.hull;
  if (!Refit_Design_Exists(owner, hull)) return REFIT_TO_NEW_DESIGN;
  if (!Popup_Can_Show()) return -1;
  Open_Over_Screen_Below();
  // The rows, Cancel and the popup tell of themselves when right clicked:
  // no list of the screen below may answer for them.
  Save_Help_List();
  Deactivate_Help_List();
  dp = s_design_popup{};
  dp.ship_index = ship_index;
  dp.owner = owner;
  dp.hull = hull;
  Add2_Fields();
  int result = -1;
  bool done = false;
  Run_Input_Loop(1, [&](int input) {
    const int hovered = Scan_Input();
    if (input == dp.cancel) return Loop_Step::kLeave;
    if (input == dp.new_field) {
      result = REFIT_TO_NEW_DESIGN;
      return Loop_Step::kLeave;
    }
    if (input < -1 && input > FIELD_NONE) {
      char text[200];
      if (-input == dp.new_field) {
        Text_Box(Z_Strings(ZS_NEW_DESIGN_TITLE), Z_Strings(ZS_NEW_DESIGN_TEXT));
      } else if (-input == dp.cancel) {
        Text_Box(Z_Strings(ZS_REFIT_CANCEL_TITLE), Z_Strings(ZS_REFIT_CANCEL_TEXT));
      } else {
        bool row = false;
        for (int r = 0; r < dp.rows; ++r) {
          if (-input != dp.slot_fields[r]) continue;
          row = true;
          std::snprintf(text, sizeof text,
                        Checked_Format(Z_Strings(ZS_REFIT_HELP), "%s%s", "Refit %s as a %s."),
                        ship[ship_index].design.name, player[owner].design[dp.slot_of_row[r]].name);
          Text_Box(Z_Strings(ZS_REFIT_HELP_TITLE), text);
        }
        if (!row) Text_Box(Z_Strings(ZS_REFIT_SCREEN_TITLE), Z_Strings(ZS_REFIT_SCREEN_TEXT));
      }
    }
    for (int r = 0; r < dp.rows && input > 0; ++r) {
      if (input != dp.slot_fields[r]) continue;
      if (Refit_To_Design(ship_index, dp.slot_of_row[r]) == REFIT_TO_DESIGN_SLOT) {
        result = REFIT_TO_DESIGN_SLOT;
        done = true;
      } else {
        Help(Z_Strings(ZS_REFIT_WRONG_HULL));
      }
    }
    if (done) return Loop_Step::kLeave;
    if (input != 0) Update2_Fields();
    Copy_Back_To_Off();
    Draw_Ship_D_List(hovered);
    return Loop_Step::kPresent;
  });
  Clear_Fields();
  Restore_Help_List();
  Release_Block(screen_seg);
  for (auto& p : refit_pictures) p = nullptr;
  Restore_Auto_Function();
  return result;
}
