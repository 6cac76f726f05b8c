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
#include "game/empire/queue/build_queue.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/leaders/posts.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

constexpr const char* kArchive = "refitpup.LBX";
constexpr int kButtonSound = 40;
constexpr int kNoField = -1000;
constexpr int kDesignSlotsShown = NUM_DESIGN_SLOTS - 1;  // the scratch slot is not offered

enum : int { PIC_FRAME = 0, PIC_UP = 1, PIC_DOWN = 2, PIC_CANCEL = 3, kPictures = 4 };

std::uint8_t* pictures[kPictures];

bool Valid_Ship(int s) {
  return s >= 0 && s < MAX_SHIPS;
}

void Draw_Picture(int x, int y, int entry) {
  if (entry < 0 || entry >= kPictures || pictures[entry] == nullptr) return;
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), pictures[entry]);
}

void Style(int style, int first, int second) {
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
  for (int e = 0; e < kPictures; ++e) pictures[e] = Far_Reload_Next(kArchive, e, screen_seg);
}

// A few lines on the ship or design under the pointer.
void Print_Ship_Lines(const s_ship_design& d, int officer) {
  Style(2, 0x6F, 0x73);
  Print(168, 248, d.name);
  Style(1, 0x96, 0x9A);
  char text[120];
  std::snprintf(
      text, sizeof text, "%s",
      d.hull < NUM_HULLS && hull_data[d.hull].name != nullptr ? hull_data[d.hull].name : "");
  Print(168, 264, text);
  int y = 278;
  if (officer >= 0 && officer < NUM_LEADERS) {
    Print(168, y, leaders[officer].name);
    y += 14;
  }
  for (const s_weapon_slot& w : d.weapon) {
    if (w.weapon <= 0 || w.weapon >= NUM_WEAPONS || y > 400) continue;
    std::snprintf(text, sizeof text, "%d %s", w.count, weapons[w.weapon].name);
    Print(168, y, text);
    y += 12;
  }
}

// ------------------------------------------------------------ ship popup

struct s_ship_popup {
  std::int16_t ships[MAX_REFIT_SHIPS];
  int count = 0, first = 0;
  std::int16_t cells[REFIT_CELLS];
  std::int16_t up = kNoField, down = kNoField, cancel = kNoField;
};
s_ship_popup sp;

int Cell_Ship(int cell) {
  const int k = sp.first + cell;
  return cell >= 0 && k < sp.count ? sp.ships[k] : -1;
}

void Add_Ship_List_Fields() {
  Clear_Fields();
  for (int i = 0; i < REFIT_CELLS; ++i) {
    const int x = 161 + 60 * (i % REFIT_COLUMNS), y = 49 + 61 * (i / REFIT_COLUMNS);
    sp.cells[i] =
        static_cast<std::int16_t>(Add_Hidden_Field(x, y, x + 54, y + 55, "", kButtonSound));
  }
  sp.down = static_cast<std::int16_t>(
      Add_Button_Field(469, 407, "", pictures[PIC_DOWN], Z_Strings(ZS_KEY_MINUS), kButtonSound));
  sp.up = static_cast<std::int16_t>(
      Add_Button_Field(468, 46, "", pictures[PIC_UP], Z_Strings(ZS_KEY_PLUS), kButtonSound));
  sp.cancel = static_cast<std::int16_t>(
      Add_Button_Field(274, 440, "", pictures[PIC_CANCEL], "\x1b", kButtonSound));
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

void Draw_Ship_List(int hovered) {
  Draw_Picture(147, 6, PIC_FRAME);
  for (int i = 0; i < REFIT_CELLS; ++i) {
    const int s = Cell_Ship(i);
    if (!Valid_Ship(s)) continue;
    const int cx = 188 + 60 * (i % REFIT_COLUMNS), cy = 77 + 61 * (i / REFIT_COLUMNS);
    if (std::uint8_t* picture = Get_Ship_Id_Picture_Seg(s))
      Draw_Bottom_Centered_No_Glass(cx, cy + 20, picture);
    if (const int label = Refit_Label(colony_handle, s); label != 0) {
      Style(0, 0x2A, 0x2E);
      Print_Centered(cx, cy + 14, Z_Strings(label));
    }
    if (hovered == sp.cells[i]) {
      Pulsing_Box(cx - 27, cy - 28, 55, 56, 1, 0, 1);
      Print_Ship_Lines(ship[s].design, ship[s].officer);
    }
  }
  if (sp.count > REFIT_CELLS) {
    const int span = 404 - 69;
    const int top = 69 + span * sp.first / sp.count;
    const int height = std::max(4, span * REFIT_CELLS / sp.count);
    Fill(468, static_cast<std::int16_t>(top), 478,
         static_cast<std::int16_t>(std::min(404, top + height)), 0x6F);
  }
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

int Build_Refit_Ship_List(int star_index, std::int16_t* ships, int max) {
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
  sp.count = Build_Refit_Ship_List(star_handle, sp.ships, MAX_REFIT_SHIPS);
  Save_Auto_Function();
  Deactivate_Auto_Function();
  Mark_Block(screen_seg);
  Load_Refit_Pictures();
  Copy_Off_To_Back();
  Add_Ship_List_Fields();
  int chosen = -1;
  bool done = false;
  while (!done) {
    Mark_Time();
    const int input = Get_Input();
    const int hovered = Scan_Input();
    if (input == sp.cancel) {
      done = true;
    } else if (input == sp.up && sp.up > 0) {
      sp.first = std::max(0, sp.first - REFIT_COLUMNS);
    } else if (input == sp.down && sp.down > 0) {
      if (sp.first + REFIT_CELLS < sp.count) sp.first += REFIT_COLUMNS;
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
    if (done) break;
    // A box may have taken the fields.
    if (input != 0) Add_Ship_List_Fields();
    Copy_Back_To_Off();
    Draw_Ship_List(hovered);
    _TOGGLE_PAGES();
    Release_Time(1);
  }
  Clear_Fields();
  Release_Block(screen_seg);
  for (auto& p : pictures) p = nullptr;
  Restore_Auto_Function();
  return chosen;
}

// ------------------------------------------------------------ design popup

int Colony_Refit2_Popup(int ship_index) {
  if (!Valid_Ship(ship_index)) return -1;
  const int owner = ship[ship_index].owner;
  const int hull = ship[ship_index].design.hull;
  if (!Refit_Design_Exists(owner, hull)) return REFIT_TO_NEW_DESIGN;
  if (!Popup_Can_Show()) return -1;
  Save_Auto_Function();
  Deactivate_Auto_Function();
  Mark_Block(screen_seg);
  Load_Refit_Pictures();
  Copy_Off_To_Back();
  std::int16_t slot_fields[kDesignSlotsShown];
  std::int16_t slot_of_row[kDesignSlotsShown];
  std::int16_t new_field = kNoField, cancel = kNoField;
  int rows = 0;
  const auto add_fields = [&] {
    Clear_Fields();
    rows = 0;
    for (int k = 0; k < kDesignSlotsShown; ++k) {
      if (player[owner].design[k].name[0] == '\0') continue;
      const int y = (rows + 1) * 179 / 8 + 49;
      slot_of_row[rows] = static_cast<std::int16_t>(k);
      slot_fields[rows++] =
          static_cast<std::int16_t>(Add_Hidden_Field(175, y, 465, y + 14, "", kButtonSound));
    }
    const int y = (rows + 1) * 179 / 8 + 49;
    new_field = static_cast<std::int16_t>(Add_Hidden_Field(175, y, 465, y + 14, "", kButtonSound));
    cancel = static_cast<std::int16_t>(
        Add_Button_Field(274, 440, "", pictures[PIC_CANCEL], "\x1b", kButtonSound));
    Add_Hidden_Field(0, 0, 639, 479, "", -1);
  };
  add_fields();
  int result = -1;
  bool done = false;
  while (!done) {
    Mark_Time();
    const int input = Get_Input();
    const int hovered = Scan_Input();
    if (input == cancel) break;
    if (input == new_field) {
      result = REFIT_TO_NEW_DESIGN;
      break;
    }
    if (input < -1 && input > kNoField) {
      char text[200];
      if (-input == new_field) {
        Text_Box(Z_Strings(ZS_NEW_DESIGN_TITLE), Z_Strings(ZS_NEW_DESIGN_TEXT));
      } else if (-input == cancel) {
        Text_Box(Z_Strings(ZS_REFIT_CANCEL_TITLE), Z_Strings(ZS_REFIT_CANCEL_TEXT));
      } else {
        bool row = false;
        for (int r = 0; r < rows; ++r) {
          if (-input != slot_fields[r]) continue;
          row = true;
          std::snprintf(text, sizeof text,
                        Checked_Format(Z_Strings(ZS_REFIT_HELP), "%s%s", "Refit %s as a %s."),
                        ship[ship_index].design.name, player[owner].design[slot_of_row[r]].name);
          Text_Box(Z_Strings(ZS_REFIT_HELP_TITLE), text);
        }
        if (!row) Text_Box(Z_Strings(ZS_REFIT_SCREEN_TITLE), Z_Strings(ZS_REFIT_SCREEN_TEXT));
      }
    }
    for (int r = 0; r < rows && input > 0; ++r) {
      if (input != slot_fields[r]) continue;
      if (Refit_To_Design(ship_index, slot_of_row[r]) == REFIT_TO_DESIGN_SLOT) {
        result = REFIT_TO_DESIGN_SLOT;
        done = true;
      } else {
        Help(Z_Strings(ZS_REFIT_WRONG_HULL));
      }
    }
    if (done) break;
    if (input != 0) add_fields();
    Copy_Back_To_Off();
    Draw_Picture(147, 6, PIC_FRAME);
    char title[80];
    std::snprintf(title, sizeof title, Checked_Format(Z_Strings(ZS_REFIT_TITLE), "%s", "Refit %s"),
                  ship[ship_index].design.name);
    Style(3, 0x6F, 0x73);
    Print_Centered(320, 20, title);
    for (int r = 0; r <= rows; ++r) {
      const int y = (r + 1) * 179 / 8 + 49;
      const bool is_new = r == rows;
      const std::int16_t field = is_new ? new_field : slot_fields[r];
      const bool same = !is_new && player[owner].design[slot_of_row[r]].hull == hull;
      if (hovered == field) {
        Style(2, 0x6F, 0x73);
      } else if (same || is_new) {
        Style(2, 0x96, 0x9A);
      } else {
        Style(2, 0x90, 0x92);
      }
      if (is_new) {
        Print(183, y, Z_Strings(ZS_NEW_DESIGN));
        if (hovered == field) {
          Style(1, 0x96, 0x9A);
          Print(168, 248, Z_Strings(ZS_NEW_DESIGN_HELP));
        }
        continue;
      }
      const s_ship_design& d = player[owner].design[slot_of_row[r]];
      Print(183, y, d.name);
      Print_Centered(320, y, "-");
      Print_Right(457, y,
                  d.hull < NUM_HULLS && hull_data[d.hull].name ? hull_data[d.hull].name : "");
      if (hovered == field) Print_Ship_Lines(d, -1);
    }
    _TOGGLE_PAGES();
    Release_Time(1);
  }
  Clear_Fields();
  Release_Block(screen_seg);
  for (auto& p : pictures) p = nullptr;
  Restore_Auto_Function();
  return result;
}
