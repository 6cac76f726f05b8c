// The ground-combat screen: an invasion already decided is replayed from its
// seed on copies of the two side records, exchange by exchange, while the
// soldiers and tanks of both sides advance, fire and fall on the colony's
// ground. Whatever the animation does, it ends with the invasion's winner.
#pragma once
#include <cstdint>

#include "game/services/combat.h"

constexpr int G_SIDES = 2;
constexpr int G_UNITS_PER_SIDE = 40;
constexpr int G_UNITS = G_SIDES * G_UNITS_PER_SIDE;
// Units placed at the start and added at most per frame, per side.
constexpr int G_UNITS_PER_WAVE = 10;
// One exchange every so many frames.
constexpr int G_FRAMES_PER_EXCHANGE = 6;

// Unit states.
enum : std::uint8_t {
  G_FREE = 0,
  G_DYING = 1,
  G_MOVING = 2,
  G_FIRING = 3,
  G_ADVANCING = 4,
  G_HIT = 5,
};

// One soldier or tank on the screen; side 0 the attacker's (slots 0..39),
// side 1 the defender's (40..79).
struct s_g_unit {
  std::int16_t x, y;
  std::uint8_t state;
  std::uint8_t kind;  // 0..3, 255 none
  std::uint8_t side;
  std::uint8_t frame;
  std::uint8_t shot_timer;
  std::int8_t step_y;
  std::uint8_t targeted;
  std::int16_t fire_target;  // the unit it fires at, -1 none
  int beam_sound;
  int move_sound;
};

extern s_g_unit g_units[G_UNITS];
// The copies of the two records the screen replays.
extern s_ground_combat_info g_attack_copy, g_defend_copy;
extern std::uint8_t display_fast;
extern std::uint8_t start_combat;
extern std::int32_t ground_ctr;
// How far up the battlefield reaches (1..3), from the colony's buildings.
extern std::uint8_t top_line;
// Set while the screen waits for the player's input.
extern std::uint8_t ground_screen_waiting;

// The screen's redraw function: one frame, then the replay's next exchange.
void Draw_Colony_Combat_Screen();
// 1 while both replayed sides still have units.
bool Ground_Replay_Fighting();
// The look of a side's bolts by its best rifle (the low byte of the
// rifle's application): how far a shot reaches ahead, its sound and its
// colours. A rifle the screen does not know draws as none.
struct s_rifle_look {
  std::uint8_t application;
  int length_factor;
  int sound;
  int first_color, colors;
};
const s_rifle_look& Rifle_Look(std::uint8_t application);
// Whether the unit's next step keeps it on the battlefield: above the
// bottom, below the top line, an advancing unit short of the far side's
// edge and inside the field's slopes.
bool Move_Is_Legal(const s_g_unit& u);
// Random corrections of the unit's step until its move is legal; after a
// few in vain it stands still instead.
void Do_Legal_Move_Check(s_g_unit& u);
// Units of the side on the screen that are not free or dying, of the kind
// (-1 any).
int N_Shown_Units(int side, int kind);
