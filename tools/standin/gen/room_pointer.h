// The pointers the rooms of diplomacy bring of their own (the ambassador's
// hand, the news studio's and the attackers' arrows): pictures of the
// pointer's size drawn in shades that their own palette colours, so that a
// room's pointer shows its colours once the room has applied that palette.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/standin/picture_writer.h"

namespace standin {

// The shades a room's pointer is drawn in: colours ROOM_POINTER_FIRST ..
// ROOM_POINTER_FIRST + ROOM_POINTER_SHADES - 1 (middle shades of the accent
// ramp, which the rooms' own pictures and texts leave alone).
constexpr int ROOM_POINTER_FIRST = 228;
constexpr int ROOM_POINTER_SHADES = 7;
// A pointer shape: 0 transparent, 1 dark, 2 middle, 3 light (a black edge
// goes around it in the picture).
enum Pointer_Tone { POINTER_CLEAR, POINTER_DARK, POINTER_MIDDLE, POINTER_LIGHT };

// The hand that points with its first finger's tip at the top left.
Grid Hand_Pointer_Shape();
// An arrow whose tip is the top left.
Grid Arrow_Pointer_Shape();
// The shape as a picture whose own palette gives its shades the colours of
// ramp `ramp` (color::Ramp_Name) of palette `palette`.
std::vector<std::uint8_t> Room_Pointer(const Grid& shape, int palette, int ramp);

}  // namespace standin
