// The battle hand-over's states of a human's combat slot and of each
// machine's own battle state (net_phase) beyond those the messages set, and
// the slot bytes the battles use.
#pragma once
#include <cstdint>

#include "game/multiplayer/netrecord.h"

constexpr std::uint8_t BATTLE_BETWEEN_TURNS = 4;
constexpr std::uint8_t BATTLE_ATTACKED = 19;         // deciding who fights where
constexpr std::uint8_t BATTLE_DEFEND_HUMAN = 21;     // on the grid against a human
constexpr std::uint8_t BATTLE_DEFEND_COMPUTER = 23;  // on the grid against the computer
constexpr std::uint8_t BATTLE_DEFEND_COMPUTED = 25;  // shows a battle fought elsewhere
constexpr std::uint8_t BATTLE_REPORTED = 27;         // the outcome reached the turn host
constexpr std::uint8_t BATTLE_MONSTER_REFUSED = COMBAT_SLOT_MONSTER_ANSWERED;
constexpr std::uint8_t BATTLE_MONSTER_PAID = COMBAT_SLOT_MONSTER_VALUE;
constexpr std::uint8_t BATTLE_HOST_RECEIVING = 33;  // the turn host's own chunked reception
constexpr std::uint8_t BATTLE_ALL_DONE = 35;

// Slot bytes: the choice's fields, the outcome.
constexpr int COMBAT_SLOT_TARGET = 2;
constexpr int COMBAT_SLOT_PLANET = 4;
constexpr int COMBAT_SLOT_DEFENDER = 6;
constexpr int COMBAT_SLOT_OUTCOME = 10;
