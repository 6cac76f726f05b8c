// Design slot accessors.
#include "game/model/access/designs.h"

#include <cstdio>

#include "game/model/gamedata.h"
#include "game/model/ships/structure.h"
#include "game/model/startup.h"

namespace {

// Reads single fields of a player's design slots for the screens, going straight into
// player[p].design[s] and its weapon mounts without range checks. The name is copied into the
// shared temp_string. Structural points are computed from the design rather than read from a
// field.
const s_ship_design& Design(int p, int s) {
  return player[p].design[s];
}

const s_weapon_slot& Mount(int p, int s, int w) {
  return player[p].design[s].weapon[w];
}

}  // namespace

const char* Design_Name(int p, int s) {
  // The stored name need not be terminated; %.* stops after SHIP_DESIGN_NAME_LEN characters. The
  // next user of temp_string overwrites the result.
  std::snprintf(temp_string, sizeof temp_string, "%.*s", SHIP_DESIGN_NAME_LEN, Design(p, s).name);
  return temp_string;
}

std::int16_t Current_Design_Size(int p, int s) {
  return Design(p, s).hull;
}

std::int16_t Design_Shield(int p, int s) {
  return Design(p, s).shield;
}

std::int16_t Design_Drive(int p, int s) {
  return Design(p, s).drive;
}

std::int16_t Design_Computer(int p, int s) {
  return Design(p, s).computer;
}

std::int16_t Design_Armor(int p, int s) {
  return Design(p, s).armor;
}

std::int16_t Design_Picture_Num(int p, int s) {
  return Design(p, s).picture;
}

std::int16_t Design_Cost(int p, int s) {
  return Design(p, s).cost;
}

std::int16_t Design_Structural_Points(int p, int s) {
  return Get_Design_Structure(&player[p].design[s]);
}

std::int16_t Design_Weapon(int p, int s, int w) {
  return Mount(p, s, w).weapon;
}

std::int16_t Design_Weapon_Count(int p, int s, int w) {
  return Mount(p, s, w).count;
}

std::int16_t Design_Weapon_Firing_Arc(int p, int s, int w) {
  return Mount(p, s, w).arcs;
}

std::uint16_t Design_Weapon_Specials(int p, int s, int w) {
  return Mount(p, s, w).modifications;
}

std::int16_t Design_Weapon_Ammo(int p, int s, int w) {
  return Mount(p, s, w).ammunition;
}
