// A picture's own palette read from its archive entry without the picture:
// the colours a large picture carries, for screens that want only them.
#pragma once
#include <array>
#include <cstdint>

#include "engine/graphics/picture.h"

// A palette block as a picture holds it: its header, then up to
// PALETTE_BLOCK_MAX_COLORS entries of {flag, red, green, blue}.
using Picture_Palette_Bytes =
    std::array<std::uint8_t, sizeof(s_palette_header) + 4 * PALETTE_BLOCK_MAX_COLORS>;

// Reads the palette block of the picture in the archive's entry into block
// (a negative colour count read as none). False, with block cleared, when
// the picture has no palette of its own, or its header, frame table or
// palette does not fit before its first frame and inside the entry.
bool Read_Picture_Palette(const char* archive, int entry, Picture_Palette_Bytes& block);
