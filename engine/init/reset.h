// Every engine and game module keeps its state in globals. For tests, each
// module registers a function that puts its globals back to their load-time
// values; Reset_All_Modules runs them all.
#pragma once

using Module_Reset = void (*)();

struct Module_Reset_Registration {
  Module_Reset_Registration(const char* module_name, Module_Reset fn);
};

// Runs every registered reset, in registration order.
void Reset_All_Modules();
