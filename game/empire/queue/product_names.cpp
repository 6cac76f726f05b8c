// Display names of the product codes.
#include <cstdio>

#include "game/empire/colony/colony_globals.h"
#include "game/empire/queue/build_queue.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"

namespace {

// Marks the code with no name (-14), for which Special_Name gives null.
constexpr int kNoName = -1;

// The language string of the codes 0 .. -17.
constexpr int kSpecialNames[18] = {
    ZS_EMPTY,
    ZS_EMPTY,
    ZS_TRADE_GOODS,
    ZS_HOUSING,
    ZS_ANDROID_FARMERS,
    ZS_ANDROID_WORKERS,
    ZS_ANDROID_SCIENTISTS,
    ZS_SPY,
    ZS_REFIT_LABEL,
    ZS_EMPTY,
    ZS_REPEAT,
    ZS_TRANSPORT,
    ZS_COLONY_SHIP,
    ZS_DESIGN_NEW,
    kNoName,
    ZS_FREIGHTERS,
    ZS_DOOM_STAR,
    ZS_OUTPOST_SHIP,
};

// Names built here live in this buffer until the next call.
char name_buffer[2 * SHIP_DESIGN_NAME_LEN + 32];

// At most SHIP_DESIGN_NAME_LEN - 1 characters are copied, so a stored name lacking its terminator
// still ends; the result is overwritten by the next name built in name_buffer.
const char* Copy_Name(const char (&name)[SHIP_DESIGN_NAME_LEN]) {
  std::snprintf(name_buffer, sizeof name_buffer, "%.*s", SHIP_DESIGN_NAME_LEN - 1, name);
  return name_buffer;
}

// A code from 0 to -17 indexes the table by its negation: -3 reads kSpecialNames[3], ZS_HOUSING.
// Positive codes, codes below -17 and kNoName give null.
const char* Special_Name(int code) {
  if (code > 0 || code < -17 || kSpecialNames[-code] == kNoName) return nullptr;
  return Z_Strings(kSpecialNames[-code]);
}

// A slot at or past NUM_DESIGN_SLOTS gives null; other names come from the designs of the shown
// colony's owner.
const char* Design_Slot_Name(int code) {
  const int slot = Product_Design_Slot(code);
  if (slot >= NUM_DESIGN_SLOTS) return nullptr;
  return Copy_Name(player[Colony_Handle_Owner()].design[slot].name);
}

}  // namespace

// Never returns null: each missing name becomes "", so callers may measure and print the result
// directly.
const char* Selection_Name(std::int16_t product) {
  if (Is_Building_Product(product)) {
    return buildings[product].name != nullptr ? buildings[product].name : "";
  }
  if (Is_Design_Slot_Product(product)) {
    const char* name = Design_Slot_Name(product);
    return name != nullptr ? name : "";
  }
  if (Is_Ship_Record_Product(product)) {
    const s_ship& s = ship[Product_Ship(product)];
    if (s.status != SHIP_REFIT) return Copy_Name(s.design.name);
    // A refit shows the refit label and the bounded design name joined by the two-name format.
    char name[SHIP_DESIGN_NAME_LEN];
    std::snprintf(name, sizeof name, "%.*s", SHIP_DESIGN_NAME_LEN - 1, s.design.name);
    std::snprintf(name_buffer, sizeof name_buffer, Z_Strings(ZS_TWO_NAMES),
                  Z_Strings(ZS_REFIT_LABEL), name);
    return name_buffer;
  }
  const char* name = Special_Name(product);
  return name != nullptr ? name : "";
}

const char* Option_String(std::int16_t product) {
  if (Is_Design_Slot_Product(product)) return Design_Slot_Name(product);
  return Special_Name(product);
}

// Every code other than these three gives SHIP_TYPE_WARSHIP.
int Auto_Design_Type(std::int16_t product) {
  switch (product) {
    case PRODUCT_OUTPOST_SHIP:
      return SHIP_TYPE_OUTPOST;
    case PRODUCT_COLONY_SHIP:
      return SHIP_TYPE_COLONY;
    case PRODUCT_TRANSPORT:
      return SHIP_TYPE_TRANSPORT;
    default:
      return SHIP_TYPE_WARSHIP;
  }
}
