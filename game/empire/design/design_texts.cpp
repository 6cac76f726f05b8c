// Texts of the design rules: weapon damage, arcs and modifications, the
// default names of designs and the archive of technology descriptions.
#include <cstdio>
#include <cstring>

#include "engine/lbx/lbx.h"
#include "game/empire/design/design_rules.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"

namespace {

constexpr const char* kShipNameArchive = "shipname.lbx";
constexpr int kShipNameRecordSize = 16;
constexpr int kShipNamesPerRace = 48;
constexpr int kShipNamesPerHull = 8;
constexpr int kArcTextMax = 6;

// Weapons whose damage is not a number.
bool Special_Damage_Weapon(int weapon) {
  // These weapon ids print the special-damage message in place of a number; every other valid id
  // prints its damage range.
  return weapon == 13 || weapon == 25 || weapon == 26 || (weapon >= 28 && weapon <= 37) ||
         weapon == 39;
}

// A null buffer or a size of zero or less writes nothing, and a null text gives an empty string.
// snprintf cuts the text to max-1 characters and always ends it with a terminator.
void Copy_Design_Text(char* out, int max, const char* text) {
  if (out == nullptr || max <= 0) return;
  std::snprintf(out, static_cast<std::size_t>(max), "%s", text != nullptr ? text : "");
}

}  // namespace

// An id outside 1..NUM_WEAPONS-1 gives "0". Otherwise the base min-max range is scaled by the
// modification bits and printed as one number when both ends meet, or as "lo-hi".
void Weapon_Damage_String(int weapon, std::uint16_t modifications, char* out, int max) {
  if (weapon <= 0 || weapon >= NUM_WEAPONS) {
    Copy_Design_Text(out, max, "0");
    return;
  }
  if (Special_Damage_Weapon(weapon)) {
    Copy_Design_Text(out, max, Q_Message(QS_SPECIAL_DAMAGE));
    return;
  }
  int lo = weapons[weapon].min_damage;
  int hi = weapons[weapon].max_damage;
  // Either of these two bits multiplies both ends by 1.5, truncating. For example 4-10 becomes
  // 6-15. This branch wins over point defense when both bits are set.
  if ((modifications & (1u << MOD_LAST)) != 0 || (modifications & (1u << MOD_DOUBLE)) != 0) {
    lo = lo * 150 / 100;
    hi = hi * 150 / 100;
  } else if ((modifications & (1u << WEAPON_MOD_POINT_DEFENSE)) != 0) {
    // Point defense halves the range, rounding the low end up and the high end down. For 3-3 that
    // gives lo (150+50)/100 = 2 and hi 150/100 = 1, so the next line lifts hi to 2 and the text is
    // "2".
    lo = (lo * 50 + 50) / 100;
    hi = hi * 50 / 100;
    if (hi < lo) hi = lo;
  }
  // The early-return paths have their own guard in Copy_Design_Text, so this check is needed only
  // before the direct snprintf calls.
  if (out == nullptr || max <= 0) return;
  if (lo == hi) {
    std::snprintf(out, static_cast<std::size_t>(max), "%d", lo);
  } else {
    std::snprintf(out, static_cast<std::size_t>(max), "%d-%d", lo, hi);
  }
}

void Design_Weapon_Damage_String(const s_design_template& t, int mount, char* out, int max) {
  // A slot index outside the mount table prints "0" without touching the template.
  if (mount < 0 || mount >= NUM_WEAPON_SLOTS) {
    Copy_Design_Text(out, max, "0");
    return;
  }
  Weapon_Damage_String(t.mount[mount].weapon, t.mount[mount].modifications, out, max);
}

// Only the first set bit, in the order forward, forward wide, rear wide, rear, names the arc. A
// mask with none of these four shows "360" when the all-round bit is set and an empty string
// otherwise.
void Weapon_Arc_String(int arcs, char* out, int max) {
  if (out == nullptr || max <= 0) return;
  static constexpr struct {
    int bit;
    int text;
  } kArcs[] = {{ARC_FORWARD, PT_ARC_FORWARD},
               {ARC_FORWARD_WIDE, PT_ARC_FORWARD_WIDE},
               {ARC_REAR_WIDE, PT_ARC_REAR_WIDE},
               {ARC_REAR, PT_ARC_REAR}};
  for (const auto& arc : kArcs) {
    if ((arcs & arc.bit) == 0) continue;
    // Any template fits the buffer; the arc name shows its first characters.
    char text[TEMPLATE_RECORD_SIZE + 1] = {};
    Pel_Get_Text_Message(arc.text, text, TEMPLATE_RECORD_SIZE + 1);
    // The arc name is cut to its first kArcTextMax (6) characters, whatever the message's length.
    text[kArcTextMax] = '\0';
    Copy_Design_Text(out, max, text);
    return;
  }
  Copy_Design_Text(out, max, (arcs & ARC_ALL_ROUND) != 0 ? "360" : "");
}

// Joins the names of the set bits 0..MOD_LAST with ", " and returns the resulting length. For
// example, bits 1 and 3 set give "<name1>, <name3>". Bit 0 is included here when set.
int Weapon_Mod_String(std::uint16_t modifications, char* out, int max) {
  if (out == nullptr || max <= 0) return 0;
  out[0] = '\0';
  std::size_t length = 0;
  const std::size_t size = static_cast<std::size_t>(max);
  for (int k = 0; k <= MOD_LAST; ++k) {
    if ((modifications & (1u << k)) == 0) continue;
    const char* name = weapon_modifications[k].name != nullptr ? weapon_modifications[k].name : "";
    const int n = std::snprintf(out + length, size - length, "%s%s", length > 0 ? ", " : "", name);
    if (n < 0) break;
    // snprintf reports the length it wanted, not what it wrote. Re-measuring with strlen keeps
    // length at or below size-1, so the next write's offset stays inside the buffer.
    length = std::strlen(out);
    // Once the buffer is full, further names could not fit and the loop stops.
    if (length + 1 >= size) break;
  }
  // This also runs when every set bit has an empty name, since length then stays 0.
  if (length == 0) Copy_Design_Text(out, max, Q_Message(QS_NO_MODIFICATIONS));
  return static_cast<int>(std::strlen(out));
}

// out_name must hold kShipNameRecordSize (16) bytes, because the whole record is copied. It stays
// empty for bad indices or a record past the archive's end.
void Get_Ship_Design_Name(int race, int hull, int picture, char* out_name) {
  if (out_name == nullptr) return;
  out_name[0] = '\0';
  if (race < 0 || hull < 0 || hull >= NUM_HULL_SIZES || picture < 0 ||
      picture >= kShipNamesPerHull) {
    return;
  }
  // Each race owns 48 records, 8 per hull. For example race 2, hull 3, picture 5 gives record 2*48
  // + 3*8 + 5 = 125.
  const int record = race * kShipNamesPerRace + hull * kShipNamesPerHull + picture;
  if (record >= Get_Farload_Data_Record_Count(kShipNameArchive, 0)) return;
  char name[kShipNameRecordSize];
  Farload_Data_Static(kShipNameArchive, 0, name, static_cast<std::uint32_t>(record), 1,
                      kShipNameRecordSize);
  // The record may fill all 16 bytes, so the last byte is forced to a terminator before the copy.
  name[kShipNameRecordSize - 1] = '\0';
  std::memcpy(out_name, name, kShipNameRecordSize);
}

void Get_Tech_Description_Lbx_Name(char* out, int max) {
  static constexpr const char* kArchives[] = {"TECHDESC.LBX", "GERTECD.LBX", "FRETECD.LBX",
                                              "SPATECD.LBX", "ITATECD.LBX"};
  // Language values 0..4 pick the matching archive; any other value falls back to the first entry.
  const int language = settings.language;
  Copy_Design_Text(out, max, language >= 0 && language < 5 ? kArchives[language] : kArchives[0]);
}
