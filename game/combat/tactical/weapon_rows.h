// The weapon rows, weapon flag bits and modification bits the battle rules
// name.
#pragma once
#include <cstdint>

// Weapon rows.
constexpr int ROW_DISCHARGE = 3;  // stands for the energy absorber's discharge
constexpr int ROW_SPHERE_2 = 13;
constexpr int ROW_MISSILE_FIRST = 14;
constexpr int ROW_MISSILE_LAST = 17;
constexpr int ROW_TORPEDO_18 = 18;
constexpr int ROW_TORPEDO_19 = 19;
constexpr int ROW_TORPEDO_20 = 20;
constexpr int ROW_BIO_FIRST = 25;
constexpr int ROW_BIO_LAST = 26;
constexpr int ROW_BOARDING_CRAFT = 28;
constexpr int ROW_BEAM_BOMB_FIGHTERS = 29;
constexpr int ROW_BOMB_FIGHTERS = 30;
constexpr int ROW_BEAM_FIGHTERS = 31;
constexpr int ROW_STASIS = 32;
constexpr int ROW_ROCKETS = 33;
constexpr int ROW_GYRO = 34;
constexpr int ROW_WEB = 35;
constexpr int ROW_SPHERE_1 = 36;
constexpr int ROW_BLACK_HOLE = 37;
constexpr int ROW_CONVERTER = 38;
constexpr int ROW_TRACTOR = 39;
constexpr int ROW_TORPEDO_40 = 40;
constexpr int ROW_SPHERE_0 = 44;
constexpr int ROW_WEB_2 = 45;

// Weapon flag bits (the row's two property bytes).
constexpr std::uint16_t WFLAG_DOUBLE_RANGE_PENALTY = 0x0002;
constexpr std::uint16_t WFLAG_NO_RANGE_DAMAGE = 0x0004;
constexpr std::uint16_t WFLAG_SYSTEMS_ONLY = 0x0008;
constexpr std::uint16_t WFLAG_KILLS_MARINES = 0x0010;
constexpr std::uint16_t WFLAG_STRUCTURE = 0x0020;
constexpr std::uint16_t WFLAG_AUTO_FIRE = 0x0040;
constexpr std::uint16_t WFLAG_BIOLOGICAL = 0x0080;
constexpr std::uint16_t WFLAG_PIERCING = 0x0100;
constexpr std::uint16_t WFLAG_ALL_FACINGS = 0x0200;
constexpr std::uint16_t WFLAG_SURE_HIT = 0x0400;

// Modification bits of a mount (bit n = modification row n).
constexpr std::uint16_t MOD_HEAVY_BIT = 0x0002;          // band halved, damage +50 %
constexpr std::uint16_t MOD_POINT_DEFENSE_BIT = 0x0004;  // band doubled, +25 to hit, damage -50 %
constexpr std::uint16_t MOD_ARMOR_PIERCING_BIT = 0x0008;
constexpr std::uint16_t MOD_AUTO_FIRE_BIT = 0x0010;
constexpr std::uint16_t MOD_NO_RANGE_DAMAGE_BIT = 0x0020;
constexpr std::uint16_t MOD_SHIELD_PIERCING_BIT = 0x0040;
constexpr std::uint16_t MOD_TRIPLE_ROLL_BIT = 0x0080;
constexpr std::uint16_t MOD_ALL_FACINGS_BIT = 0x0100;
constexpr std::uint16_t MOD_MIRV_BIT = 0x0200;
constexpr std::uint16_t MOD_ECM_BIT = 0x0400;
constexpr std::uint16_t MOD_HEAVY_MISSILE_BIT = 0x0800;
constexpr std::uint16_t MOD_FAST_BIT = 0x1000;
constexpr std::uint16_t MOD_DRIVE_ONLY_BIT = 0x2000;
constexpr std::uint16_t MOD_EXTRA_DAMAGE_BIT = 0x4000;
