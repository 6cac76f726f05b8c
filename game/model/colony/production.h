// The colony production pass: each inhabited colony's food, industry,
// research, money, upkeep, morale, pollution, food replication and taxed
// industry, stored in the colony record's pass fields; then food shipped
// between each empire's colonies by its freighters. All arithmetic is
// integer; food is counted in half units inside the pass and the job outputs
// in twentieths (fortieths of food).
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/colony.h"
#include "game/model/techdata.h"

// Why a job's output is what it is, summed over the units counted (filled
// when a caller passes one).
struct s_production_explanation {
  std::int32_t base_per_unit;  // planet base per unit
  std::int16_t race_bonus[NUM_RACE_CODES];
  std::int16_t application_bonus[204];
  std::int16_t building_bonus[NUM_BUILDINGS];
  std::int32_t aquatic;       // food per farmer from the aquatic trait (half units)
  std::int32_t artifacts;     // research per scientist from planet specials 10 and 11
  std::int32_t intelligence;  // research per scientist from application 84
  // In twentieths of an output unit (fortieths of food).
  std::int32_t base;
  std::int32_t gravity;
  std::int32_t conquered;
  std::int32_t reserved;
  std::int32_t morale;
  std::int32_t government;
  std::int32_t blockade;
  std::int32_t leader;
  std::int32_t difficulty;
  std::int32_t total;  // the positive unit totals
};

// A bounded text buffer for the explanations.
struct s_text_out {
  char* text = nullptr;
  std::size_t size = 0;
};

// The base values keep a small cache per colony, empire and race code;
// they are cleared at the start of every pass, when a building changes and at
// every new game and load.
void Clear_Colony_Production_Caches();

// The pass over one colony, then the food shipping of its owner.
void Pre_Import_Computing(int colony_index);
// Food shipping for one empire; with a colony (not -1) also the growth of
// the colonies that received food and of that colony.
void Pass_Out_Imports(int empire, int colony_index);
// While kept (a pass that changes nothing but colony jobs and the figures
// computed from them, such as the computer players' job choices), the food
// shipping of the empire takes its colonies, and whether each is blockaded,
// as they were when keeping began instead of looking through every colony
// slot again. An empire below 0 stops keeping.
void Keep_Import_Colonies(int empire);
void Colony_Production_Calculation(int colony_index);
// For a colony that is not an outpost the pass, then the owner's totals.
void Colony_Calculation(int colony_index);
// The same for the empire's colonies at the star (highest orbit first).
void Star_Colony_Calculation(int star_index, int empire);
// The turn's full pass over every colony.
void All_Colony_Calculations();
void Do_Colony_Calculations();
void Do_Player_Colony_Calculations(int empire);
void Do_Player_Colony_Post_Production(int empire);

// The steps; with a text they also write the explanation.
void Colony_Environmental_Stuff(int colony_index);
void Colony_Morale(int colony_index, s_text_out text = {});
void Colony_Food_Production(int colony_index, s_text_out text = {});
void Colony_Industry_Production(int colony_index, s_text_out text = {});
void Colony_Research_Production(int colony_index, s_text_out text = {});
void Colony_BC_Production(int colony_index, s_text_out text = {});
void Colony_Food_Maintenance(int colony_index);
void Colony_Industry_Maintenance(int colony_index);
void Colony_BC_Maintenance(int colony_index);
void Colony_Replicators(int colony_index);
void Colony_Industry_To_Tax(int colony_index);

// The explanation boxes of the colony screen. They leave the colony record
// as they found it.
void Show_Food_Production(int colony_index);
void Show_Industry_Production(int colony_index);
void Show_Research_Production(int colony_index);
void Show_BC_Production(int colony_index);
void Show_Morale(int colony_index);

// Output of all the colony's units in one job.
int Colony_Job_Production(int colony_index, int job, s_production_explanation* record = nullptr);
// Output of one unit (for the colony screen and the computer players).
int Colony_Pop_Prod_Produced(int colony_index, int unit, int job);
int Colony_Pop_Base_Prod_Produced(int colony_index, int unit, int job,
                                  s_production_explanation* record = nullptr);
// 4, 3 or 2 quarters by the planet's gravity and the race's traits.
int Gravity_Player_Production_Factor(int colony_index, int race);
// Planet base values of the colony for an empire.
int Colony_Food2_Per_Farmer(int colony_index, int empire,
                            s_production_explanation* record = nullptr);
int Colony_Industry_Per_Worker(int colony_index, int empire,
                               s_production_explanation* record = nullptr);
int Colony_Research_Per_Scientist(int colony_index, int empire,
                                  s_production_explanation* record = nullptr);
// Base value plus the race's bonus, by job.
int Colony_Empire_Base_Food2_Produced(int colony_index, int empire, int race,
                                      s_production_explanation* record = nullptr);
int Colony_Empire_Base_Industry_Produced(int colony_index, int empire, int race,
                                         s_production_explanation* record = nullptr);
int Colony_Empire_Base_Research_Produced(int colony_index, int empire, int race,
                                         s_production_explanation* record = nullptr);
using Colony_Empire_Base_Function = int (*)(int, int, int, s_production_explanation*);
extern const Colony_Empire_Base_Function colony_empire_base_functions[3];
