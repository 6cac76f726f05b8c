// Fake buttons, click-through fields and the animation queue.
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "game/ui/field_kit.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

// Fixed table filled from index 0; n_fake_buttons counts the used slots.
s_fake_button fake_buttons[MAX_FAKE_BUTTONS];
std::uint8_t n_fake_buttons;
s_click_thru_field click_thru_fields[MAX_CLICK_THRU_FIELDS];
std::uint8_t n_click_thru_fields;
// Animations played a frame per Draw_Flic_Queue call; n_queue_entries counts the used slots, which
// stay packed from index 0.
s_flic_queue_entry flic_queue[MAX_FLIC_QUEUE];
std::int16_t n_queue_entries;

void Clear_Fake_Buttons() {
  std::memset(fake_buttons, 0, sizeof fake_buttons);
  n_fake_buttons = 0;
}

// The third argument is ignored. The hidden field's size comes from the picture's ddx and ddy, and
// the field is created even when the button list is full.
int Add_Fake_Button_Field(int x, int y, int, std::uint8_t* picture, const char* hotkey,
                          int button_sound) {
  const s_animation_header h = Picture_Header(picture);
  const int field = Add_Hidden_Field(x, y, x + h.ddx, y + h.ddy, hotkey, button_sound);
  Add_Fake_Button_To_List(x, y, picture, field);
  return field;
}

void Add_Fake_Button_To_List(int x, int y, std::uint8_t* picture, int field) {
  // A full list drops the button silently; its hidden field, already made, still answers clicks.
  if (n_fake_buttons >= MAX_FAKE_BUTTONS) return;
  fake_buttons[n_fake_buttons++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                    static_cast<std::int16_t>(field), picture};
}

void Draw_Fake_Buttons() {
  // Each button is compared with the field Auto_Input returns; that one is drawn on frame 1 and
  // every other button after Reset_Animation_Frame.
  const int held = Auto_Input();
  for (int i = 0; i < n_fake_buttons; ++i) {
    s_fake_button& b = fake_buttons[i];
    // Cleared slots hold a null picture.
    if (b.picture == nullptr) continue;
    if (b.field == held) {
      // A held button whose picture has no frames is not drawn at all on this pass.
      if (Picture_Header(b.picture).total_frames > 0) {
        Set_Animation_Frame(b.picture, 1);
        Draw(b.x, b.y, b.picture);
      }
    } else {
      Reset_Animation_Frame(b.picture);
      Draw(b.x, b.y, b.picture);
    }
  }
}

void Clear_Click_Thru_Fields() {
  std::memset(click_thru_fields, 0, sizeof click_thru_fields);
  n_click_thru_fields = 0;
}

// Clicking either field or second_field cycles *variable through 0..choices-1, and
// texts[*variable] is drawn centred in the rectangle; a box_color of 0 draws no outline.
int Add_Click_Thru_Field(int x1, int y1, int x2, int y2, const char* const* texts, int choices,
                         std::int16_t* variable, int box_color, const char* hotkey,
                         int button_sound, int second_field) {
  const int field = Add_Hidden_Field(x1, y1, x2, y2, hotkey, button_sound);
  s_click_thru_field e{};
  e.x1 = static_cast<std::int16_t>(x1);
  e.y1 = static_cast<std::int16_t>(y1);
  e.x2 = static_cast<std::int16_t>(x2);
  e.y2 = static_cast<std::int16_t>(y2);
  e.field = static_cast<std::int16_t>(field);
  e.second_field = static_cast<std::int16_t>(second_field);
  e.texts = texts;
  e.choices = static_cast<std::int16_t>(choices);
  e.variable = variable;
  e.box_color = static_cast<std::uint8_t>(box_color);
  Add_Click_Thru_Field_To_List(e);
  return field;
}

void Add_Click_Thru_Field_To_List(const s_click_thru_field& entry) {
  // A full list drops the entry silently, though the caller's hidden field exists.
  if (n_click_thru_fields >= MAX_CLICK_THRU_FIELDS) return;
  click_thru_fields[n_click_thru_fields++] = entry;
}

// Every entry matching the field advances, so two entries sharing one variable would step it
// twice; choices 3 and value 2 wrap to 0.
void Evaluate_Click_Thru_Fields(int field) {
  for (int i = 0; i < n_click_thru_fields; ++i) {
    s_click_thru_field& e = click_thru_fields[i];
    if (e.variable == nullptr || e.choices <= 0) continue;
    if (e.field == field || e.second_field == field) {
      *e.variable = static_cast<std::int16_t>((*e.variable + 1) % e.choices);
    }
  }
}

void Draw_Click_Thru_Fields() {
  for (int i = 0; i < n_click_thru_fields; ++i) {
    const s_click_thru_field& e = click_thru_fields[i];
    if (e.box_color != 0) Box(e.x1, e.y1, e.x2 - e.x1, e.y2 - e.y1, 1, e.box_color);
    // A value outside 0..choices-1 draws the box but no text rather than indexing past texts.
    if (e.texts == nullptr || e.variable == nullptr || *e.variable < 0 ||
        *e.variable >= e.choices) {
      continue;
    }
    // The clip window is the field's rectangle, so squeezed text cannot spill past it; the text
    // starts 2 pixels below the top.
    Set_Window(e.x1, e.y1, e.x2, e.y2);
    Clip_On();
    Squeeze_Paragraph_Centered(e.x1, e.y1 + 2, e.x2 - e.x1, e.y2 - e.y1 - 2, e.texts[*e.variable],
                               JUSTIFY_CENTER);
    Clip_Off();
  }
}

// The queue is a static array, so allocating and freeing only empty it.
void Allocate_Flic_Queue_And_Pointers() {
  n_queue_entries = 0;
}
void Deallocate_Flic_Queue_And_Pointers() {
  n_queue_entries = 0;
}

void Add_Flic_To_End_Of_Queue(int x, int y, std::uint8_t* picture, int mode, int clip) {
  // A full queue or a null picture is ignored; every entry starts on frame 0.
  if (n_queue_entries >= MAX_FLIC_QUEUE || picture == nullptr) return;
  flic_queue[n_queue_entries++] = {
      static_cast<std::int16_t>(x),    static_cast<std::int16_t>(y),   0, picture,
      static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(clip)};
}

void Draw_Queue_Entry(int index) {
  if (index < 0 || index >= n_queue_entries) return;
  s_flic_queue_entry& e = flic_queue[index];
  Set_Animation_Frame(e.picture, e.frame);
  // A clip value of 1 clips to the rectangle 0,0 to 639,479; any other value draws unclipped.
  if (e.clip == 1) {
    Set_Window(0, 0, 639, 479);
    Clip_On();
    Draw(e.x, e.y, e.picture);
    Clip_Off();
  } else {
    Draw(e.x, e.y, e.picture);
  }
  ++e.frame;
  const int count = Picture_Header(e.picture).total_frames;
  if (e.frame >= count) {
    // At the last frame, mode 0 loops back to frame 0 and any other mode removes the entry.
    if (e.mode == 0) {
      e.frame = 0;
    } else {
      Squeze_Out_Queue_Entry(index);
    }
  }
}

void Squeze_Out_Queue_Entry(int index) {
  if (index < 0 || index >= n_queue_entries) return;
  // Moves every later slot down by one up to the array's capacity, then zeroes the last slot so no
  // stale entry remains past the count.
  std::memmove(&flic_queue[index], &flic_queue[index + 1],
               sizeof flic_queue[0] * static_cast<std::size_t>(MAX_FLIC_QUEUE - index - 1));
  std::memset(&flic_queue[MAX_FLIC_QUEUE - 1], 0, sizeof flic_queue[0]);
  --n_queue_entries;
}

void Draw_Flic_Queue() {
  for (int i = 0; i < n_queue_entries; ++i) Draw_Queue_Entry(i);
}

namespace {
void Reset_Widgets() {
  Clear_Fake_Buttons();
  Clear_Click_Thru_Fields();
  std::memset(flic_queue, 0, sizeof flic_queue);
  n_queue_entries = 0;
}
// Registers Reset_Widgets with the module reset mechanism under the name "ui widgets".
Module_Reset_Registration reset_ui_widgets("ui widgets", Reset_Widgets);
}  // namespace
