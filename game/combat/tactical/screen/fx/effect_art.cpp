/*
 * Finds effect animations by entry in the effects archive, loading them into the shared cache, and
 * reads a picture's frame count from its header. It also confines drawing to the battlefield above
 * the panel.
 */
#include "game/combat/tactical/screen/fx/effect_art.h"

#include <algorithm>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/model/gamedata.h"

int Effect_Frames(const std::uint8_t* picture) {
  if (picture == nullptr) return 1;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  return std::max<int>(1, h.total_frames);
}

std::uint8_t* Effect_Picture(int entry) {
  return Buffer_Reload(EFFECTS_ARCHIVE, entry, global_cache_seg);
}

void Clip_To_Battlefield() {
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Clip_On();
}
