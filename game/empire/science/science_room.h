// The science room: the full-screen presentation of technologies the local
// player has just gained (researched, stolen by spies or captured with a
// colony): the race's room animation, each application's own animation and
// a description card that resolves out of a scramble, one application per
// click.
#pragma once
#include <cstdint>

// Item words: bits 0..8 an application; a word with bit 14 set is followed
// by a word of weapon modification bits (bit k = modification row k) that
// belongs to it. count is the number of applications, words the length of
// the list; nothing past it is read.
constexpr std::int16_t SCIENCE_ITEM_WITH_MODS = 0x4000;
constexpr std::int16_t SCIENCE_ITEM_APPLICATION = 0x1FF;

void Science_Room(const char* room_file, int count, const std::int16_t* items, int words,
                  const char* caption);
// The scientists of the player's race present what another player gained;
// nothing in the game calls it.
void Scientist_With_Tech(int player_index, int application);
// The room's redraw function (it draws in its own loop).
void Draw_Science_Room();
// Whether an empire screen can be shown: a screen to draw on, input that
// can come, its archive.
bool Empire_Screen_Can_Show(const char* archive);
// The science room's state after a run, for the tests: applications shown
// and whether the room closed by Escape.
extern std::int16_t science_room_shown;
extern std::uint8_t science_room_escaped;
