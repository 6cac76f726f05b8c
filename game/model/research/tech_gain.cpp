// Technology gains: completing a field, moving a research line along, and
// the immediate effects of a new application.
#include <iterator>

#include "engine/special/random.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/rules/one_of.h"
#include "game/model/settings.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/range.h"
#include "game/model/techdata.h"

namespace {

// Government applications and the government each brings.
constexpr int kGovernmentGains[4][2] = {{42, 1}, {65, 5}, {77, 7}, {92, 3}};
// Applications that change what the stars' colony summaries hold.
constexpr int kStarSummaryApps[] = {99, 170, 176, 180};
// Fields after which the stock designs are made again.
constexpr int kRedesignFields[] = {22, 55, 57};
// At most this many steps along a line (a cap against a broken chain).
constexpr int kMaxLineSteps = NUM_TECH_FIELDS;

bool Valid_App(int a) {
  return a > 0 && a < NUM_TECH_APPLICATIONS;
}

bool Creative(const s_player& pl) {
  return pl.race_specials[RACE_TRAIT_CREATIVE] != 0;
}

// The number of the field's valid applications currently on offer to the player.
int Offered_Apps(const s_player& pl, int field) {
  int n = 0;
  for (int a : technology_fields[field].applications) {
    if (Valid_App(a) && pl.tech_app[a] == TECH_APP_OFFERED) ++n;
  }
  return n;
}

}  // namespace

// Without keep, the field is marked known and the line's next field is opened. Stepping goes on
// while the opened field offers nothing and is below the hyper fields. With keep, the first pass
// only tests the given field, and it stays open while it still offers an application. A next of 0,
// out of range, or equal to the field leaves the last field known with nothing opened. Steps are
// capped at NUM_TECH_FIELDS in case the chain loops.
void Advance_Player_Field(int p, int field, bool keep) {
  s_player& pl = player[p];
  int f = field;
  if (f <= 0 || f >= NUM_TECH_FIELDS) return;
  for (int step = 0; step < kMaxLineSteps; ++step) {
    if (step > 0 || !keep) {
      const int next = technology_fields[f].next;
      pl.tech_field[f] = TECH_KNOWN;
      if (next <= 0 || next >= NUM_TECH_FIELDS || next == f) return;
      f = next;
      pl.tech_field[f] = TECH_FIELD_OPEN;
    }
    if (Offered_Apps(pl, f) >= 1 || f >= FIRST_HYPER_FIELD) return;
  }
}

void Give_Player_Field(int p, int field, bool all_apps) {
  if (field <= 0 || field >= NUM_TECH_FIELDS) return;
  s_player& pl = player[p];
  // A hyper field only counts one more completion, stopping at 255, and its field status is left
  // untouched.
  if (field >= FIRST_HYPER_FIELD) {
    std::uint8_t& times = pl.hyper_advanced[field - FIRST_HYPER_FIELD];
    if (times < 255) ++times;
    return;
  }
  // The line is advanced before the grants, so the field is already known when
  // Player_Gets_Tech_App runs. Those grants are therefore not treated as finishing open research,
  // and they do not move the line a second time.
  Advance_Player_Field(p, field, false);
  if (Creative(pl) || all_apps || Field_Is_Gray_Box(field)) {
    for (int a : technology_fields[field].applications) {
      if (Valid_App(a) && pl.tech_app[a] == TECH_APP_OFFERED) Player_Gets_Tech_App(p, a);
    }
  } else {
    const int a = pl.research_app;
    if (Valid_App(a) && technology_applications[a].field == field) Player_Gets_Tech_App(p, a);
  }
  // Fields 22, 55 and 57 then rebuild the stock designs, after the new applications are known.
  if (One_Of(kRedesignFields, field)) Init_Ship_Designs(p);
}

// Does nothing when the field already offers something, and skips the government field. Among the
// applications still at status 0 that pass the portal and strategic filters, the last one whose
// Random(k) draw returned 1 is offered. When no draw returned 1, nothing is offered.
void Ensure_Uncreative_Field_OK(int p, int field) {
  if (field <= 0 || field >= NUM_TECH_FIELDS) return;
  s_player& pl = player[p];
  if (Offered_Apps(pl, field) > 0) return;
  if (field == GOVERNMENT_FIELD) return;
  int choice = -1;
  std::uint32_t k = 0;
  for (int a : technology_fields[field].applications) {
    if (!Valid_App(a) || pl.tech_app[a] != 0) continue;
    if (a == APP_DIMENSIONAL_PORTAL && settings.zirodozs == 0) continue;
    if (settings.strategic_combat != 0 && technology_applications[a].strategic_ok == 0) continue;
    ++k;
    if (Random(k) == 1) choice = a;
  }
  if (choice > 0) pl.tech_app[choice] = TECH_APP_OFFERED;
}

// Marks the application known and the technology as changed, then applies its effect. Better tanks
// also grants the tank barracks; a government application sets the government byte; four
// applications recompute every star's colony summary. Any other application updates the ship
// designs and ranges instead. Colony figures are recalculated in every case.
void Player_Gets_Tech_App(int p, int a) {
  if (a < 0 || a >= NUM_TECH_APPLICATIONS) return;
  s_player& pl = player[p];
  pl.tech_app[a] = TECH_KNOWN;
  pl.tech_changed = 1;

  bool effect_done = false;
  if (a == APP_BETTER_TANKS) {
    // The barracks are granted through this same function. Because Player_May_Get_Tech_App refuses
    // a known application, the barracks are granted at most once.
    if (Player_May_Get_Tech_App(p, APP_TANK_BARRACKS)) Player_Gets_Tech_App(p, APP_TANK_BARRACKS);
    effect_done = true;
  }
  for (const auto& g : kGovernmentGains) {
    if (a == g[0]) {
      pl.race_specials[RACE_SPECIAL_GOVERNMENT] = static_cast<std::int8_t>(g[1]);
      effect_done = true;
    }
  }
  if (One_Of(kStarSummaryApps, a)) {
    for (int s = 0; s < NUM_STARS; ++s) Compute_Star_Colony_Stuff(s);
    effect_done = true;
  }
  if (!effect_done) {
    Update_Player_Ship_Designs(p);
    Update_All_Ship_Ranges();
  }
  Do_Player_Colony_Calculations(p);

  const int researching = pl.research_field;
  const bool in_research = researching > 0 && researching < NUM_TECH_FIELDS;
  // When the gained application is the one being researched in its open field, a creative race or
  // a gray-box field switches research to another offered application of that field, the last one
  // listed. Otherwise the line is kept or advanced, and research starts over with no field and no
  // points.
  if (in_research && a == pl.research_app && pl.tech_field[researching] == TECH_FIELD_OPEN) {
    if (Creative(pl) || Field_Is_Gray_Box(researching)) {
      int other = 0;
      for (int b : technology_fields[researching].applications) {
        if (Valid_App(b) && b != a && pl.tech_app[b] == TECH_APP_OFFERED) other = b;
      }
      if (other != 0) {
        pl.research_app = static_cast<std::uint8_t>(other);
        return;
      }
    }
    Advance_Player_Field(p, researching, true);
    pl.research_field = 0;
    pl.research_points = 0;
    return;
  }
  // For any other gain, an uncreative race is given an offer in the application's field if it has
  // none. An open field that has stopped offering anything then moves along its line.
  const int field = technology_applications[a].field;
  if (field == FIELD_OTHER_MEANS || field <= 0 || field >= NUM_TECH_FIELDS) return;
  if (pl.race_specials[RACE_TRAIT_UNCREATIVE] != 0) Ensure_Uncreative_Field_OK(p, field);
  if (pl.tech_field[field] == TECH_FIELD_OPEN) Advance_Player_Field(p, field, true);
}
