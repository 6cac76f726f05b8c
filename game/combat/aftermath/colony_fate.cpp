// The fate of a colony whose defenders lost the space battle: the winner
// bombs, invades, seizes it by mind control, accepts its star's surrender or
// destroys the planet; a monster bombs it; a beaten outpost is destroyed.
#include <algorithm>
#include <cstring>

#include "engine/special/random.h"
#include "game/combat/aftermath/aftermath.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/ground/ground.h"
#include "game/combat/owners.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/rules/utilities.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/range.h"
#include "game/model/surrender/surrender.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

using namespace colony_rules;

namespace {

constexpr int STELLAR_CONVERTER_WEAPON = 38;
constexpr std::int16_t AMOEBA_BOMB_HITS = 20;
// Reasons a colony is lost.
constexpr int LOST_TO_WAR = 1;
constexpr int LOST_TO_CONVERTER = 2;
// The human attacker's choices (-1: the fleet leaves the colony alone).
constexpr int CHOICE_CONVERTER = 1;
constexpr int CHOICE_BOMB = 2;
constexpr int CHOICE_INVADE = 3;
constexpr int CHOICE_MIND_CONTROL = 4;
// A computer empire that never bombs its own people out.
constexpr int PERSONALITY_RUTHLESS = 1;
constexpr int SURRENDER_DIFFICULTY = 3;

bool Network_Game() {
  return game_type == GAME_NETWORK || game_type == GAME_MODEM;
}

// A human sees the screens of its colony's fate where the battle was fought:
// at the one machine of the game, or on its own machine; a network game of
// computed battles fights them on the turn host, which shows them only when
// it is that human's machine.
bool Shown_To(int p) {
  if (!Is_Human_Owner(p)) return false;
  return !(Network_Game() && settings.strategic_combat != 0 && p != PLAYER_NUM);
}

// The state of one colony's fate while it is decided.
struct Fate {
  const std::int16_t* ships;
  int count;
  int colony_index;
  s_battle_result* result;
  int a;  // the attacker
  int d;  // the colony's owner
  int star_index;
  int planet_index;
  bool gone = false;  // destroyed or surrendered: no invasion follows
};

void Presence_Colony_Change(int p, int change) {
  if (current_star_has_player == nullptr || p < 0 || p >= MAX_PLAYERS) return;
  s_star_presence& row = current_star_has_player[p];
  row.colonies = static_cast<std::uint8_t>(std::max(row.colonies + change, 0));
}

// The colony-attacked complaint of the defender against the attacker.
void Mark_Attack(const Fate& f, int figure) {
  if (f.a < MAX_PLAYERS && f.d < MAX_PLAYERS) {
    Lumo_Change_Relations(RELATION_MARKER, f.a, f.d, REASON_COLONY_ATTACKED, f.star_index, figure);
  }
}

void Destroy(Fate& f, int reason) {
  Destroy_Colony(f.colony_index, reason);
  Presence_Colony_Change(f.d, -1);
  f.gone = true;
}

// Counts moved when the colony changed hands.
void Counts_After_Capture(const Fate& f) {
  if (colony[f.colony_index].owner != f.a) return;
  Presence_Colony_Change(f.a, 1);
  Presence_Colony_Change(f.d, -1);
}

void Show_Captured(const Fate& f) {
  if (f.result->n_captured_techs != 0 && Shown_To(f.a)) {
    Show_Off_Captured_Tech(f.result->captured_tech, f.result->n_captured_techs,
                           f.result->captured_planet);
  }
}

void Start_Bombing(const Fate& f, s_bomb_results* record) {
  std::memset(record, 0, sizeof *record);
  record->attacker = static_cast<std::uint8_t>(f.a);
  record->colony = static_cast<std::uint8_t>(f.colony_index);
}

void Ground_Screen(const Fate& f) {
  const Kept_Random_State kept_random;
  Force_Fade_To_Colony_Palette(1);
  Colony_Combat_Screen(&f.result->attacker_ground, &f.result->defender_ground,
                       f.result->ground_seed, f.colony_index);
  Force_Fade_To_Colony_Palette(0);
}

void Destroy_Planet(Fate& f) {
  f.result->planet_destroyed = 1;
  Destroy(f, LOST_TO_CONVERTER);
  s_planet& p = planet[f.planet_index];
  p.type = PLANET_TYPE_ASTEROIDS;
  if (p.special != 0) {
    p.special = 0;
    star[f.star_index].special = 0;
  }
}

int Pops_Of_Race(int colony_index, int race) {
  const s_colony& c = colony[colony_index];
  int n = 0;
  for (int i = 0; i < c.population && i < MAX_POPULATION_UNITS; ++i)
    n += Pop_Race(c.pop_unit[i]) == race;
  return n;
}

void Outpost(Fate& f) {
  f.result->outpost_destroyed = 1;
  Destroy(f, LOST_TO_WAR);
}

void Monster(Fate& f) {
  if (f.a >= OWNER_AMOEBA && f.a <= OWNER_HYDRA) Lumo_Event_Monster_Update(f.a, f.planet_index, -1);
  s_bomb_results& record = f.result->bombing;
  Start_Bombing(f, &record);
  if (f.a == OWNER_AMOEBA) {
    record.bomb_hits = AMOEBA_BOMB_HITS;
    record.bio_hits = 0;
  }
  Bombardment(&record);
  Apply_Bomb_Hits(&record);
  if (record.changed > 0) {
    if (f.a == OWNER_AMOEBA) {
      // The amoeba spoils the planet it fed on whoever owns it and whether
      // or not anyone watches; only the clip is for the human.
      if (Shown_To(f.d)) Play_Amoeba_Flic();
      messed_up_fleet_palette = 1;
      if (record.wiped_out == 0) {
        planet[f.planet_index].climate = 0;
        planet[f.planet_index].food_per_farmer = 0;
        Colony_Environmental_Stuff(f.colony_index);
        Enforce_Population_Limits_At_Colony(f.colony_index);
        Colony_Calculation(f.colony_index);
      }
    }
    if (Shown_To(f.d)) Colony_Bombing_Screen(&record, f.colony_index);
  }
  if (record.wiped_out != 0) Destroy(f, LOST_TO_WAR);
}

void Bio_Penalty(const Fate& f) {
  const int victims = f.result->bombing.bio_pops_killed;
  if (victims != 0) Apply_Bio_Weapon_Penalty(f.a, f.star_index, victims);
  // In a network game this machine's human is back on the waiting screen.
  if (Network_Game() && (f.a == PLAYER_NUM || f.d == PLAYER_NUM)) {
    Load_Net_Next_Turn_Screen(0);
    FULL_DRAW_SCREEN_FLAG = 1;
    Chat_Box_Input_Loop();
  }
}

void Human_Attacker(Fate& f) {
  s_battle_result& r = *f.result;
  s_bomb_results trial;
  Start_Bombing(f, &trial);
  Bombardment(&trial);
  int expected = trial.bomb_hits + trial.bio_hits;
  const bool converter = Has_Stellar_Converter(f.ships, f.count);
  Get_Invasion_Info(f.ships, f.count, f.colony_index, &r.attacker_ground, &r.defender_ground);
  int choice = Colony_Selection_Popup(&r.attacker_ground, &r.defender_ground, Get_Random_Seed(),
                                      f.colony_index, expected, converter);
  for (;;) {
    if (choice == CHOICE_CONVERTER && converter) {
      const int population = colony[f.colony_index].population;
      Destroy_Planet(f);
      Play_Planetary_Destruction_Flic();
      Mark_Attack(f, population);
      break;
    }
    if (choice == CHOICE_BOMB) {
      const std::uint32_t seed = Get_Random_Seed();
      Start_Bombing(f, &r.bombing);
      Bombardment(&r.bombing);
      Get_Invasion_Info(f.ships, f.count, f.colony_index, &r.attacker_ground, &r.defender_ground);
      choice = Colony_Bombing_Popup(&r.bombing, &r.attacker_ground, &r.defender_ground, seed,
                                    f.colony_index, expected, converter);
      Mark_Attack(f, r.bombing.pops_killed);
      if (r.bombing.wiped_out != 0) {
        Destroy(f, LOST_TO_WAR);
        break;
      }
      if (r.attacker_ground.units[GROUND_INFANTRY] == 0 && !converter &&
          !Player_Can_Mind_Control_Colony(f.a, f.colony_index)) {
        break;
      }
      expected = -1;
      continue;
    }
    if (choice == CHOICE_INVADE) {
      Invade(f.ships, f.count, f.colony_index, f.result);
      if (Shown_To(f.a) || Shown_To(f.d)) Ground_Screen(f);
      Show_Captured(f);
      Mark_Attack(f, 0);
      Counts_After_Capture(f);
      messed_up_fleet_palette = 1;
      break;
    }
    if (choice == CHOICE_MIND_CONTROL && Player_Can_Mind_Control_Colony(f.a, f.colony_index)) {
      const int population = colony[f.colony_index].population;
      Change_Colony_Ownership(f.colony_index, f.a, f.result);
      r.mind_controlled = 1;
      Show_Captured(f);
      Mark_Attack(f, population);
      Counts_After_Capture(f);
      break;
    }
    break;  // leave the colony alone
  }
  Bio_Penalty(f);
}

// One hit after another until an invasion will succeed, the attacker's own
// people are about to suffer, or the hits are spent.
void Bomb_Hit_By_Hit(Fate& f, s_bomb_results& record, int bombs, int bio, bool stop_at_one_pop) {
  const bool mind_over_owner = player[f.a].race_specials[RACE_TRAIT_MIND_CONTROL] != 0 &&
                               player[f.d].race_specials[RACE_TRAIT_MIND_CONTROL] == 0;
  while (bombs + bio > 0 && record.wiped_out == 0) {
    if (AI_Invasion_Will_Succeed(f.a, f.ships, f.count, f.colony_index)) break;
    if (stop_at_one_pop) {
      if (colony[f.colony_index].population <= 1) break;
    } else if (Pops_Of_Race(f.colony_index, f.a) == 1 &&
               player[f.a].personality != PERSONALITY_RUTHLESS &&
               (Player_Owns_Transports(f.a) || mind_over_owner)) {
      break;
    }
    if (bio > 0) {
      Resolve_Biological_Hit(f.colony_index, &record);
      --bio;
    } else {
      const int used = Resolve_Bomb_Hit(f.colony_index, &record, bombs);
      bombs = used > 0 ? bombs - used : 0;
    }
  }
}

void Computer_Attacker(Fate& f) {
  s_battle_result& r = *f.result;
  if (Player_Can_Mind_Control_Colony(f.a, f.colony_index)) {
    r.mind_controlled = 1;
    Change_Colony_Ownership(f.colony_index, f.a, f.result);
    Counts_After_Capture(f);
    return;
  }
  const bool own_race = Pops_Of_Race(f.colony_index, f.a) > 0;
  const bool converter = Has_Stellar_Converter(f.ships, f.count);
  s_bomb_results& record = r.bombing;
  Start_Bombing(f, &record);
  Bombardment(&record);
  const int bombs = record.bomb_hits;
  const int bio = record.bio_hits;
  if (bombs > 0 || bio > 0 || converter) {
    if (!Is_Human_Owner(f.d) && Difficulty() >= SURRENDER_DIFFICULTY &&
        May_Surrender_Star(f.star_index, f.d, f.a) &&
        2 * colony[f.colony_index].population <= bombs) {
      Surrender_Star(f.star_index, f.d, f.a);
      Declare_Peace(f.d, f.a);
      f.gone = true;
      return;
    }
    if (own_race) {
      Bomb_Hit_By_Hit(f, record, bombs, bio, false);
    } else if (N_Enemy_Stars_In_Range(f.a, f.d) >= 2 || N_Enemy_Stars(f.d) == 1) {
      if (converter) {
        // The converter leaves an asteroid belt, whoever fired it.
        Destroy_Planet(f);
      } else {
        Apply_Bomb_Hits(&record);
      }
    } else {
      Bomb_Hit_By_Hit(f, record, bombs, bio, true);
    }
    Bio_Penalty(f);
    if (!f.gone && Shown_To(f.d) && record.changed > 0) {
      Colony_Bombing_Screen(&record, f.colony_index);
    }
    // The victim complains also of a planet the converter destroyed.
    Mark_Attack(f, record.pops_killed);
    if (!f.gone && record.wiped_out != 0) Destroy(f, LOST_TO_WAR);
  }
  if (f.gone || !AI_Player_Invades(f.a, f.ships, f.count, f.colony_index)) return;
  Invade(f.ships, f.count, f.colony_index, f.result);
  if (Shown_To(f.d)) Ground_Screen(f);
  Mark_Attack(f, 0);
  Counts_After_Capture(f);
  if (Is_Human_Owner(f.a) || Is_Human_Owner(f.d)) messed_up_fleet_palette = 1;
}

}  // namespace

void Do_Attacker_Beat_Colony_Stuff(const std::int16_t* ships, int count, int colony_index,
                                   s_battle_result* result) {
  Log_Service_Call("Do_Attacker_Beat_Colony_Stuff", {count, colony_index});
  if (count <= 0 || !Owned_Colony(colony_index) || result == nullptr) return;
  Fate f{ships,
         count,
         colony_index,
         result,
         ship[ships[0]].owner,
         colony[colony_index].owner,
         Star_Of(colony[colony_index]),
         colony[colony_index].planet};
  if (colony[colony_index].outpost != 0) {
    Outpost(f);
  } else if (f.a >= OWNER_ZIRODOZ) {
    Monster(f);
  } else if (Is_Human_Owner(f.a)) {
    // A human decides on its own machine; the machine of a human defender
    // that fought beside it shows what the attacker's record tells.
    if (!Network_Game() || f.a == PLAYER_NUM) Human_Attacker(f);
  } else {
    Computer_Attacker(f);
  }
  if (f.a == OWNER_ZIRODOZ) {
    for (int i = 0; i < count; ++i) {
      const int s = ships[i];
      if (s < 0 || s >= MAX_SHIPS || ship[s].status == SHIP_FREE) continue;
      Restock_Zirodoz_Ship(ship[s].design.hull);
      Kill_Ship(s);
    }
    if (current_star_has_nonplayer != nullptr)
      *current_star_has_nonplayer &= static_cast<std::uint8_t>(~1u);
  }
  Update_Ship_Icons_In_Between_Turns();
}

bool Has_Stellar_Converter(const std::int16_t* ships, int count) {
  for (int i = 0; i < count; ++i) {
    const int s = ships[i];
    if (s < 0 || s >= MAX_SHIPS || ship[s].status != SHIP_AT_STAR) continue;
    for (const auto& mount : ship[s].design.weapon) {
      if (mount.weapon == STELLAR_CONVERTER_WEAPON) return true;
    }
  }
  return false;
}

int N_Enemy_Stars(int empire) {
  int n = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) n += Player_Bit(star[s].has_colony, empire);
  return n;
}

int N_Enemy_Stars_In_Range(int attacker, int empire) {
  int n = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (Player_Bit(star[s].has_colony, empire) && Star_In_Normal_Range_Of_Player(s, attacker)) ++n;
  }
  return n;
}

bool Player_Owns_Transports(int empire) {
  for (int s = 0; s < NUM_SHIPS && s < MAX_SHIPS; ++s) {
    if (ship[s].owner == empire && ship[s].status < SHIP_FREE &&
        ship[s].design.ship_type == SHIP_TYPE_TRANSPORT) {
      return true;
    }
  }
  return false;
}

void Apply_Bio_Weapon_Penalty(int culprit, int star_index, int population) {
  if (culprit < 0 || culprit >= MAX_PLAYERS) return;
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    if (p == culprit || Is_Human_Owner(p)) continue;
    Lumo_Change_Relations(-static_cast<int>(Random(10)), culprit, p, REASON_BIOLOGICAL_WEAPON,
                          star_index, population);
  }
}
