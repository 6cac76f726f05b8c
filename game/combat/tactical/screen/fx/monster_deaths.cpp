// A monster's death on the battle screen: its own animation from the ship
// effect archive, sixteen frames over where it was, with its cry on the
// first.
#include <algorithm>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

// Plays a monster combatant's death animation in place of an ordinary explosion, and returns false
// when the slot has no such animation so the caller can fall back. Each shown frame redraws the
// whole battle, overlays the animation centred on the combatant, redraws the damage messages and
// flips pages.
const char* Ship_Effects_Archive() {
  const char* name = Z_Strings(ZS_SHIP_EFFECTS_ARCHIVE);
  // A missing or empty archive name in the game's texts falls back to the built-in one.
  return name != nullptr && name[0] != 0 ? name : SHIP_EFFECTS_ARCHIVE_NAME;
}

// Fast or network play shows every second frame, halving the animation.
int Effect_Frame_Step() {
  return speedx2_flag != 0 || net_flag != 0 ? 2 : 1;
}

bool Show_Monster_Death(int slot, int x, int y) {
  // The planet slot and slots outside the battle are refused before combat_data is read.
  if (slot <= PLANET_SLOT || slot >= combat_total_ship_count) return false;
  const s_combat_ship& c = combat_data[slot];
  const int entry = Monster_Death_Entry(c.graphics_set, c.size_class);
  if (entry < 0) return false;
  const char* archive = Ship_Effects_Archive();
  const int centre = Ship_Center_Offsets(slot);
  for (int f = 0; f < MONSTER_DEATH_FRAMES; f += Effect_Frame_Step()) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    std::uint8_t* picture = Buffer_Reload(archive, entry, global_cache_seg);
    // A failed load ends the animation early, yet the function still reports it as shown.
    if (picture == nullptr) break;
    if (f == 0) Qov_Play_Sound(Monster_Death_Sound(c.graphics_set));
    s_animation_header h{};
    std::memcpy(&h, picture, sizeof h);
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    // The frame wraps at the picture's own frame count, at least one, so a shorter picture loops.
    Set_Animation_Frame(picture, static_cast<std::int16_t>(f % std::max<int>(1, h.total_frames)));
    // Centred on the combatant: x 200, centre offset 18, view column 0 and width 60 put the left
    // edge at 188.
    Draw(static_cast<std::int16_t>(x + centre - COMBAT_SQUARE_PIXELS * cur_combat_x - h.ddx / 2),
         static_cast<std::int16_t>(y + centre - COMBAT_SQUARE_PIXELS * cur_combat_y - h.ddy / 2),
         picture);
    Reset_Window();
    Clip_Off();
    Draw_Damage_Message_Queue();
    Release_Time(1);
    Toggle_Pages();
  }
  return true;
}
