// The colony screen's actions on the records: stepping to another colony,
// buying the head of the queue, turn counts, small queries and founding a
// colony from the developer menu.
#include <algorithm>
#include <cstdio>

#include "engine/fields/fields.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/terms.h"
#include "game/model/access/stars.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/screen.h"

namespace {

// The turn count returned when production can never finish: no industry, no held colony, or a -1
// from the production model.
constexpr int kNoIndustryTurns = 10000;

// Each star keeps one blockade bit per player. For example, player 3 tests bit 3. A player number
// outside 0..7, or a bad planet, counts as not blockaded.
bool Blockaded_For_Player(int colony_index) {
  const int p = colony[colony_index].planet;
  if (p < 0 || p >= MAX_PLANETS || PLAYER_NUM < 0 || PLAYER_NUM >= 8) return false;
  return ((star[planet[p].star].blockaded >> PLAYER_NUM) & 1) != 0;
}

}  // namespace

// Walks the colony table in a ring from colony_index and returns the next full colony, not an
// outpost, with the same owner. The index is returned unchanged when the table is empty, the index
// is out of range, or there is no other match. For example, with 5 colonies, going backwards from
// 0 tries 4, 3, 2 and 1.
int Get_Next_Colony(int colony_index, bool backwards) {
  const int count = std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
  if (count == 0 || colony_index < 0 || colony_index >= count) return colony_index;
  const int owner = colony[colony_index].owner;
  int i = colony_index;
  for (int step = 0; step < count; ++step) {
    i = backwards ? (i == 0 ? count - 1 : i - 1) : (i + 1) % count;
    if (i == colony_index) break;
    if (colony[i].owner == owner && colony[i].outpost == 0) return i;
  }
  return colony_index;
}

void Set_Colony_Screen_To_New_Colony(int colony_index) {
  if (!Held_Colony(colony_index)) return;
  // Before leaving the current colony, its queue is tidied: an empty head becomes the default
  // product.
  if (Held_Colony(colony_handle)) {
    Fix_Colony_Queue(colony_handle);
    if (colony[colony_handle].queue[0] == PRODUCT_EMPTY) {
      colony[colony_handle].queue[0] = PRODUCT_DEFAULT_HEAD;
    }
  }
  const int p = colony[colony_index].planet;
  // screen_data is loaded with star, orbit and colony, which Colony_Screen reads to find the
  // colony on its next entry.
  screen_data[0] = planet[p].star;
  screen_data[1] = planet[p].orbit;
  screen_data[2] = static_cast<std::int16_t>(colony_index);
  Reset_Field_Mode();
  Clear_Fields();
  Clear_Fake_Buttons();
  Deactivate_Auto_Function();
  // The field list and fake buttons are cleared, and a full redraw is requested for the new
  // colony.
  colony_full_draw = 1;
  Set_Last_Colony_Selected(colony_index, PLAYER_NUM);
}

// Buying needs all four conditions: enough money, no purchase this turn, no blockade against the
// player, and a price above 0.
bool Colony_Can_Buy_Product_0(int colony_index) {
  if (!Held_Colony(colony_index)) return false;
  return Colony_Can_Afford_To_Buy_Product(colony_index) &&
         colony[colony_index].production_bought == 0 && !Blockaded_For_Player(colony_index) &&
         Colony_Cost_To_Buy_Product(colony_index) > 0;
}

// The order of the tests picks the single message shown: already bought, blockaded, default or
// housing head, nothing to pay, short of money, then the question. Only the last branch can buy.
// It returns after recalculating, without the restore the other branches do when redraw is set.
void Tested_Colony_Buys_Outright(int colony_index, bool redraw) {
  if (!Held_Colony(colony_index)) return;
  const s_colony& c = colony[colony_index];
  const std::int32_t price = Colony_Cost_To_Buy_Product(colony_index);
  const int head = c.queue[0];
  char text[256];
  if (c.production_bought != 0) {
    Help(Z_Strings(ZS_ALREADY_BOUGHT_TURN));
  } else if (Blockaded_For_Player(colony_index)) {
    Help(Z_Strings(ZS_CANNOT_BUY_BLOCKADED));
  } else if (head == PRODUCT_DEFAULT_HEAD || head == PRODUCT_HOUSING) {
    Help(Z_Strings(ZS_CANNOT_BUY_DEFAULT));
  } else if (price <= 0) {
    Help(Z_Strings(head == PRODUCT_EMPTY ? ZS_NOTHING_QUEUED : ZS_NOTHING_TO_PAY));
  } else if (!Colony_Can_Afford_To_Buy_Product(colony_index)) {
    // The message gives the shortfall. For example, a price of 300 with 120 in the treasury shows
    // 180.
    std::snprintf(text, sizeof text, Z_Strings(ZS_SHORT_OF_MONEY),
                  static_cast<int>(price - player[c.owner].treasury));
    Help(text);
  } else if (Colony_Can_Buy_Product_0(colony_index)) {
    // missing is the production still needed for the head. It chooses the plural form and fills
    // the question's second number.
    const int missing =
        static_cast<int>(Colony_Current_Product_Cost(colony_index) - c.production_stored);
    char form[200];
    std::snprintf(text, sizeof text, Count_Form(Z_Strings(ZS_ASK_BUY), missing, form, sizeof form),
                  static_cast<int>(price), missing);
    if (Confirmation_Box(text)) Colony_Buy_Outright(colony_index);
    Col_Calc_Wrapper(colony_index);
    return;
  } else {
    Help(Z_Strings(ZS_CANNOT_BUY));
  }
  if (redraw) Restore_Colony_Screen();
}

int Calculate_Current_Production_Turn_Count(int colony_index) {
  if (!Held_Colony(colony_index)) return kNoIndustryTurns;
  // A head already bought this turn finishes in 1 turn.
  if (colony[colony_index].production_bought != 0) return 1;
  const int turns = Colony_N_Turns_To_Produce(colony_index);
  return turns == -1 ? kNoIndustryTurns : turns;
}

int Calculate_Production_Turn_Count_For(int colony_index, std::int16_t head) {
  if (!Held_Colony(colony_index)) return kNoIndustryTurns;
  // The queue's head reuses the current count, so a purchase made this turn is taken into account.
  if (head == colony[colony_index].queue[0]) {
    return Calculate_Current_Production_Turn_Count(colony_index);
  }
  const int turns = Colony_N_Turns_To_Produce_Product(colony_index, head);
  return turns == -1 ? kNoIndustryTurns : turns;
}

int Calculate_Colony_Turn_Count_From_Scrap_For_Prod(int colony_index, int product) {
  if (!Held_Colony(colony_index)) return kNoIndustryTurns;
  const std::int32_t cost = Colony_Product_Cost(colony_index, static_cast<std::int16_t>(product));
  const s_colony& c = colony[colony_index];
  // Net industry is industry minus upkeep. The turn count rounds up: cost 100 with industry 30
  // gives (100 + 29) / 30 = 4 turns.
  const std::int32_t industry = c.industry - c.industry_upkeep;
  if (industry >= cost) return 1;
  if (industry <= 0) return kNoIndustryTurns;
  return static_cast<int>((cost + industry - 1) / industry);
}

void Col_Calc_Wrapper(int colony_index) {
  if (!Held_Colony(colony_index)) return;
  Colony_Calculation(colony_index);
  // Only while colonists are being carried, move_colonist is set to the highest-numbered unit that
  // has no job.
  if (colony_field_mode != FIELD_MODE_CARRYING) return;
  const s_colony& c = colony[colony_index];
  for (int u = std::min<int>(c.population, MAX_POPULATION_UNITS) - 1; u >= 0; --u) {
    if (!Pop_Assigned(c.pop_unit[u])) {
      move_colonist = static_cast<std::int16_t>(u);
      return;
    }
  }
}

// Counts every orbit whose planet has a colony record, outposts included.
int N_Colonies_And_Outposts_At_Star(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return 0;
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p >= 0 && p < MAX_PLANETS && planet[p].colony >= 0) ++n;
  }
  return n;
}

// The kind byte of a record that holds no colony.
constexpr std::uint8_t COLONY_KIND_NONE = 0xFF;

// The outpost byte selects the label: 0 is a colony, 1 an outpost, 0xFF an empty record, and any
// other value gets the generic label.
const char* Colony_Type(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return Z_Strings(ZS_EMPTY);
  switch (colony[colony_index].outpost) {
    case 0:
      return Z_Strings(ZS_COLONY_KIND_COLONY);
    case 1:
      return Z_Strings(ZS_COLONY_KIND_OUTPOST);
    case COLONY_KIND_NONE:
      return Z_Strings(ZS_EMPTY);
    default:
      return Z_Strings(ZS_COLONY_KIND_OTHER);
  }
}

// Appends a colony for PLAYER_NUM at index NUM_COLONIES. Returns false, changing nothing, when the
// planet already has a colony, the index is bad, or the table is full.
bool Colonize_Planet(int planet_index) {
  if (planet_index < 0 || planet_index >= MAX_PLANETS || planet[planet_index].colony >= 0) {
    return false;
  }
  if (NUM_COLONIES < 0 || NUM_COLONIES >= MAX_COLONIES) return false;
  Init_Colony(NUM_COLONIES, planet_index, PLAYER_NUM);
  ++NUM_COLONIES;
  return true;
}
