// A human leaving a network or modem game: by quitting (abdication), by
// surrendering, or with its machine lost. Its empire goes to the computer on
// every machine, each from the leaving empire's record (sent by the leaver,
// or the machine's own copy when the machine was lost).
#pragma once
#include <cstdint>
#include <vector>

// The leaver's record and its star bytes.
constexpr int NET_DROP_OUT_BYTES = 3825;

void Build_Drop_Out_Info(int player_index, std::vector<std::uint8_t>* out);
// Tells every other machine (message id 55 or 56), each as soon as it has
// announced itself this turn; bounded by the answer wait.
void Send_Drop_Out_Info(int player_index, std::uint16_t id);
// The player's machine left: its empire goes to the computer with the
// record (checked first; a record that fails the checks leaves this
// machine's copy in place). Its orders count once. False when a record
// came and was refused.
bool Decode_Drop_Out_Info(int player_index, const std::uint8_t* data, std::int32_t length);
