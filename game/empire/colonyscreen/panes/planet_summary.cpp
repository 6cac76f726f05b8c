// A planet's box for the colonies summary: its frame in the colours of the
// planet's small picture and its description.
#include "engine/cache/cache.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/model/gamedata.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/text.h"

namespace {

// Background colour of the box's inner area, which is filled before the frame is drawn.
constexpr int kFillColor = 233;
constexpr int kSizes = 5;
constexpr int kClimates = 10;

}  // namespace

// For example, size 2 with climate 3 gives entry 2 + 5 * 3 = 17. An owned colony's effective
// climate replaces the planet's own climate. A size of 5 or more, or a climate of 10 or more,
// gives -1.
int Small_Planet_Entry(int planet_index) {
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return -1;
  const s_planet& p = planet[planet_index];
  int climate = p.climate;
  const int c = p.colony;
  if (c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0) climate = colony[c].effective_climate;
  if (p.size >= kSizes || climate >= kClimates) return -1;
  return p.size + kSizes * climate;
}

void Draw_Planet_Summary(int x, int y, int planet_index) {
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return;
  Fill(static_cast<std::int16_t>(x + 5), static_cast<std::int16_t>(y + 2),
       static_cast<std::int16_t>(x + 176), static_cast<std::int16_t>(y + 195), kFillColor);
  const char* archive = Z_Strings(ZS_SMALL_PLANETS_ARCHIVE);
  const int entry = Small_Planet_Entry(planet_index);
  std::uint8_t* frame = C_Anims[CA_PLANET_SUMMARY_FRAME];
  // When the small picture loads, its palette sets the remap colours and the frame is drawn
  // remapped; with no entry, no cache or no archive, the frame is drawn plain.
  if (entry >= 0 && global_cache_seg != nullptr && Archive_Exists(archive) != 0) {
    std::uint8_t* small = Buffer_Reload(archive, entry, global_cache_seg);
    if (small != nullptr) Calculate_Picture_Remap_Colors(small);
    // The frame is drawn remapped even when the reload returned null.
    if (frame != nullptr)
      Remap_Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), frame);
  } else if (frame != nullptr) {
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), frame);
  }
  char text[1000];
  Build_Generic_Planet_Or_Colony_Description_String_Formatted(planet_index, text);
  Set_Colony_Font_To(1);
  // The description is squeezed into 154 x 140 pixels starting 14 right and 45 down from the box
  // corner.
  Squeeze_Print_Formatted_Paragraph(x + 14, y + 45, 154, 140, text, 0);
}
