// A small screen built from fields: a title, a name input field, a volume
// scroll bar, a button that opens a pick list, OK and Cancel. Its redraw
// function feeds the input: at every frame it posts the next group of device
// events, so the same script drives the screen on any back end.
#pragma once
#include <cstring>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "platform/platform.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace demo {

constexpr std::uint8_t kBackground = 1;
constexpr std::uint8_t kFieldFill = 2;
constexpr std::uint8_t kBar = 40;
constexpr std::uint8_t kKnob = 41;
inline const std::uint8_t kText[8] = {30, 31, 31, 31, 31, 31, 31, 31};
inline const std::uint8_t kTitle[8] = {32, 33, 33, 33, 33, 33, 33, 33};
inline const Cursor_Colors kCursor = {34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34};

// Places on the screen.
constexpr int kNameX = 100, kNameY = 60;
constexpr int kBarX = 100, kBarY = 100, kBarW = 200;
constexpr int kListX = 100, kListY = 140;
constexpr int kOkX = 100, kCancelX = 200, kButtonsY = 200;
constexpr int kPickX = 350, kPickY = 60;
inline const char kPicks[5][12] = {"Scout", "Colony", "Frigate", "Destroyer", ""};

struct Result {
  char name[32] = "ALPHA";
  std::int16_t volume = 10;
  std::int16_t pick = -1;
  int pick_result = -100;
  int exit_field = 0;
  int ok = 0, cancel = 0, list_button = 0, name_field = 0, bar = 0;
  int frames = 0;
};

// Input: one group of events per frame.
struct Feeder {
  std::vector<std::vector<plat::Event>> frames;
  std::size_t next = 0;
  void Frame() {
    if (next < frames.size())
      for (const plat::Event& e : frames[next++]) plat::post_event(e);
  }
  Feeder& Wait(int n = 1) {
    for (int i = 0; i < n; ++i) frames.emplace_back();
    return *this;
  }
  Feeder& Click(int x, int y, int buttons = 1) {
    plat::Event move{plat::Event::MouseMove, 0, x, y, 0};
    plat::Event press{plat::Event::MouseButton, 0, x, y, buttons};
    plat::Event release{plat::Event::MouseButton, 0, x, y, 0};
    frames.push_back({move, press, release});
    return *this;
  }
  Feeder& Press(int x, int y) {
    frames.push_back(
        {{plat::Event::MouseMove, 0, x, y, 0}, {plat::Event::MouseButton, 0, x, y, 1}});
    return *this;
  }
  Feeder& Drag_To(int x, int y) {
    frames.push_back({{plat::Event::MouseMove, 0, x, y, 1}});
    return *this;
  }
  Feeder& Release(int x, int y) {
    frames.push_back({{plat::Event::MouseButton, 0, x, y, 0}});
    return *this;
  }
  Feeder& Keys(std::initializer_list<std::uint16_t> words) {
    std::vector<plat::Event> group;
    for (std::uint16_t w : words) group.push_back({plat::Event::Key, w, 0, 0, 0});
    frames.push_back(group);
    return *this;
  }
};

inline Feeder* feeder = nullptr;
inline Result* result = nullptr;
inline std::vector<std::uint8_t> button_picture;

inline void Draw_Screen() {
  Fill(0, 0, 639, 479, kBackground);
  Set_Font_Style_Shadow_Down(3, kTitle);
  Print(20, 10, "Fleet orders");
  Set_Font_Style(1, kText);
  Print(20, kNameY, "Name");
  Print(20, kBarY, "Volume");
  Fill(kBarX, kBarY + 3, kBarX + kBarW, kBarY + 5, kBar);
  const int knob = kBarX + result->volume * kBarW / 100;
  Fill(knob - 2, kBarY, knob + 2, kBarY + 8, kKnob);
  ++result->frames;
  if (feeder != nullptr) feeder->Frame();
}

inline void Build_Fields() {
  Clear_Fields();
  Set_Font_Style(1, kText);
  Result& r = *result;
  r.name_field =
      Add_Input_Field(kNameX, kNameY, 150, r.name, 20, kFieldFill, 0, 1, &kCursor, "", 0);
  r.bar = Add_Scroll_Field(kBarX, kBarY, 0, 100, 0, 100, kBarW, 8, &r.volume, "", 0);
  r.list_button = Add_Button_Field(kListX, kListY, "Ships", button_picture.data(), "S", 0);
  r.ok = Add_Button_Field(kOkX, kButtonsY, "OK", button_picture.data(), "O", 0);
  r.cancel = Add_Button_Field(kCancelX, kButtonsY, "Cancel", button_picture.data(), "C", 0);
}

// Loads the stand-in font from the game directory (writing it first).
inline void Load_Font() {
  standin::Write_Lbx("fonts.lbx", {standin::Build_Font_Entry()});
  Load_Font_File("fonts.lbx");
}

inline void Set_Colors() {
  const struct {
    int c, r, g, b;
  } colors[] = {{1, 4, 8, 20},    {2, 12, 12, 16},  {20, 10, 20, 40}, {21, 20, 35, 63},
                {30, 63, 63, 50}, {31, 63, 63, 40}, {32, 63, 50, 10}, {33, 63, 55, 20},
                {34, 63, 20, 20}, {40, 30, 30, 30}, {41, 60, 60, 0}};
  for (const auto& c : colors) {
    current_palette[c.c * 4 + 1] = static_cast<std::uint8_t>(c.r);
    current_palette[c.c * 4 + 2] = static_cast<std::uint8_t>(c.g);
    current_palette[c.c * 4 + 3] = static_cast<std::uint8_t>(c.b);
  }
  Set_Palette_Changes(0, 255);
}

// Runs the screen until OK, Cancel or a cancel, at most max_frames frames.
inline void Run(Result& r, Feeder& input, int max_frames = 400) {
  result = &r;
  feeder = &input;
  standin::Picture_Desc desc;
  desc.full_store = true;
  desc.frames = {standin::Grid(60, 16, 20), standin::Grid(60, 16, 21)};
  button_picture = standin::Write_Picture(desc);
  Set_Colors();
  Build_Fields();
  Assign_Auto_Function(Draw_Screen, 1);
  Mouse_Button_Handler();
  for (int frame = 0; frame < max_frames; ++frame) {
    Mark_Time();
    const int chosen = Get_Input();
    if (chosen == r.ok || chosen == r.cancel || chosen == FIELD_CANCEL) {
      r.exit_field = chosen;
      break;
    }
    if (chosen == r.list_button) {
      Set_Font_Style(1, kText);
      r.pick_result = Get_List_Field(kPickX, kPickY, 100, "Ship class", kPicks[0], 12, &r.pick,
                                     nullptr, 17, 0, 0, 0, 0, -1);
      Build_Fields();
    }
    Set_Page_Off();
    Draw_Screen();
    Toggle_Pages();
    Release_Time(1);
  }
  // One more frame shows the final state.
  feeder = nullptr;
  Set_Page_Off();
  Draw_Screen();
  Toggle_Pages();
  Deactivate_Auto_Function();
}

// The script: type a name, drag the volume, pick the third ship class, OK.
// The font must be loaded.
inline Feeder Script() {
  Feeder f;
  f.Wait(2)
      .Click(kNameX + 20, kNameY + 4)
      .Wait()
      .Keys({0x0E08})                          // Backspace: clears ALPHA
      .Keys({0x2F56, 0x1265, 0x2267, 0x1E61})  // V e g a
      .Keys({0x353F, 0x3920})                  // '?' refused, ' ' accepted
      .Keys({0x1C0D})                          // Enter
      .Wait(2)
      .Press(kBarX + 10, kBarY + 4)
      .Drag_To(kBarX + 150, kBarY + 4)
      .Wait()
      .Release(kBarX + 150, kBarY + 4)
      .Wait(2)
      .Click(kListX + 5, kListY + 5)
      .Wait(3);
  // The third ship class of the pick list, then OK.
  Set_Font_Style(1, kText);
  const int line = Get_Font_Height() + Get_Font_Vertical_Spacing();
  f.Click(kPickX + 5, kPickY + 3 * line + 2).Wait(3).Click(kOkX + 5, kButtonsY + 5).Wait(3);
  return f;
}

}  // namespace demo
