// The record archives a new game reads (the races to choose from, their
// emperors' names, the leaders, the star names), named once, and the checks
// that refuse one that cannot give its records before anything is made.
#pragma once
#include "game/model/player.h"
#include "game/model/record_needs.h"
#include "game/model/star.h"

// The thirteen stock races' trait blocks (level form).
constexpr const char* RACE_ARCHIVE = "RACESTUF.LBX";
constexpr int STOCK_RACES_ENTRY = 7;
constexpr int RACE_SPECIALS_SIZE = 31;
// Eight emperor names for each stock race, race by race.
constexpr const char* EMPEROR_NAME_ARCHIVE = "RACENAME.LBX";
constexpr int EMPEROR_NAMES_PER_RACE = 8;
// The home stars' names by race, then the names the other stars draw.
constexpr const char* STAR_NAME_ARCHIVE = "starname.lbx";
constexpr int HOME_STAR_NAMES_ENTRY = 0;
constexpr int STAR_NAMES_ENTRY = 1;
constexpr int NUM_STAR_NAMES = 829;  // each a record of STAR_NAME_LEN bytes

// The race screens' archives: the stock races and the emperors' names.
bool Race_Choice_Archives_Usable();
// Everything making a new game reads: the race screens' archives, the
// leaders and the star names.
bool New_Game_Archives_Usable();
// The leaders' records a loaded game takes their titles from.
bool Leader_Archive_Usable();
