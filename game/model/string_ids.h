// Index constants of the text tables, taken from the same source tables that
// the stand-in data generator writes, so that the two cannot drift apart.
#pragma once

// The language string table ("zstrings.lbx").
enum Z_String_Id : int {
#define ZSTRING(index, id, conversions, text) ZS_##id = index,
#include "game/model/zstrings_table.h"
#undef ZSTRING
};

// The main message table ("QESTRNGS.LBX").
enum Q_String_Id : int {
#define QSTRING(index, id, conversions, text) QS_##id = index,
#include "game/model/qstrings_table.h"
#undef QSTRING
};

// The race names: the stock races' in one run, the other owners' (the
// attackers, the guardian and the monsters) in another.
constexpr int NUM_STOCK_RACE_NAMES = ZS_RACE_12 - ZS_RACE_0 + 1;
constexpr int Race_Name_Id(int race) {
  return race < NUM_STOCK_RACE_NAMES ? ZS_RACE_0 + race
                                     : ZS_RACE_13 + (race - NUM_STOCK_RACE_NAMES);
}
static_assert(Race_Name_Id(NUM_STOCK_RACE_NAMES) == ZS_RACE_13);
static_assert(Race_Name_Id(19) == ZS_RACE_19);

// First entries of the label tables.
constexpr int ZS_GOVERNMENT_LABELS = ZS_GOVERNMENT_0;
constexpr int ZS_PERSONALITY_LABELS = ZS_PERSONALITY_0;
constexpr int ZS_OBJECTIVE_LABELS = ZS_OBJECTIVE_0;
constexpr int ZS_TREATY_LABELS = ZS_TREATY_0;
constexpr int ZS_OFFICER_LEVEL_NAMES = ZS_OFFICER_LEVEL_0;
constexpr int ZS_STAR_OFFICER_LEVEL_NAMES = ZS_STAR_OFFICER_LEVEL_0;
constexpr int ZS_ADMIN_SKILL_NAMES = ZS_ADMIN_SKILL_0;
constexpr int ZS_HELP_CATEGORY_LABELS = ZS_HELP_CATEGORY_0;
constexpr int ZS_SPECTRAL_CLASSES = ZS_SPECTRAL_0;
constexpr int ZS_PLANET_TYPES = ZS_PLANET_TYPE_0;
constexpr int ZS_PLANET_SIZES = ZS_PLANET_SIZE_0;
constexpr int ZS_PLANET_GRAVITIES = ZS_GRAVITY_0;
constexpr int ZS_PLANET_CLIMATES = ZS_CLIMATE_0;
constexpr int ZS_PLANET_GROUPS = ZS_PLANET_GROUP_0;
constexpr int ZS_PLANET_ATMOSPHERES = ZS_ATMOSPHERE_0;
constexpr int ZS_MINERAL_CLASSES = ZS_MINERAL_0;
constexpr int ZS_PLANET_SPECIALS = ZS_PLANET_SPECIAL_0;

// The modules of the module string block, in the order their loaders run.
enum Module_Strings : int {
  LSTRING_MODULE_COLCALC,
  LSTRING_MODULE_COMBFIND,
  LSTRING_MODULE_MSG,
  LSTRING_MODULE_NETQOV,
  LSTRING_MODULE_NETSTART,
  LSTRING_MODULE_NETTURN,
  LSTRING_MODULE_REPORT,
  NUM_LSTRING_MODULES,
};

// The module of each text of the block, in order.
inline constexpr int lstring_modules[] = {
#define LSTRING(module, id, conversions, text) LSTRING_MODULE_##module,
#include "game/model/lstrings_table.h"
#undef LSTRING
};

// Each text of the block by its name in the table (Module_String).
enum Lstring_Id : int {
#define LSTRING(module, id, conversions, text) LS_##id,
#include "game/model/lstrings_table.h"
#undef LSTRING
  NUM_LSTRINGS
};

// How many texts a module takes from the block.
constexpr int Module_String_Count(int module) {
  int n = 0;
  for (int m : lstring_modules) n += m == module ? 1 : 0;
  return n;
}
static_assert(Module_String_Count(LSTRING_MODULE_MSG) == 80);
static_assert(Module_String_Count(LSTRING_MODULE_COMBFIND) == 10);
static_assert(Module_String_Count(LSTRING_MODULE_NETQOV) == 8);

// The battle and race-pick templates (Pel_Get_Text_Message).
enum Pel_Text_Id : int {
#define PELTEXT(number, id, text) PT_##id = number,
#include "game/model/peltext_table.h"
#undef PELTEXT
};
constexpr int NUM_PELTEXT_MESSAGES = 80;   // "PELTEXT.LBX"
constexpr int NUM_PELTEXT1_MESSAGES = 40;  // "PELTEXT1.LBX", messages 80..119
