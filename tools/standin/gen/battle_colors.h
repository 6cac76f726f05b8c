// The colours the battle's stand-in art is painted in: every interface and
// effect picture keeps off the palette colours the battle repaints while it
// is fought (the sides' ship ramps and the two beam channels) and the ones
// its rising damage figures are printed in, which its palette lights.
#pragma once
#include <cstdint>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "tools/standin/palette_builder.h"

namespace standin {

// The letters' colours of the damage figures, at any age.
constexpr bool Damage_Figure_Color(int c) {
  for (const auto& age : DAMAGE_MESSAGE_COLORS)
    for (const auto& column : age)
      if (column[1] == c) return true;
  return false;
}

// A colour the battle repaints or prints its figures in.
constexpr bool Taken_In_Battle(int c) {
  return Damage_Figure_Color(c) ||
         (c >= ATTACKER_SHIP_COLORS && c < ATTACKER_SHIP_COLORS + SHIP_PALETTE_COLORS) ||
         (c >= DEFENDER_SHIP_COLORS && c < DEFENDER_SHIP_COLORS + SHIP_PALETTE_COLORS) ||
         (c >= FIRST_BEAM_COLOR && c < FIRST_BEAM_COLOR + BEAM_CHANNELS * BEAM_CHANNEL_COLORS);
}

// The shade of the ramp nearest the one asked for that the battle leaves
// alone.
constexpr std::uint8_t Steady(int ramp, int shade) {
  for (int d = 0; d < 16; ++d) {
    for (int s : {shade - d, shade + d}) {
      if (s >= 0 && s < 16 && !Taken_In_Battle(color::Ramp(ramp, s))) return color::Ramp(ramp, s);
    }
  }
  return color::Ramp(ramp, shade);
}

}  // namespace standin
