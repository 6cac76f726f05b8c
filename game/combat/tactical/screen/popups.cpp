// The battle screen's popups: the boarding popup (raid or capture, and how
// many marines go across) and the ship data window of a combatant. Each
// saves the fields and the memory mark of the battle below and gives them
// back.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"

namespace {

constexpr int kButtonSound = 40;
constexpr int kPopupX = 150, kPopupY = 100;
constexpr int kBarX = 186, kBarY = 241, kBarWidth = 216, kBarHeight = 5;
constexpr std::uint8_t kBarColor = 193;
constexpr std::uint8_t kBarEnd = 1;
constexpr int kMessageX = 165, kMessageY = 153, kMessageWidth = 261;
constexpr std::uint8_t kWhiteText[8] = {5, 5, 5, 5, 5, 5, 5, 5};
constexpr std::uint8_t kGoldText[8] = {15, 15, 15, 15, 15, 15, 15, 15};

struct s_board_popup {
  std::uint8_t* background;
  std::uint8_t* left;
  std::uint8_t* right;
  std::uint8_t* raid;
  std::uint8_t* capture;
  int min, max;
  std::int16_t count;
  const char* message;
  bool ready;  // its fields are up
};
s_board_popup board = {};
std::int16_t slider_value = 0;

void Draw_Board_Popup() {
  Draw_Main_Combat_Screen();
  if (board.background != nullptr) {
    Set_Animation_Frame(board.background, 0);
    Draw(kPopupX, kPopupY, board.background);
  }
  Set_Font_Style(1, kWhiteText);
  Print_Display(kMessageX, kMessageY, board.message != nullptr ? board.message : "", kMessageWidth);
  char n[12];
  Set_Font_Style(1, kGoldText);
  for (const auto& [value, x] :
       {std::pair{board.min, 182}, std::pair{int{board.count}, 296}, std::pair{board.max, 408}}) {
    std::snprintf(n, sizeof n, "%d", value);
    Print_Centered(x, 231, n);
  }
  // A range of one value shows a full bar.
  const int span = board.max - board.min;
  const int filled = span > 0 ? (board.count - board.min) * kBarWidth / span : kBarWidth;
  if (filled > 0) {
    Fill(kBarX, kBarY, static_cast<std::int16_t>(kBarX + filled - 1), kBarY + kBarHeight - 1,
         kBarColor);
  }
  Line(kBarX + filled, kBarY, kBarX + filled, kBarY + kBarHeight - 1, kBarEnd);
}

}  // namespace

bool Board_Popup_Open() {
  return board.ready;
}

int Board_Popup(int min, int max, const char* message, std::int16_t* count) {
  *count = static_cast<std::int16_t>(max);
  if (!Input_Can_Come() || screen_seg == nullptr || max < min) return 0;
  Mark_Block(screen_seg);
  board = {};
  board.background = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_POPUP, screen_seg);
  board.left = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_LEFT, screen_seg);
  board.right = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_RIGHT, screen_seg);
  board.raid = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_RAID, screen_seg);
  board.capture = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_BOARD_CAPTURE, screen_seg);
  board.min = min;
  board.max = max;
  board.count = static_cast<std::int16_t>(max);
  board.message = message;
  Save_Auto_Function();
  Assign_Auto_Function(Draw_Board_Popup, 1);
  const s_mouse_list arrow[1] = {{1, 0, 0, 0, 639, 479}};
  Set_Mouse_List(arrow, 1);
  int result = -1;
  while (result < 0) {
    Clear_Fields();
    slider_value = board.count;
    const int slider =
        Add_Scroll_Field(187, 249 - 10, min, max, min, max, kBarWidth, 12, &slider_value, "", 0);
    const int left = Add_Button_Field(164, 253, "", board.left, "", kButtonSound);
    const int right = Add_Button_Field(406, 253, "", board.right, "", kButtonSound);
    const int raid = Add_Button_Field(163, 273, "", board.raid, "R", kButtonSound);
    const int capture = Add_Button_Field(345, 273, "", board.capture, "C", kButtonSound);
    const int escape = Add_Hot_Key("\x1b");
    board.ready = true;
    Mark_Time();
    const int input = Get_Input();
    if (input == escape || input == FIELD_CANCEL) {
      result = 0;
    } else if (input == raid) {
      result = 1;
    } else if (input == capture) {
      result = 2;
    } else if (input == slider) {
      board.count = slider_value;
    } else if (input == left) {
      board.count = static_cast<std::int16_t>(std::max(min, board.count - 1));
    } else if (input == right) {
      board.count = static_cast<std::int16_t>(std::min(max, board.count + 1));
    }
    board.count = static_cast<std::int16_t>(std::clamp<int>(board.count, min, max));
    if (result >= 0) break;
    Draw_Board_Popup();
    Toggle_Pages();
    Release_Time(1);
  }
  *count = board.count;
  Restore_Auto_Function();
  Release_Block(screen_seg);
  board = {};
  Add_Tactical_Combat_Fields();
  Refresh_Combat_Screen_Full();
  return result;
}

namespace {

constexpr int kWindowCenterX = 329, kWindowCenterY = 249;
int view_slot = -1;
std::uint8_t* view_window = nullptr;

void Print_Label_Value(int x, int y, int text, int value) {
  char label[60] = {};
  Pel_Get_Text_Message(text, label, sizeof label);
  char line[80];
  std::snprintf(line, sizeof line, "%s: %d", label, value);
  Print(x, y, line);
}

void Combat_Draw_View_Ship() {
  Draw_Main_Combat_Screen();
  if (view_slot < 0 || view_slot >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[view_slot];
  int x0 = kWindowCenterX - 160, y0 = kWindowCenterY - 120;
  if (view_window != nullptr) {
    s_animation_header h{};
    std::memcpy(&h, view_window, sizeof h);
    x0 = kWindowCenterX - h.ddx / 2;
    y0 = kWindowCenterY - h.ddy / 2;
    Set_Animation_Frame(view_window, 0);
    Draw(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), view_window);
  }
  std::uint8_t* picture = Combatant_Picture(view_slot);
  if (picture != nullptr) {
    Set_Animation_Frame(picture, 0);
    Draw(static_cast<std::int16_t>(x0 + 16), static_cast<std::int16_t>(y0 + 30), picture);
  }
  Set_Font_Style(2, kGoldText);
  Print(x0 + 90, y0 + 12, c.name);
  Set_Font_Style(1, kWhiteText);
  int y = y0 + 36;
  Print_Label_Value(x0 + 90, y, PT_VIEW_ATTACK, c.attack_value);
  Print_Label_Value(x0 + 90, y += 11, PT_VIEW_BEAM_DEFENSE, c.beam_defense);
  Print_Label_Value(x0 + 90, y += 11, PT_VIEW_MISSILE_DEFENSE, c.missile_defense);
  if (c.marines != NO_MARINES) Print_Label_Value(x0 + 90, y += 11, PT_MARINES, c.marines);
  Print_Label_Value(x0 + 90, y += 11, PT_VIEW_STRUCTURE, c.structure - c.structure_damage);
  if (c.current_speed <= 0) {
    char immobile[40] = {};
    Pel_Get_Text_Message(PT_IMMOBILE, immobile, sizeof immobile);
    Print(x0 + 90, y += 11, immobile);
  }
  if (c.captured != 0) {
    char mark[40] = {};
    Pel_Get_Text_Message(PT_CAPTURED_MARK, mark, sizeof mark);
    Print(x0 + 90, y += 11, mark);
  }
  y = y0 + 110;
  for (int k = 0; k < 8; ++k) {
    const s_combat_mount& m = c.mounts[k];
    if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) continue;
    char line[80];
    std::snprintf(line, sizeof line, "%d x %s", int{m.count},
                  weapons[m.weapon].name != nullptr ? weapons[m.weapon].name : "");
    Print(x0 + 20, y, line);
    y += 11;
  }
}

}  // namespace

void Display_Combat_View_Ship(int slot) {
  if (!Input_Can_Come() || screen_seg == nullptr || slot < 0 || slot >= combat_total_ship_count)
    return;
  Mark_Block(screen_seg);
  view_window = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_DATA_WINDOW, screen_seg);
  view_slot = slot;
  Save_Auto_Function();
  Assign_Auto_Function(Combat_Draw_View_Ship, 1);
  const s_mouse_list arrow[1] = {{1, 0, 0, 0, 639, 479}};
  Set_Mouse_List(arrow, 1);
  Clear_Fields();
  const int anywhere = Add_Hidden_Field(0, 0, 639, 479, "\x1b", 0);
  for (;;) {
    Mark_Time();
    const int input = Get_Input();
    if (input == anywhere || input == -anywhere || input == FIELD_CANCEL) break;
    Combat_Draw_View_Ship();
    Toggle_Pages();
    Release_Time(1);
  }
  Restore_Auto_Function();
  view_slot = -1;
  view_window = nullptr;
  Release_Block(screen_seg);
  skan_flag = 0;
  Add_Tactical_Combat_Fields();
  Refresh_Combat_Screen_Full();
}
