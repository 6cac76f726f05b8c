/*
 * Reads a picture's own palette block straight from its archive entry through the Farload calls,
 * without loading the picture. It reads the animation header and then the first frame offset,
 * seeks to the palette header that follows the frame table, and copies that header and its colours
 * into the fixed-size block.
 */
#include "engine/graphics/picture_palette.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/lbx/lbx.h"

bool Read_Picture_Palette(const char* archive, int entry, Picture_Palette_Bytes& block) {
  block.fill(0);
  std::int32_t offset = 0, length = 0;
  std::FILE* f = Farload_Open_Entry(archive, entry, &offset, &length);
  if (length < PICTURE_HEADER_SIZE + 4) return false;
  s_animation_header h;
  Farload_Read(archive, entry, &h, sizeof h);
  if ((h.mask & PICTURE_OWN_PALETTE) == 0 || h.total_frames < 0) return false;
  // The block lies between the frame table and the first frame.
  std::uint32_t first_frame = 0;
  Farload_Read(archive, entry, &first_frame, sizeof first_frame);
  // The frame table holds total_frames + 1 four-byte offsets; e.g. 3 frames put the palette header
  // at PICTURE_HEADER_SIZE + 16.
  const std::int64_t at = PICTURE_HEADER_SIZE + 4 * (std::int64_t{h.total_frames} + 1);
  const std::int64_t end = std::min<std::int64_t>(length, first_frame);
  if (at + static_cast<std::int64_t>(sizeof(s_palette_header)) > end) return false;
  if (std::fseek(f, static_cast<long>(offset + at), SEEK_SET) != 0) return false;
  s_palette_header ph;
  Farload_Read(archive, entry, &ph, sizeof ph);
  const int count = std::clamp<int>(ph.count, 0, PALETTE_BLOCK_MAX_COLORS);
  if (at + static_cast<std::int64_t>(sizeof ph) + 4 * count > end) return false;
  // The clamped count is written back, so the header agrees with the colours actually copied.
  ph.count = static_cast<std::int16_t>(count);
  std::memcpy(block.data(), &ph, sizeof ph);
  Farload_Read(archive, entry, block.data() + sizeof ph, 4 * count);
  return true;
}
