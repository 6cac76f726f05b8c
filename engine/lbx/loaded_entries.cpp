/*
 * Keeps one process-wide map from each noted start address to its entry, ordered by address so
 * range lookups can use lower_bound. Noting an entry first forgets every note that overlaps its
 * bytes, so no two notes overlap. A move re-keys the notes that lay wholly inside the moved bytes
 * by their offset and drops the others. A module reset empties the map.
 */
#include "engine/lbx/loaded_entries.h"

#include <iterator>
#include <map>
#include <vector>

#include "engine/init/reset.h"

namespace {

using Address = std::uintptr_t;

// A function-local static, so the map is built on first use whatever order modules start in.
std::map<Address, Loaded_Entry>& Entries() {
  static std::map<Address, Loaded_Entry> entries;
  return entries;
}

Address At(const void* p) {
  return reinterpret_cast<Address>(p);
}

void Reset_Loaded_Entries() {
  Entries().clear();
}
Module_Reset_Registration reset_loaded_entries("loaded entries", Reset_Loaded_Entries);

}  // namespace

void Forget_Loaded_Entries(const void* address, std::int64_t length) {
  if (length <= 0) return;
  auto& entries = Entries();
  const Address begin = At(address);
  const Address end = begin + static_cast<Address>(length);
  // Since notes never overlap, at most one note starting below begin can reach into the range, so
  // only the one just before is checked. Example: a note at 100 of length 50 and a forget of
  // [120,130) finds that note through prev, because 150 > 120, and erases it.
  auto it = entries.lower_bound(begin);
  // One that starts below may reach into the range.
  if (it != entries.begin()) {
    auto before = std::prev(it);
    if (before->first + static_cast<Address>(before->second.length) > begin) it = before;
  }
  while (it != entries.end() && it->first < end) it = entries.erase(it);
}

void Note_Loaded_Entry(const void* address, std::int32_t length, const char* file_name,
                       std::int32_t entry_num) {
  // A length of 0 or below still clears the byte at address, so an older note keyed there is
  // replaced.
  Forget_Loaded_Entries(address, length > 0 ? length : 1);
  Loaded_Entry& e = Entries()[At(address)];
  e.length = length;
  e.file_name = file_name;
  e.entry_num = entry_num;
  e.checked = false;
}

Loaded_Entry* Find_Loaded_Entry(const void* address) {
  auto& entries = Entries();
  auto it = entries.find(At(address));
  return it == entries.end() ? nullptr : &it->second;
}

void Move_Loaded_Entries(const void* from, std::int64_t length, const void* to) {
  if (length <= 0 || from == to) return;
  auto& entries = Entries();
  const Address begin = At(from);
  const Address end = begin + static_cast<Address>(length);
  std::vector<std::pair<Address, Loaded_Entry>> moving;
  for (auto it = entries.lower_bound(begin); it != entries.end() && it->first < end;) {
    // Notes that run past end are erased without being carried. A kept note's key becomes its
    // offset from begin.
    if (it->first + static_cast<Address>(it->second.length) <= end)
      moving.emplace_back(it->first - begin, std::move(it->second));
    it = entries.erase(it);
  }
  // Catches the note starting below from that reaches in. The loop above began at from, so it
  // could not see it.
  Forget_Loaded_Entries(from, length);
  // Drops what the moved bytes now cover. The carried notes sit in `moving`, so they survive this.
  Forget_Loaded_Entries(to, length);
  for (auto& [offset, entry] : moving) entries[At(to) + offset] = std::move(entry);
}
