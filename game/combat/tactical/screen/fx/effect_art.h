// Where the battle's device and death effects find their pictures: the
// effect animations of "CMBTSFX.LBX" by entry, and the ship effect archive
// (its name is language string 224) with the stasis balls and plasma webs
// laid over ships and the monsters' deaths.
#pragma once
#include <cstdint>

constexpr const char* EFFECTS_ARCHIVE = "CMBTSFX.LBX";

// "CMBTSFX.LBX".
constexpr int SFX_LIGHTNING_FIELD = 0;  // about a ship whose field strikes missiles
constexpr int SFX_STASIS_BEAM = 1;      // stretched from holder to target
constexpr int SFX_TRACTOR_BEAM = 2;     // stretched from holder to held, translucent
constexpr int SFX_ROCKET_HITS = 7;      // anti-missile rockets striking a group
constexpr int SFX_GYRO_BEAM = 8;        // stretched, its last three pictures cycled
constexpr int SFX_PLASMA_BALL = 14;     // flies from the firer to the web's target
constexpr int SFX_TRANSPORTER_BEAM = 15;
constexpr int SFX_PLASMA_WEB = 36;  // 36..39: the web closing by size class
constexpr int SFX_CONVERTER_BEAM = 40;
constexpr int SFX_CONVERTER_BLAST = 41;
constexpr int SFX_BLACK_HOLE = 43;  // 43..46: a held ship's hole by size
constexpr int SFX_BLACK_HOLE_BEAM = 47;
constexpr int SFX_ABSORBER_GLOW = 48;  // 48..51: the glow by size
constexpr int SFX_GYRO_PALETTE = 68;
constexpr int SFX_ENTRIES = 69;

// Frames the device animations play (one a timer tick, two at double speed
// or in a network battle, unless said otherwise).
constexpr int LIGHTNING_FRAMES = 15;
constexpr int STASIS_BALL_FRAMES = 10;
constexpr int TRACTOR_FRAMES = 8;
constexpr int TRANSPORTER_FRAMES = 8;
// Pixels a frame of anti-missile rockets and of falling bombs, and at
// double speed or in a network battle.
constexpr int ROCKET_STEP = 20, ROCKET_FAST_STEP = 30;
constexpr int BOMB_STEP = 6, BOMB_FAST_STEP = 12;
constexpr int BLACK_HOLE_BEAM_FRAMES = 12;
constexpr int GYRO_CYCLE_STEPS = 8;
constexpr int CONVERTER_BLAST_START = 8;  // the beam's ninth frame (counted from 0)
constexpr int CONVERTER_BLAST_OFFSET = 60;
constexpr int BLACK_HOLE_FRAMES = 8;  // each half of a hole picture
constexpr int MONSTER_DEATH_FRAMES = 16;
// Cloak shimmers by mode (1 and 2 fade out and in, 4 deep, 5 out of deep).
constexpr int CLOAK_FRAMES_SHORT = 24;
constexpr int CLOAK_FRAMES_DEEP = 60;
constexpr int CLOAK_FRAMES_UNDEEP = 36;

// The ship effect archive (the stand-in set's name for it).
constexpr const char* SHIP_EFFECTS_ARCHIVE_NAME = "SHIPSFX.LBX";
constexpr int SHIP_FX_STASIS_BALL = 0;     // 0..5 by size class, five stored facings
constexpr int SHIP_FX_PLASMA_WEB = 6;      // 6..11 by size class, animated
constexpr int SHIP_FX_MONSTER_DEATH = 69;  // 69..78: two per monster, the smaller second
constexpr int SHIP_FX_ENTRIES = 79;
constexpr int SHIP_FX_SIZE_CLASSES = 6;
constexpr int STASIS_BALL_FACINGS = 5;
constexpr int PLASMA_WEB_FRAMES = 8;

// The pictures by size class (0..5; others as 5).
constexpr int Clamp_Size_Class(int size_class) {
  return size_class < 0 ? 0 : size_class > 5 ? 5 : size_class;
}
constexpr int Black_Hole_Entry(int size_class) {
  return SFX_BLACK_HOLE + 3 - (Clamp_Size_Class(size_class) + 1) / 2;
}
constexpr int Absorber_Entry(int size_class) {
  const int s = Clamp_Size_Class(size_class);
  return SFX_ABSORBER_GLOW + 3 - (s + 1) / 2 - (s == 4 ? 1 : 0);
}
constexpr int Plasma_Web_Entry(int size_class) {
  const int s = Clamp_Size_Class(size_class);
  return SFX_PLASMA_WEB + (s == 0 ? 0 : s <= 2 ? 1 : s == 3 ? 2 : 3);
}
// Graphics sets 10..14: the monster's death (the smaller picture for size
// class 2) and its sound; -1 for other sets.
constexpr int FIRST_MONSTER_SET = 10;
constexpr int LAST_MONSTER_SET = 14;
constexpr int MONSTER_DEATH_FIRST[5] = {71, 73, 69, 75, 77};
constexpr int MONSTER_DEATH_SOUND[5] = {63, 66, 65, 64, 62};
constexpr int Monster_Death_Entry(int graphics_set, int size_class) {
  if (graphics_set < FIRST_MONSTER_SET || graphics_set > LAST_MONSTER_SET) return -1;
  return MONSTER_DEATH_FIRST[graphics_set - FIRST_MONSTER_SET] + (size_class == 2 ? 1 : 0);
}
constexpr int Monster_Death_Sound(int graphics_set) {
  if (graphics_set < FIRST_MONSTER_SET || graphics_set > LAST_MONSTER_SET) return -1;
  return MONSTER_DEATH_SOUND[graphics_set - FIRST_MONSTER_SET];
}

// The glass colours the effects are painted in (each effect its own, set
// when the battle's art loads; glass 0 stays the engine's shadow).
constexpr int GLASS_SHIELD = 241;      // 241..244 from faint to strong
constexpr int GLASS_STASIS = 245;      // 245..247
constexpr int GLASS_TRACTOR = 248;     // 248..249
constexpr int GLASS_BLACK_HOLE = 250;  // 250..252
constexpr int GLASS_WEB = 253;         // 253..255

// The number of frames of an effect picture (at least 1; 1 without one).
int Effect_Frames(const std::uint8_t* picture);
// An effect animation of "CMBTSFX.LBX", loaded into the shared cache.
std::uint8_t* Effect_Picture(int entry);
// Drawing is clipped to the battlefield above the panel.
void Clip_To_Battlefield();
