// A full-screen room of diplomacy (the ambassador's room, the council
// chamber): entering it saves the screen below (auto function, fields,
// pointer, palette, memory mark and the inner screen running), fades out and
// loads the room's palette and font colours; leaving it gives everything
// back and restarts the background music.
#pragma once
#include <cstdint>

#include "game/ui/input_loop.h"

// A frame of a room's animation, in ticks.
constexpr int DIPLOMACY_ROOM_FRAME_TICKS = 2;

struct s_diplomacy_room {
  // The inner screen that ran before the room.
  std::int16_t outer_inner_screen = -1;
  bool animations_on = false;
  std::uint8_t normal_colors[8] = {};
  std::uint8_t highlight_colors[8] = {};
  std::uint8_t special_colors[8] = {};
};

// Enters the room: the palette of entry `palette` of the palette archive and
// the colours of font style `style` are loaded; the room's pictures go into
// the screen block after this.
void Enter_Diplomacy_Room(s_diplomacy_room& room, int palette, int style);
// Leaves the room entered last (its pictures are gone with the screen block);
// the arrow has its own picture again.
void Leave_Diplomacy_Room(const s_diplomacy_room& room);
// The room's own pointer picture: its palette becomes the room's and it
// takes the arrow's place, shown once the room shows the arrow.
void Room_Pointer_Picture(std::uint8_t* picture);
// Shows the room until a click, Escape, Enter or the space bar: `draw`
// draws each frame of 2 ticks into the off page while it waits, presented
// with `toggle`. The fields and the mouse buffer are left empty.
void Wait_In_Diplomacy_Room(void (*draw)(), Page_Toggle toggle = Page_Toggle::kWithUpdate);
