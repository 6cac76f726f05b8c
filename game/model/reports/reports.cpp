// The spy reports of the turn and the report state of each turn.
#include "game/model/reports/reports.h"

#include <cstring>

#include "game/model/events.h"
#include "game/model/messages.h"
#include "game/model/messages/msg_views.h"

// Every other field starts zeroed. The kind and action are cut to a byte each, and the reader to
// 16 bits.
s_report Make_Report(int kind, int reader, int action) {
  s_report r{};
  r.kind = static_cast<std::uint8_t>(kind);
  r.reader = static_cast<std::int16_t>(reader);
  r.action = static_cast<std::uint8_t>(action);
  return r;
}

void Set_Report_Planet(s_report& r, int planet_index) {
  Report_Fields(r).Set_Planet(planet_index);
}

int Report_Planet(const s_report& r) {
  return Report_Fields(r).Planet();
}

// Clears only the shown and checked state, leaving the spy reports and the interesting-event flags
// as they are.
void Client_Initialize_Reports() {
  std::memset(done_colonize_check, 0, sizeof done_colonize_check);
  done_player_reports = 0;
  displayed_msgs = 0;
  displayed_gnn = 0;
  // Only the attack-seen part of the attackers' state is cleared; the rest of it is kept.
  zirodozs.attack_seen = 0;
}

void Initialize_Reports() {
  std::memset(something_interesting_happened, 0, sizeof something_interesting_happened);
  n_reports = 0;
  Client_Initialize_Reports();
}

void Add_Report(const s_report& r) {
  // A negative count is reset to 0 first, so the append cannot write below the table. At
  // MAX_REPORTS the report is dropped without notice.
  if (n_reports < 0) n_reports = 0;
  if (n_reports >= MAX_REPORTS) return;
  reports[n_reports++] = r;
}
