// What diplomacy, the council and the random events provide to the game
// model. Neutral defaults (no events, no relation changes, no clips) are in
// defaults.cpp until that subsystem is built.
#pragma once
#include <cstdint>

// Treaty states (player byte 1575 + other).
constexpr std::uint8_t TREATY_NONE = 0;
constexpr std::uint8_t TREATY_NON_AGGRESSION = 1;
constexpr std::uint8_t TREATY_ALLIANCE = 2;
constexpr std::uint8_t TREATY_PEACE = 3;
constexpr std::uint8_t TREATY_WAR_FIRST = 4;  // 4, 5 and 6 are states of war
constexpr std::uint8_t TREATY_WAR_LAST = 6;

void Change_Relations(int amount, int empire_a, int empire_b, int reason, int value_1, int value_2);
void Check_For_Council_Meeting();
bool Check_For_Event_Message(int player_index);
void Check_For_Event(int player_index);
void Determine_Event();
void Event_Twiddle();
bool Diplomacy_Message_Is_Interactive(int player_index);
void Npc_Diplomacy_Screen(int player_index, int mode);
bool Event_Check_Colony_Researching(int colony_index);
bool Event_Check_Hyperspace_Flux();
bool Event_Check_Comet(int colony_index);
bool Event_Check_Pirate_Activity(int empire);
bool Event_Check_Plague(int colony_index);
bool Event_Check_Population_Boom(int colony_index);
bool Event_Check_Space_Anomaly(int colony_index);
bool Event_Check_Space_Anomaly_At_Star(int star_index);
void Event_Race_Eliminated(int empire);
// The events bound to a colony that is being destroyed end silently.
void Kill_All_Events_At_Colony(int colony_index);
void Event_Vorun_Discovered(int empire);
void Init_Diplomatic_Relations();
void Main_Zirodoz_Room_Screen(int flag);
void Play_Zirodozs_Attack_Flic();
void Play_Normal_Win_Flic();
void Play_Zirodoz_Win_Flic();
void Play_Loose_Flic();
void Play_Cinematic(const char* clip_name, std::uint32_t clip_flags, int mode);
void Resolve_Delayed_Diplomacy_Orders();
void Set_Opportunity_Attacks();
void Clear_Diplomacy_Messages();
void NPC_Diplomacy();
void Diplomacy_Growth();
void Determine_First_Contacts();
void Determine_Diplomacy_Messages();
void End_Of_Turn_Diplomacy_Adjustments();
