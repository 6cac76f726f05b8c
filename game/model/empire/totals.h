// An empire's totals of the turn: population, food, industry, research and
// money, the food balance and tribute, and the maintenance it owes
// (buildings, freighters, command-point overflow, spies, tribute paid,
// leaders); command points measure how many warships it supports.
#pragma once
#include <cstdint>

// Maintenance items (player field 184).
enum Maintenance_Item : int {
  MAINTENANCE_BUILDINGS = 0,
  MAINTENANCE_FREIGHTERS = 1,
  MAINTENANCE_COMMAND_POINTS = 2,
  MAINTENANCE_SPIES = 3,
  MAINTENANCE_TRIBUTE = 4,
  MAINTENANCE_LEADERS = 5,
  NUM_MAINTENANCE_ITEMS = 6,
};

constexpr int BASE_COMMAND_POINTS = 5;
// The command-point explanation's buffer.
constexpr int COMMAND_POINTS_TEXT_SIZE = 3000;

// Recomputes every total of the empire (and its maintenance).
void Update_Player_Stats(int empire);
// The research the empire's ships, officers and treaties add to its
// colonies' (none of it changes while a pass only moves colonists).
std::int64_t Research_Beyond_Colonies(int empire);
// Sets the empire's research and industry totals and its food balance as
// Update_Player_Stats does, every other figure left as it is: for a pass
// that changes only its colonists' jobs and reads only these three before
// it ends with Update_Player_Stats.
void Update_Player_Research_Industry_Food(int empire, std::int64_t research_beyond_colonies);
// The same for such a pass in which one colony changed at a time: what each
// colony adds is kept from Keep_Colony_Sums on, and only the changed
// colony's part is taken again (the others' figures are the same, so are the
// sums). A colony of another empire than the kept one updates as above.
void Keep_Colony_Sums(int empire);
void Update_Player_Research_Industry_Food_After(int colony_index,
                                                std::int64_t research_beyond_colonies);
// Command points, points used and the maintenance items; with a buffer of
// COMMAND_POINTS_TEXT_SIZE bytes, the command-point explanation.
void Compute_Player_Maintenance(int empire, char* text);
// The explanation in a text box.
void Show_Command_Points(int empire);
// What the payer's tribute entry gives the receiver this turn, never
// negative.
std::int32_t Tribute_Received_From(int receiver, int payer);
// An arrived colony leader at a star covered by a space anomaly.
bool Leader_At_Anomaly(int leader);
// The leader belongs to the empire and is in its pool or at a post.
bool Player_Owns_Officer(int empire, int leader);
// Per empire, the summed cost of the buildings standing in its colonies.
void Compute_Total_Building_Costs(std::int32_t* costs);
// The turn's empire step: bankruptcy rules, the treasury, the totals, the
// research step and the warnings.
void Apply_All_Player_Changes();
