// The game image the turn host sends every machine after a turn (whole at
// the start of a game, else as its difference against the previous image
// every machine keeps), and what a receiver makes of it.
#pragma once
#include <cstdint>
#include <vector>

#include "game/multiplayer/diffcode.h"

// The image of the live game, fields in their fixed order.
void Build_Net_Game_Image(std::vector<std::uint8_t>* image);
// Checks an image (its counts and length, then every record as a saved
// game is checked) and only then puts it into the game: the records, the
// game's settings and the random seed; eliminated empires lose their
// machines and the humans are counted again. False, changing nothing, for
// an image that does not hold.
bool Apply_Net_Game_Image(const std::uint8_t* image, std::int32_t length);
// An eliminated empire's seat is no one's: no machine, not a human's; the
// humans left are counted again. Every machine holds its game so once a
// turn's image is out: the turn host once it has sent it, the others as
// they take it.
void Net_Release_Eliminated_Seats();

// Builds the image, keeps it as the previous image and sends it to every
// machine: whole when full, else its difference. False when the store or
// the coding failed (nothing sent).
bool Broadcast_Game_Data_Differential(bool full);
// A received image (whole, or a difference when not full) into the game,
// kept as the previous image; false when it did not decode or hold.
bool Decode_Broadcast_Game_Data_Differential(const std::uint8_t* buffer, std::int32_t length,
                                             bool full);
// Why the last image could not be sent or taken (none after one that was);
// Image_Fault_Text gives the player's words for it.
Image_Fault Net_Image_Fault();

// Last_Net_Image_Digest and Net_Game_Digest: game/services/multiplayer.h.
