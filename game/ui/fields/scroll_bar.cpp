// The vertical scroll bar: the thumb's height and place on its track, the
// first item it stands for, and the arrow steps.
#include <cstdlib>

#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"
#include "game/ui/field_kit.h"

// Global bar read by Get_Vertical_Scroll_Bar_First_Item whatever bar that function is given; when
// non-null and its thumb sits within about half a thumb of the low end of its track, that function
// jumps to the last page.
s_scroll_bar* scroll_bar;

namespace {

// Integer halving, so an odd thumb height rounds down (15 gives 7); the thumb's centre, position,
// is kept at least this far from either end of the track.
int Half_Thumb(const s_scroll_bar* bar) {
  return bar->thumb_height / 2;
}

}  // namespace

int Get_Vertical_Scroll_Bar_Height(const s_scroll_bar* bar) {
  // With no items, or fewer than fit, the thumb fills the whole track.
  if (bar->items < bar->visible || bar->items <= 0) return bar->track;
  // The thumb takes the visible share of the track: visible 10, track 99, items 40 gives
  // (10*100-1)/40 = 24.
  return (bar->visible * (bar->track + 1) - 1) / bar->items;
}

// Keeps the thumb centre between half a thumb and the track length less half a thumb, returning 1
// only when it had to move it; with track 100 and thumb 24, a position of 95 becomes 88 and a
// position of 5 becomes 12.
int Set_Vertical_Scroll_Bar_Maxima(s_scroll_bar* bar) {
  const int h2 = Half_Thumb(bar);
  if (bar->position + h2 > bar->track) {
    bar->position = I16(bar->track - h2);
    return 1;
  }
  if (bar->position - h2 < 0) {
    bar->position = I16(h2);
    return 1;
  }
  return 0;
}

// Position counts up from the low end of the track, so the highest position gives item 0. With
// step 1, track 100 and items 40, pitch is 1000/40 = 25; a thumb of 24 at position 12 gives
// (100-24)*10/25 = 30, the last page when 10 are visible.
int Get_Vertical_Scroll_Bar_First_Item(const s_scroll_bar* bar) {
  if (bar->items <= 0) return 0;
  const int h2 = Half_Thumb(bar);
  const auto pitch =
      static_cast<std::int16_t>(static_cast<long>(bar->step) * bar->track * 10 / bar->items);
  // A zero pitch would divide by zero, so the list then stays at its top.
  int first = pitch != 0 ? (bar->track - (h2 + bar->position)) * 10 / pitch : 0;
  if (first + bar->visible > bar->items) {
    first = bar->items - bar->visible;
  } else if (bar->items > bar->visible && scroll_bar != nullptr &&
             scroll_bar->position <= scroll_bar->thumb_height - Half_Thumb(scroll_bar)) {
    first = bar->items - bar->visible;
  }
  // When fewer items than visible are held, items minus visible is negative, so this floors it at
  // 0.
  return first < 0 ? 0 : first;
}

int Handle_Vertical_Scroll_Field(s_scroll_bar* bar) {
  // Order matters: the clamp needs the new thumb height, and the first item is read from the
  // clamped position.
  bar->thumb_height = I16(Get_Vertical_Scroll_Bar_Height(bar));
  Set_Vertical_Scroll_Bar_Maxima(bar);
  bar->first = I16(Get_Vertical_Scroll_Bar_First_Item(bar));
  return bar->first;
}

int Draw_Generic_Vertical_Scroll_Bar(s_scroll_bar* bar, void (*draw)()) {
  // Only bit 0 of the button state is tested; held is cleared before drawing and set again after
  // it, so the draw callback always sees 0.
  const bool held = (Mouse_Button() & 1) != 0;
  bar->held = 0;
  const int first_before = bar->first;
  bar->thumb_height = I16(Get_Vertical_Scroll_Bar_Height(bar));
  // A last_position of -1 marks a bar not yet drawn; its current position becomes the reference
  // for later drags.
  if (bar->last_position == -1) {
    bar->last_position = bar->anchor = bar->position;
  } else if (bar->position != bar->last_position &&
             std::abs(bar->position - bar->anchor) > bar->thumb_height / 2) {
    bar->thumb_height = I16(Get_Vertical_Scroll_Bar_Height(bar));
    Set_Vertical_Scroll_Bar_Maxima(bar);
    bar->first = I16(Get_Vertical_Scroll_Bar_First_Item(bar));
    bar->last_position = bar->anchor = bar->position;
  }
  // Runs on every call, so a position set past either end by the arrow steps is pulled back here
  // and the first item is recomputed from the clamped place.
  if (Set_Vertical_Scroll_Bar_Maxima(bar)) {
    bar->first = I16(Get_Vertical_Scroll_Bar_First_Item(bar));
    bar->last_position = bar->anchor = bar->position;
  }
  if (draw != nullptr) draw();
  if (held) bar->held = 1;
  // Returns 1 only when this call changed the first item shown.
  return bar->first != first_before ? 1 : 0;
}

void Scroll_Down_One_Item(s_scroll_bar* bar) {
  // Does nothing when every item already fits.
  if (bar->items <= bar->visible) return;
  bar->first = I16(bar->first + bar->step);
  if (bar->first > bar->items - bar->visible) {
    bar->first = I16(bar->items - bar->visible);
    // Past the last page the thumb is put at the low end, half a thumb from zero.
    bar->position = I16(Half_Thumb(bar));
  } else {
    // Moves the thumb by whole pixels per item: track 100 and items 40 give 2 per item, so the
    // thumb can drift from the place the first item implies.
    bar->position = I16(bar->position - (bar->track / bar->items) * bar->step);
  }
  // Matching last_position to position keeps Draw_Generic_Vertical_Scroll_Bar from treating the
  // arrow step as a drag.
  bar->last_position = bar->anchor = bar->position;
}

void Scroll_Up_One_Item(s_scroll_bar* bar) {
  if (bar->items <= bar->visible) return;
  bar->first = I16(bar->first - bar->step);
  if (bar->first <= 0) {
    bar->first = 0;
    // This puts the thumb half a thumb beyond the top end; the clamp in
    // Draw_Generic_Vertical_Scroll_Bar brings it back to track less half a thumb, which reads back
    // as item 0.
    bar->position = I16(Half_Thumb(bar) + bar->track);
  } else {
    bar->position = I16(bar->position + (bar->track / bar->items) * bar->step);
  }
  bar->last_position = bar->anchor = bar->position;
}
