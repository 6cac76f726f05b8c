// Job assignment of a computer empire's colonies: the fixed units first, then
// farmers and workers for a blockaded colony, the minimum workers of the
// others, the empire's balance of research and industry, and farmers while
// the empire goes hungry.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "engine/special/special.h"
#include "game/ai/jobs/colony_pass.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/production.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

namespace {

constexpr int kPollutionRiseBonus = 1000;

bool Hyper_Advanced() {
  return p_ai != nullptr && p_ai->no_more_research != 0;
}

int Units(const s_colony& c) {
  return std::min<int>(c.population, MAX_POPULATION_UNITS);
}

bool Fixed_Unit(std::uint32_t u) {
  return Pop_Race(u) >= MAX_PLAYERS;  // natives and androids
}

void Set_Job(int colony_index, int unit, int job) {
  const std::uint32_t u = colony[colony_index].pop_unit[unit];
  colony[colony_index].pop_unit[unit] = Pop_With_Assigned(Pop_With_Job(u, job), true);
}

int Output(int colony_index, int unit, int job) {
  return Colony_Pop_Prod_Produced(colony_index, unit, job);
}

int Food_Needs(const s_colony& c) {
  return c.food_need_own + c.food_need_other + c.food_need_conquered + c.food_need_natives;
}

int Industry_Needs(const s_colony& c) {
  return c.industry_need_own + c.industry_need_androids + c.industry_need_other +
         c.industry_need_conquered;
}

bool Short_Of_Food(const s_colony& c) {
  return 2 * c.food < Food_Needs(c);
}

// What the unit sorts compare: a unit's outputs in the three jobs, its job
// and race, and its worth as a farmer.
struct s_unit_key {
  std::uint32_t unit;
  int food;
  int industry;
  int research;
  int fir;
};

// A colony's unit outputs while its units are sorted: a unit's output in a
// job depends on nothing of the unit but its race and whether it was
// conquered, so each is worked out for the first such unit.
class Unit_Outputs {
 public:
  explicit Unit_Outputs(int colony_index) : colony_(colony_index) {
    for (auto& by_conquest : value_) {
      for (auto& by_job : by_conquest) std::fill(std::begin(by_job), std::end(by_job), kUnknown);
    }
  }
  int operator()(int unit, int job) {
    const std::uint32_t u = colony[colony_].pop_unit[unit];
    const int race = Pop_Race(u);
    if (race < 0 || race >= NUM_RACE_CODES || job < 0 || job >= kJobs) {
      return Output(colony_, unit, job);
    }
    int& v = value_[race][Pop_Conquered(u) ? 1 : 0][job];
    if (v == kUnknown) v = Output(colony_, unit, job);
    return v;
  }

 private:
  static constexpr int kJobs = 3;
  static constexpr int kUnknown = std::numeric_limits<int>::min();
  int colony_;
  int value_[NUM_RACE_CODES][2][kJobs];
};

// A unit's worth as a farmer: its food less what it makes now (a worker's
// industry, with a bonus while the colony's pollution has risen, or
// research).
template <typename Outputs>
int Farmer_Worth(const s_ai_colony_record& r, int unit, Outputs& out) {
  const int c = r.colony;
  const int food = out(unit, JOB_FARMER);
  if (Pop_Job(colony[c].pop_unit[unit]) == JOB_WORKER) {
    int w = food - out(unit, JOB_WORKER);
    if (colony[c].pollution > r.pollution_mark) w += kPollutionRiseBonus;
    return w;
  }
  return food - out(unit, JOB_SCIENTIST);
}

s_unit_key Key(const s_ai_colony_record& r, int unit, Unit_Outputs& out) {
  const std::uint32_t u = colony[r.colony].pop_unit[unit];
  const int food = out(unit, JOB_FARMER);
  const int industry = out(unit, JOB_WORKER);
  const int research = out(unit, JOB_SCIENTIST);
  return {u, food, industry, research, Farmer_Worth(r, unit, out)};
}

// Sorts units [from, to) of the record's colony, stably, so that a unit
// for which before(a, b) holds comes first; a sort that compares only the
// units themselves (outputs false) needs no outputs.
template <typename Before>
void Sort_Units(const s_ai_colony_record& r, int from, int to, Before before, bool outputs = true) {
  if (to - from < 2) return;
  std::vector<s_unit_key> keys;
  keys.reserve(static_cast<std::size_t>(to - from));
  Unit_Outputs out(r.colony);
  for (int i = from; i < to; ++i) {
    keys.push_back(outputs ? Key(r, i, out) : s_unit_key{colony[r.colony].pop_unit[i], 0, 0, 0, 0});
  }
  std::stable_sort(keys.begin(), keys.end(), before);
  for (int i = from; i < to; ++i) colony[r.colony].pop_unit[i] = keys[i - from].unit;
}

// Natives and androids first.
bool Sort_Pops_Fixed(const s_unit_key& a, const s_unit_key& b) {
  return Fixed_Unit(a.unit) && !Fixed_Unit(b.unit);
}

// Food - industry, highest first; then lower food.
bool Sort_Pops_FI(const s_unit_key& a, const s_unit_key& b) {
  const int wa = a.food - a.industry;
  const int wb = b.food - b.industry;
  if (wa != wb) return wa > wb;
  return a.food < b.food;
}

// Research - industry, highest first; then lower industry, lower race.
bool Sort_Pops_R_I(const s_unit_key& a, const s_unit_key& b) {
  const int wa = a.research - a.industry;
  const int wb = b.research - b.industry;
  if (wa != wb) return wa > wb;
  if (a.industry != b.industry) return a.industry < b.industry;
  return Pop_Race(a.unit) < Pop_Race(b.unit);
}

// Food + research - 2 industry, highest first; then higher food, lower
// industry, lower race.
bool Sort_Pops_FR_I(const s_unit_key& a, const s_unit_key& b) {
  const int wa = a.food + a.research - 2 * a.industry;
  const int wb = b.food + b.research - 2 * b.industry;
  if (wa != wb) return wa > wb;
  if (a.food != b.food) return a.food > b.food;
  if (a.industry != b.industry) return a.industry < b.industry;
  return Pop_Race(a.unit) < Pop_Race(b.unit);
}

// Farmer worth, highest first; then lower food, lower job, lower race.
bool Sort_Pops_F_IR(const s_unit_key& a, const s_unit_key& b) {
  if (a.fir != b.fir) return a.fir > b.fir;
  if (a.food != b.food) return a.food < b.food;
  if (Pop_Job(a.unit) != Pop_Job(b.unit)) return Pop_Job(a.unit) < Pop_Job(b.unit);
  return Pop_Race(a.unit) < Pop_Race(b.unit);
}

std::int16_t Clamp_Worth(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32766, 32766));
}

bool Farms_More(const s_ai_colony_record& r) {
  return r.front < r.back && r.n_farmers < colony[r.colony].farmable;
}

// While the empire's research-industry balance or its farmers are settled,
// a colony whose colonist changed jobs is recalculated, but of the empire's
// totals only the research, industry and food balance that the loop reads
// are brought up to date; the pass ends with the whole update, which the
// last recalculation would have made: the sums take again only the changed
// colony's part, and only colonies whose record changed have their growth
// computed again. Outside a pass every change updates everything.
//
// The research-industry balance reads nothing of the food shared between
// colonies, so its pass leaves the sharing to its end: a colony's own
// production takes nothing from the sharing, the sharing depends only on
// the colonies' food and upkeep as they end, and a colony's growth only on
// its own record, so sharing once and growing the changed colonies and the
// needy ones then leaves every record as sharing after each change would.
struct s_job_pass {
  bool active = false;
  bool changed = false;
  bool sharing_at_end = false;
  std::int64_t research_beyond_colonies = 0;
  std::vector<int> changed_colonies;  // each once
  int last_changed = -1;
  bool listed[MAX_COLONIES] = {};
};
s_job_pass job_pass;

void Reset_Job_Pass() {
  job_pass = {};
}

Module_Reset_Registration reset_job_pass("computer job pass", Reset_Job_Pass);

// A pass whose loop reads the empire's food balance or freighters shares
// the food after each change; the others share it at the end.
void Begin_Job_Pass(bool sharing_at_end) {
  Keep_Colony_Growth(true);
  Keep_Import_Colonies(i_ai);
  job_pass.active = true;
  job_pass.changed = false;
  job_pass.sharing_at_end = sharing_at_end;
  job_pass.changed_colonies.clear();
  job_pass.last_changed = -1;
  job_pass.research_beyond_colonies = Research_Beyond_Colonies(i_ai);
  Keep_Colony_Sums(i_ai);
}

void End_Job_Pass() {
  if (job_pass.sharing_at_end && !job_pass.changed_colonies.empty()) {
    // The last change's sharing grows the needy colonies and that one.
    Pass_Out_Imports(i_ai, job_pass.last_changed);
    for (int c : job_pass.changed_colonies) {
      if (c != job_pass.last_changed) Post_Import_Computing(c);
      job_pass.listed[c] = false;
    }
  }
  Keep_Colony_Growth(false);
  Keep_Import_Colonies(-1);
  job_pass.active = false;
  job_pass.sharing_at_end = false;
  job_pass.changed_colonies.clear();
  if (job_pass.changed) Update_Player_Stats(i_ai);
}

void Recalculate_Colony(int colony_index) {
  if (!job_pass.active) {
    Colony_Calculation(colony_index);
    return;
  }
  if (!colony_rules::Owned_Colony(colony_index)) return;
  if (colony[colony_index].outpost == 0) {
    if (job_pass.sharing_at_end) {
      Pre_Import_Computing(colony_index);
      if (!job_pass.listed[colony_index]) job_pass.changed_colonies.push_back(colony_index);
      job_pass.listed[colony_index] = true;
      job_pass.last_changed = colony_index;
    } else {
      Colony_Production_Calculation(colony_index);
    }
  }
  Update_Player_Research_Industry_Food_After(colony_index, job_pass.research_beyond_colonies);
  job_pass.changed = true;
}

// The record's front worth as a farmer, or none.
void Set_Farmer_Worth(s_ai_colony_record& r) {
  r.front_worth = Farms_More(r) ? Clamp_Worth(F_IR_Worthiness(r, r.front)) : NO_FRONT_WORTH;
}

}  // namespace

int FI_Worthiness(int colony_index, int unit) {
  return Output(colony_index, unit, JOB_FARMER) - Output(colony_index, unit, JOB_WORKER);
}

int F_IR_Worthiness(const s_ai_colony_record& r, int unit) {
  const auto out = [&r](int u, int job) { return Output(r.colony, u, job); };
  return Farmer_Worth(r, unit, out);
}

void Assign_Required_Colonists(s_ai_colony_record& r) {
  s_colony& c = colony[r.colony];
  const int n = Units(c);
  r.n_farmers = r.n_workers = r.n_fixed = 0;
  for (int i = n - 1; i >= 0; --i) {
    const std::uint32_t u = c.pop_unit[i];
    if (!Fixed_Unit(u)) {
      c.pop_unit[i] = Pop_With_Assigned(u, false);
      continue;
    }
    ++r.n_fixed;
    if (Pop_Job(u) == JOB_FARMER) ++r.n_farmers;
    if (Pop_Job(u) == JOB_WORKER) ++r.n_workers;
    if (Pop_Job(u) == JOB_SCIENTIST && Hyper_Advanced())
      c.pop_unit[i] = Pop_With_Assigned(u, false);
  }
  Sort_Units(r, 0, n, Sort_Pops_Fixed, false);
  r.front = r.n_fixed;
  r.back = r.min_start = static_cast<std::uint8_t>(n);
}

void Do_Blockaded_Colony(s_ai_colony_record& r) {
  const int ci = r.colony;
  s_colony& c = colony[ci];
  Assign_Required_Colonists(r);
  Sort_Units(r, r.front, r.back, Sort_Pops_FI);
  if (c.food_per_farmer > 0) {
    for (;;) {
      Pre_Import_Computing(ci);
      if (r.front >= r.back) break;
      // A colony that cannot take another farmer makes industry instead.
      if (Short_Of_Food(c) && r.n_farmers < c.farmable) {
        Set_Job(ci, r.front++, JOB_FARMER);
        ++r.n_farmers;
      } else {
        Set_Job(ci, --r.back, JOB_WORKER);
        ++r.n_workers;
      }
    }
    return;
  }
  const int job = Event_Check_Colony_Researching(ci) ? JOB_SCIENTIST : JOB_WORKER;
  for (; r.front < r.back; ++r.front) {
    Set_Job(ci, r.front, job);
    if (job == JOB_WORKER) ++r.n_workers;
  }
  Pre_Import_Computing(ci);
}

void Do_Unblockaded_Colony(s_ai_colony_record& r) {
  const int ci = r.colony;
  s_colony& c = colony[ci];
  const int n = Units(c);
  Assign_Required_Colonists(r);
  if (c.farmable != 0) {
    Sort_Units(r, r.front, r.back, Sort_Pops_FR_I);
  } else {
    Sort_Units(r, r.front, r.back, Sort_Pops_R_I);
  }
  const int least = Event_Check_Colony_Researching(ci) ? 0 : (n + 4) / 5;
  for (;;) {
    Pre_Import_Computing(ci);
    if (r.front >= r.min_start) break;
    if (r.n_workers >= least && 2 * c.industry >= Industry_Needs(c)) break;
    Set_Job(ci, --r.min_start, JOB_WORKER);
    ++r.n_workers;
  }
  r.back = r.min_start;
  r.pollution_mark = c.pollution;
  Sort_Units(r, r.front, r.back, Sort_Pops_R_I);
  Compute_Max_Min_R_I_Worthiness(r);
}

void Compute_Max_Min_R_I_Worthiness(s_ai_colony_record& r) {
  const int c = r.colony;
  if (r.front >= r.back) {
    r.front_worth = NO_FRONT_WORTH;
    r.back_worth = NO_BACK_WORTH;
    return;
  }
  r.front_worth = Clamp_Worth(Output(c, r.front, JOB_SCIENTIST) - Output(c, r.front, JOB_WORKER));
  r.back_worth =
      Clamp_Worth(Output(c, r.back - 1, JOB_SCIENTIST) - Output(c, r.back - 1, JOB_WORKER));
}

void Grab_Scientist(s_ai_colony_record& r) {
  if (r.front >= r.back) return;
  Set_Job(r.colony, r.front++, JOB_SCIENTIST);
  Compute_Max_Min_R_I_Worthiness(r);
  Recalculate_Colony(r.colony);
}

void Grab_Worker(s_ai_colony_record& r) {
  if (r.front >= r.back) return;
  Set_Job(r.colony, --r.back, JOB_WORKER);
  ++r.n_workers;
  Compute_Max_Min_R_I_Worthiness(r);
  Recalculate_Colony(r.colony);
}

void Assign_Additional_Research_Industry() {
  const s_player& pl = *p_ai;
  std::int64_t a = 18;
  std::int64_t b = 0;
  if (pl.net_income < 0) a += isqrt(static_cast<std::uint32_t>(-pl.net_income));
  if (!Hyper_Advanced()) {
    if (pl.objective == 3) {
      b = 12;
    } else {
      b = 10;
      if (pl.objective == 4) a += 2;
    }
  }
  Do_Player_Colony_Calculations(i_ai);
  s_ai_colony_record* unblockaded = our_colonies + n_our_blockaded;
  Begin_Job_Pass(true);
  for (;;) {
    const bool research = a * pl.total_research < b * pl.total_industry;
    s_ai_colony_record* best = nullptr;
    for (int k = n_our_unblockaded - 1; k >= 0; --k) {
      s_ai_colony_record& r = unblockaded[k];
      if (research) {
        if (r.front_worth > NO_FRONT_WORTH &&
            (best == nullptr || r.front_worth > best->front_worth))
          best = &r;
      } else if (r.back_worth < NO_BACK_WORTH &&
                 (best == nullptr || r.back_worth < best->back_worth)) {
        best = &r;
      }
    }
    if (best == nullptr) break;
    if (research) {
      Grab_Scientist(*best);
    } else {
      Grab_Worker(*best);
    }
  }
  End_Job_Pass();
}

void Industry_Sanity_Check() {
  for (int k = n_our_colonies - 1; k >= n_our_blockaded; --k) {
    s_ai_colony_record& r = our_colonies[k];
    s_colony& c = colony[r.colony];
    const bool idle = c.queue[0] == PRODUCT_DEFAULT_HEAD && !Hyper_Advanced();
    if (!idle && !Event_Check_Colony_Researching(r.colony)) continue;
    for (int i = r.min_start - 1; i >= r.n_fixed; --i) {
      if (Pop_Job(c.pop_unit[i]) != JOB_WORKER) break;
      Set_Job(r.colony, i, JOB_SCIENTIST);
    }
    Colony_Calculation(r.colony);
  }
}

void Make_First_Unassigned_Into_Farmer(s_ai_colony_record& r) {
  if (r.front >= r.back) return;
  s_colony& c = colony[r.colony];
  Set_Job(r.colony, r.front++, JOB_FARMER);
  ++r.n_farmers;
  const std::int16_t before = c.pollution;
  Pre_Import_Computing(r.colony);
  if (c.pollution < before) {
    // The farmer worths of the workers depend on the pollution.
    Sort_Units(r, r.front, r.back, Sort_Pops_F_IR);
  }
  Set_Farmer_Worth(r);
}

void Assign_Additional_Unblockaded_Farmers() {
  // Candidates from the last unblockaded record to the first.
  std::vector<s_ai_colony_record*> candidates;
  for (int k = n_our_colonies - 1; k >= n_our_blockaded; --k) {
    s_ai_colony_record& r = our_colonies[k];
    r.front = r.n_fixed;
    r.back = r.min_start;
    if (!Farms_More(r) || colony[r.colony].food_per_farmer == 0) continue;
    Sort_Units(r, r.front, r.back, Sort_Pops_F_IR);
    r.front_worth = Clamp_Worth(F_IR_Worthiness(r, r.front));
    candidates.push_back(&r);
  }
  Do_Player_Colony_Post_Production(i_ai);
  s_player& pl = *p_ai;
  bool short_of_freighters = false;
  Begin_Job_Pass(false);
  while (pl.food_balance < 0 || pl.spare_freighters < 0) {
    const bool freighters = pl.spare_freighters > 0;
    if (!freighters) short_of_freighters = true;
    int best = -1;
    for (int k = 0; k < static_cast<int>(candidates.size()); ++k) {
      const s_ai_colony_record& r = *candidates[k];
      if (r.front_worth <= NO_FRONT_WORTH) continue;
      if (!freighters && !Short_Of_Food(colony[r.colony])) continue;
      // Ties go to the one nearest the end of the list, unless the first
      // candidate is among the best while freighters are spare.
      if (best < 0 || r.front_worth >= candidates[best]->front_worth) {
        if (best == 0 && freighters && r.front_worth == candidates[0]->front_worth) continue;
        best = k;
      }
    }
    if (best < 0) break;
    s_ai_colony_record& r = *candidates[best];
    Make_First_Unassigned_Into_Farmer(r);
    Recalculate_Colony(r.colony);
  }
  End_Job_Pass();
  if (short_of_freighters && static_cast<int>(Random(10)) <= settings.difficulty) {
    pl.freighters = static_cast<std::int16_t>(std::min(pl.freighters + FREIGHTERS_GRANTED, 32767));
  }
}
