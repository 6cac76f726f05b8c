// The ground units' pictures and names for the battle screens: four kinds
// of unit of a race, the better armour or tanks once the player knows them.
#include "game/empire/terms.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/research/application_ids.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"

namespace {

// Offset of the spy picture within a race's block of RACE_PICTURES entries; Spy_Anim adds it to
// Race_Base.
constexpr int kSpyPicture = 11;

// True only for an index in 0..MAX_PLAYERS-1 that has the application, so an out-of-range owner
// gets the plain picture and name rather than a tech lookup.
bool Owner_Knows(int application, int player_index) {
  return player_index >= 0 && player_index < MAX_PLAYERS &&
         Player_Has_Tech(application, player_index);
}

// The double modulo folds any race, negative ones too, into 0..NUM_STOCK_RACES-1 before scaling:
// race -1 gives the last stock race, and race NUM_STOCK_RACES gives race 0.
int Race_Base(int race) {
  return RACE_PICTURES * (((race % NUM_STOCK_RACES) + NUM_STOCK_RACES) % NUM_STOCK_RACES);
}

}  // namespace

// Offsets within the race block are 9 or 10 for tanks, 7 or 8 for infantry and 6 for militia; any
// other type falls back to 7, the plain infantry picture.
int Player_Troop_Anim(int player_index, int type, int race) {
  const int base = Race_Base(race);
  switch (type) {
    case GROUND_UNIT_TANKS:
      return base + (Owner_Knows(APP_BETTER_TANKS, player_index) ? 10 : 9);
    case GROUND_UNIT_INFANTRY:
      return base + (Owner_Knows(APP_POWERED_ARMOR, player_index) ? 8 : 7);
    case GROUND_UNIT_MILITIA:
      return base + 6;
    default:
      return base + 7;
  }
}

// Makes the same tech choice as Player_Troop_Anim, so a picture and its name agree; any other type
// is named irregulars.
const char* Player_Troop_Name(int player_index, int type) {
  switch (type) {
    case GROUND_UNIT_TANKS:
      return Z_Strings(Owner_Knows(APP_BETTER_TANKS, player_index) ? ZS_HEAVY_TANKS : ZS_TANKS);
    case GROUND_UNIT_INFANTRY:
      return Z_Strings(Owner_Knows(APP_POWERED_ARMOR, player_index) ? ZS_POWERED_INFANTRY
                                                                    : ZS_INFANTRY);
    case GROUND_UNIT_MILITIA:
      return Z_Strings(ZS_MILITIA);
    default:
      return Z_Strings(ZS_IRREGULARS);
  }
}

int Spy_Anim(int race) {
  return Race_Base(race) + kSpyPicture;
}
