// The damage message queue and its drawing.
#include "game/combat/tactical/screen/damage_messages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/init/reset.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/ui/text.h"

s_damage_message msg_queue[MAX_DAMAGE_MESSAGES] = {};
std::int16_t n_damage_msgs = 0;

namespace {

const Initial_Values initial_damage_messages{msg_queue, n_damage_msgs};

constexpr int kColumnOffset[DAMAGE_MESSAGE_COLUMNS] = {0, -20, -10};  // first, second, third value

// The numbers rise over whatever the battle shows, whose colours the queue
// cannot know: each is edged all round in the palette's darkest colour, and
// a colour of its age too dark to read where the edge does not stand out
// gives way to the nearest one that does. Worked out once a pass; the
// battle's own texts get their outline colours back after it.
class Number_Colors {
 public:
  Number_Colors() : edge_(Darkest_Palette_Color()) { readable_.fill(-1); }
  ~Number_Colors() { Set_Outline_Color(saved_outline_, saved_alias_); }
  Number_Colors(const Number_Colors&) = delete;
  Number_Colors& operator=(const Number_Colors&) = delete;
  void Use(int age, int column) {
    std::uint8_t colors[8] = {};
    for (int i = 0; i < 8; ++i) {
      const int c = DAMAGE_MESSAGE_COLORS[age][column][std::min(i, 2)];
      colors[i] = static_cast<std::uint8_t>(i == 0 ? c : Readable(c));
    }
    Set_Outline_Color(edge_, edge_);
    Set_Font_Style_Outline(1, colors);
  }

 private:
  int Readable(int c) {
    if (readable_[c] < 0)
      readable_[c] = static_cast<std::int16_t>(Color_Reading_Over_Anything(c, edge_));
    return readable_[c];
  }
  const int saved_outline_ = outline_color, saved_alias_ = alias_outline_color;
  int edge_;
  std::array<std::int16_t, 256> readable_;
};

void Draw_Damage_Indicator(const s_damage_message& m, Number_Colors& colors) {
  if (m.age < 0 || m.age >= DAMAGE_MESSAGE_FRAMES) return;
  const int x = m.drift_right != 0 ? m.x + m.age : m.x - m.age;
  const int y = m.y - m.age;
  const int values[DAMAGE_MESSAGE_COLUMNS] = {m.first, m.second, m.third};
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Clip_On();
  for (int column = 0; column < DAMAGE_MESSAGE_COLUMNS; ++column) {
    if (values[column] <= 0) continue;
    colors.Use(m.age, column);
    // A figure drifting past the side of the view stops at its edge, whole.
    const std::string figure = std::to_string(values[column]);
    const int width = Get_String_Width(figure.c_str()) + 1;
    const int at = std::clamp(x + kColumnOffset[column], 0, std::max(0, 639 - width));
    Print(at, y, figure.c_str());
  }
  Reset_Window();
  Clip_Off();
}

void Squish_Out_Msg_Queue_Slot(int i) {
  for (int k = i; k + 1 < n_damage_msgs; ++k) msg_queue[k] = msg_queue[k + 1];
  --n_damage_msgs;
  msg_queue[n_damage_msgs] = {};
}

}  // namespace

void Add_Damage_Message_To_Queue(int x, int y, int first, int second, int third, int drift_right) {
  if (n_damage_msgs >= MAX_DAMAGE_MESSAGES || n_damage_msgs < 0) return;
  if (first <= 0 && second <= 0 && third <= 0) return;
  s_damage_message& m = msg_queue[n_damage_msgs++];
  m.x = static_cast<std::int16_t>(x);
  m.y = static_cast<std::int16_t>(y);
  m.first = static_cast<std::int16_t>(first);
  m.second = static_cast<std::int16_t>(second);
  m.third = static_cast<std::int16_t>(third);
  m.age = 0;
  m.drift_right = drift_right != 0 ? 1 : 0;
}

void Add_Damage_Indicator_For_Ship(int x, int y, int slot, int drift_right, int hull, int shields) {
  const int centre = Ship_Center_Offsets(slot);
  const int size = combat_data[slot].size_class;
  const int side = drift_right != 0 ? 8 * size : -8 * size;
  Add_Damage_Message_To_Queue(x + centre + side, y + centre - 8 * size, hull, shields, 0,
                              drift_right);
}

void Add_Damage_Indicator_For_Missile(int x, int y, int drift_right, int value) {
  Add_Damage_Message_To_Queue(drift_right != 0 ? x + 8 : x - 8, y - 8, value, 0, 0, drift_right);
}

void Add_Damage_Indicator_For_Biological(int x, int y, int drift_right, int value) {
  Add_Damage_Message_To_Queue(drift_right != 0 ? x + 8 : x - 8, y - 8, 0, 0, value, drift_right);
}

void Draw_Damage_Message_Queue() {
  if (n_damage_msgs <= 0) return;
  Number_Colors colors;
  int i = 0;
  while (i < n_damage_msgs) {
    s_damage_message& m = msg_queue[i];
    Draw_Damage_Indicator(m, colors);
    ++m.age;
    if (m.age >= DAMAGE_MESSAGE_FRAMES) {
      // The next message moves into this place and is drawn in this pass.
      Squish_Out_Msg_Queue_Slot(i);
    } else {
      ++i;
    }
  }
}

bool Done_Drawing_Damage_Message_Queue() {
  return n_damage_msgs <= 0;
}

void Draw_Damage_Message_Queue_Until_Done() {
  do {
    Mark_Time();
    Draw_Main_Combat_Screen();
    Draw_Damage_Message_Queue();
    Release_Time(1);
    Toggle_Pages();
  } while (!Done_Drawing_Damage_Message_Queue());
}
