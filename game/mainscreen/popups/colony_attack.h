// The colony attack popup: after a human's fleet has won the space battle
// over an enemy colony, the choice of what to do with it (bomb, invade, mind
// control, stellar converter, or leave it), and the bombing itself with its
// explosions and the colony's buildings, shield, population and troops.
#pragma once
#include <cstdint>

struct s_bomb_results;
struct s_ground_combat_info;

// Choices the popup answers.
enum : int {
  COLONY_ATTACK_LEAVE = -1,
  COLONY_ATTACK_CONVERTER = 1,
  COLONY_ATTACK_BOMB = 2,
  COLONY_ATTACK_INVADE = 3,
  COLONY_ATTACK_MIND_CONTROL = 4,
};
// The bombing's pace.
enum : std::int16_t {
  BOMBING_NORMAL = 0,
  BOMBING_PAUSED = 1,
  BOMBING_FINISH = 2,
  BOMBING_DONE = 3,
};
// Its buttons.
enum : int {
  ATTACK_BUTTON_CLOSE,
  ATTACK_BUTTON_RESUME,
  ATTACK_BUTTON_PAUSE,
  ATTACK_BUTTON_FINISH,
  ATTACK_BUTTON_BOMB,
  ATTACK_BUTTON_INVADE,
  ATTACK_BUTTON_MIND_CONTROL,
  ATTACK_BUTTON_CONVERTER,
  ATTACK_BUTTONS,
};

struct s_colony_combat_display {
  std::int16_t colony_index;
  std::int8_t attacker;
  std::int16_t attacker_units[4];
  std::uint8_t has_converter;
  std::int8_t defender;
  std::int16_t defender_units[4];
  std::int16_t population;
  std::int16_t building_count;
  std::int16_t shield;  // building 23, 24 or 28, -1 none
  s_bomb_results* bombing;
  const s_ground_combat_info* attacker_force;
  const s_ground_combat_info* defender_force;
  std::uint32_t seed;
  std::int16_t bomb_hits;  // -1 when the attacker cannot bomb
};

extern s_colony_combat_display* g_data_ptr;
extern std::int16_t g_state;  // 0 the choice, 1 the bombing
extern std::int16_t g_ctr;
extern std::int16_t bombing_step_state;

// Fills the record from the forces and recomputes population, buildings and
// shield from the colony.
void Update_CCP_Display_Data_Invasion(s_colony_combat_display* d,
                                      const s_ground_combat_info* attacker,
                                      const s_ground_combat_info* defender, std::uint32_t seed,
                                      int colony_index, int bomb_hits, bool has_converter);
// Which buttons the situation offers (mode 0 the choice, 1 the bombing).
bool Colony_Attack_Button_Shown(const s_colony_combat_display& d, int mode, int step_state,
                                int button);
// One step of the bombing: biological hits first, one at a time, then bomb
// hits; the explosions shown (at most 5), 0 when nothing was delivered.
int Deliver_Bomb_Hits(s_colony_combat_display* d, int* normal_hits, int* bio_hits);
// The jitter of an explosion around the frame's centre: 0 when its range is 0.
int Explosion_Jitter(int range);
