// Turn messages: the 100-record message table shared out among the living
// empires at the start of each turn, the posting of messages (a full share
// only takes a message of higher priority than one it holds), the messages
// of diplomatic events and of running events.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/messages.h"

// Message types (record byte 0).
constexpr std::uint8_t MSG_COLONY = 0;  // a colony notice, kind in byte 3
constexpr std::uint8_t MSG_ALLIANCE = 1;
constexpr std::uint8_t MSG_WAR = 2;
constexpr std::uint8_t MSG_NO_TEXT = 3;
constexpr std::uint8_t MSG_FINANCIAL = 4;
constexpr std::uint8_t MSG_LOST_SHIP = 5;
constexpr std::uint8_t MSG_SCRAP_SHIP = 6;
constexpr std::uint8_t MSG_LOST_COLONY = 7;
constexpr std::uint8_t MSG_HYPERSPACE_FLUX = 8;
constexpr std::uint8_t MSG_HYPERSPACE_BEAST = 9;
constexpr std::uint8_t MSG_LOST_ATTACKING_SPY = 10;
constexpr std::uint8_t MSG_LOST_DEFENDING_SPIES = 11;
constexpr std::uint8_t MSG_ARTEMIS = 12;
constexpr std::uint8_t MSG_ARTEMIS_LEADER = 13;
constexpr std::uint8_t MSG_FAILED_RETREAT = 14;
constexpr std::uint8_t MSG_ASSASSINATION = 15;
constexpr std::uint8_t MSG_ANOMALY = 16;
constexpr std::uint8_t MSG_DIPLOMACY = 17;
constexpr std::uint8_t MSG_EEL_SPAWNED = 18;
constexpr std::uint8_t MSG_EEL_VANISHED = 19;
constexpr std::uint8_t MSG_ARTIFACTS = 20;
constexpr std::uint8_t MSG_APRIL1 = 21;
constexpr std::uint8_t MSG_SCRAP_LEADER = 22;
constexpr std::uint8_t NUM_MSG_TYPES = 23;

// Colony notice kinds (type 0, byte 3).
constexpr std::uint8_t COLONY_MSG_BUILDING_SCRAPPED = 0;
constexpr std::uint8_t COLONY_MSG_PRODUCT_FINISHED = 1;
constexpr std::uint8_t COLONY_MSG_GENOCIDE = 2;
constexpr std::uint8_t COLONY_MSG_ASSIMILATION = 3;
constexpr std::uint8_t COLONY_MSG_STARVATION = 4;
constexpr std::uint8_t COLONY_MSG_SETTLERS_ARRIVED = 5;
constexpr std::uint8_t COLONY_MSG_PLAGUE = 6;
constexpr std::uint8_t COLONY_MSG_BOOM = 7;
constexpr std::uint8_t COLONY_MSG_COMET = 8;
constexpr std::uint8_t COLONY_MSG_REBELLION = 9;
constexpr std::uint8_t COLONY_MSG_NO_ROOM_FOR_ANDROIDS = 10;
constexpr std::uint8_t COLONY_MSG_ANDROIDS_KILLED_ORGANIC = 11;
constexpr std::uint8_t NUM_COLONY_MSG_KINDS = 12;

// Diplomatic event kinds (type 17, byte 2).
constexpr std::uint8_t DIPLOMACY_MSG_WAR = 0;
constexpr std::uint8_t DIPLOMACY_MSG_PEACE = 1;
constexpr std::uint8_t DIPLOMACY_MSG_ALLIANCE = 2;
constexpr std::uint8_t DIPLOMACY_MSG_NON_AGGRESSION = 3;
constexpr std::uint8_t DIPLOMACY_MSG_PEACE_ENDED = 4;

// The star date of the April-fool message.
constexpr std::int32_t APRIL1_STARDATE = 35023;

// A message of the type and priority, every other byte 0.
s_msg Make_Msg(int type, int priority);
// A colony notice of the kind about the planet: the planet's low 8 bits in
// byte 2 and its high bits in byte 17 (which no notice uses otherwise).
s_msg Make_Colony_Msg(int kind, int planet_index, int priority);
// The planet of a colony notice, both bytes combined.
int Msg_Colony_Planet(const s_msg& m);

// Shares the table out among the living empires; every share starts empty.
void Allocate_Msg_Slots();
// Posts a message to a player's share.
void Add_Msg(const s_msg& m, int player_index);
// Posts to every player, from the highest index down.
void Add_Msg_All(const s_msg& m);
std::int16_t First_Msg_For_Player(int player_index);
std::int16_t N_Msgs_For_Player(int player_index);

// A diplomatic event between empires a and b: kind 4 (peace ended) goes to
// a and b only, the others to every empire in contact with a or b.
void Add_Diplomacy_Msg(int a, int b, int kind);
void Add_War_Msg(int a, int b);
void Add_Peace_Msg(int a, int b);
void Add_Alliance_Msg(int a, int b);
void Add_Nonaggression_Msg(int a, int b);
void Add_Peace_Ended_Msg(int a, int b);

// The end-of-turn messages of running events (hyperspace flux; plague,
// population boom and comet at colonies; space anomalies; the April fool).
void Add_Ongoing_Event_Msgs();

// Room for the text of any message.
constexpr int MSG_TEXT_SIZE = 400;
// The text of a message (nothing for type 3 and unknown types), cut to size.
void sprintf_msg(char* out, std::size_t size, const s_msg& m);
// For a colony notice about a colony of the local human: the colony screen
// on its star and orbit is next (returning to the info screen); 1. Else 0.
std::uint8_t Goto_Msg_Colony(const s_msg& m);
