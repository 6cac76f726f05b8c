// The battle hand-over between the turn host and the humans' machines: what
// an attacking human needs to choose a target, what an attacked human needs
// to fight, and what the machine that fought sends back. A payload from a
// peer is read whole and checked (every index, every record as a saved game
// would be) before anything of it is written.
#pragma once
#include <cstdint>
#include <vector>

// The pick-target message for the attacker at the star: the target record
// and, for another machine, the forces there.
void Build_Pick_Target_Info(int attacker, int star_index, const std::uint8_t* target_record,
                            bool full, std::vector<std::uint8_t>* out);
void Send_Pick_Target_Info(int attacker, int star_index, const std::uint8_t* target_record);
bool Decode_Pick_Target_Info(const std::uint8_t* data, std::int32_t length);

void Build_You_Are_Target_Info(int target_player, int attacker, int target_word, int colony_index,
                               int star_index, bool full, std::vector<std::uint8_t>* out);
void Send_You_Are_Target_Info(int target_player, int attacker, int target_word, int colony_index,
                              int star_index);
bool Decode_You_Are_Target_Info(const std::uint8_t* data, std::int32_t length);

void Build_Battle_Results(int star_index, int attacker, int defender, int target_word,
                          int planet_index, int outcome, bool full, std::vector<std::uint8_t>* out);
void Send_Battle_Results(int star_index, int attacker, int defender, int target_word,
                         int planet_index, int outcome);
// From the machine of sender_player (whose player the payload must name).
bool Decode_Battle_Results(const std::uint8_t* data, std::int32_t length, int sender_player);

// The monster that can be bought off threatens the colony: its owner's
// machine is told.
void Send_Dragon_Info(int colony_index);

// A payload of a chunked battle message is complete: decoded by the phase
// that announced it, released; false while chunks are missing.
bool Decode_Chunked_Battle_Info();
