/*
 * Probes each need in order through Farload_Data_Error. A zero code means the records are there;
 * the first nonzero code becomes a warning and a false answer, and the needs after it go
 * unchecked.
 */
#include "game/model/record_needs.h"

#include <string>

#include "engine/lbx/lbx.h"
#include "game/model/notices.h"

bool Archives_Give(std::initializer_list<s_record_need> needs) {
  for (const s_record_need& need : needs) {
    const std::int16_t error =
        Farload_Data_Error(need.archive, need.entry, 0, need.count, need.size);
    if (error == 0) continue;
    Show_Warning(Archive_Error_Text(need.archive, error, need.entry).c_str());
    return false;
  }
  return true;
}
