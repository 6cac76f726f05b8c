// The field system snapshot that lets a popup build its own field list after
// the screen's and give the screen's back, and the field-drawing helpers.
#include <algorithm>

#include "engine/fields/fields.h"
#include "game/ui/field_kit.h"

// Pushes the screen's field list: the snapshot keeps its counts and pointer, fields then points
// past the screen's entries with the capacity left, and Clear_Fields starts the popup's list
// there; 30 of 150 fields in use leaves the popup 120 from entry 30.
void Save_Field_Stats(s_field_stats* snapshot) {
  snapshot->fields_count = fields_count;
  snapshot->input_delay = input_delay;
  snapshot->down_mouse_button = down_mouse_button;
  snapshot->auto_input_variable = auto_input_variable;
  snapshot->input_field_active = input_field_active;
  snapshot->active_input_field_number = active_input_field_number;
  snapshot->max_fields_count = max_fields_count;
  snapshot->fields = fields;
  fields += fields_count;
  max_fields_count = static_cast<std::int16_t>(max_fields_count - fields_count);
  Clear_Fields();
}

// Takes the snapshot of the matching Save_Field_Stats and puts back pointer, counts and input
// state, so whatever the popup added drops away.
void Restore_Field_Stats(const s_field_stats* snapshot) {
  fields_count = snapshot->fields_count;
  input_delay = snapshot->input_delay;
  down_mouse_button = snapshot->down_mouse_button;
  auto_input_variable = snapshot->auto_input_variable;
  input_field_active = snapshot->input_field_active;
  active_input_field_number = snapshot->active_input_field_number;
  max_fields_count = snapshot->max_fields_count;
  fields = static_cast<s_fields*>(snapshot->fields);
}

void Disable_Draw_Current_Fields() {
  // Covers fields 1 to Get_Field_Counter() - 1; field 0 is never touched.
  Disable_Draw_Selected_Fields(1, Get_Field_Counter() - 1);
}

void Enable_Draw_Current_Fields() {
  Enable_Draw_Selected_Fields(1, Get_Field_Counter() - 1);
}

void Draw_Prior_Fields(int n) {
  // Nothing happens for n of zero or less; otherwise fields 1 to n draw once and are hidden again.
  if (n <= 0) return;
  Enable_Draw_Selected_Fields(1, n);
  Draw_Visible_Fields();
  Disable_Draw_Selected_Fields(1, n);
}

void Disable_Draw_Selected_Fields(int first, int last) {
  // Starts at field 1 at the lowest and stops before fields_count whatever last is.
  for (int i = std::max(first, 1); i <= last && i < fields_count; ++i) Disable_Draw_Field(i);
}

void Enable_Draw_Selected_Fields(int first, int last) {
  for (int i = std::max(first, 1); i <= last && i < fields_count; ++i) Enable_Draw_Field(i);
}
