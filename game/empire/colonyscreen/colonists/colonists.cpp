// Picking colonists up, giving them jobs and sending them to other colonies.
#include "game/empire/colonyscreen/colonists/colonists.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/init/reset.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/terms.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colonize/settlers.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

// The colony whose colonists are picked up: none (-1) until some are.
std::int16_t cluster_colony_n = -1;
std::uint8_t g_hacky_dont_draw_cluster_flag;
// Indices of the player's colonies that are not outposts, packed from the front and padded with
// -1, as filled by Build_Global_Colony_List.
std::int16_t g_colony_list_ptr[COLONY_LIST_SIZE];

namespace {

const Initial_Values initial_colonists{cluster_colony_n};

void Reset_Colonists() {
  g_hacky_dont_draw_cluster_flag = 0;
  // A reset empties the colony list as well as clearing the flag.
  std::fill(std::begin(g_colony_list_ptr), std::end(g_colony_list_ptr), std::int16_t{-1});
}
Module_Reset_Registration colony_colonists_reset("colony colonists", Reset_Colonists);

bool Valid_Unit(int c, int unit) {
  // A unit counts only within the colony's population and the pop_unit array, in a colony that
  // Held_Colony accepts.
  return Held_Colony(c) && unit >= 0 && unit < colony[c].population && unit < MAX_POPULATION_UNITS;
}

// Warning kinds of a move, shown once while they repeat.
enum Warning { kNoWarning, kTravel, kNoRoom, kNoRoomTravel };

// A text that prints a count: its form for the count.
std::string Z_Format_Count(int id, int n) {
  char form[256], text[256];
  // Count_Form picks the wording for n, such as singular or plural, into form; n is then printed
  // into it. Results longer than 255 characters are cut.
  std::snprintf(text, sizeof text, Count_Form(Z_Strings(id), n, form, sizeof form), n);
  return text;
}

bool Star_Blockaded_For(int star_index, int player_index) {
  // blockaded is a bit mask with one bit per player. Players outside 0 to 7 and unknown stars read
  // as not blockaded.
  if (star_index < 0 || star_index >= MAX_STARS || player_index < 0 || player_index >= 8) {
    return false;
  }
  return ((star[star_index].blockaded >> player_index) & 1) != 0;
}

// The lines telling why a unit could not go, in their order.
std::string Refusal_Lines(const s_settle_check& k) {
  std::string lines;
  auto line = [&lines](const std::string& text) {
    if (!lines.empty()) lines += '\n';
    lines += text;
  };
  // At most one of the three trip and room lines is added, chosen by whether the trip takes turns
  // and whether the target has room. An empty result means no reason was recognised.
  const bool travel = k.eta > 0;
  const bool room = k.no_room == 0;
  if (travel && room) line(Z_Format_Count(ZS_TRIP_TAKES, k.eta));
  if (!room && !travel) line(Z_Strings(ZS_NO_ROOM_THERE));
  if (!room && travel) line(Z_Format_Count(ZS_NO_ROOM_AND_TURNS, k.eta));
  if (k.target_outpost != 0) line(Z_Strings(ZS_TARGET_OUTPOST));
  if (k.last_unit != 0) line(Z_Strings(ZS_ONLY_COLONIST));
  if (k.too_many_groups != 0) line(Z_Strings(ZS_TOO_MANY_GROUPS));
  if (k.source_blockaded != 0) line(Z_Strings(ZS_SOURCE_BLOCKADED));
  if (k.few_freighters != 0) line(Z_Strings(ZS_FEW_FREIGHTERS));
  if (k.different_owners != 0) line(Z_Strings(ZS_OTHER_OWNER));
  if (k.conquered != 0) line(Z_Strings(ZS_NOT_ASSIMILATED));
  return lines;
}

// The job rules checked against the colony the unit is to work at.
bool Give_Job_By_Rules_Of(int colony_index, int unit, int job, int rules_colony) {
  if (!Valid_Unit(colony_index, unit) || !Held_Colony(rules_colony) || job < JOB_FARMER ||
      job > JOB_SCIENTIST) {
    return false;
  }
  s_colony& c = colony[colony_index];
  const int state = Pop_To_Pop_State(c.pop_unit[unit]);
  if (state == POP_STATE_NATIVE && job != JOB_FARMER) {
    Help(Z_Strings(ZS_NATIVES_FARM_ONLY));
    return false;
  }
  if (state == POP_STATE_ANDROID) {
    Help(Z_Strings(ZS_ANDROIDS_KEEP_JOBS));
    return false;
  }
  const int placed = Sum_Colonists(rules_colony, job, -1, -1, -1, -1);
  // Only assigned units are counted. With farmable 3 and three farmers already placed, a fourth
  // farmer is refused.
  if (placed >= MAX_POPULATION_UNITS ||
      (job == JOB_FARMER && placed >= colony[rules_colony].farmable)) {
    Help(Z_Strings(ZS_JOB_FULL));
    return false;
  }
  // A successful change also marks the unit assigned, which drops it out of any pick-up.
  c.pop_unit[unit] = Pop_With_Assigned(Pop_With_Job(c.pop_unit[unit], job), true);
  return true;
}

}  // namespace

int Pop_To_Pop_State(std::uint32_t unit) {
  // Native and android race codes map to their own states; every other code is a player's race.
  switch (Pop_Race(unit)) {
    case RACE_CODE_NATIVE:
      return POP_STATE_NATIVE;
    case RACE_CODE_ANDROID:
      return POP_STATE_ANDROID;
    default:
      return POP_STATE_PLAYER;
  }
}

int Get_Effective_Pop_Player(int colony_index, int unit) {
  if (!Valid_Unit(colony_index, unit)) return 0;
  const int race = Pop_Race(colony[colony_index].pop_unit[unit]);
  // Race codes below the android code are player numbers. Androids and natives count as the
  // colony's owner, and an invalid unit gives 0.
  return race < RACE_CODE_ANDROID ? race : colony[colony_index].owner;
}

int Get_First_Unemployed(int colony_index) {
  if (!Held_Colony(colony_index)) return -1;
  for (int u = 0; u < colony[colony_index].population && u < MAX_POPULATION_UNITS; ++u) {
    // An unassigned unit is one that is picked up. The first one found is the lowest index.
    if (!Pop_Assigned(colony[colony_index].pop_unit[u])) return u;
  }
  return -1;
}

int Get_Num_Unemployed(int colony_index) {
  if (!Held_Colony(colony_index)) return 0;
  int n = 0;
  for (int u = 0; u < colony[colony_index].population && u < MAX_POPULATION_UNITS; ++u) {
    n += Pop_Assigned(colony[colony_index].pop_unit[u]) ? 0 : 1;
  }
  return n;
}

bool Pops_Identical(int colony_a, int unit_a, int colony_b, int unit_b) {
  if (!Valid_Unit(colony_a, unit_a) || !Valid_Unit(colony_b, unit_b)) return false;
  const std::uint32_t a = colony[colony_a].pop_unit[unit_a];
  const std::uint32_t b = colony[colony_b].pop_unit[unit_b];
  // Two units match when their job, state, race and conquered mark all agree. Assignment is not
  // compared.
  return Pop_Job(a) == Pop_Job(b) && Pop_To_Pop_State(a) == Pop_To_Pop_State(b) &&
         Pop_Race(a) == Pop_Race(b) && Pop_Conquered(a) == Pop_Conquered(b);
}

void Get_Cluster(int colony_index, int unit) {
  if (!Valid_Unit(colony_index, unit)) return;
  if (Pop_Race(colony[colony_index].pop_unit[unit]) == RACE_CODE_NATIVE) {
    Help(Z_Strings(ZS_NATIVES_STAY));
    Reset_Field_Mode();
    return;
  }
  cluster_colony_n = static_cast<std::int16_t>(colony_index);
  s_colony& c = colony[colony_index];
  // Walks down from the last unit to the clicked one, picking up that unit and every identical
  // unit after it. Units before it stay put.
  for (int u = c.population - 1; u >= unit; --u) {
    if (u == unit || Pops_Identical(colony_index, unit, colony_index, u)) {
      c.pop_unit[u] = Pop_With_Assigned(c.pop_unit[u], false);
    }
  }
  Col_Calc_Wrapper(colony_index);
  Clear_Mouse_Picture();
}

void Clear_Cluster() {
  if (Held_Colony(cluster_colony_n)) {
    s_colony& c = colony[cluster_colony_n];
    for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
      // Every unit is marked assigned again, so picked-up units drop back where they stand with
      // their jobs unchanged.
      c.pop_unit[u] = Pop_With_Assigned(c.pop_unit[u], true);
    }
  }
  cluster_colony_n = -1;
  Reset_Mouse_Picture();
}

bool Give_Colonist_New_Job(int colony_index, int unit, int job) {
  return Give_Job_By_Rules_Of(colony_index, unit, job, colony_index);
}

// The fifth argument is ignored. Each other filter is skipped when -1, and only assigned units are
// counted, so picked-up units never add to a job's count.
int Sum_Colonists(int colony_index, int job, int state, int race, int, int conquered) {
  if (!Held_Colony(colony_index)) return 0;
  const s_colony& c = colony[colony_index];
  int n = 0;
  for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
    const std::uint32_t w = c.pop_unit[u];
    if (!Pop_Assigned(w)) continue;
    if (job != -1 && Pop_Job(w) != job) continue;
    if (state != -1 && Pop_To_Pop_State(w) != state) continue;
    if (race != -1) {
      const int code = Pop_Race(w);
      // A race filter compares the owning player's race, so android and native units never match
      // it.
      if (code >= RACE_CODE_ANDROID || player[code].race != race) continue;
    }
    if (conquered != -1 && (Pop_Conquered(w) ? 1 : 0) != conquered) continue;
    ++n;
  }
  return n;
}

void Send_Cluster(int target, int job) {
  if (target < 0 || target >= MAX_COLONIES) {
    Help(Z_Strings(ZS_NO_TARGET));
    return;
  }
  const int source = cluster_colony_n;
  if (!Held_Colony(source)) return;
  // Nothing is picked up: the field mode is reset and nothing moves.
  const int first = Get_First_Unemployed(source);
  if (first < 0) {
    Reset_Field_Mode();
    return;
  }
  char description[120];
  // The report describes the group by its first unit, captured before any unit leaves and shifts
  // the indices.
  Colony_Pop_String(source, first, description, sizeof description);
  int moved = 0;
  int eta = 0;
  bool changed = false;
  bool reported = false;
  Warning last_warning = kNoWarning;
  // Each unit picked up is looked at once.
  for (int tries = Get_Num_Unemployed(source); tries > 0; --tries) {
    // The first picked-up unit is fetched afresh each pass, because the previous one was either
    // reassigned or removed.
    const int unit = Get_First_Unemployed(source);
    if (unit < 0) break;
    s_colony& src = colony[source];
    if (target == source) {
      // When sent to its own colony, a unit keeps its job if none is asked or the job is
      // unchanged. Otherwise the job rules apply, and a refusal returns at once.
      if (job == -1 || job == Pop_Job(src.pop_unit[unit])) {
        src.pop_unit[unit] = Pop_With_Assigned(src.pop_unit[unit], true);
      } else if (!Give_Colonist_New_Job(source, unit, job)) {
        return;
      }
      continue;
    }
    s_settle_check k{};
    Pop_Tries_To_Settle(source, unit, target, &k);
    bool allowed = k.ok != 0;
    if (allowed) {
      const bool travel = k.eta > 0;
      const bool room = k.no_room == 0;
      // The count still includes the unit being sent.
      const int left = Get_Num_Unemployed(source);
      Warning warning = kNoWarning;
      std::string text;
      char buffer[256];
      if (travel && room) {
        warning = kTravel;
        text = Z_Format_Count(ZS_TRAVEL_TURNS, k.eta);
      } else if (!room && !travel) {
        warning = kNoRoom;
        if (moved > 0) {
          std::snprintf(buffer, sizeof buffer, Z_Strings(ZS_NO_ROOM_MOVED), moved, left);
          text = buffer;
        } else {
          text = Z_Strings(ZS_NO_ROOM);
        }
      } else if (!room && travel) {
        warning = kNoRoomTravel;
        if (moved > 0) {
          char form[256];
          std::snprintf(buffer, sizeof buffer,
                        Count_Form(Z_Strings(ZS_NO_ROOM_MOVED_TURNS), k.eta, form, sizeof form),
                        moved, left, k.eta);
          text = buffer;
        } else {
          text = Z_Format_Count(ZS_NO_ROOM_TURNS, k.eta);
        }
      }
      if (warning != kNoWarning && warning != last_warning) {
        // A declined box leaves allowed false, so the unit falls through to the refusal report and
        // the loop ends.
        allowed = Confirmation_Box(text.c_str());
        last_warning = warning;
      }
    }
    if (allowed) {
      if (job != -1 && job != Pop_Job(src.pop_unit[unit])) {
        // The job's places are counted at the colony it goes to.
        if (!Give_Job_By_Rules_Of(source, unit, job, target)) return;
        // Clears the assigned mark that the job change set, so the unit is still a picked-up unit
        // when Settle_Pop moves it.
        src.pop_unit[unit] = Pop_With_Assigned(src.pop_unit[unit], false);
        changed = true;
      }
      // A unit the player sent where there is no room is lost: it leaves
      // the cluster but is not counted as moved.
      const Settle_Outcome outcome = Settle_Pop(source, unit, target);
      // A unit that stayed ends the sending; later units remain picked up.
      if (outcome == SETTLE_STAYED) break;
      if (outcome == SETTLE_MOVED) {
        ++moved;
        eta = k.eta;
      }
      continue;
    }
    // A refusal ends the loop, with either a generic help text or the listed reasons.
    std::string lines = Refusal_Lines(k);
    if (lines.empty()) {
      Help(Z_Strings(ZS_CANNOT_MOVE));
    } else {
      // The reasons count the colonists already moved: no report follows.
      if (moved > 0) lines += "\n" + Z_Format_Count(ZS_MOVED_BEFORE, moved);
      Text_Box(Z_Strings(ZS_NO_TRANSPORT_TITLE), lines.c_str());
      reported = true;
    }
    break;
  }
  Col_Calc_Wrapper(source);
  if (target != source) Col_Calc_Wrapper(target);
  // A summary appears only after at least one unit moved to another colony and no refusal box was
  // shown. The trip length is that of the last unit moved.
  if (moved > 0 && target != source && !reported) {
    // The planet names come in one shared buffer: the source's is copied.
    const std::string from = Get_Planet_Name(colony[source].planet);
    char form[256], text[512];
    std::snprintf(text, sizeof text,
                  Count_Form(Z_Strings(ZS_COLONISTS_MOVED), eta, form, sizeof form), moved,
                  description, from.c_str(), Get_Planet_Name(colony[target].planet), eta);
    std::string body = text;
    const int target_star = planet[colony[target].planet].star;
    if (Star_Blockaded_For(target_star, colony[source].owner)) {
      body += "\n";
      body += Z_Strings(ZS_TARGET_BLOCKADED);
    }
    if (changed) {
      body += "\n";
      body += Z_Strings(ZS_JOBS_CHANGED);
    }
    Text_Box(Z_Strings(ZS_TRANSPORT_TITLE), body.c_str());
    Col_Calc_Wrapper(source);
    Col_Calc_Wrapper(target);
  }
  // Once nothing is left picked up, the pick-up ends and the pointer and field mode return to
  // normal.
  if (Get_Num_Unemployed(source) == 0) {
    Reset_Mouse_Picture();
    Reset_Field_Mode();
    cluster_colony_n = -1;
  }
}

int Build_Global_Colony_List() {
  int n = 0;
  // Only the first min(NUM_COLONIES, MAX_COLONIES) colonies are scanned. The return value is the
  // number of entries filled.
  const int count = std::min<int>(NUM_COLONIES, MAX_COLONIES);
  for (int c = 0; c < count; ++c) {
    if (colony[c].owner == PLAYER_NUM && colony[c].outpost == 0) {
      g_colony_list_ptr[n++] = static_cast<std::int16_t>(c);
    }
  }
  std::fill(g_colony_list_ptr + n, std::end(g_colony_list_ptr), std::int16_t{-1});
  return n;
}

void Colony_Pop_String(int colony_index, int unit, char* out, int size) {
  if (size <= 0) return;
  // The output is an empty string whenever the unit is invalid, but nothing is written when size
  // is 0 or less.
  out[0] = 0;
  if (!Valid_Unit(colony_index, unit)) return;
  const std::uint32_t w = colony[colony_index].pop_unit[unit];
  const char* conquered = Pop_Conquered(w) ? Z_Strings(ZS_CONQUERED) : Z_Strings(ZS_EMPTY);
  const int race = Pop_Race(w);
  char race_name[RACE_NAME_TEXT_SIZE];
  if (race == RACE_CODE_ANDROID) {
    std::snprintf(race_name, sizeof race_name, "%s", Z_Strings(ZS_ANDROID));
  } else if (race == RACE_CODE_NATIVE) {
    std::snprintf(race_name, sizeof race_name, "%s", Z_Strings(ZS_NATIVE));
  } else {
    Race_Name(race, race_name);
  }
  const char* state = Z_Strings(ZS_EMPTY);
  constexpr int kJobTexts[3] = {ZS_FARMER, ZS_WORKER, ZS_SCIENTIST};
  // Job numbers outside 0 to 2 are clamped to the nearest of the farmer, worker and scientist
  // texts.
  const char* job = Z_Strings(kJobTexts[std::clamp(Pop_Job(w), 0, 2)]);
  // The Italian format takes its parts in a different order. state is always the empty text.
  if (settings.language == LANGUAGE_ITALIAN) {
    std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_COLONIST), job, race_name,
                  conquered, state);
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_COLONIST), conquered, race_name,
                  state, job);
  }
}
