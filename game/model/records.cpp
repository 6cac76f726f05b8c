// The small records saved with the game: turn messages, spy reports, events,
// the attackers' state, the movable boxes and the history block.
#include "engine/init/reset.h"
#include "game/model/events.h"
#include "game/model/history.h"
#include "game/model/messages.h"
#include "game/model/moveable_box.h"

s_msg msgs[MAX_MSGS];
std::uint8_t first_msg[8];
std::uint8_t max_msgs[8];
std::uint8_t n_msgs[8];
std::uint8_t displayed_msgs;
std::uint8_t displayed_gnn;

s_report reports[MAX_REPORTS];
std::int16_t n_reports;
std::uint8_t done_player_reports;
std::uint8_t something_interesting_happened[8];
// This array has 9 entries, while the other per-player arrays here have 8.
std::uint8_t done_colonize_check[9];

s_event event_data[NUM_EVENT_KINDS];
s_zirodozs zirodozs;
s_zirodoz_purchases zirodoz_purchases;
std::int32_t last_event_year;
std::int16_t event_delay_count;
std::int16_t COUNCIL_FLAG;
std::int16_t next_council_meeting_turn;
std::int16_t zirodoz_resource_level;
std::int16_t chance_for_zirodoz_invasion;

s_moveable_box moveable_box[NUM_MOVEABLE_BOXES];
std::int16_t moveable_box_order[NUM_MOVEABLE_BOXES];

s_daro_savegame daro_savegame;

namespace {

// Returns every record saved with the game to zero, so the next game starts with no messages,
// reports, events, boxes, attacker state or history block left over. The arrays of 8 share one
// loop; done_colonize_check, with its 9 entries, and the box order each get their own loop.
void Reset_Records() {
  for (auto& m : msgs) m = {};
  for (auto& r : reports) r = {};
  for (auto& e : event_data) e = {};
  for (auto& b : moveable_box) b = {};
  for (int i = 0; i < 8; ++i) {
    first_msg[i] = max_msgs[i] = n_msgs[i] = 0;
    something_interesting_happened[i] = 0;
  }
  for (auto& b : done_colonize_check) b = 0;
  for (auto& o : moveable_box_order) o = 0;
  displayed_msgs = displayed_gnn = 0;
  n_reports = 0;
  done_player_reports = 0;
  zirodozs = {};
  zirodoz_purchases = {};
  last_event_year = 0;
  event_delay_count = 0;
  COUNCIL_FLAG = 0;
  next_council_meeting_turn = 0;
  zirodoz_resource_level = 0;
  chance_for_zirodoz_invasion = 0;
  daro_savegame = {};
}

// Hands Reset_Records to Module_Reset_Registration under the name "records". As a namespace-scope
// object it is constructed during static initialization, before main runs.
Module_Reset_Registration reset_records("records", Reset_Records);

}  // namespace
