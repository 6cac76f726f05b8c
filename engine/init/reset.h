// Every engine and game module keeps its state in globals. For tests, each
// module registers a function that puts its globals back to their load-time
// values; Reset_All_Modules runs them all.
#pragma once
#include <cstddef>
#include <type_traits>

using Module_Reset = void (*)();

struct Module_Reset_Registration {
  Module_Reset_Registration(const char* module_name, Module_Reset fn);
};

// Runs every registered reset, in registration order.
void Reset_All_Modules();

// Globals whose definitions hold their load-time values: the registration
// keeps a copy of each and puts it back at every reset (in registration order
// with the module resets), so that an initial value is written once, in the
// definition.
//   std::int16_t draw_alias_flag = 1;
//   const Initial_Values initial_fonts{draw_alias_flag, default_font_colors};
class Initial_Values {
 public:
  template <class... T>
  explicit Initial_Values(T&... globals) {
    static_assert((std::is_trivially_copyable_v<T> && ...));
    (Keep(&globals, sizeof globals), ...);
  }

 private:
  static void Keep(void* global, std::size_t size);
};
