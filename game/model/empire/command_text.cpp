// The explanation of an empire's command points, as the command-point box
// shows it.
#include "game/model/empire/command_text.h"

#include <algorithm>
#include <cstdio>

#include "game/model/count_names.h"
#include "game/model/empire/totals.h"
#include "game/model/leader.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"

namespace {

// Printed through "%s" so the dashes are never read as a format.
constexpr const char* kDashes = "--------------------\n";

// Appends formatted lines to a fixed buffer. The buffer always stays zero-terminated, and the text
// is cut rather than overflowing.
class Text_Out {
 public:
  Text_Out(char* text, std::size_t size) : text_(text), size_(size) {
    if (size_ > 0) text_[0] = 0;
  }
  template <typename... Args>
  void Line(const char* format, Args... args) {
    // Stops once only the terminator fits.
    if (used_ + 1 >= size_) return;
    const int n = std::snprintf(text_ + used_, size_ - used_, format, args...);
    // snprintf returns the untruncated length, so used_ is clamped to size - 1. A cut line fills
    // the buffer, and every later Line returns at once.
    if (n > 0) used_ = std::min(used_ + static_cast<std::size_t>(n), size_ - 1);
  }

 private:
  char* text_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// A label with its count, singular or plural; the plural texts (and the
// singular ones that name a hull) are formats, checked before use.
const char* Counted(char* out, std::size_t size, int n, int one, int many,
                    const char* name = nullptr) {
  // With a hull name the texts get the name (and the count for the plural), checked against a
  // fallback "used by" format. Without one, the singular is printed as plain text and the plural
  // gets only the count.
  if (name != nullptr) {
    if (n == 1) {
      std::snprintf(out, size, Checked_Format(Module_String(one), "%s", "used by 1 %s"), name);
    } else {
      std::snprintf(out, size, Checked_Format(Module_String(many), "%d%s", "used by %d %s"), n,
                    name);
    }
  } else if (n == 1) {
    std::snprintf(out, size, "%s", Module_String(one));
  } else {
    std::snprintf(out, size, Checked_Format(Module_String(many), "%d", "%d"), n);
  }
  return out;
}

}  // namespace

void Write_Command_Points_Text(char* text, std::size_t size, const s_command_points_summary& s) {
  if (text == nullptr || size == 0) return;
  Text_Out out(text, size);
  char label[128];
  // Each line is the points a source gives, then its label. Battlestations give 2 and fortresses 3
  // per station, matching Compute_Player_Maintenance.
  out.Line("%d %s\n", BASE_COMMAND_POINTS, Module_String(LS_starting_command_points_msg));
  if (s.star_bases > 0) {
    out.Line("%d %s\n", s.star_bases,
             Counted(label, sizeof label, s.star_bases, LS_d_from_1_star_base_msg,
                     LS_d_from_d_star_bases_msg));
  }
  if (s.battlestations > 0) {
    out.Line("%d %s\n", 2 * s.battlestations,
             Counted(label, sizeof label, s.battlestations, LS_d_from_1_battlestation_msg,
                     LS_d_from_d_battlestations_msg));
  }
  if (s.fortresses > 0) {
    out.Line("%d %s\n", 3 * s.fortresses,
             Counted(label, sizeof label, s.fortresses, LS_d_from_1_fortress_msg,
                     LS_d_from_d_fortresses_msg));
  }
  if (s.station_bonus > 0) {
    out.Line("%d : %s\n", s.station_bonus, Technology_Applications_Name(s.empire, s.station_app));
  }
  if (s.leader_bonus > 0 && s.best_leader >= 0) {
    out.Line("%d %s\n", s.leader_bonus, Leader_Name(s.best_leader, false));
  }
  if (s.colony_bonus > 0) out.Line("%d %s\n", s.colony_bonus, Module_String(LS_from_warlord_msg));
  if (s.imperium > 0) out.Line("%d %s\n", s.imperium, Module_String(LS_from_imperium_msg));
  // The total line appears only when some bonus raised points above the base.
  if (s.points > BASE_COMMAND_POINTS)
    out.Line("%d %s\n", s.points, Module_String(LS_total_command_points_msg));
  out.Line("%s", kDashes);
  for (int h = 0; h < NUM_HULL_SIZES; ++h) {
    const int n = s.warships[h];
    if (n == 0) continue;
    const char* hull = Hull_Count_Name(h, n);
    // A hull size uses hull + 1 points per ship. Example: 3 ships of hull 2 show 9.
    out.Line(
        "%d %s\n", n * (h + 1),
        Counted(label, sizeof label, n, LS_d_from_1_s_ship_msg, LS_d_from_d_s_ships_msg, hull));
  }
  if (s.others > 0) {
    out.Line("%d %s\n", s.others_points,
             Counted(label, sizeof label, s.others, LS_d_from_1_noncombat_ship_msg,
                     LS_d_from_d_noncombat_ships_msg));
  }
  out.Line("%d %s\n", s.used,
           s.used == 1 ? Module_String(LS_total_command_point_used_msg)
                       : Module_String(LS_total_command_points_used_msg));
  out.Line("%s", kDashes);
  // The cost line has two forms, one when used exceeds points and a zero line when it does not.
  if (s.used > s.points) {
    out.Line("(%s %d * %d + %d * %d : %d BC)\n", Module_String(LS_ship_maintenance_costs_msg), 0,
             s.points, s.rate, s.used - s.points, s.overflow_cost);
  } else {
    out.Line("(%s 0 BC)\n", Module_String(LS_ship_maintenance_costs_msg));
  }
}
