// The ground-combat screen: the colony's ground view with the two sides'
// summary boxes, the invasion replayed exchange by exchange from its seed on
// copies of the side records, and up to forty soldiers or tanks a side that
// move, advance, fire bolts at each other and fall as the exchanges go. The
// drawing's own random draws never touch the replay: the generator's state
// is kept around them, so the screen ends with the invasion's winner.
#include "game/combat/screens/ground_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/recolor.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/ground/ground.h"
#include "game/combat/interpolate_line.h"
#include "game/combat/screens/ground_summary.h"
#include "game/combat/screens/screen_art.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"

s_g_unit g_units[G_UNITS];
s_ground_combat_info g_attack_copy, g_defend_copy;
std::uint8_t display_fast;
std::uint8_t start_combat;
std::int32_t ground_ctr;
std::uint8_t top_line;
std::uint8_t ground_screen_waiting;

namespace {

constexpr std::uint8_t kNoKind = 255;
constexpr int kNoUnit = -1;
constexpr int kApplicationNewTanks = 24;
constexpr int kTitleStyle = 4;
constexpr int kBoxStyle = 2;
constexpr int kBoxX[G_SIDES] = {1, 378};
constexpr int kBoxY = 30, kBoxBottom = kBoxY + 145;
constexpr int kBoxTitleY = kBoxY + 8;
constexpr int kBoxWidth = 261;
constexpr int kBoxLineY = 50, kBoxLineStep = 11, kBoxLineWidth = 243, kBoxLineX = 9;
// Each kind's picture, count, hits and strength, as the troop popup shows
// them at the foot of its frame.
constexpr int kTotalsPictureY = kBoxY + 117, kTotalsCountY = kBoxY + 118;
constexpr int kTotalsHitsY = kBoxY + 127, kTotalsStrengthY = kBoxY + 136;
// The battlefield: units start at y 360 + up to 85, never below the bottom.
constexpr int kStartX[G_SIDES] = {50, 590};
constexpr int kEntryX[G_SIDES] = {-10, 640};
constexpr int kFieldTop = 360, kFieldRange = 85, kLowRow = 430;
constexpr int kBottom = 479;
// No one advances into the middle band.
constexpr int kMiddleLeft = 310, kMiddleRight = 330;
// The far edges an advancing unit may not pass.
constexpr int kEdgeX[G_SIDES] = {600, 10};
// How far up the battlefield reaches for top line 1..3.
constexpr int kTopLineY[4] = {350, 350, 320, 290};
// Building cells that must be free for the field to reach higher.
constexpr int kHighCells[8] = {6, 1, 7, 12, 2, 13, 8, 14};
constexpr int kMiddleCells = 3;
// Random corrections of an illegal move before the unit stops.
constexpr int kMoveCorrections = 8;
constexpr int kShotDrop = 9, kShotSound = 5, kShotFade = 10, kShotEnd = 11;
constexpr int kShotHitSound = 28, kShotKillSound = 30, kMarchSound = 31;
constexpr int kFadeTicks = 2;
constexpr int kExplosionSlots = G_UNITS;

struct s_explosion {
  std::int16_t x, y;
  std::int16_t frame;  // -1 free
};

std::uint8_t* anims[G_SIDES][NUM_GROUND_KINDS][COLGCBT_STATES];
std::uint32_t replay_seed;
std::uint8_t* planet_view;
std::uint8_t* summary_frame;
std::uint8_t* explosion_anim;
std::uint8_t ground_full_draw;
bool new_tanks;
int g_colony = -1;
std::int16_t draw_order[G_UNITS];
s_explosion explosions[kExplosionSlots];
int done_field, key_field;

void Reset_Ground_Screen() {
  std::fill(std::begin(g_units), std::end(g_units), s_g_unit{});
  g_attack_copy = g_defend_copy = s_ground_combat_info{};
  display_fast = start_combat = 0;
  ground_ctr = 0;
  top_line = 1;
  ground_screen_waiting = 0;
  ground_full_draw = 0;
  replay_seed = 0;
  planet_view = summary_frame = explosion_anim = nullptr;
  for (auto& side : anims)
    for (auto& kind : side) std::fill(std::begin(kind), std::end(kind), nullptr);
}
Module_Reset_Registration ground_combat_screen_reset("ground-combat screen", Reset_Ground_Screen);
const Initial_Values initial_ground_screen{g_colony};

s_ground_combat_info& Record(int side) {
  return side == 0 ? g_attack_copy : g_defend_copy;
}

int First_Slot(int side) {
  return side * G_UNITS_PER_SIDE;
}

bool Side_Done(int side) {
  return Record(side).front >= GROUND_NONE_LEFT;
}

const s_rifle_look& Rifle(int side) {
  return Rifle_Look(Record(side).bonuses.rifle_application);
}

// The picture entry of a unit state: hit, dying, moving, firing, advancing.
int State_Offset(int state) {
  return state == G_HIT ? 0 : std::clamp(state, 1, COLGCBT_STATES - 1);
}

std::uint8_t* Action_Anim(int side, int state, int kind) {
  if (side < 0 || side >= G_SIDES || kind < 0 || kind >= NUM_GROUND_KINDS) return nullptr;
  return anims[side][kind][State_Offset(state)];
}

int Picture_Width(const s_g_unit& u) {
  const std::uint8_t* p = Action_Anim(u.side, u.state, u.kind);
  return p != nullptr ? Picture_Header(p).ddx : 28;
}

int Picture_Height(const s_g_unit& u) {
  const std::uint8_t* p = Action_Anim(u.side, u.state, u.kind);
  return p != nullptr ? Picture_Header(p).ddy : 34;
}

int Unit_Frames(const s_g_unit& u) {
  const std::uint8_t* p = Action_Anim(u.side, u.state, u.kind);
  return p != nullptr ? std::max<int>(Picture_Header(p).total_frames, 1) : 1;
}

// Units of the side that are not free, of the kind (-1 any), in the states
// the filter accepts.
template <typename Filter>
int Count(int side, int kind, Filter accept) {
  int n = 0;
  for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i) {
    const s_g_unit& u = g_units[i];
    if (u.state == G_FREE) continue;
    if (kind >= 0 && u.kind != kind) continue;
    if (accept(u)) ++n;
  }
  return n;
}

int N_Troop_Type(int kind, int side) {
  return N_Shown_Units(side, kind);
}

// The first kind whose shown units are fewer than the side's units of it;
// kNoKind when every unit is shown.
std::uint8_t Get_Next_Troop_Type(int side) {
  const s_ground_combat_info& r = Record(side);
  for (int k = 0; k < NUM_GROUND_KINDS; ++k)
    if (r.units[k] > 0 && N_Troop_Type(k, side) < r.units[k]) return static_cast<std::uint8_t>(k);
  return kNoKind;
}

int Get_First_Unit(int side) {
  for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i)
    if (g_units[i].state == G_FREE) return i;
  return kNoUnit;
}

int N_Slots_Left(int side) {
  int n = 0;
  for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i)
    n += g_units[i].state == G_FREE ? 1 : 0;
  return n;
}

int Random_Step() {
  return static_cast<int>(Random(3)) - 2;
}

bool Add_Unit_At(int side, int x, int y) {
  const std::uint8_t kind = Get_Next_Troop_Type(side);
  if (kind == kNoKind || N_Slots_Left(side) == 0) return false;
  const int slot = Get_First_Unit(side);
  s_g_unit& u = g_units[slot];
  u = s_g_unit{};
  u.side = static_cast<std::uint8_t>(side);
  u.kind = kind;
  u.state = G_MOVING;
  u.fire_target = kNoUnit;
  u.x = static_cast<std::int16_t>(x);
  u.y = static_cast<std::int16_t>(std::min(y, kBottom - Picture_Height(u)));
  u.step_y = static_cast<std::int8_t>(Random_Step());
  return true;
}

bool Add_Initial_Unit(int side) {
  const int x = kStartX[side] + static_cast<int>(Random(50)) - 20;
  const int r = static_cast<int>(Random(kFieldRange));
  const int y = kFieldTop + r;
  return Add_Unit_At(side, x, r % 5 == 0 ? kLowRow : y);
}

bool Add_Unit(int side) {
  return Add_Unit_At(side, kEntryX[side], kFieldTop + static_cast<int>(Random(kFieldRange)));
}

// Slots in drawing order: the lower a unit's picture ends, the later it is
// drawn (equal bottoms keep their order).
void Resort_Units() {
  for (int i = 0; i < G_UNITS; ++i) draw_order[i] = static_cast<std::int16_t>(i);
  std::stable_sort(std::begin(draw_order), std::end(draw_order), [](int a, int b) {
    return g_units[a].y + Picture_Height(g_units[a]) < g_units[b].y + Picture_Height(g_units[b]);
  });
}

void Spatter_Down_Starting_Troops() {
  for (int side = 0; side < G_SIDES; ++side)
    for (int n = 0; n < G_UNITS_PER_WAVE; ++n)
      if (!Add_Initial_Unit(side)) break;
  Resort_Units();
}

void Reinforce_Units(int side) {
  for (int n = 0; n < G_UNITS_PER_WAVE; ++n)
    if (!Add_Unit(side)) break;
}

void Calc_Top_Line(int colony_index);

// The front line over the colony's buildings and the first wave of both
// sides.
void Set_Up_Troops() {
  Calc_Top_Line(g_colony);
  Spatter_Down_Starting_Troops();
}

void Calc_Top_Line(int colony_index) {
  top_line = 1;
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  Make_Bldg_Array_For_Colony(colony_index, 1);
  auto free_cell = [](int cell) { return colony_bldgs[cell / 6][cell % 6] == 0; };
  if (std::all_of(std::begin(kHighCells), std::end(kHighCells), free_cell)) {
    top_line = 3;
  } else if (std::all_of(kHighCells, kHighCells + kMiddleCells, free_cell)) {
    top_line = 2;
  }
}

int Top_Line_Y() {
  return kTopLineY[std::clamp<int>(top_line, 1, 3)];
}

int Top_Line_X(int side) {
  return kEdgeX[side];
}

void Do_Delta_Y(s_g_unit& u) {
  if (ground_ctr % 4 != 0) return;
  const int y = u.y + u.step_y;
  if (y >= Top_Line_Y() && y + Picture_Height(u) <= kBottom) u.y = static_cast<std::int16_t>(y);
}

void Advance_Unit(s_g_unit& u) {
  if (u.kind == GROUND_TANKS && ground_ctr % 2 == 0) return;
  const int x = u.x + (u.side == 0 ? 1 : -1);
  const int front = u.side == 0 ? x + Picture_Width(u) : x;
  if (front > kMiddleLeft && front < kMiddleRight) return;
  if (u.side == 0 && x + Picture_Width(u) > Top_Line_X(0)) return;
  if (u.side == 1 && x < Top_Line_X(1)) return;
  u.x = static_cast<std::int16_t>(x);
  Do_Delta_Y(u);
}

void Add_Kill_Anim_To_Queue(int x, int y) {
  for (s_explosion& e : explosions) {
    if (e.frame >= 0) continue;
    e = {static_cast<std::int16_t>(x + 15), static_cast<std::int16_t>(y + 15), 0};
    return;
  }
}

// A hit unit shows the same burst as a fallen one (nothing queues it: a hit
// unit plays its own hit animation).
[[maybe_unused]] void Add_Hit_Anim_To_Queue(int x, int y) {
  Add_Kill_Anim_To_Queue(x, y);
}

void Start_Dying(s_g_unit& u) {
  if (u.state == G_DYING) return;
  u.state = G_DYING;
  u.frame = 0;
  u.fire_target = kNoUnit;
}

// A unit whose kind is gone from its side's record (or more units of the
// kind than the record has) falls.
void Verify_Legal_Totals() {
  for (int side = 0; side < G_SIDES; ++side) {
    s_ground_combat_info& r = Record(side);
    for (int k = 0; k < NUM_GROUND_KINDS; ++k) {
      int excess = N_Shown_Units(side, k) - std::max<int>(r.units[k], 0);
      for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i) {
        s_g_unit& u = g_units[i];
        if (u.state == G_FREE || u.state == G_DYING || u.kind != k) continue;
        if (k < r.front || excess > 0) {
          Start_Dying(u);
          // The loss the last exchange reported is this one.
          if (r.lost_kind == k) r.lost_kind = r.wounded_kind = kNoKind;
          --excess;
        }
      }
    }
  }
}

// The first unit of the side that is falling or hit and that no one shoots
// at yet.
int Find_Unshot_Target(int side) {
  for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i) {
    const s_g_unit& t = g_units[i];
    if ((t.state == G_DYING || t.state == G_HIT) && t.targeted == 0) return i;
  }
  return kNoUnit;
}

int Pick_Target(int side) {
  return Find_Unshot_Target(1 - side);
}

void Get_Firepoint_Offsets(const s_g_unit& u, int* dx, int* dy) {
  const int w = Picture_Width(u);
  if (u.side == 1) {
    if (u.kind == GROUND_TANKS) {
      *dx = new_tanks ? 9 : 10;
      *dy = new_tanks ? 13 : 20;
    } else {
      *dx = 16;
      *dy = 19;
    }
  } else if (u.kind == GROUND_TANKS) {
    *dx = new_tanks ? w - 9 : w - 10;
    *dy = new_tanks ? 13 : 20;
  } else {
    *dx = 16;
    *dy = 19;
  }
}

void Get_Target_Offsets(const s_g_unit& u, int* dx, int* dy) {
  const int w = Picture_Width(u);
  if (u.side == 1) {
    if (u.kind == GROUND_TANKS) {
      *dx = new_tanks ? 15 : (u.state == G_HIT ? 14 : 22);
      *dy = new_tanks ? 14 : (u.state == G_HIT ? 23 : 26);
    } else {
      *dx = 10;
      *dy = 18;
    }
  } else if (u.kind == GROUND_TANKS) {
    *dx = new_tanks ? w - 15 : w - 22;
    *dy = new_tanks ? 14 : 26;
  } else {
    *dx = 14;
    *dy = 18;
  }
}

// The side's rifle: how much faster than a fifth of the distance a step its
// bolt grows.
int Get_CGCBT_Beam_Len(int side) {
  return Rifle(side).length_factor;
}

// The bolt from (x1, y1) to (x2, y2) in the colours of the side's rifle.
void Draw_CGCBT_Beam(int x1, int y1, int x2, int y2, int side) {
  const s_rifle_look& look = Rifle(side);
  Bolt_Segment(x1, y1, x2, y2, look.first_color, look.colors, 20, 1, look.first_color,
               look.first_color + look.colors - 1, 0, 0, 0, 0);
}

void Draw_Unit_Beam(const s_g_unit& u) {
  if (u.fire_target < 0 || u.fire_target >= G_UNITS) return;
  const s_g_unit& t = g_units[u.fire_target];
  int mx, my, hx, hy;
  Get_Firepoint_Offsets(u, &mx, &my);
  Get_Target_Offsets(t, &hx, &hy);
  const int x1 = u.x + mx, y1 = u.y + my, x2 = t.x + hx, y2 = t.y + hy;
  if (x1 == x2 || y1 == y2) return;
  // The bolt grows by a fifth of the distance a step, faster for the
  // heavier rifles.
  const int factor = Get_CGCBT_Beam_Len(u.side);
  const int distance = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  const int length =
      distance * std::min(u.shot_timer + 1, 5) / 5 + (factor > 1 ? distance * factor / 500 : 0);
  std::int16_t ex = static_cast<std::int16_t>(x1), ey = static_cast<std::int16_t>(y1);
  Dask_Interpolate_Line(&ex, &ey, x2, y2, std::min(length, distance));
  if (ex == x1 && ey == y1) return;
  Draw_CGCBT_Beam(x1, y1, ex, ey, u.side);
}

void Play_Unit_Beam_Sound(s_g_unit& u) {
  u.beam_sound = Qov_Play_Sound(Rifle(u.side).sound);
}

void Stop_Sound(int* handle, int ticks) {
  if (*handle > 0) Fadeout_Sound(*handle, ticks);
  *handle = 0;
}

void Pick_Next_Action(s_g_unit& u) {
  const bool fighting = Ground_Replay_Fighting();
  u.frame = 0;
  switch (u.state) {
    case G_DYING:
      Stop_Sound(&u.move_sound, kFadeTicks);
      Stop_Sound(&u.beam_sound, kFadeTicks);
      u.state = G_FREE;
      u.kind = kNoKind;
      return;
    case G_MOVING:
      u.state = fighting ? G_FIRING : G_ADVANCING;
      break;
    case G_FIRING:
      if (!fighting) {
        u.state = G_MOVING;
        break;
      }
      switch (Random(4)) {
        case 2:
          u.state = G_FIRING;
          u.x = static_cast<std::int16_t>(u.x + Random_Step());
          break;
        case 4:
          u.state = G_ADVANCING;
          u.step_y = static_cast<std::int8_t>(Random_Step());
          break;
        default:
          u.state = G_ADVANCING;
          break;
      }
      break;
    case G_HIT:
      u.state = G_MOVING;
      break;
    default:
      if (fighting && Random(2) == 1) {
        u.state = G_FIRING;
      } else {
        u.state = Random(2) == 1 ? G_MOVING : G_ADVANCING;
      }
      break;
  }
  u.shot_timer = 0;
  u.fire_target = kNoUnit;
  Do_Legal_Move_Check(u);
  if (u.state == G_ADVANCING && u.kind == GROUND_TANKS && u.move_sound == 0)
    u.move_sound = Qov_Play_Sound(kMarchSound);
}

// Units of the kind and side still to be processed this frame, from slot i
// on, in the state (-1 any active one); at least 1.
int Left_To_Process(int i, int state) {
  const s_g_unit& me = g_units[i];
  int n = 0;
  for (int j = i; j < First_Slot(me.side) + G_UNITS_PER_SIDE; ++j) {
    const s_g_unit& u = g_units[j];
    if (u.state == G_FREE || u.state == G_DYING || u.kind != me.kind) continue;
    if (state >= 0 && u.state != state) continue;
    ++n;
  }
  return std::max(n, 1);
}

// Those of them in the unit's own state, and those active.
int N_Left_Of_Me_To_Process(int i) {
  return Left_To_Process(i, g_units[i].state);
}

int N_Left_Active_To_Process(int i) {
  return Left_To_Process(i, -1);
}

void Fire(s_g_unit& u) {
  ++u.shot_timer;
  if (u.shot_timer > kShotDrop && u.fire_target >= 0) {
    g_units[u.fire_target].targeted = 0;
    u.fire_target = kNoUnit;
  }
  if (u.fire_target < 0) {
    const int target = Pick_Target(u.side);
    const int n = N_Left_Of_Me_To_Process(static_cast<int>(&u - g_units));
    if (target == kNoUnit || static_cast<int>(Random(n)) - 1 <= 1) {
      u.state = Random(2) == 2 ? G_MOVING : G_ADVANCING;
      u.shot_timer = 0;
      return;
    }
    u.fire_target = static_cast<std::int16_t>(target);
    u.shot_timer = 0;
  }
  s_g_unit& t = g_units[u.fire_target];
  t.targeted = 1;
  Draw_Unit_Beam(u);
  if (u.shot_timer == 0) Play_Unit_Beam_Sound(u);
  if (u.shot_timer == kShotSound)
    Qov_Play_Sound(t.kind == GROUND_TANKS && t.state == G_DYING ? kShotKillSound : kShotHitSound);
  if (u.shot_timer == kShotFade) Stop_Sound(&u.beam_sound, kFadeTicks);
  if (u.shot_timer > kShotEnd) {
    t.targeted = 0;
    u.fire_target = kNoUnit;
    u.shot_timer = 0;
    Pick_Next_Action(u);
  }
}

void Do_Unit_Turn(int i) {
  s_g_unit& u = g_units[i];
  s_ground_combat_info& r = Record(u.side);
  if (u.state != G_DYING && u.kind == r.lost_kind) {
    Start_Dying(u);
    r.lost_kind = r.wounded_kind = kNoKind;
  } else if (u.state != G_DYING && u.state != G_HIT && u.kind == r.wounded_kind) {
    if (Random(static_cast<std::uint32_t>(N_Left_Active_To_Process(i))) == 1) {
      u.state = G_HIT;
      u.frame = 0;
      r.wounded_kind = kNoKind;
    }
  }
  if (u.state == G_FIRING) {
    Fire(u);
    return;
  }
  // A moving unit chooses again at once; the others when their animation
  // has run, advancing a pixel a frame meanwhile.
  if (u.state == G_MOVING || u.frame + 1 >= Unit_Frames(u)) {
    Pick_Next_Action(u);
    return;
  }
  if (u.state == G_ADVANCING) Advance_Unit(u);
  if (ground_ctr % 2 == 0) u.frame = static_cast<std::uint8_t>(u.frame + 1);
}

// The idle firing unit with the lowest frame, else a moving one, else an
// advancing one.
int Find_Lowest_Framed_Unit(int side, int state, bool must_be_idle) {
  int best = kNoUnit;
  for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i) {
    const s_g_unit& u = g_units[i];
    if (u.state != state) continue;
    if (must_be_idle && u.fire_target >= 0) continue;
    if (best == kNoUnit || u.frame < g_units[best].frame) best = i;
  }
  return best;
}

void Force_Firing_Pairs() {
  for (int side = 0; side < G_SIDES; ++side) {
    for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i) {
      s_g_unit& t = g_units[i];
      if (t.state != G_DYING || t.targeted != 0 || t.frame != 0) continue;
      const int other = 1 - side;
      int shooter = Find_Lowest_Framed_Unit(other, G_FIRING, true);
      if (shooter == kNoUnit) shooter = Find_Lowest_Framed_Unit(other, G_MOVING, false);
      if (shooter == kNoUnit) shooter = Find_Lowest_Framed_Unit(other, G_ADVANCING, false);
      if (shooter == kNoUnit) {
        Add_Kill_Anim_To_Queue(t.x, t.y);
        t.targeted = 1;
        continue;
      }
      s_g_unit& s = g_units[shooter];
      s.state = G_FIRING;
      s.fire_target = static_cast<std::int16_t>(i);
      s.shot_timer = 0;
      t.targeted = 1;
    }
  }
}

void Draw_Unit(const s_g_unit& u) {
  std::uint8_t* p = Action_Anim(u.side, u.state, u.kind);
  if (p == nullptr) {
    const std::uint8_t color = u.side == 0 ? 40 : 120;
    Fill(u.x, u.y, static_cast<std::int16_t>(u.x + 10), static_cast<std::int16_t>(u.y + 20), color);
    return;
  }
  Set_Animation_Frame(p, u.frame);
  Draw(u.x, u.y, p);
}

void Draw_Explosions() {
  for (s_explosion& e : explosions) {
    if (e.frame < 0) continue;
    if (explosion_anim == nullptr) {
      e.frame = -1;
      continue;
    }
    const s_animation_header h = Picture_Header(explosion_anim);
    if (e.frame >= h.total_frames) {
      e.frame = -1;
      continue;
    }
    Set_Animation_Frame(explosion_anim, e.frame);
    Draw(static_cast<std::int16_t>(e.x - h.ddx / 2), static_cast<std::int16_t>(e.y - h.ddy / 2),
         explosion_anim);
    ++e.frame;
  }
}

void Draw_Troops() {
  Verify_Legal_Totals();
  for (int side = 0; side < G_SIDES; ++side)
    for (int i = First_Slot(side); i < First_Slot(side) + G_UNITS_PER_SIDE; ++i)
      if (g_units[i].state != G_FREE) Do_Unit_Turn(i);
  Force_Firing_Pairs();
  Reinforce_Units(0);
  Reinforce_Units(1);
  Resort_Units();
  Set_Window(0, 0, 639, 479);
  for (int i : draw_order)
    if (g_units[i].state != G_FREE) Draw_Unit(g_units[i]);
  Draw_Explosions();
  Reset_Window();
}

std::string Battle_Planet_Name() {
  if (g_colony < 0 || g_colony >= MAX_COLONIES) return {};
  const int p = colony[g_colony].planet;
  return p >= 0 && p < MAX_PLANETS ? std::string(Get_Planet_Name(p)) : std::string();
}

void Print_Troop_Totals(int side, int x) {
  const s_ground_combat_info& r = Record(side);
  int kinds[NUM_GROUND_KINDS];
  int n = 0;
  for (int k = 0; k < NUM_GROUND_KINDS; ++k)
    if (r.units[k] > 0) kinds[n++] = k;
  Set_Colony_Font_To_Player(1, r.owner);
  for (int i = 0; i < n; ++i) {
    const int cx = x + kBoxWidth * (i + 1) / (n + 1);
    const int k = kinds[i];
    if (r.owner < MAX_PLAYERS) {
      std::uint8_t* p = Combat_Screen_Picture(RACEICON_ARCHIVE,
                                              Player_Troop_Anim(r.owner, k, player[r.owner].race));
      if (p != nullptr) Draw_Bottom_Centered(cx, kTotalsPictureY, p);
    }
    Print_Centered(cx, kTotalsCountY, Summary_Count_Text(r, k).c_str());
    Print_Centered(cx, kTotalsHitsY, Summary_Hits_Text(r, k).c_str());
    Print_Centered(cx, kTotalsStrengthY, Summary_Strength_Text(r, k).c_str());
  }
}

// A side's box lines: its best equipment (the number of lines printed) and
// its race and leader terms below them; both together.
int Print_Best_Summary(int side, int x, int y) {
  return Print_Summary_Lines(Best_Summary_Lines(Record(side)), x, y, kBoxLineWidth, kBoxLineStep);
}

void Print_Race_Summary(int side, int x, int y) {
  Print_Summary_Lines(Race_Summary_Lines(Record(side)), x, y, kBoxLineWidth, kBoxLineStep);
}

void Print_Data(int side, int x) {
  const int n = Print_Best_Summary(side, x + kBoxLineX, kBoxLineY);
  Print_Race_Summary(side, x + kBoxLineX, kBoxLineY + kBoxLineStep * n);
}

void Draw_Side_Summary_Box(int side) {
  const int x = kBoxX[side];
  if (summary_frame != nullptr) Draw(static_cast<std::int16_t>(x), kBoxY, summary_frame);
  Set_Colony_Font_To(kBoxStyle);
  Print_Centered(x + kBoxWidth / 2, kBoxTitleY,
                 Z_Strings(side == 0 ? ZS_ATTACKERS_TITLE : ZS_DEFENDERS_TITLE));
  Print_Data(side, x);
  Print_Troop_Totals(side, x);
}

void Draw_Summary_Box_ATK() {
  Draw_Side_Summary_Box(0);
}

void Draw_Summary_Box_DEF() {
  Draw_Side_Summary_Box(1);
}

void Print_Title(int id) {
  Set_Colony_Font_To(kTitleStyle);
  char title[200];
  std::snprintf(title, sizeof title, Z_Strings(id), Battle_Planet_Name().c_str(),
                std::string(Race_Name_String(g_attack_copy.owner)).c_str());
  Print_Centered(BATTLE_TITLE_X, BATTLE_TITLE_Y, title);
}

// The outcome in the title's place once the fight is over.
void Draw_Summary() {
  Print_Title(Side_Done(0) ? ZS_GROUND_DEFENDED : ZS_GROUND_CONQUERED);
}

void Draw_Title() {
  if (Ground_Replay_Fighting()) {
    Print_Title(ZS_GROUND_BATTLE_TITLE);
  } else {
    Draw_Summary();
  }
}

// Help regions: the two summary boxes and the battlefield.
constexpr int kHelpBattle = 706, kHelpAttackers = 707, kHelpDefenders = 708;
s_help_list ground_help[3] = {
    {kHelpAttackers, kBoxX[0], kBoxY, kBoxX[0] + kBoxWidth - 1, kBoxBottom},
    {kHelpDefenders, kBoxX[1], kBoxY, kBoxX[1] + kBoxWidth - 1, kBoxBottom},
    {kHelpBattle, 0, 0, 639, 479},
};

void List_Ground_Help(std::vector<int>& records) {
  Add_Help_Entries(records, ground_help);
}
Help_Records_Registration ground_help_records("ground battle screen", List_Ground_Help);

void Set_Ground_Combat_Screen_Help_List() {
  My_Set_Help_List(ground_help, 3);
}

void Add_Ground_Fields() {
  Clear_Fields();
  done_field = Add_Hidden_Field(0, 0, 639, 479, "", 0);
  key_field = Add_Hot_Key("\x1b");
}

// The fields again each frame (the same two).
void Update_Ground_Fields() {
  Add_Ground_Fields();
}

void Load_Combat_Anims(int attacker, int defender) {
  const bool have = screen_seg != nullptr && Archive_Exists(COLGCBT_ARCHIVE) != 0;
  new_tanks =
      defender >= 0 && defender < MAX_PLAYERS && Player_Has_Tech(kApplicationNewTanks, defender);
  for (int s = 0; s < COLGCBT_STATES && have; ++s) {
    std::uint8_t* soldier_a =
        Far_Reload_Next(COLGCBT_ARCHIVE, COLGCBT_ATTACKER_SOLDIERS + s, screen_seg);
    std::uint8_t* soldier_d =
        Far_Reload_Next(COLGCBT_ARCHIVE, COLGCBT_DEFENDER_SOLDIERS + s, screen_seg);
    std::uint8_t* tank = Far_Reload_Next(
        COLGCBT_ARCHIVE, (new_tanks ? COLGCBT_NEW_TANKS : COLGCBT_OLD_TANKS) + s, screen_seg);
    for (int k = GROUND_INFANTRY; k < NUM_GROUND_KINDS; ++k) {
      anims[0][k][s] = soldier_a;
      anims[1][k][s] = soldier_d;
    }
    anims[0][GROUND_TANKS][s] = anims[1][GROUND_TANKS][s] = tank;
  }
  if (have) summary_frame = Far_Reload_Next(COLGCBT_ARCHIVE, COLGCBT_SUMMARY_FRAME, screen_seg);
  if (screen_seg != nullptr && Archive_Exists(COLONY_ARCHIVE) != 0)
    explosion_anim = Far_Reload_Next(COLONY_ARCHIVE, COLONY_EXPLOSION, screen_seg);
  (void)attacker;
}

// The soldiers in each side's banner colours: the eight body colours from
// 192 and the four trim colours from 232 (banner colour 2 keeps its own).
constexpr std::uint8_t kBannerFirst[8] = {73, 98, 110, 32, 62, 148, 45, 85};
void Replace_Colgcbt_Color_With_Player_Colors(std::uint8_t* picture, int owner) {
  if (picture == nullptr || owner < 0 || owner >= MAX_PLAYERS) return;
  const int banner = player[owner].banner % 8;
  if (banner == 2) return;
  std::uint8_t body[8], trim[4];
  for (int i = 0; i < 8; ++i) body[i] = static_cast<std::uint8_t>(kBannerFirst[banner] + i);
  for (int i = 0; i < 4; ++i) trim[i] = static_cast<std::uint8_t>(kBannerFirst[banner] + 2 + i);
  Replace_Color_Range(picture, body, 192, 8);
  Replace_Color_Range(picture, trim, 232, 4);
}

}  // namespace

// The bolt of the side's best rifle (its application's low byte); an
// unknown rifle draws as none.
constexpr s_rifle_look kRifles[] = {
    {0, 1, 0, 208, 6},  {145, 1, 12, 212, 6},  {101, 100, 1, 40, 8},
    {73, 70, 9, 72, 8}, {128, 20, 19, 120, 8}, {138, 70, 13, 56, 8},
};

const s_rifle_look& Rifle_Look(std::uint8_t application) {
  for (const s_rifle_look& r : kRifles)
    if (r.application == application) return r;
  return kRifles[0];
}

bool Move_Is_Legal(const s_g_unit& u) {
  const int y = u.y + u.step_y;
  if (y + Picture_Height(u) > kBottom || y < Top_Line_Y()) return false;
  if (u.state != G_ADVANCING) return true;
  // The slopes at the battlefield's ends: the higher, the nearer the middle.
  const int slope = (kFieldTop + kFieldRange - y) / 2;
  if (u.side == 0) return u.x + Picture_Width(u) <= Top_Line_X(0) && u.x >= -slope - 20;
  return u.x >= Top_Line_X(1) && u.x <= 640 + slope + 20;
}

// Random corrections until the move is legal; a bounded number of them, then
// the unit stands still.
void Do_Legal_Move_Check(s_g_unit& u) {
  for (int n = 0; n < kMoveCorrections && !Move_Is_Legal(u); ++n) {
    switch (Random(4)) {
      case 1:
        u.step_y = 0;
        break;
      case 2:
        u.step_y = 1;
        break;
      case 3:
        u.step_y = -1;
        break;
      default:
        u.state = G_MOVING;
        break;
    }
  }
  if (!Move_Is_Legal(u)) {
    u.step_y = 0;
    u.state = G_MOVING;
  }
}

bool Ground_Replay_Fighting() {
  return g_attack_copy.front < GROUND_NONE_LEFT && g_defend_copy.front < GROUND_NONE_LEFT;
}

int N_Shown_Units(int side, int kind) {
  if (side < 0 || side >= G_SIDES) return 0;
  return Count(side, kind, [](const s_g_unit& u) { return u.state != G_DYING; });
}

void Draw_Colony_Combat_Screen() {
  Set_Page_Off();
  if (ground_full_draw != 0) {
    Fill(0, 0, 639, 479, 0);
    // The planet's view inside the screen's frame, the summary boxes over
    // its sky and the colony's buildings at the back of its ground.
    if (planet_view != nullptr) Draw(0, 0, planet_view);
    if (std::uint8_t* frame = Combat_Screen_Picture(COLONY2_ARCHIVE, COLONY2_GROUND_BACKGROUND))
      Draw(0, 0, frame);
    Draw_Summary_Box_ATK();
    Draw_Summary_Box_DEF();
    if (g_colony >= 0) Draw_Board_Buildings();
    Copy_Off_To_Back();
    ground_full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  Draw_Title();
  Draw_Troops();
  ++ground_ctr;
  // The exchanges draw from the replay's own generator, which nothing else
  // touches: the drawing, the sounds and the music keep theirs.
  const std::uint32_t outside = Get_Random_Seed();
  Set_Random_Seed(replay_seed);
  if (start_combat != 0) {
    const bool fighting = Ground_Replay_Fighting();
    if (display_fast != 0) {
      while (Ground_Replay_Fighting()) Ground_Combat_Round(&g_attack_copy, &g_defend_copy);
    } else if (ground_ctr % G_FRAMES_PER_EXCHANGE == 0 && fighting) {
      Ground_Combat_Round(&g_attack_copy, &g_defend_copy);
      // The boxes count the troops still standing: drawn again after each
      // exchange that cost a side a unit.
      if (g_attack_copy.lost_kind != kNoKind || g_defend_copy.lost_kind != kNoKind)
        ground_full_draw = 1;
    }
    // Once the fight is over the boxes show what is left of each side.
    if (fighting && !Ground_Replay_Fighting()) ground_full_draw = 1;
  }
  replay_seed = Get_Random_Seed();
  Set_Random_Seed(outside);
  start_combat = 1;
}

void Colony_Combat_Screen(const s_ground_combat_info* attacker,
                          const s_ground_combat_info* defender, std::int32_t seed,
                          int colony_index) {
  Log_Service_Call("Colony_Combat_Screen", {colony_index});
  if (attacker == nullptr || defender == nullptr) return;
  const std::int16_t saved_screen = current_screen;
  // The troops' placement and movements draw from the game's generator,
  // frame by frame as the screen runs; the game goes on from where it stood.
  const Kept_Random_State kept_random;
  Reset_Ground_Screen();
  g_attack_copy = *attacker;
  g_defend_copy = *defender;
  g_colony = colony_index;
  if (current_video_page == nullptr) {
    // Nothing to draw on: the exchanges are replayed unseen.
    Set_Random_Seed(static_cast<std::uint32_t>(seed));
    while (Ground_Replay_Fighting()) Ground_Combat_Round(&g_attack_copy, &g_defend_copy);
    current_screen = saved_screen;
    return;
  }
  for (s_explosion& e : explosions) e.frame = -1;
  if (screen_seg != nullptr) Mark_Block(screen_seg);
  Load_Combat_Anims(attacker->owner, defender->owner);
  for (int s = 0; s < COLGCBT_STATES; ++s) {
    Replace_Colgcbt_Color_With_Player_Colors(anims[0][GROUND_INFANTRY][s], attacker->owner);
    Replace_Colgcbt_Color_With_Player_Colors(anims[1][GROUND_INFANTRY][s], defender->owner);
    Replace_Colgcbt_Color_With_Player_Colors(anims[1][GROUND_TANKS][s], defender->owner);
  }
  if (screen_seg != nullptr && colony_index >= 0 && colony_index < MAX_COLONIES &&
      Archive_Exists(PLANETS_ARCHIVE) != 0) {
    const int p = colony[colony_index].planet;
    const int variant =
        p >= 0 && p < MAX_PLANETS ? std::abs(planet[p].picture) % PLANET_VIEWS_PER_CLIMATE : 0;
    planet_view = Far_Reload_Next(
        PLANETS_ARCHIVE,
        colony[colony_index].effective_climate % 10 * PLANET_VIEWS_PER_CLIMATE + variant,
        screen_seg);
  }
  replay_seed = static_cast<std::uint32_t>(seed);
  Set_Up_Troops();
  const bool fade = Fast_Fade_Out_Needed_For_Colony_Palette() != 0;
  if (fade) Fast_Fade_Out();
  Load_Palette(COLONY_SCREEN_PALETTE, 0, 255);
  if (planet_view != nullptr) Draw_Palette(planet_view);
  Set_Palette_Changes(0, 255);
  if (fade) {
    Darken_Palette(100);
    Clear_Palette_Changes(0, 255);
  }
  Refresh_Palette();
  Save_Help_List();
  Save_Auto_Function();
  Add_Ground_Fields();
  ground_full_draw = 1;
  Assign_Auto_Function(Draw_Colony_Combat_Screen, 1);
  Set_Ground_Combat_Screen_Help_List();
  Draw_Colony_Combat_Screen();
  _TOGGLE_PAGES();
  if (fade) Fast_Fade_In();
  ground_screen_waiting = 1;
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_GROUND_COMBAT;
  for (;;) {
    Mark_Time();
    Play_Streaming_Music(MUSIC_GROUND_BATTLE, MUSIC_TRANSITION_NONE, 1);
    int field = 0;
    if (!Input_Can_Come()) {
      // No one to click: the fight is played to its end at once and left.
      display_fast = 1;
      field = Ground_Replay_Fighting() ? 0 : done_field;
    } else {
      field = Get_Input();
    }
    if (field != 0) {
      if (display_fast != 0 || !Ground_Replay_Fighting()) break;
      display_fast = 1;
    }
    if (FULL_DRAW_SCREEN_FLAG != 0) {
      ground_full_draw = 1;
      FULL_DRAW_SCREEN_FLAG = 0;
      Set_Ground_Combat_Screen_Help_List();
    }
    Update_Ground_Fields();
    Draw_Colony_Combat_Screen();
    _TOGGLE_PAGES();
    Release_Time(1);
  }
  ground_screen_waiting = 0;
  running_inner_screen = outer_inner_screen;
  for (s_g_unit& u : g_units) {
    Stop_Sound(&u.beam_sound, kFadeTicks);
    Stop_Sound(&u.move_sound, kFadeTicks);
  }
  Clear_Fields();
  Deactivate_Auto_Function();
  Restore_Auto_Function();
  Restore_Help_List();
  Play_Background_Music();
  if (screen_seg != nullptr) Release_Block(screen_seg);
  planet_view = summary_frame = explosion_anim = nullptr;
  for (auto& side : anims)
    for (auto& kind : side) std::fill(std::begin(kind), std::end(kind), nullptr);
  current_screen = saved_screen;
}
