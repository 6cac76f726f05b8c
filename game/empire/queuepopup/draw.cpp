// The build-queue popup's drawing: the two lists, the queue with the
// selection, and the pane that describes the product under the pointer (or
// the head) with its cost and time.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/empire/design/design_info.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/queuepopup/queue_popup.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/text.h"

namespace {

constexpr std::uint8_t kPlain = 64, kPlainShade = 65;
constexpr std::uint8_t kQueued = 120, kQueuedShade = 124;
constexpr std::uint8_t kDim = 2, kDimShade = 3;
constexpr std::uint8_t kFrame = 15;
// The marks framing the pointed queue entry, inside the queue's panel.
constexpr int kQueueMarkLeft = 212, kQueueMarkRight = 453;
constexpr int kMarkedNameWidth = 211;

void Box(int x1, int y1, int x2, int y2, std::uint8_t c) {
  const auto s = [](int v) { return static_cast<std::int16_t>(v); };
  Fill(s(x1), s(y1), s(x2), s(y1), c);
  Fill(s(x1), s(y2), s(x2), s(y2), c);
  Fill(s(x1), s(y1), s(x1), s(y2), c);
  Fill(s(x2), s(y1), s(x2), s(y2), c);
}

int Valid_Colony_Owner() {
  if (colony_handle < 0 || colony_handle >= MAX_COLONIES) return -1;
  const int owner = colony[colony_handle].owner;
  return owner >= 0 && owner < MAX_PLAYERS ? owner : -1;
}

void Set_Queue_Colors(int style, std::uint8_t a, std::uint8_t b) {
  Set_Font_Style(style, Font_Colors2(style, a, b));
}

// Frames drawn, for the blink of the design picked in design mode.
int frames_drawn;
constexpr int kBlinkFrames = 8;

void Reset_Frames_Drawn() {
  frames_drawn = 0;
}
Module_Reset_Registration build_queue_popup_drawing_reset("build-queue popup drawing",
                                                          Reset_Frames_Drawn);

// A ship-list entry the colony may not build: a design slot (outside design
// mode, where every design may be picked to edit), or the strategic design
// of its slot.
bool Dimmed_Ship_Entry(std::int16_t code) {
  if (code == PRODUCT_DOOM_STAR) {
    return !Colony_Can_Build_Product(colony_handle, Design_Slot_Product(SCRATCH_DESIGN_SLOT));
  }
  return Is_Design_Slot_Product(code) && bldg_field_mode != BLDG_MODE_PICK_DESIGN &&
         !Colony_Can_Build_Product(colony_handle, code);
}

// The styles a list's names may take, largest first: three steps down
// from the large one.
constexpr int kListStyles[] = {3, 2, 1, 0};

}  // namespace

int Build_List_Style(const std::int16_t* codes, int count, int width, int step) {
  for (const int style : kListStyles) {
    Set_Queue_Colors(style, kPlain, kPlainShade);
    // A row's frame runs from a pixel above its letters to the pixel above
    // the next row's frame.
    if (Get_Font_Height() > step - 2) continue;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
      if (codes[i] == PRODUCT_SEPARATOR) continue;
      widest = std::max(widest, Get_String_Width(Selection_Name(codes[i])));
    }
    if (widest <= width) return style;
  }
  return kListStyles[std::size(kListStyles) - 1];
}

namespace {

void Draw_List(const std::int16_t* codes, int count, int x, int width, int height, bool buildings) {
  const int step = Build_List_Row_Step(count, height);
  const int style = Build_List_Style(codes, count, width, step);
  const bool blink_on = frames_drawn / kBlinkFrames % 2 == 0;
  for (int i = 0; i < count; ++i) {
    const std::int16_t code = codes[i];
    if (code == PRODUCT_SEPARATOR) continue;
    const bool queued = buildings && Is_In_Queue(code);
    const bool dim = !buildings && Dimmed_Ship_Entry(code);
    // In design mode the design under the pointer blinks.
    const bool blinking = !buildings && bldg_field_mode == BLDG_MODE_PICK_DESIGN &&
                          Is_Design_Slot_Product(code) && code == scanned_prod && blink_on;
    if (blinking) {
      Set_Queue_Colors(style, kQueued, kQueuedShade);
    } else if (dim) {
      Set_Queue_Colors(style, kDim, kDimShade);
    } else if (queued) {
      Set_Queue_Colors(style, kQueued, kQueuedShade);
    } else {
      Set_Queue_Colors(style, kPlain, kPlainShade);
    }
    const int y = 20 + step * i;
    Squeeze_Print(x, y, Selection_Name(code), width);
    if (code == scanned_prod) Box(x - 2, y - 1, x + width, y + step - 2, kFrame);
  }
}

// The queue entry under the pointer and the entry it pairs with: a product
// and the repeat marker behind it go together (-1 none).
void Pointed_Queue_Pair(int* first, int* second) {
  *first = *second = -1;
  const int under = Scan_Field();
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (queue_fields[i] > 0 && under == queue_fields[i] && current_item[i] != PRODUCT_EMPTY) {
      *first = i;
    }
  }
  if (*first < 0) return;
  if (*first + 1 < COLONY_QUEUE_LEN && current_item[*first + 1] == PRODUCT_REPEAT) {
    *second = *first + 1;
  } else if (*first > 0 && current_item[*first] == PRODUCT_REPEAT) {
    *second = *first - 1;
  }
}

void Draw_Queue() {
  int pointed = -1, partner = -1;
  Pointed_Queue_Pair(&pointed, &partner);
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    const std::int16_t code = current_item[i];
    if (code == PRODUCT_EMPTY) continue;
    Set_Queue_Colors(1, kPlain, kPlainShade);
    const int y = 335 + 20 * i;
    // The entry under the pointer is framed by the marks, with its repeat
    // marker (or the product the marker repeats); its name keeps clear of
    // them.
    const bool marked = i == pointed || i == partner;
    Squeeze_Print_Centered(332, y, Selection_Name(code), marked ? kMarkedNameWidth : 251);
    if (marked) {
      Print(kQueueMarkLeft, y, Z_Strings(ZS_FRAME_MARK));
      Print_Right(kQueueMarkRight, y, Z_Strings(ZS_FRAME_MARK));
    }
  }
  if (active_prod != NO_ACTIVE_PROD) {
    const int p = active_prod - ACTIVE_PROD_BASE;
    if (p >= 0 && p < COLONY_QUEUE_LEN) Box(207, 331 + 20 * p, 458, 346 + 20 * p, kFrame);
  }
}

// The pane's places: the picture window, the name and the cost lines beside
// it (the name is the first of the lines), the description or design
// paragraph under them.
constexpr int kPictureX1 = 203, kPictureY1 = 9, kPictureX2 = 285, kPictureY2 = 103;
constexpr int kPictureX = 244, kPictureY = 56;
constexpr int kNameX = 306, kNameY = 21, kNameWidth = 152;
constexpr int kLineStep = 13, kLinesY = kNameY + kLineStep;
constexpr int kTextX = 209, kTextY = 119, kTextWidth = 248, kTextHeight = 180;

void Draw_Cost_And_Time_Info(std::int16_t code) {
  char text[200];
  int y = kLinesY;
  const auto line = [&](const char* t) {
    Print(kNameX, y, t);
    y += kLineStep;
  };
  std::snprintf(text, sizeof text, Checked_Format(Z_Strings(ZS_COST), "%d", "%d"),
                static_cast<int>(Colony_Product_Cost(colony_handle, code)));
  line(text);
  if (Is_Building_Product(code)) {
    std::snprintf(text, sizeof text, Checked_Format(Z_Strings(ZS_UPKEEP), "%d", "%d"),
                  static_cast<int>(buildings[code].upkeep));
    line(text);
  }
  char form[200];
  const auto count_line = [&](int id, int n) {
    std::snprintf(text, sizeof text,
                  Checked_Format(Count_Form(Z_Strings(id), n, form, sizeof form), "%d", "%d"), n);
    line(text);
  };
  count_line(ZS_TURNS_TO_BUILD,
             Calculate_Colony_Turn_Count_From_Scrap_For_Prod(colony_handle, code));
  // The working copy's head: what it still needs with the production the
  // colony has stored.
  if (code == current_item[0]) {
    count_line(ZS_TURNS_LEFT, Calculate_Production_Turn_Count_For(colony_handle, code));
  }
  // The gravity generator names the gravity of the colony's planet.
  if (code == BUILDING_GRAVITY_GENERATOR && colony_handle >= 0 && colony_handle < MAX_COLONIES) {
    const int p = colony[colony_handle].planet;
    const int gravity = p >= 0 && p < MAX_PLANETS ? std::clamp<int>(planet[p].gravity, 0, 2) : 1;
    const char* name =
        planet_gravity_string[gravity] != nullptr ? planet_gravity_string[gravity] : "";
    std::snprintf(text, sizeof text, Checked_Format(Z_Strings(ZS_GRAVITY_NEEDED), "%s", "%s"),
                  name);
    line(text);
  }
}

void Draw_Current_Selection() {
  std::int16_t code = scanned_prod;
  if (code == -1) code = current_item[0];
  if (code == PRODUCT_EMPTY || code == PRODUCT_SEPARATOR) return;
  const int owner = Valid_Colony_Owner();
  Set_Window(kPictureX1, kPictureY1, kPictureX2, kPictureY2);
  Clip_On();
  Draw_Product_Picture(code, owner, {kPictureX, kPictureY, kPictureY, kPictureY, kPictureY2});
  Clip_Off();
  Reset_Window();
  Set_Font_Style(2, Font_Colors2(2, kPlain, kPlainShade));
  Squeeze_Print(kNameX, kNameY, Selection_Name(code), kNameWidth);
  Set_Queue_Colors(1, kPlain, kPlainShade);
  Draw_Cost_And_Time_Info(code);
  const int slot = Product_Design_Slot_Shown(code);
  if (Is_Building_Product(code)) {
    Print_App_Description(buildings[code].application, kTextX, kTextY, kTextWidth, kTextHeight);
  } else if (Is_Ship_Record_Product(code)) {
    Draw_Ship_Info(Product_Ship(code), kTextX, kTextY, kTextWidth, kTextHeight);
  } else if (slot >= 0 && owner >= 0) {
    Draw_Ship_Design_Info(player[owner].design[slot], kTextX, kTextY, kTextWidth, kTextHeight);
  } else {
    Print_Setting_Description(code, kTextX, kTextY, kTextWidth, kTextHeight);
  }
}

}  // namespace

void Set_Build_Queue_Palette() {
  if (build_anims[0] != nullptr) Draw_Palette(build_anims[0]);
  if (colony_bldg_saved_screen == SCREEN_COLONY_SUMMARY && build_summary_palette != nullptr) {
    Draw_Palette(build_summary_palette);
  }
}

void Draw_Build_Queue_Popup() {
  ++frames_drawn;
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  // The colony behind shows between the popup's boxes.
  if (C_Anims[CA_LANDSCAPE] != nullptr) Draw(0, 0, C_Anims[CA_LANDSCAPE]);
  Draw_Road_List();
  Draw_Board_Buildings();
  if (build_anims[0] != nullptr) Draw(0, 0, build_anims[0]);
  Set_Build_Queue_Palette();
  Darken_Fill(202, 304, 463, 470);
  char title[120];
  std::snprintf(title, sizeof title, Checked_Format(Z_Strings(ZS_BUILD_QUEUE_TITLE), "%s", "%s"),
                Get_Planet_Name(planet_handle));
  const auto frame = [](const Screen_Box& b, const char* name) {
    return Text_Frame(b.x1, b.y1, b.x2, b.y2, name);
  };
  {
    const Text_Frame queue = frame(BQ_QUEUE_BOX, "the build queue");
    Set_Font_Style(2, Font_Colors2(2, kPlain, kPlainShade));
    Squeeze_Print_Centered(332, 309, title, 194);
    Draw_Queue();
  }
  {
    const Text_Frame list = frame(BQ_BUILDING_BOX, "the building list");
    Draw_List(building_indexes, n_building_indexes, 13, 171, 469, true);
  }
  {
    const Text_Frame list = frame(BQ_MILITARY_BOX, "the ship list");
    Draw_List(military_indexes, n_military_indexes, 485, 138, 308, false);
  }
  {
    const Text_Frame pane = frame(BQ_PANE_BOX, "the product pane");
    Draw_Current_Selection();
  }
  if (build_anims[2] != nullptr) {
    Set_Animation_Frame(build_anims[2], colony_auto_building != 0 ? 1 : 0);
    Draw(490, 342, build_anims[2]);
  }
}
