// Drawing missile salvos, torpedoes and fighter groups.
#include "game/combat/tactical/screen/fx/missiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/recolor.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/startup.h"

// Draws missile, torpedo and fighter groups as clusters of copies of one picture spread around the
// group's pixel point. Draw_Missiles hands each slot of missile[] to Draw_Missile. Draw_Missile
// drops empty, off-screen or hidden groups and sends fighter groups to Draw_Fighter. For the rest
// it takes a copy count from Picture_Count and offsets from Get_Multiple_Missile_Coords or
// Get_Multiple_Torpedo_Coords, which read one table of turned shapes built on first use. The
// pictures come from arrays that Load_Missile_Pictures fills; until then the slots are null and
// Draw_Missile_Frame skips them.
std::int16_t draw_active_missiles = 1;

namespace {

// Indexed by picture set times 16 plus facing, seven sets of sixteen facings in the archive's
// order.
std::uint8_t* msl_seg[MISSILE_PICTURES] = {};
// By side (attacker, defender) the empires' fighters; then the attackers'.
std::uint8_t* fighter_seg[2][FIGHTER_PICTURES] = {};
// One per facing, used for any group whose owner is OWNER_ZIRODOZ or above, whatever its picture
// set.
std::uint8_t* attackers_fighters[16] = {};

const Initial_Values initial_missiles{draw_active_missiles, msl_seg, fighter_seg,
                                      attackers_fighters};

constexpr int kMaxCopies = 9;
constexpr int kMaxTorpedoCopies = 4;
constexpr int kPictureFrames = 3;

// Facing 0's offsets; the other facings turn them.
constexpr int kMissileOffsets[8][2] = {{0, -12}, {8, -6}, {15, 0},  {8, 6},
                                       {0, 12},  {-8, 6}, {-15, 0}, {-8, -6}};
constexpr int kTorpedoOffsets[4][2] = {{12, -12}, {12, 12}, {-12, 12}, {-12, -12}};

struct s_offsets {
  std::int16_t missile[16][8][2];
  std::int16_t torpedo[16][4][2];
};

// Facing f turns a shape toward the top of the screen by f x 22.5 degrees.
s_offsets Make_Offsets() {
  s_offsets o{};
  for (int f = 0; f < 16; ++f) {
    // Each facing step is pi/8. At f = 4, c is 0 and s is 1, so {15, 0} becomes {0, -15} and {0,
    // -12} becomes {-12, 0}: the shape turns counter-clockwise on a screen whose y grows downward.
    const double a = f * 3.14159265358979323846 / 8;
    const double c = std::cos(a), s = std::sin(a);
    auto turn = [&](const int* p, std::int16_t* out) {
      // Rounded to the nearest pixel: at f = 2, {15, 0} gives 10.6 and -10.6, stored as 11 and
      // -11.
      out[0] = static_cast<std::int16_t>(std::lround(p[0] * c + p[1] * s));
      out[1] = static_cast<std::int16_t>(std::lround(-p[0] * s + p[1] * c));
    };
    for (int i = 0; i < 8; ++i) turn(kMissileOffsets[i], o.missile[f][i]);
    for (int i = 0; i < 4; ++i) turn(kTorpedoOffsets[i], o.torpedo[f][i]);
  }
  return o;
}

const s_offsets& Offsets() {
  // Built on the first call and kept from then on.
  static const s_offsets o = Make_Offsets();
  return o;
}

bool Is_Fighter_Group(int weapon) {
  return weapon >= ROW_BOARDING_CRAFT && weapon <= ROW_BEAM_FIGHTERS;
}

bool Is_Torpedo_Group(int weapon) {
  return weapon == ROW_TORPEDO_18 || weapon == ROW_TORPEDO_19 || weapon == ROW_TORPEDO_20 ||
         weapon == ROW_TORPEDO_40;
}

void Draw_Missile_Frame(std::uint8_t* picture, int frame, int x, int y) {
  if (picture == nullptr) return;
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
}

int Animation_Frame(int m) {
  const s_missile& g = missile[m];
  const bool closing = g.target_kind == 0 && g.target_id == cur_ship;
  // Only groups aimed at the current ship (target_kind 0) and every ROW_TORPEDO_19 group cycle
  // through the three frames; the others stay on frame 0. Adding m puts groups out of step:
  // combat_ship_frame 7 gives frame 1 for m 0 and frame 0 for m 2.
  return closing || g.weapon == ROW_TORPEDO_19 ? (combat_ship_frame + m) % kPictureFrames : 0;
}

int Side_Of(int owner) {
  return owner == combat_attacker_player ? 0 : 1;
}

void Group_Window(int full) {
  Set_Window(0, 0, 639, full != 0 ? 479 : BATTLEFIELD_BOTTOM);
  Clip_On();
}

}  // namespace

int Picture_Count(int m) {
  const s_missile& g = missile[m];
  // One copy plus one per five units, capped at nine for missiles (count 12 gives 3, count 50
  // gives 9) and at four for torpedoes; every other row gives 1, since Draw_Fighter counts its
  // own.
  if (g.weapon >= ROW_MISSILE_FIRST && g.weapon <= ROW_MISSILE_LAST)
    return std::clamp(g.count / 5 + 1, 1, kMaxCopies);
  if (Is_Torpedo_Group(g.weapon)) return std::clamp(g.count / 5 + 1, 1, kMaxTorpedoCopies);
  return 1;
}

void Get_Multiple_Missile_Coords(int m, int n, int* xs, int* ys) {
  const auto& row = Offsets().missile[missile[m].facing % 16];
  std::vector<int> pairs;
  bool centre = n % 2 == 1;
  switch (n) {
    // Two copies sit halfway out along diagonal offsets 1 and 5, with none at the centre.
    case 2:
      xs[0] = row[1][0] / 2;
      ys[0] = row[1][1] / 2;
      xs[1] = row[5][0] / 2;
      ys[1] = row[5][1] / 2;
      return;
    case 3:
      // Three copies swap between the two diagonal pairs on odd and even stardates.
      pairs = stardate % 2 != 0 ? std::vector<int>{3, 7} : std::vector<int>{1, 5};
      break;
    case 4:
    case 5:
      pairs = {1, 3, 5, 7};
      break;
    case 6:
    case 7:
      pairs = {1, 2, 3, 5, 6, 7};
      break;
    case 8:
    case 9:
      pairs = {0, 1, 2, 3, 4, 5, 6, 7};
      break;
    // A count of 0, 1 or above nine draws one copy at the centre; xs and ys must hold n entries,
    // at most nine.
    default:
      centre = true;
      break;
  }
  int k = 0;
  if (centre) {
    xs[k] = ys[k] = 0;
    ++k;
  }
  for (int p : pairs) {
    xs[k] = row[p][0];
    ys[k] = row[p][1];
    ++k;
  }
}

void Get_Multiple_Torpedo_Coords(int m, int n, int* xs, int* ys) {
  const auto& row = Offsets().torpedo[missile[m].facing % 16];
  int k = 0;
  if (n == 1 || n == 3) {
    xs[k] = ys[k] = 0;
    ++k;
  }
  if (n == 2 || n == 3) {
    // Two or three copies use one opposite-corner pair: {0, 2} on an odd stardate, {1, 3} on an
    // even one.
    const int a = stardate % 2 != 0 ? 0 : 1;
    for (int p : {a, a + 2}) {
      xs[k] = row[p][0];
      ys[k] = row[p][1];
      ++k;
    }
  } else if (n >= 4) {
    for (int p = 0; p < 4; ++p) {
      xs[k] = row[p][0];
      ys[k] = row[p][1];
      ++k;
    }
  }
}

void Draw_Missiles() {
  const int ox = COMBAT_SQUARE_PIXELS * cur_combat_x, oy = COMBAT_SQUARE_PIXELS * cur_combat_y;
  // Runs from the last slot down, so lower slots are drawn later and lie on top.
  for (int m = MAX_MISSILES - 1; m >= 0; --m)
    Draw_Missile(m, missile[m].px - ox, missile[m].py - oy, 0);
}

void Draw_Missile(int m, int sx, int sy, int full) {
  if (m < 0 || m >= MAX_MISSILES) return;
  const s_missile& g = missile[m];
  if (g.weapon <= 0) return;
  if (full == 0 && !Missile_On_Combat_Screen(m)) return;
  // While draw_active_missiles is 0, groups headed at the current ship are left out.
  if (g.target_kind == 0 && g.target_id == cur_ship && draw_active_missiles == 0) return;
  if (Is_Fighter_Group(g.weapon)) {
    Draw_Fighter(m, sx, sy, full);
    return;
  }
  const int set = std::clamp(Missile_Type(m), 0, MISSILE_SETS - 1);
  std::uint8_t* picture = msl_seg[set * 16 + g.facing % 16];
  const int n = Picture_Count(m);
  int xs[kMaxCopies] = {}, ys[kMaxCopies] = {};
  int half = MISSILE_PICTURE_HALF;
  // ROW_TORPEDO_18 keeps the missile layout and the 12-pixel half size, though Picture_Count still
  // caps it at four copies.
  if (Is_Torpedo_Group(g.weapon) && g.weapon != ROW_TORPEDO_18) {
    Get_Multiple_Torpedo_Coords(m, n, xs, ys);
    half = TORPEDO_PICTURE_HALF;
  } else {
    Get_Multiple_Missile_Coords(m, n, xs, ys);
  }
  Group_Window(full);
  const int frame = Animation_Frame(m);
  for (int i = 0; i < n; ++i)
    Draw_Missile_Frame(picture, frame, sx - half + xs[i], sy - half + ys[i]);
  Reset_Window();
  Clip_Off();
}

void Draw_Fighter(int m, int sx, int sy, int full) {
  const s_missile& g = missile[m];
  const int set = std::clamp(Missile_Type(m), 0, FIGHTER_SETS - 1);
  std::uint8_t* picture = g.owner >= OWNER_ZIRODOZ
                              ? attackers_fighters[g.facing % 16]
                              : fighter_seg[Side_Of(g.owner)][set * 16 + g.facing % 16];
  // One copy per four fighters, from one to nine: count 10 gives 2, and count 3 still gives 1.
  const int n = std::clamp(g.count / 4, 1, kMaxCopies);
  int xs[kMaxCopies] = {}, ys[kMaxCopies] = {};
  Get_Multiple_Missile_Coords(m, n, xs, ys);
  const bool jitter = full == 0 && combat_ship_frame % 3 == 0;
  // Keeps the game's random sequence as it was found, despite the reseeding below.
  const Kept_Random_State kept_random;
  Group_Window(full);
  const int frame = Animation_Frame(m);
  for (int i = 0; i < n; ++i) {
    int jx = 0, jy = 0;
    if (jitter) {
      // The seed mixes in the copy and the slot, so copies and groups shake apart from one
      // another.
      Set_Random_Seed(static_cast<std::uint32_t>(Timer_Value() + i + m));
      jx = static_cast<int>(Random(3)) - 2;
      jy = static_cast<int>(Random(3)) - 2;
    }
    Draw_Missile_Frame(picture, frame, sx - MISSILE_PICTURE_HALF + xs[i] + jx,
                       sy - MISSILE_PICTURE_HALF + ys[i] + jy);
  }
  Reset_Window();
  Clip_Off();
}

void Load_Missile_Pictures() {
  for (int i = 0; i < MISSILE_PICTURES; ++i)
    msl_seg[i] = Far_Reload_Next(MISSILE_ARCHIVE, i, screen_seg);
  for (int side = 0; side < 2; ++side) {
    const int ramp = side == 0 ? ATTACKER_SHIP_COLORS : DEFENDER_SHIP_COLORS;
    std::uint8_t to[SHIP_PALETTE_COLORS];
    for (int i = 0; i < SHIP_PALETTE_COLORS; ++i) to[i] = static_cast<std::uint8_t>(ramp + i);
    for (int i = 0; i < FIGHTER_PICTURES; ++i) {
      std::uint8_t* p = Far_Reload_Next(FIGHTER_ARCHIVE, i, screen_seg);
      // The defender's copies have the attacker's ship-colour range replaced by a run of
      // SHIP_PALETTE_COLORS indices starting at DEFENDER_SHIP_COLORS.
      if (p != nullptr && side == 1)
        Replace_Color_Range(p, to, ATTACKER_SHIP_COLORS, SHIP_PALETTE_COLORS);
      fighter_seg[side][i] = p;
    }
  }
  // The attackers' own fighters follow the 64 empire pictures, one per facing, and are not
  // recoloured.
  for (int f = 0; f < 16; ++f)
    attackers_fighters[f] = Far_Reload_Next(FIGHTER_ARCHIVE, ATTACKERS_FIGHTERS + f, screen_seg);
}
