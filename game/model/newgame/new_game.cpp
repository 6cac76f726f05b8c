// New-game creation and the per-game defaults.
#include "game/model/newgame/new_game.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/clip.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/access/names.h"
#include "game/model/access/stars.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/contacts/agreements.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/map/geometry.h"
#include "game/model/map/nebula.h"
#include "game/model/map/saved_view.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/moveable_box.h"
#include "game/model/newgame/empires.h"
#include "game/model/newgame/home_balance.h"
#include "game/model/notices.h"
#include "game/model/queries/checks.h"
#include "game/model/reports/reports.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/slots.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/model/turn/next_turn.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/newgame.h"

std::uint8_t given_chance_to_rename_home_star[8];

namespace {

const Initial_Values initial_rename_offers{given_chance_to_rename_home_star};

constexpr int kPlanetMaximum = 250;
constexpr int kBlackHoleBlockDistance = 45;
constexpr int kMonsterKinds = 5;
constexpr int kMonsterKindToOwner = 9;  // monster kind k is owner and ship kind k + 9
// A retry with a fixed seed moves on by this much each time.
constexpr std::uint32_t kSeedStep = 7919;

// The next ship record (just past the last in use) is reserved for the
// non-player ships, then the ship is made.
void Build_Monster_Ship(int kind, int star_index) {
  if (NUM_SHIPS >= 0 && NUM_SHIPS < MAX_SHIPS) {
    ship[NUM_SHIPS].owner = static_cast<std::int8_t>(OWNER_ZIRODOZ);
  }
  Build_Nonplayer_Ship(kind, star_index, 0);
}

// The galaxy is generated until every home world fits. With a fixed seed a
// retry would make the same galaxy again, so each retry moves the seed on;
// after MAX_GALAXY_ATTEMPTS the game gives up.
void Generate_Galaxy(int difficulty, int galaxy_size, int galaxy_age, int tech_level) {
  std::uint32_t first_seed = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt >= MAX_GALAXY_ATTEMPTS) {
      Exit_With_Message(
          "No galaxy could be made in which every home world fits. Try another seed, fewer "
          "empires or a larger galaxy.");
    }
    if (attempt == 0) {
      Set_Game_Random_Seed();
      first_seed = Get_Random_Seed();
    } else {
      Set_Random_Seed(first_seed + kSeedStep * static_cast<std::uint32_t>(attempt));
    }
    settings.galaxy_seed = Get_Random_Seed();
    Universe_Generation(galaxy_size, galaxy_age, difficulty);
    if (Generate_Home_Worlds() != 0) break;
    Qov_Update();
  }
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  _TOGGLE_PAGES();
  Enforce_Planet_Max(kPlanetMaximum);
  Set_Black_Hole_Visited_Flags();
  Confirm_Planet_And_Star_Index_Link("after home world gen");
  if (tech_level == TECH_LEVEL_ADVANCED) {
    Advanced_Civilization_Colonies();
    Assign_Advanced_Civilization_Starting_Ships();
  }
}

// The council's election is kept in the empire records.
std::int16_t Elected_Empire() {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].council_elected != 0) return static_cast<std::int16_t>(p);
  }
  return -1;
}

bool Human_In_Game() {
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].objective == OBJECTIVE_HUMAN && player[p].eliminated == 0) return true;
  }
  return false;
}

}  // namespace

void Set_Defaults() {
  cur_map_x = 0;
  cur_map_y = 0;
  current_screen = SCREEN_REPORTS;
  for (std::int16_t& word : screen_data) word = 0;
  council_winner = Elected_Empire();
  all_ai_game = (game_type == GAME_SINGLE && NUM_PLAYERS > 0 && !Human_In_Game()) ? 1 : 0;
  Pel_Defaults(0);
  // The saved view is the model's; the main screen's own start values and
  // the formatted paragraphs are the screens'.
  Set_Saved_View_Defaults();
  Tell_Game_Defaults();
  Tamb_Defaults();
  Daro_Default();
  Zirodoz_Defaults();
  global_esc = 0;
  Clear_Colony_Production_Caches();
}

void Kestin_Init() {
  Set_New_Game_Box_Flags();
  Init_Moving_Boxes();
  std::memset(given_chance_to_rename_home_star, 0, sizeof given_chance_to_rename_home_star);
}

void Tamb_Init() {
  Init_Colonies();
  Init_Events();
}

void Tamb_Defaults() {}

void Clear_New_Game_Records() {
  if (star != nullptr) std::memset(star, 0, sizeof(s_star) * MAX_STARS);
  if (planet != nullptr) std::memset(planet, 0, sizeof(s_planet) * MAX_PLANETS);
  Init_Colonies_Array();
  Init_Ships_Array();
  if (player != nullptr) std::memset(player, 0, sizeof(s_player) * MAX_PLAYERS);
  if (leaders != nullptr) std::memset(leaders, 0, sizeof(s_leader) * NUM_LEADERS);
}

void Make_New_Game(const s_player* human) {
  // The human's record may be one of the records cleared here.
  const s_player chosen = human != nullptr ? *human : s_player{};
  Clear_New_Game_Records();
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (p == 0 && human != nullptr) {
      player[p] = chosen;
      player[p].objective = OBJECTIVE_HUMAN;
    }
    player[p].home_planet = -1;
  }
  game_type = GAME_SINGLE;
  Init_New_Game(settings.difficulty, settings.galaxy_size, settings.galaxy_age,
                settings.num_players, settings.strategic_combat, settings.tech_level);
}

void Init_New_Session() {
  Load_Nebula_Pictures();
  Set_Defaults();
}

void Init_New_Game(int difficulty, int galaxy_size, int galaxy_age, int num_players, int, int) {
  settings.galaxy_seed = Get_Random_Seed();
  Set_Game_Random_Seed();
  stardate = FIRST_STARDATE;
  NUM_PLAYERS = static_cast<std::int16_t>(num_players);
  Init_Ships_Array();
  Init_Colonies_Array();
  std::memset(&zirodozs, 0, sizeof zirodozs);
  zirodoz_purchases = {};
  if (game_type != GAME_NETWORK) PLAYER_NUM = 0;
  Qov_Update();
  Init_Leaders();
  Init_Players();
  Cache_Player_Scientist_Anim();
  // No turn message of an earlier game is carried into this one.
  std::memset(msgs, 0, sizeof msgs);
  displayed_msgs = 0;
  displayed_gnn = 0;
  Allocate_Msg_Slots();
  Qov_Update();
  const int tech_level = settings.tech_level;
  Generate_Galaxy(difficulty, galaxy_size, galaxy_age, tech_level);
  Qov_Update();
  Make_System_Monsters();
  Make_System_Monsters_Into_Ships();
  Generate_Wormhole_Links();
  if (tech_level == TECH_LEVEL_ADVANCED) Allocate_Adv_Civ_Game_Officers();
  Assign_Marooned_Heroes();
  Initialize_Black_Hole_Blocks(kBlackHoleBlockDistance);
  Initialize_Star_In_Nebula_Info();
  Qov_Update();
  Set_Defaults();
  Pel_Init(0);
  Kestin_Init();
  Tamb_Init();
  Daro_Init();
  Qov_Update();
  Update_Star_Owners();
  Allocate_New_Colony_Slots();
  Twiddle_Initial_Homeworlds();
  Allocate_New_Ship_Slots();
  Compute_All_Star_Colony_Stuff();
  Process_Trade_And_Research_Agreements();
  if (settings.colony_auto_select != 0) Set_Initial_Colony_Auto_Selects();
  Initialize_Reports();
  Init_Surrenders();
  Qov_Update();
  // The first turn starts from the seed of the galaxy that was kept; the
  // saved game holds that seed too, so loading it plays the same first turn.
  Set_Random_Seed(settings.galaxy_seed);
  Save_Game(AUTOSAVE_SLOT);
  Save_Game_Settings();
  Load_Nebula_Pictures();
  Set_Defaults();
  if (game_type == GAME_SINGLE) Save_Jux_Custom_Player_Data();
}

void Make_System_Monsters_Into_Ships() {
  for (int s = std::min<int>(NUM_STARS, MAX_STARS) - 1; s >= 0; --s) {
    if (star[s].special != STAR_SPECIAL_MONSTER) continue;
    const int kind = static_cast<int>(Random(kMonsterKinds));
    const int planet_index = Random_Planet(s);
    Build_Monster_Ship(kind + kMonsterKindToOwner, s);
    star[s].twinkle = 0;
    Upgrade_Planet_Guarded_By_Monster(planet_index, kind + kMonsterKindToOwner);
  }
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (star[s].special != STAR_SPECIAL_VORUN) continue;
    Build_Monster_Ship(OWNER_GUARDIAN, s);
    break;
  }
}

void Set_Initial_Colony_Auto_Selects() {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    for (std::int8_t& orbit : star[s].selected_orbit) orbit = -1;
    std::int16_t planet_index = -1;
    Set_Colony_Auto_Select_For_Star(s, PLAYER_NUM, &planet_index);
  }
}
