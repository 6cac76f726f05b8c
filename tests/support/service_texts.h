// What the game last asked a box service (game/model/service_log.h) to say.
#pragma once
#include <string>

#include "game/model/service_log.h"

namespace testenv {

// The text of the last logged call of the box service, "" when none.
inline std::string Last_Text(const char* box) {
  const auto calls = Service_Calls(box);
  return calls.empty() ? std::string() : calls.back().text;
}

}  // namespace testenv
