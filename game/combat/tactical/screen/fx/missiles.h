// Missile salvos, torpedoes and fighter groups on the battlefield: a group
// is drawn as up to nine copies of its picture about its point, turned to
// its facing, the ones closing on the acting combatant animated.
#pragma once
#include <cstdint>

constexpr const char* MISSILE_ARCHIVE = "CMBTMISL.LBX";
constexpr const char* FIGHTER_ARCHIVE = "CMBTFGTR.LBX";

// "CMBTMISL.LBX": picture set x 16 + facing (sets 0..3 missiles, 4..6
// torpedoes), then the bombs by facing (biological ones after them).
constexpr int MISSILE_SETS = 7;
constexpr int MISSILE_PICTURES = MISSILE_SETS * 16;
constexpr int BOMB_PICTURES = 144;
constexpr int BIO_BOMB_PICTURES = 160;
constexpr int MISSILE_ARCHIVE_ENTRIES = 176;
// "CMBTFGTR.LBX": the empires' fighters by picture set x 16 + facing,
// painted in the attacker's ship colours, then the attackers' own.
constexpr int FIGHTER_SETS = 4;
constexpr int FIGHTER_PICTURES = FIGHTER_SETS * 16;
constexpr int ATTACKERS_FIGHTERS = 64;
constexpr int FIGHTER_ARCHIVE_ENTRIES = 80;
constexpr int MISSILE_PICTURE_HALF = 12;
constexpr int TORPEDO_PICTURE_HALF = 23;

// 0 while a moving combatant's own incoming groups fly with it.
extern std::int16_t draw_active_missiles;

// Copies a group is drawn with, and their offsets from its point.
int Picture_Count(int m);
void Get_Multiple_Missile_Coords(int m, int n, int* xs, int* ys);
void Get_Multiple_Torpedo_Coords(int m, int n, int* xs, int* ys);
// Every group at its place in the view, and one group at screen pixel
// (sx, sy) (full: wherever it is, down to the panel).
void Draw_Missiles();
void Draw_Missile(int m, int sx, int sy, int full);
void Draw_Fighter(int m, int sx, int sy, int full);
// The pictures, loaded with the battle screen's art.
void Load_Missile_Pictures();
