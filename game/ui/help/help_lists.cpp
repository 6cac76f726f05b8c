// Installing, saving, shifting and extending help lists.
#include "game/ui/help_lists.h"

#include <vector>

#include "engine/init/reset.h"

namespace {

// One snapshot of the engine's installed list: pointer, count and active flag. Saving twice
// overwrites it, so saves do not nest.
struct Saved_Help {
  s_help_list* list;
  std::int16_t count;
  std::int16_t active;
};

Saved_Help saved_help;

}  // namespace

// Deactivates the current list before installing the new one.
void My_Set_Help_List(s_help_list* list, int count) {
  Deactivate_Help_List();
  Set_Help_List(list, count);
}

void Tamb_Set_Help_List(s_help_list* list, int count) {
  My_Set_Help_List(list, count);
}

void Save_Help_List() {
  saved_help = {help_struct_pointer, help_list_count, help_list_active};
}

void Restore_Help_List() {
  // An inactive snapshot, which includes the zeroed one left by a reset, deactivates help rather
  // than installing a null list.
  if (saved_help.active == 0) {
    Deactivate_Help_List();
    return;
  }
  help_struct_pointer = saved_help.list;
  help_list_count = saved_help.count;
  help_list_active = saved_help.active;
}

// Shifts in place, so applying it twice shifts twice; Set_Hotseat_Setup_Screen_Help_List copies
// from its constant table first for that reason.
void Offset_Help_Field_XYs(s_help_list* list, int count, int dx, int dy) {
  for (int i = 0; list != nullptr && i < count; ++i) {
    list[i].x1 = static_cast<std::int16_t>(list[i].x1 + dx);
    list[i].x2 = static_cast<std::int16_t>(list[i].x2 + dx);
    list[i].y1 = static_cast<std::int16_t>(list[i].y1 + dy);
    list[i].y2 = static_cast<std::int16_t>(list[i].y2 + dy);
  }
}

bool Append_Help_List(s_help_list* list, std::int16_t* count, int capacity, int help_entry, int x1,
                      int y1, int x2, int y2) {
  // Fails without writing on a null list or count, a negative count, or a full list; the count
  // grows only on success.
  if (list == nullptr || count == nullptr || *count < 0 || *count >= capacity) return false;
  list[*count] = {static_cast<std::int16_t>(help_entry), static_cast<std::int16_t>(x1),
                  static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                  static_cast<std::int16_t>(y2)};
  ++*count;
  return true;
}

namespace {
std::vector<Help_Records_Reader>& Readers() {
  // A function-local static is built on first use, so registrations made by other files' static
  // objects find it constructed whatever their initialisation order.
  static std::vector<Help_Records_Reader> readers;
  return readers;
}
}  // namespace

Help_Records_Registration::Help_Records_Registration(const char* reader, Help_Records_Lister lister,
                                                     Help_Records_Named_By named_by) {
  Readers().push_back({reader, lister, named_by});
}

const std::vector<Help_Records_Reader>& Help_Records_Readers() {
  return Readers();
}

void Add_Help_Entries(std::vector<int>& records, const s_help_list* list, int count) {
  for (int i = 0; list != nullptr && i < count; ++i) {
    // Entries of 0 or below are skipped: the zero slots in races_help and info_page_help and the
    // -1 of a hidden region. Duplicates are kept.
    if (list[i].help_entry > 0) records.push_back(list[i].help_entry);
  }
}

namespace {
void Reset_Help_Lists() {
  // Forgets any snapshot, so the next Restore_Help_List deactivates help.
  saved_help = {nullptr, 0, 0};
}
Module_Reset_Registration reset_help_lists("help lists", Reset_Help_Lists);
}  // namespace
