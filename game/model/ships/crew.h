// Crew experience: the per-turn training of every empire's ships and the
// crew level that follows from the experience.
#pragma once
#include <cstdint>

struct s_crew_level {
  std::int16_t threshold;  // experience at which the level begins
  std::int16_t attack;
  std::int16_t defense;
  std::int16_t fourth;
};
constexpr int NUM_CREW_ROWS = 5;
// A crew one level higher by its race goes one past the last row.
constexpr int MAX_CREW_LEVEL = NUM_CREW_ROWS;
extern const s_crew_level crew_data[NUM_CREW_ROWS];
// Training alone goes no further than this.
constexpr std::int16_t MAX_TRAINING_EXPERIENCE = 500;

// The row of crew_data for a crew level (the top level uses the last row).
const s_crew_level& Crew_Row(int crew_level);

void Do_All_Ships_XP_Check();
// bonus[p] := the best instructor bonus among player p's arrived colony
// leaders (the caller clears the eight entries).
void Best_Instructor_Bonus(std::int16_t* bonus);
void Do_XP_For_Ship(int ship_index, int bonus);
void Do_Academy_At_Location_Check(int ship_index);
void Calc_Ship_Level(int ship_index);
