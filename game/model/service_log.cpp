// The log of calls to neutral service defaults.
#include "game/model/service_log.h"

#include <deque>
#include <map>

#include "engine/init/reset.h"

namespace {

bool recording;
std::vector<s_service_call> calls;
// Queued answers per service name. Start_Service_Log clears the calls but not these, so they last
// until a module reset.
std::map<std::string, std::deque<std::int32_t>> scripted;

void Reset_Service_Log() {
  recording = false;
  calls.clear();
  scripted.clear();
}

Module_Reset_Registration reset_service_log("service log", Reset_Service_Log);

}  // namespace

void Log_Service_Call(const char* name, std::initializer_list<std::int32_t> args,
                      const char* text) {
  if (!recording) return;
  // A null text is kept as an empty string.
  calls.push_back({name, std::vector<std::int32_t>(args), text != nullptr ? text : ""});
}

void Start_Service_Log() {
  calls.clear();
  recording = true;
}

const std::vector<s_service_call>& Service_Log() {
  return calls;
}

std::vector<s_service_call> Service_Calls(const char* name) {
  std::vector<s_service_call> out;
  for (const s_service_call& c : calls) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

void Script_Service_Answers(const char* name, const std::vector<std::int32_t>& answers) {
  // A new name gets an empty queue, and answers go behind any still queued.
  auto& queue = scripted[name];
  queue.insert(queue.end(), answers.begin(), answers.end());
}

bool Next_Scripted_Answer(const char* name, std::int32_t* answer) {
  const auto it = scripted.find(name);
  // False leaves *answer as it was.
  if (it == scripted.end() || it->second.empty()) return false;
  *answer = it->second.front();
  it->second.pop_front();
  return true;
}
