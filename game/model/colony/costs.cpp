// Product costs, turns and buying.
#include "game/model/colony/costs.h"

#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {

// Each earlier terraforming of the planet raises the next one's price by this step. For example,
// after two terraformings the price is the base cost plus 500.
constexpr std::int32_t kTerraformingStep = 250;

// Out-of-range ids cost 0.
std::int32_t Building_Cost(int b) {
  return b > 0 && b < NUM_BUILDINGS ? buildings[b].cost : 0;
}

// A building's cost less the one it replaces.
std::int32_t Building_Product_Cost(const s_colony& c, int b) {
  // For upgrades only the best lower level the colony owns is subtracted. A third shield over a
  // second pays the difference from the second; with only the first owned, it pays the difference
  // from the first.
  std::int32_t cost = Building_Cost(b);
  switch (b) {
    case BUILDING_PLANETARY_SHIELD_3:
      if (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_2)) {
        cost -= Building_Cost(BUILDING_PLANETARY_SHIELD_2);
      } else if (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_1)) {
        cost -= Building_Cost(BUILDING_PLANETARY_SHIELD_1);
      }
      break;
    case BUILDING_PLANETARY_SHIELD_2:
      if (colony_rules::Has_Building(c, BUILDING_PLANETARY_SHIELD_1))
        cost -= Building_Cost(BUILDING_PLANETARY_SHIELD_1);
      break;
    case BUILDING_STAR_FORTRESS:
      if (colony_rules::Has_Building(c, BUILDING_BATTLESTATION)) {
        cost -= Building_Cost(BUILDING_BATTLESTATION);
      } else if (colony_rules::Has_Building(c, BUILDING_STAR_BASE)) {
        cost -= Building_Cost(BUILDING_STAR_BASE);
      }
      break;
    case BUILDING_BATTLESTATION:
      if (colony_rules::Has_Building(c, BUILDING_STAR_BASE))
        cost -= Building_Cost(BUILDING_STAR_BASE);
      break;
    case BUILDING_TERRAFORMING:
      cost += kTerraformingStep * colony_rules::Planet_Of(c).times_built_44;
      break;
    default:
      break;
  }
  return cost;
}

// The government discount is applied in place through the pointer.
std::int32_t Reduced(int empire, std::int32_t cost) {
  Cost_Reduction_For_Govt_Type(empire, &cost);
  return cost;
}

}  // namespace

std::int32_t Colony_Product_Cost(int colony_index, std::int16_t p) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  // Building products are priced with upgrade discounts, and ship records by that ship's design
  // cost. Other codes up to PRODUCT_SHIP_RECORD cost 0, and a design slot outside the table costs
  // 0.
  if (Is_Building_Product(p)) return Building_Product_Cost(c, p);
  if (Is_Ship_Record_Product(p)) return ship[Product_Ship(p)].design.cost;
  if (p <= PRODUCT_SHIP_RECORD) return 0;
  if (Is_Design_Slot_Product(p)) {
    const int slot = Product_Design_Slot(p);
    return slot < NUM_DESIGN_SLOTS ? player[c.owner].design[slot].cost : 0;
  }
  switch (p) {
    case PRODUCT_COLONY_SHIP:
      return Reduced(c.owner, 500);
    case PRODUCT_TRANSPORT:
    case PRODUCT_OUTPOST_SHIP:
      return Reduced(c.owner, 100);
    case PRODUCT_FREIGHTERS:
    case PRODUCT_ANDROID_FARMER:
    case PRODUCT_ANDROID_WORKER:
    case PRODUCT_ANDROID_SCIENTIST:
      return 50;
    case PRODUCT_SPY:
      return 100;
    default:
      return 0;
  }
}

std::int32_t Colony_Current_Product_Cost(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  return Colony_Product_Cost(colony_index, colony[colony_index].queue[0]);
}

int Colony_N_Turns_To_Produce(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return -1;
  return Colony_N_Turns_To_Produce_Product(colony_index, colony[colony_index].queue[0]);
}

int Colony_N_Turns_To_Produce_Product(int colony_index, std::int16_t product) {
  if (!colony_rules::Owned_Colony(colony_index)) return -1;
  const s_colony& c = colony[colony_index];
  const std::int32_t cost = Colony_Product_Cost(colony_index, product);
  if (c.production_stored >= cost) return 1;
  const std::int32_t net = c.industry - c.industry_upkeep;
  if (net <= 0) return -1;
  // Ceiling division of the remaining cost by net industry. For example, cost 100, stored 30 and
  // net 20 give (70 + 19) / 20 = 4 turns. It returns 1 when the stored production already covers
  // the cost and -1 when net industry is not positive.
  const std::int32_t turns = (cost - c.production_stored + net - 1) / net;
  return turns < 1 ? 1 : static_cast<int>(turns);
}

std::int32_t Colony_Cost_To_Buy_Given_Product(int colony_index, std::int16_t product,
                                              std::int32_t done) {
  switch (product) {
    case PRODUCT_AI_ONLY:
    case PRODUCT_TRADE_GOODS:
    case PRODUCT_HOUSING:
    case PRODUCT_DEFAULT_HEAD:
    case PRODUCT_EMPTY:
      return 0;
    default:
      break;
  }
  // The cost is narrowed to 16 bits before pricing.
  const std::int32_t c = static_cast<std::int16_t>(Colony_Product_Cost(colony_index, product));
  if (done >= c) return 0;
  const std::int32_t half = c / 2;
  const std::int32_t tenth = c / 10;
  // Points above half the cost cost 2 gold each, points between a tenth and half cost 5, and
  // points below a tenth cost 10. For example, cost 100 with nothing done is 100 + 200 + 100 =
  // 400, and with 60 done it is 2 × 40 = 80.
  std::int32_t price = 2 * (c - (done > half ? done : half));
  if (done < half) price += 5 * (half - (done > tenth ? done : tenth));
  if (done < tenth) price += 10 * (tenth - done);
  return price;
}

std::int32_t Colony_Cost_To_Buy_Product(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  return Colony_Cost_To_Buy_Given_Product(colony_index, c.queue[0], c.production_stored);
}

void Colony_Buy_Outright(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  s_colony& c = colony[colony_index];
  // Pays the current price, then stores the missing cost, clamped to 0..INT16_MAX, as bought
  // production that Apply_Production adds and clears next turn. The value replaces any earlier
  // purchase rather than adding to it.
  player[c.owner].treasury -= Colony_Cost_To_Buy_Product(colony_index);
  std::int32_t bought = Colony_Current_Product_Cost(colony_index) - c.production_stored;
  if (bought < 0) bought = 0;
  if (bought > INT16_MAX) bought = INT16_MAX;
  c.production_bought = static_cast<std::int16_t>(bought);
}

bool Colony_Can_Afford_To_Buy_Product(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return false;
  // Affordable when the price does not exceed the owner's treasury.
  return Colony_Cost_To_Buy_Product(colony_index) <= player[colony[colony_index].owner].treasury;
}

std::int32_t Ship_Type_Cost_For_Player(int ship_type, int empire) {
  // Types other than colony, transport and outpost start at 0 but still go through the government
  // reduction.
  std::int32_t cost = 0;
  if (ship_type == SHIP_TYPE_COLONY) cost = 500;
  if (ship_type == SHIP_TYPE_TRANSPORT || ship_type == SHIP_TYPE_OUTPOST) cost = 100;
  return Reduced(empire, cost);
}
