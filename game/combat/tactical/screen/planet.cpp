// The planet a battle is fought over, as the battle screen shows it: which
// pictures of "CMBTPLNT.LBX" the colony's planet (or the attackers' home)
// takes, loaded with the screen's art together with the climate's colours
// and the owner's lights, and drawn on the battlefield and in the status
// panel.
#include <algorithm>

#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/planet_art.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/star.h"
#include "game/model/startup.h"

namespace {

// What the set-up asked for; the pictures as loaded with the screen's art.
s_combat_planet_entries planet_entries = {-1, -1, -1};
std::uint8_t* planet_picture = nullptr;
std::uint8_t* status_picture = nullptr;

const Initial_Values initial_planet{planet_entries, planet_picture, status_picture};

std::uint8_t* Load_Entry(int entry) {
  if (entry < 0 || entry >= COMBAT_PLANET_ENTRIES) return nullptr;
  return Far_Reload_Next(COMBAT_PLANETS_ARCHIVE, entry, screen_seg);
}

int Banner_Of(int owner) {
  return owner >= 0 && owner < MAX_PLAYERS ? std::clamp<int>(player[owner].banner, 0, 7) : 0;
}

}  // namespace

s_combat_planet_entries Combat_Colony_Picture_Entries(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return {-1, -1, -1};
  const int p = colony[colony_index].planet;
  if (p < 0 || p >= MAX_PLANETS) return {-1, -1, -1};
  const int climate = std::clamp<int>(planet[p].climate, 0, COMBAT_PLANET_CLIMATES - 1);
  const int size = std::clamp<int>(planet[p].size, 0, COMBAT_PLANET_SIZES - 1);
  const int block = climate * COMBAT_PLANET_BLOCK;
  // The smallest planet's picture serves for both.
  return {block + COMBAT_PLANET_PALETTE, block + size, block};
}

void Load_Combat_Colony_Picture(int colony_index) {
  planet_entries = Combat_Colony_Picture_Entries(colony_index);
}

void Load_Attackers_Home_Picture() {
  planet_entries = {COMBAT_HOME_PALETTE, COMBAT_HOME_PLANET, COMBAT_HOME_STATUS_PLANET};
}

void Forget_Combat_Planet_Picture() {
  planet_entries = {-1, -1, -1};
  planet_picture = status_picture = nullptr;
}

s_combat_planet_entries Combat_Planet_Entries() {
  return planet_entries;
}

int Combat_Planet_Remap(int player_index) {
  if (planet_entries.picture < 0 || player_index != combat_defender_player) return -1;
  if (planet_entries.picture == COMBAT_HOME_PLANET)
    return Combat_Planet_Remap_Entry(COMBAT_HOME_REMAP_BANNER, COMBAT_HOME_REMAP_SIZE);
  return Combat_Planet_Remap_Entry(Banner_Of(player_index),
                                   planet_entries.picture % COMBAT_PLANET_BLOCK);
}

void Load_Combat_Planet_Art() {
  planet_picture = status_picture = nullptr;
  if (planet_entries.picture < 0) return;
  if (std::uint8_t* colors = Load_Entry(planet_entries.palette)) Draw_Palette(colors);
  planet_picture = Load_Entry(planet_entries.picture);
  status_picture = planet_entries.status == planet_entries.picture
                       ? planet_picture
                       : Load_Entry(planet_entries.status);
}

void Load_Combat_Planet_Lights(int player_index) {
  const int entry = Combat_Planet_Remap(player_index);
  if (entry < 0) return;
  if (std::uint8_t* lights = Far_Reload_Next(COMBAT_ARCHIVE, entry, screen_seg))
    Draw_Palette(lights);
}

std::uint8_t* Combat_Planet_Picture(bool status) {
  return status ? status_picture : planet_picture;
}

void Draw_Combat_Planet(int x, int y) {
  if (planet_picture == nullptr) return;
  Set_Animation_Frame(planet_picture, 0);
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), planet_picture);
}
