// The colony pass of one computer empire: every colony's records of who may
// still be given a job, the job assignment in its steps, and the upkeep of
// the build queues before the production choice.
//
// A colony record divides the colony's units into ranges: the fixed units
// (natives and androids, whose jobs never change) at the front, then the
// free units [front, back); scientists are taken from the front of the free
// range and workers from its back, so that the units are sorted with the
// best scientists first before the range is used up. Units from min_start
// on are the colony's minimum workers.
#pragma once
#include <cstdint>

#include "game/model/colony.h"

struct s_player;

// Freighters a computer empire short of them is given at once.
constexpr std::int16_t FREIGHTERS_GRANTED = 5;
// No free unit to give (a front and a back worth).
constexpr std::int16_t NO_FRONT_WORTH = -32767;
constexpr std::int16_t NO_BACK_WORTH = 32767;

struct s_ai_colony_record {
  std::int16_t colony;
  std::uint8_t n_farmers;
  std::uint8_t n_workers;
  std::uint8_t n_fixed;
  std::uint8_t front;
  std::uint8_t back;
  std::uint8_t min_start;
  std::int16_t pollution_mark;  // the colony's pollution when the minimum workers were set
  std::int16_t front_worth;
  std::int16_t back_worth;
};

// The empire of the pass and its colonies (not outposts, not held by a space
// anomaly, with population), blockaded colonies first.
extern int i_ai;
extern s_player* p_ai;
extern s_ai_colony_record our_colonies[MAX_COLONIES];
extern int n_our_colonies;
extern int n_our_blockaded;
extern int n_our_unblockaded;

// The whole pass for one computer empire.
void Colony_AI(int player_index);
void Collect_AI_Colonies();
// The order of the colony records: negative when a is blockaded and b not,
// positive the other way round, 0 when both are alike.
int Sort_Colonies_Blockaded(const s_ai_colony_record& a, const s_ai_colony_record& b);
void Colony_AI_Given_Tax();

// Job assignment.
void Assign_Required_Colonists(s_ai_colony_record& r);
void Do_Blockaded_Colony(s_ai_colony_record& r);
void Do_Unblockaded_Colony(s_ai_colony_record& r);
void Compute_Max_Min_R_I_Worthiness(s_ai_colony_record& r);
void Grab_Worker(s_ai_colony_record& r);
void Grab_Scientist(s_ai_colony_record& r);
void Assign_Additional_Research_Industry();
void Industry_Sanity_Check();
void Make_First_Unassigned_Into_Farmer(s_ai_colony_record& r);
void Assign_Additional_Unblockaded_Farmers();
// Food minus industry of a unit; for a record, food minus what the unit
// makes now (+1000 for a worker once the colony's pollution has risen).
int FI_Worthiness(int colony_index, int unit);
int F_IR_Worthiness(const s_ai_colony_record& r, int unit);

// Build queues and ships under construction.
void Clear_Build_Queues_If_New_Tech(int new_tech);
void Keep_Ship_Designs_Up_To_Date();
void Freighter_Cheat(int player_index);
void Do_Ship_Upgrade_Cheats();
