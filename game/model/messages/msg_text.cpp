// The text of each turn message.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages/formats.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/rules/utilities.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/tech_rows.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

namespace {

// Message 104 of the battle texts joins two applications ("a and b").
constexpr int PEL_AND = 104;
// The joining word is cut to at most 19 characters before it is trimmed.
constexpr int ARTIFACTS_JOIN_MAX = 19;

// The text being written: appends never run past the caller's buffer.
struct Text {
  // Must already hold a terminated string: each append measures it again with strlen and writes
  // after it.
  char* out;
  std::size_t size;

  std::size_t Length() const { return std::strlen(out); }
  // Appends nothing once only the terminator fits (size 10 with 9 used); otherwise vsnprintf
  // writes what fits and terminates.
  void Append(int format_id, ...) {
    const std::size_t used = Length();
    if (used + 1 >= size) return;
    va_list args;
    va_start(args, format_id);
    std::vsnprintf(out + used, size - used, Module_String(format_id), args);
    va_end(args);
  }
  // A text that prints a count: its form for the count n.
  void Append_Count(int format_id, long n, ...) {
    const std::size_t used = Length();
    if (used + 1 >= size) return;
    // Scratch space handed to Count_Form with the text and n; its result is the format. n itself
    // is not a format argument, so callers pass the count again among the arguments, as the
    // rebellion texts do.
    char form[2 * TEMPLATE_RECORD_SIZE];
    va_list args;
    va_start(args, n);
    std::vsnprintf(out + used, size - used,
                   Count_Form(Module_String(format_id), n, form, sizeof form), args);
    va_end(args);
  }
  // Printed through "%s", so a percent sign in the text is shown as it stands.
  void Append_Plain(const char* text) {
    const std::size_t used = Length();
    if (used + 1 < size) std::snprintf(out + used, size - used, "%s", text);
  }
};

// A temporary whose name lives until the end of the full expression, so Race(x).name can be passed
// straight to Append.
struct Race {
  char name[RACE_NAME_TEXT_SIZE];
  explicit Race(int owner) { Race_Name(owner, name); }
};

struct Emperor {
  // One byte longer than the field and zero-filled, so the copied name is always terminated; a
  // player outside 0..MAX_PLAYERS-1 gives an empty name.
  char name[EMPEROR_NAME_LEN + 1] = {};
  explicit Emperor(int p) {
    if (p >= 0 && p < MAX_PLAYERS) std::memcpy(name, player[p].emperor_name, EMPEROR_NAME_LEN);
  }
};

struct Planet_Name {
  char name[PLANET_NAME_MAX + 1] = {};
  explicit Planet_Name(int p) {
    // Only planets below both planet_count and MAX_PLANETS are named; others leave the name empty.
    if (p >= 0 && p < std::min<int>(planet_count, MAX_PLANETS)) Do_Get_Planet_Name(p, name, true);
  }
};

struct Ship_Name {
  char name[SHIP_DESIGN_NAME_LEN + 1] = {};
  // Stays empty when the hull index is out of range or its name is null; a bad ship index leaves
  // name, hull and cost at their defaults.
  const char* hull = "";
  int cost = 0;
  explicit Ship_Name(int i) {
    if (i < 0 || i >= MAX_SHIPS) return;
    const s_ship_design& d = ship[i].design;
    std::memcpy(name, d.name, SHIP_DESIGN_NAME_LEN);
    if (d.hull < NUM_HULLS && hull_data[d.hull].name != nullptr) hull = hull_data[d.hull].name;
    cost = d.cost;
  }
};

// An out-of-range leader gives an empty name, so texts built from it print nothing in its place.
const char* Leader(int l) {
  return l >= 0 && l < NUM_LEADERS ? Leader_Name(l, false) : "";
}

const char* Application(int a) {
  return Technology_Applications_Name(PLAYER_NUM, a);
}

// A text of a small table of the block (id of its first entry), "" outside.
const char* Entry(int first_id, int count, int index) {
  return index >= 0 && index < count ? Module_String(first_id + index) : "";
}

// A leader's fate after a ship's loss.
void Leader_Fate(Text& t, int leader, int fate) {
  // Fates 0..2 pick one of three consecutive texts from LS_leader_fate_0; any other fate or leader
  // appends nothing.
  if (leader < 0 || leader >= NUM_LEADERS || fate < 0 || fate > 2) return;
  t.Append(LS_leader_fate_0 + fate, Leader(leader));
}

// The race of a genocide or of killed organic population: a player's, or
// natives.
void Race_Or_Natives(int race, char* out, std::size_t size) {
  // Any index outside the players, -1 included, names the natives.
  if (race >= 0 && race < NUM_PLAYERS && race < MAX_PLAYERS) {
    std::snprintf(out, size, "%s", Race(race).name);
  } else {
    std::snprintf(out, size, "%s", Module_String(LS_native_msg));
  }
}

void Product_Finished(Text& t, const s_msg& m, const char* planet_name) {
  const Colony_Msg v(m);
  // A product code matching none of the kinds adds no product text, but the next product is still
  // reported.
  const int code = v.Product();
  if (Is_Building_Product(code)) {
    t.Append(LS_msg_colony_built_building_fmt, planet_name, Building_Text(code));
  } else if (Is_Ship_Record_Product(code)) {
    t.Append(v.Refit() != 0 ? LS_msg_colony_built_refit_fmt : LS_msg_colony_built_ship_fmt,
             planet_name, Ship_Name(Product_Ship(code)).name);
  } else if (code == PRODUCT_ANDROID_FARMER) {
    t.Append(LS_msg_colony_built_android_farmer_fmt, planet_name);
  } else if (code == PRODUCT_ANDROID_WORKER) {
    t.Append(LS_msg_colony_built_android_worker_fmt, planet_name);
  } else if (code == PRODUCT_ANDROID_SCIENTIST) {
    t.Append(LS_msg_colony_built_android_scientist_fmt, planet_name);
  } else if (code == PRODUCT_SPY) {
    t.Append(LS_msg_colony_built_spy_fmt, planet_name);
  } else if (code == PRODUCT_FREIGHTERS) {
    t.Append(LS_msg_colony_built_freighter_fmt, planet_name);
  }
  const int next = v.Next_Product();
  // -1 means nothing follows; otherwise the text says whether the next product was chosen
  // automatically or taken from the queue.
  if (next != -1) {
    t.Append(v.Next_Chosen_Automatically() != 0 ? LS_msg_colony_built_auto_build_fmt
                                                : LS_msg_colony_built_next_queue_fmt,
             Product_Name(static_cast<std::int16_t>(next)));
  }
}

void Colony_Notice(Text& t, const s_msg& m) {
  const Colony_Msg v(m);
  const Planet_Name planet_name(v.Planet());
  const char* pn = planet_name.name;
  char race[RACE_NAME_TEXT_SIZE];
  switch (v.Kind()) {
    case COLONY_MSG_BUILDING_SCRAPPED:
      t.Append(LS_msg_colony_scrap_building_fmt, Building_Text(v.Scrapped_Building()), pn,
               static_cast<int>(v.Refund()));
      break;
    case COLONY_MSG_PRODUCT_FINISHED:
      Product_Finished(t, m, pn);
      break;
    case COLONY_MSG_GENOCIDE:
      Race_Or_Natives(v.Race(), race, sizeof race);
      t.Append(LS_msg_colony_genocide_fmt, race, pn);
      break;
    case COLONY_MSG_ASSIMILATION:
      t.Append(LS_msg_colony_assimilation_fmt, Race(v.Race()).name, pn);
      break;
    case COLONY_MSG_STARVATION: {
      const int food = v.Food_Missing();
      const int industry = v.Industry_Missing();
      // With both shortfalls zero the industry text is used, printing 0.
      if (food != 0 && industry != 0) {
        t.Append(LS_msg_colony_starvation_both_fmt, pn, food, industry);
      } else if (food != 0) {
        t.Append(LS_msg_colony_starvation_food_fmt, pn, food);
      } else {
        t.Append(LS_msg_colony_starvation_ind_fmt, pn, industry);
      }
      break;
    }
    case COLONY_MSG_SETTLERS_ARRIVED: {
      const int settlers = v.Settlers();
      const int over = v.Over_Limit();
      if (settlers == 1) {
        t.Append(LS_msg_colony_1_settler_arrived_fmt, pn);
      } else {
        t.Append(LS_msg_colony_d_settlers_arrived_fmt, settlers, pn);
      }
      // A blockade replaces any over-limit note; an over count of 1 and larger counts use the
      // singular and plural texts.
      if (v.Blockaded() != 0) {
        t.Append(LS_msg_colony_settlers_arrived_blockaded_fmt);
      } else if (over == 1) {
        t.Append(LS_msg_colony_1_settler_arrived_over_limit_fmt);
      } else if (over != 0) {
        t.Append(LS_msg_colony_d_settlers_arrived_over_limit_fmt, over);
      }
      break;
    }
    case COLONY_MSG_PLAGUE:
      t.Append(LS_msg_colony_plague_fmt, pn);
      break;
    case COLONY_MSG_BOOM:
      t.Append(LS_msg_colony_boom_fmt, pn);
      break;
    case COLONY_MSG_COMET:
      t.Append(LS_msg_colony_comet_fmt, pn);
      break;
    case COLONY_MSG_REBELLION: {
      const int race_index = v.Race();
      const int rebels = v.Rebels();
      const int loyal = v.Loyal();
      // The reader's own colony rebelled: the text is chosen by count form, with rebels passed
      // once to choose it and again to print it; only the won text also gets the loyal count.
      if (race_index == PLAYER_NUM) {
        if (loyal < rebels) {
          t.Append_Count(LS_msg_colony_your_rebellion_won_fmt, rebels, rebels, pn, loyal);
        } else {
          t.Append_Count(LS_msg_colony_your_rebellion_lost_fmt, rebels, rebels, pn);
        }
      } else if (loyal < rebels) {
        t.Append(rebels == 1 ? LS_msg_colony_1_rebel_won_fmt : LS_msg_colony_d_rebels_won_fmt,
                 rebels, Race(race_index).name, pn, loyal);
      } else {
        t.Append(rebels == 1 ? LS_msg_colony_1_rebel_lost_fmt : LS_msg_colony_d_rebels_lost_fmt,
                 rebels, Race(race_index).name, pn);
      }
      break;
    }
    case COLONY_MSG_NO_ROOM_FOR_ANDROIDS:
      t.Append(LS_msg_colony_no_room_for_android_fmt, pn);
      break;
    case COLONY_MSG_ANDROIDS_KILLED_ORGANIC:
      Race_Or_Natives(v.Race(), race, sizeof race);
      t.Append(LS_msg_colony_android_killed_organic_fmt, pn, race);
      break;
    default:
      break;
  }
}

void Lost_Ship(Text& t, const s_msg& m) {
  const Lost_Ship_Msg v(m);
  const Ship_Name s(v.Ship());
  // The leader's fate, if any, follows the loss in the same text.
  t.Append(LS_msg_lost_ship_fmt, s.hull, s.name, s.cost, Star_Name(v.Star()));
  Leader_Fate(t, v.Leader(), v.Leader_Fate());
}

void Scrapped_Ship(Text& t, const s_msg& m) {
  const Scrap_Ship_Msg v(m);
  const Ship_Name s(v.Ship());
  const int at = v.Star();
  // A star in range selects the text with the star and the money; any other value selects the
  // hyperspace text without them.
  if (at >= 0 && at < NUM_STARS) {
    t.Append(LS_msg_scrap_ship_bc_fmt, s.hull, s.name, s.cost, Star_Name(at),
             static_cast<int>(v.Money()));
  } else {
    t.Append(LS_msg_scrap_ship_hyperspace_fmt, s.hull, s.name, s.cost);
  }
}

void Lost_Colony(Text& t, const s_msg& m) {
  const Lost_Colony_Msg v(m);
  const Planet_Name pn(v.Planet());
  // Outpost 0 or 1 and reasons 0..3 pick texts from their tables; out-of-range values print as
  // empty strings.
  t.Append(LS_msg_lost_colony_fmt, Entry(LS_msg_colony_or_outpost_0, 2, v.Outpost()), pn.name,
           Entry(LS_lost_colony_reason_0, 4, v.Reason()));
  const int leader = v.Leader();
  if (leader >= 0 && leader < NUM_LEADERS) t.Append(LS_msg_lost_colony_leader_fmt, Leader(leader));
}

void Hyperspace_Beast(Text& t, const s_msg& m) {
  const Beast_Msg v(m);
  const int eaten = v.Ship();
  // Ship -1 gives the hungry-beast text; otherwise Readers_Ship chooses between naming the other
  // owner's race and naming the reader's ship, its star and its leader's fate.
  if (eaten == -1) {
    t.Append(LS_msg_hyperspace_beast_hungry_fmt);
  } else if (v.Readers_Ship() == 0) {
    t.Append(LS_msg_hyperspace_beast_ate_other_ship_fmt,
             Race(eaten >= 0 && eaten < MAX_SHIPS ? ship[eaten].owner : -1).name);
  } else {
    t.Append(LS_msg_hyperspace_beast_ate_your_ship_fmt, Ship_Name(eaten).name, Star_Name(v.Star()));
    Leader_Fate(t, v.Leader(), v.Leader_Fate());
  }
}

void Failed_Retreat(Text& t, const s_msg& m) {
  const Failed_Retreat_Msg v(m);
  const int lost = v.Ships();
  t.Append(lost == 1 ? LS_msg_1_ship_killed_retreating_fmt : LS_msg_d_ships_killed_retreating_fmt,
           lost, Star_Name(v.Star()));
  // Two spaces separate the count sentence from the reason, which is one of three texts or empty.
  t.Append_Plain("  ");
  t.Append_Plain(Entry(LS_failed_retreat_reason_0, 3, v.Reason()));
  if (v.Officers() != 0) t.Append(LS_msg_failed_retreat_leader_fmt, v.Officers());
}

void Assassination(Text& t, const s_msg& m) {
  const Assassination_Msg v(m);
  const int victim_owner = v.Victim_Owner();
  const int entry = v.Spy_Owner();
  char spy[160] = {};
  Text spy_text{spy, sizeof spy};
  // When the spy's owner is the victim's own empire the defensive text is used; otherwise the text
  // names the spy owner's emperor. Either goes into its own buffer, passed below as one argument.
  if (victim_owner == entry) {
    spy_text.Append(LS_msg_defensive_spy_fmt);
  } else {
    spy_text.Append(LS_msg_offensive_spy_fmt, Emperor(entry).name);
  }
  // Only when the reader owns the leader does the text name the leader and the victim's emperor.
  if (v.Leader_Owner() == PLAYER_NUM) {
    t.Append(LS_msg_spy_assassinated_fmt, Leader(v.Leader()), Emperor(victim_owner).name, spy);
  } else {
    t.Append(LS_msg_spy_assassinated_victim_fmt, spy);
  }
}

void Artifacts(Text& t, const s_msg& m) {
  const Artifacts_Msg v(m);
  const int first = v.Application();
  const int second = v.Second_Application();
  char found[200];
  // A second application of 0 means only one is named.
  if (second == 0) {
    std::snprintf(found, sizeof found, "%s", Application(first));
  } else {
    char join[TEMPLATE_RECORD_SIZE] = {};
    Pel_Get_Text_Message(PEL_AND, join, TEMPLATE_RECORD_SIZE);
    join[ARTIFACTS_JOIN_MAX] = 0;
    // The word stands between two names with one space each side.
    const char* word = join;
    while (*word == ' ') ++word;
    // Trailing spaces are cut by writing terminators into join at word's offsets: join "  and  "
    // leaves word "and", giving "A and B".
    for (std::size_t n = std::strlen(word); n > 0 && word[n - 1] == ' '; --n)
      join[word - join + n - 1] = 0;
    // The names come from one buffer: the first is copied before the
    // second is asked for.
    const std::string first_name = Application(first);
    std::snprintf(found, sizeof found, "%s %s %s", first_name.c_str(), word, Application(second));
  }
  t.Append(LS_msg_artifacts_fmt, found, Star_Name(v.Star()));
}

}  // namespace

void sprintf_msg(char* out, std::size_t size, const s_msg& m) {
  if (out == nullptr || size == 0) return;
  // Emptied first so Text starts at length 0; message types not handled below leave the text
  // empty.
  out[0] = 0;
  Text t{out, size};
  switch (m.type) {
    case MSG_COLONY:
      Colony_Notice(t, m);
      break;
    case MSG_ALLIANCE:
    case MSG_WAR:
      t.Append(
          m.type == MSG_ALLIANCE ? LS_s_and_s_declare_alliance_fmt : LS_s_and_s_declare_war_fmt,
          Race(Treaty_Msg(m).First()).name, Race(Treaty_Msg(m).Second()).name);
      break;
    case MSG_FINANCIAL:
      t.Append(LS_msg_financial_fmt, static_cast<int>(Financial_Msg(m).Treasury()),
               static_cast<int>(Financial_Msg(m).Income()));
      break;
    case MSG_LOST_SHIP:
      Lost_Ship(t, m);
      break;
    case MSG_SCRAP_SHIP:
      Scrapped_Ship(t, m);
      break;
    case MSG_LOST_COLONY:
      Lost_Colony(t, m);
      break;
    case MSG_HYPERSPACE_FLUX:
      t.Append(LS_msg_hyperspace_flux_fmt);
      break;
    case MSG_HYPERSPACE_BEAST:
      Hyperspace_Beast(t, m);
      break;
    case MSG_LOST_ATTACKING_SPY:
      t.Append(LS_msg_lost_attacking_spy_fmt, Race(Lost_Spy_Msg(m).Catcher()).name);
      break;
    case MSG_LOST_DEFENDING_SPIES:
      // A count of 1 takes the singular text, which prints no number.
      if (Lost_Spy_Msg(m).Count() == 1) {
        t.Append(LS_msg_lost_defending_spy_fmt);
      } else {
        t.Append(LS_msg_lost_defending_spies_fmt, static_cast<int>(Lost_Spy_Msg(m).Count()));
      }
      break;
    case MSG_ARTEMIS:
      t.Append(LS_msg_artemis_fmt, Star_Name(Star_Msg(m).Star()));
      break;
    case MSG_ARTEMIS_LEADER:
      t.Append(LS_msg_artemis_leader_fmt, Star_Name(Star_Msg(m).Star()));
      Leader_Fate(t, Star_Msg(m).Leader(), Star_Msg(m).Leader_Fate());
      break;
    case MSG_FAILED_RETREAT:
      Failed_Retreat(t, m);
      break;
    case MSG_ASSASSINATION:
      Assassination(t, m);
      break;
    case MSG_ANOMALY:
      t.Append(LS_msg_anomaly_fmt, Star_Name(Star_Msg(m).Star()));
      break;
    case MSG_DIPLOMACY: {
      const Diplomacy_Msg v(m);
      const int kind = v.Kind();
      // Kinds up to DIPLOMACY_MSG_PEACE_ENDED map to consecutive texts from LS_msg_diplomacy_0;
      // later kinds add nothing.
      if (kind <= DIPLOMACY_MSG_PEACE_ENDED) {
        t.Append(LS_msg_diplomacy_0 + kind, Race(v.First()).name, Race(v.Second()).name);
      }
      break;
    }
    case MSG_EEL_SPAWNED:
      t.Append(LS_msg_eel_spawned_fmt);
      break;
    case MSG_EEL_VANISHED:
      t.Append(LS_msg_eel_vanished_fmt);
      break;
    case MSG_ARTIFACTS:
      Artifacts(t, m);
      break;
    case MSG_APRIL1:
      t.Append(LS_msg_april1_fmt);
      break;
    case MSG_SCRAP_LEADER:
      t.Append(LS_msg_scrap_leader_fmt, Leader(Scrap_Leader_Msg(m).Leader()));
      break;
    default:
      break;
  }
}

std::uint8_t Goto_Msg_Colony(const s_msg& m) {
  // Returns 0 and changes nothing unless the message is a colony message whose planet is in range
  // and whose colony the reader owns.
  if (m.type != MSG_COLONY) return 0;
  const int p = Msg_Colony_Planet(m);
  if (p < 0 || p >= std::min<int>(planet_count, MAX_PLANETS)) return 0;
  const int c = planet[p].colony;
  if (c < 0 || c >= MAX_COLONIES || colony[c].owner != PLAYER_NUM) return 0;
  // Opens the colony screen for the planet's star and orbit, with the info screen set as the one
  // to return to.
  current_screen = SCREEN_COLONY;
  return_screen = SCREEN_INFO;
  screen_data[0] = planet[p].star;
  screen_data[1] = planet[p].orbit;
  return 1;
}
