/*
 * Checks that the archives a new game reads can give their records, each as a list of archive,
 * entry, record count and record size handed to Archives_Give. The full check stops at the first
 * narrower check that fails.
 */
#include "game/model/newgame/archives.h"

#include "game/model/leader.h"
#include "game/model/texts.h"

bool Race_Choice_Archives_Usable() {
  return Archives_Give({
      {RACE_ARCHIVE, STOCK_RACES_ENTRY, NUM_STOCK_RACES, RACE_SPECIALS_SIZE},
      {EMPEROR_NAME_ARCHIVE, 0, NUM_STOCK_RACES * EMPEROR_NAMES_PER_RACE, EMPEROR_NAME_LEN},
  });
}

bool Leader_Archive_Usable() {
  return Archives_Give({{Get_Officer_Data_LBX_Name(), 0, NUM_LEADERS, sizeof(s_leader)}});
}

bool New_Game_Archives_Usable() {
  return Race_Choice_Archives_Usable() && Leader_Archive_Usable() &&
         Archives_Give({
             {STAR_NAME_ARCHIVE, HOME_STAR_NAMES_ENTRY, NUM_STOCK_RACES, STAR_NAME_LEN},
             {STAR_NAME_ARCHIVE, STAR_NAMES_ENTRY, NUM_STAR_NAMES, STAR_NAME_LEN},
         });
}
