// Calls of the services one subsystem asks of another (boxes, popups, screens
// a rule opens), recorded while a test asks for it, so that a test sees what
// a rule asked of another subsystem. Nothing is recorded unless
// Start_Service_Log was called; a module reset stops the recording.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct s_service_call {
  std::string name;
  std::vector<std::int32_t> args;
  std::string text;  // the text argument, if any
};

void Log_Service_Call(const char* name, std::initializer_list<std::int32_t> args = {},
                      const char* text = nullptr);
// Clears the log and starts recording.
void Start_Service_Log();
const std::vector<s_service_call>& Service_Log();
// The recorded calls of one service, in order.
std::vector<s_service_call> Service_Calls(const char* name);

// Answers a test queues for a service that answers something (a popup's
// choice): the service gives the next queued answer instead of asking.
void Script_Service_Answers(const char* name, const std::vector<std::int32_t>& answers);
// The next queued answer of the service, if any.
bool Next_Scripted_Answer(const char* name, std::int32_t* answer);
