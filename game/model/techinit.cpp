// The technology tree: completing the tables at start-up, the technology
// names by language, legality, and the starting technology of a new player.
#include "game/model/techinit.h"

#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/field_ids.h"
#include "game/model/research/research.h"
#include "game/model/research/valuation.h"
#include "game/model/rules/one_of.h"
#include "game/model/settings.h"
#include "game/model/ships/range.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"

namespace {

// Race specials read here (offsets into the government and trait block).
constexpr int kGovernment = 0;
constexpr int kTraitFoodRules = 18;    // 2225
constexpr int kTraitFewTechs = 21;     // 2228
constexpr int kTraitWholeFields = 22;  // 2229
constexpr int kTraitEvents = 23;       // 2230

constexpr std::uint8_t kNext = 2;
constexpr std::uint8_t kOpen = 1;

// The six fields learned in full by the first rounds of Init_Player_Tech, in this order. Tech
// level 0 gives one round (field 29 only), level 1 gives six (all of these), and level 2 gives 25
// (these six plus 19 chosen).
const int kStartingFields[6] = {29, 55, 22, 57, 28, 23};
// Marked kNext before any other step, so the later passes that turn a zero field into kOpen leave
// these alone.
const int kLineStartsOpened[8] = {18, 55, 57, 29, 7, 22, 28, 10};

// Applications barred by a government or trait.
const int kBarredByGovernment6[] = {APP_MORALE_1, APP_MORALE_2, APP_MORALE};
const int kBarredByEventsTrait[] = {APP_POLLUTION_SCRUBBER, APP_ATMOSPHERIC_FILTER,
                                    APP_POLLUTION_TOLERANCE, APP_WASTE_RECYCLER};
const int kBarredByFoodTrait[] = {APP_ANDROID_FARMERS, APP_FOOD_ON_BARREN_WORLDS, APP_REPLICATORS,
                                  APP_FOOD_1,          APP_SOIL_ENRICHMENT,       APP_FOOD_2};

// The text every row gets once the name block is used up.
const char* const kNoName = "";

// Hands out the texts of the name block one after the other; past the end of
// the data every further text is empty.
struct Name_Walker {
  const char* text;
  int length;
  int pos = 0;
  // Skips the text and then every zero byte after it, so a run of zeros counts as one separator:
  // "A\0\0B" yields "A", then "B". strnlen stops at the data's end, and the zero byte kept after
  // the data ends an unterminated last text.
  const char* Next() {
    if (pos >= length) return kNoName;
    const char* name = text + pos;
    pos += static_cast<int>(strnlen(name, length - pos));
    while (pos < length && text[pos] == 0) ++pos;
    return name;
  }
};

// Marks the application of every row 1.. of a component table with its kind.
template <typename Row, std::size_t N>
void Tag_Applications(const Row (&table)[N], std::uint8_t type) {
  // Row 0 is the empty component and is skipped. Each row's application is used as an index
  // without a range check.
  for (std::size_t i = 1; i < N; ++i) technology_applications[table[i].application].type = type;
}

}  // namespace

void Init_Tech() {
  // In this order: a later table's kind wins for an application two share.
  Tag_Applications(buildings, APP_TYPE_BUILDING);
  Tag_Applications(specials, APP_TYPE_SPECIAL);
  Tag_Applications(armor, APP_TYPE_ARMOR);
  Tag_Applications(shields, APP_TYPE_SHIELD);
  Tag_Applications(weapons, APP_TYPE_WEAPON);
  Tag_Applications(computers, APP_TYPE_COMPUTER);
  Tag_Applications(drives, APP_TYPE_DRIVE);
  Tag_Applications(fuel, APP_TYPE_FUEL);
  Qov_Update();
  // Appends each application to the first free slot of its field. Rows go in ascending order, so
  // every field lists its applications by row. A second call would append them again and could hit
  // the limit.
  for (int i = 0; i < NUM_TECH_APPLICATIONS; ++i) {
    const int field = technology_applications[i].field;
    // Skipped because they have no field row to link into.
    if (field == FIELD_KNOWN_FROM_START || field == FIELD_OTHER_MEANS || field == UNLINKED_FIELD) {
      continue;
    }
    std::int16_t* slots = technology_fields[field].applications;
    int slot = 0;
    while (slot < MAX_FIELD_APPLICATIONS && slots[slot] != 0) ++slot;
    // A fifth application for one field ends the program. The message names the application row.
    if (slot == MAX_FIELD_APPLICATIONS) {
      char message[64];
      std::snprintf(message, sizeof message, "%d tech has too many apps", i);
      Exit_With_Message(message);
    }
    slots[slot] = static_cast<std::int16_t>(i);
  }
  Qov_Update();
  // Runs last, after the tables are complete.
  Load_Tech_Names();
}

void Load_Tech_Names() {
  Load_Player_Special_Names();
  // The block is cleared first so that the bytes after the entry read as the
  // end of the list; its last byte always stays zero.
  std::memset(techname_seg, 0, TECHNAME_SEG_SIZE);
  std::int32_t offset = 0;
  std::int32_t length = 0;
  // An out-of-range language falls back to entry 0.
  const int language = settings.language < NUM_LANGUAGES ? settings.language : 0;
  Farload_Open_Entry("techname.lbx", language, &offset, &length);
  // Keeps the block's last byte zero, so a text reaching the end is still terminated.
  if (length > TECHNAME_SEG_SIZE - 1) length = TECHNAME_SEG_SIZE - 1;
  // With no data, every name and description becomes the empty text.
  if (length > 0) Farload_Read("techname.lbx", language, techname_seg, length);
  Name_Walker walk{reinterpret_cast<const char*>(techname_seg), length};
  // The order of these loops must match the archive entry. Moving one shifts every later name.
  for (auto& r : technology_fields) r.name = walk.Next();
  for (auto& r : technology_applications) r.name = walk.Next();
  for (auto& r : buildings) r.name = walk.Next();
  for (auto& r : specials) r.name = walk.Next();
  for (auto& r : armor) r.name = walk.Next();
  for (auto& r : shields) r.name = walk.Next();
  for (auto& r : weapons) r.name = walk.Next();
  for (auto& r : computers) r.name = walk.Next();
  for (auto& r : drives) r.name = walk.Next();
  for (auto& r : units) r.name = walk.Next();
  for (auto& r : fuel) r.name = walk.Next();
  for (auto& r : weapon_modifications) r.name = walk.Next();
  for (auto& r : weapon_modifications) r.description = walk.Next();
  for (auto& r : weapons) r.description = walk.Next();
  for (auto& r : hull_data) r.name = walk.Next();
  for (auto& r : hull_data) r.description = walk.Next();
}

namespace {

const char* Count_Name(const char* name, const char* plural, int count) {
  // The plural form is used for every count except 1, including 0 and negatives, but only when it
  // is non-empty. A hull with an empty description and a count of 3 gets its singular name.
  if (count != 1 && plural != nullptr && plural[0] != 0) return plural;
  return name != nullptr ? name : "";
}

}  // namespace

const char* Hull_Count_Name(int hull, int count) {
  if (hull < 0 || hull >= NUM_HULLS) return "";
  return Count_Name(hull_data[hull].name, hull_data[hull].description, count);
}

const char* Weapon_Count_Name(int weapon, int count) {
  if (weapon < 0 || weapon >= NUM_WEAPONS) return "";
  return Count_Name(weapons[weapon].name, weapons[weapon].description, count);
}

// Neither the player nor the application index is range-checked. The checks are tried in order,
// and any one of them bars the application.
bool Tech_Is_Legal_For_Player(int p, int a) {
  const std::int8_t* specials_block = player[p].race_specials;
  if (specials_block[kGovernment] == 6 && One_Of(kBarredByGovernment6, a)) return false;
  if (specials_block[kTraitEvents] != 0 && One_Of(kBarredByEventsTrait, a)) return false;
  if (specials_block[kTraitFoodRules] != 0 && One_Of(kBarredByFoodTrait, a)) return false;
  if (settings.strategic_combat == 1 && technology_applications[a].strategic_ok == 0) return false;
  if (a == APP_DIMENSIONAL_PORTAL && settings.zirodozs == 0) return false;
  return true;
}

void Init_Player_Tech(int p) {
  s_player& pl = player[p];
  // These are set first, so the TECH_KNOWN and kOpen passes below build on them.
  for (int f : kLineStartsOpened) pl.tech_field[f] = kNext;
  int count = 1;
  if (settings.tech_level == 1) count = 6;
  if (settings.tech_level == 2) count = 25;
  pl.tech_field[0] = TECH_KNOWN;

  const bool few_techs = pl.race_specials[kTraitFewTechs] != 0;
  for (int i = 1; i < NUM_TECH_APPLICATIONS; ++i) {
    const int c = technology_applications[i].field;
    // Government applications are decided after this loop, from the government value.
    if (c == GOVERNMENT_FIELD) continue;
    if (c == FIELD_KNOWN_FROM_START) {
      pl.tech_app[i] = TECH_KNOWN;
      continue;
    }
    std::uint8_t status = Tech_Is_Legal_For_Player(p, i) ? kOpen : 0;
    // FIELD_OTHER_MEANS is tested before technology_fields[c] is read, so a field of -1 is never
    // used as an index.
    if (few_techs && c != FIELD_OTHER_MEANS && c != FIELD_COLONY_SHIP &&
        technology_fields[c].level != 1) {
      status = 0;
    }
    pl.tech_app[i] = status;
  }
  // Closes the portal whatever its field gave it above.
  if (settings.zirodozs == 0) pl.tech_app[APP_DIMENSIONAL_PORTAL] = 0;

  // Every government application is closed first; the switch then opens only the one matching the
  // government value. Other values leave all of them closed.
  for (int i = 0; i < NUM_TECH_APPLICATIONS; ++i) {
    if (technology_applications[i].field == GOVERNMENT_FIELD) pl.tech_app[i] = 0;
  }
  switch (pl.race_specials[kGovernment]) {
    case 0:
      pl.tech_app[APP_GOVERNMENT_0] = kOpen;
      break;
    case 2:
      pl.tech_app[APP_GOVERNMENT_2] = kOpen;
      break;
    case 4:
      pl.tech_app[APP_GOVERNMENT_4] = kOpen;
      break;
    case 6:
      pl.tech_app[APP_GOVERNMENT_6] = kOpen;
      for (int a : kBarredByGovernment6) pl.tech_app[a] = 0;
      break;
    default:
      break;
  }
  pl.tech_app[APP_NONE] = 0;

  // Gives every linked field at least one application that is open or known. When none is but one
  // is legal, slots are drawn at random until a legal one comes up; any_legal makes sure the draw
  // ends. An empty field has n of 0 and is skipped before Random is called.
  for (int f = 1; f < UNLINKED_FIELD; ++f) {
    if (pl.tech_field[f] == 0) pl.tech_field[f] = kOpen;
    const std::int16_t* slots = technology_fields[f].applications;
    int n = 0;
    bool any = false;
    bool any_legal = false;
    for (int k = 0; k < MAX_FIELD_APPLICATIONS && slots[k] != 0; ++k) {
      ++n;
      any = any || pl.tech_app[slots[k]] != 0;
      any_legal = any_legal || Tech_Is_Legal_For_Player(p, slots[k]);
    }
    if (any || !any_legal) continue;
    for (;;) {
      const int a = slots[Random(n) - 1];
      if (Tech_Is_Legal_For_Player(p, a)) {
        pl.tech_app[a] = kOpen;
        break;
      }
    }
  }
  // The unlinked field stays closed, while the hyper fields that end the lines are opened.
  pl.tech_field[UNLINKED_FIELD] = 0;
  for (int f = FIRST_HYPER_FIELD; f < NUM_TECH_FIELDS; ++f) {
    if (pl.tech_field[f] == 0) pl.tech_field[f] = kOpen;
  }

  const bool human = pl.objective == OBJECTIVE_HUMAN;
  // A human player's objective reads as 1 while starting fields are chosen, then is restored.
  if (human) pl.objective = 1;
  for (int i = 0; i < count; ++i) {
    int f;
    int chosen = -1;
    // Rounds past the sixth take the field of the chosen application. A choice outside the table,
    // or one whose field is 0 or -1, skips the round without retrying, so fewer than count fields
    // may be learned.
    if (i < 6) {
      f = kStartingFields[i];
    } else {
      chosen = Choose_Tech_Application(p);
      f = chosen > 0 && chosen < NUM_TECH_APPLICATIONS ? technology_applications[chosen].field : 0;
      if (f <= 0) continue;
    }
    pl.tech_field[f] = TECH_KNOWN;
    const int next = technology_fields[f].next;
    // The field after the learned one in its line becomes the next to research.
    if (next != 0) pl.tech_field[next] = kNext;
    // The first six rounds, or a player with the whole-fields trait, learn every legal application
    // of the field; otherwise only the chosen one is learned.
    const bool whole_field = i < 6 || pl.race_specials[kTraitWholeFields] != 0;
    if (whole_field) {
      for (int a : technology_fields[f].applications) {
        if (a != 0 && Tech_Is_Legal_For_Player(p, a)) pl.tech_app[a] = TECH_KNOWN;
      }
    } else {
      pl.tech_app[chosen] = TECH_KNOWN;
    }
    // Choosing a government-field application moves the race's government value up by one.
    if (i >= 6 && f == GOVERNMENT_FIELD) ++pl.race_specials[kGovernment];
  }
  if (human) pl.objective = OBJECTIVE_HUMAN;
  // Runs after all starting technology is set.
  Set_Player_Best_Drive(p);
}

// Does nothing when any listed application already has a non-zero status, or when count is 0.
// Otherwise one listed application is opened at random without a legality check.
void At_Least_One_App_Researchable(int p, const std::int16_t* applications, int count) {
  for (int i = 0; i < count; ++i) {
    if (player[p].tech_app[applications[i]] != 0) return;
  }
  if (count > 0) player[p].tech_app[applications[Random(count) - 1]] = kOpen;
}
