// The officer popups: the hiring offer of a leader (at the start of a turn
// and on the leaders screen) and the notice of a leader who gained a level
// or was found marooned at a star.
#pragma once
#include <cstdint>

// The hiring offer's state (field_state).
enum : std::int16_t {
  OFFER_OPEN = 0,
  OFFER_DECLINED = 1,
  OFFER_CANNOT_PAY = 2,
  OFFER_HIRED = 3,
};
// The level-up notice's text.
enum : std::int16_t {
  OFFICER_GAINED_LEVEL = 0,
  OFFICER_MAROONED_JOINS = 1,
  OFFICER_MAROONED_CANNOT_JOIN = 2,
};

extern std::uint8_t on_officer_screen_flag;
extern const char* g_str_ptr;
extern std::int16_t field_state;
extern std::int16_t officer_gains_level_state;

// The state an offer opens in: cannot pay when the leader costs more than
// the treasury.
std::int16_t Officer_Offer_Initial_State(int player_index, int leader);
// The offer's text for its state (the officers screen's own text there).
void Officer_Offer_Text(int player_index, int leader, int state, char* out, int size);
// The technologies the leader brings: "Brings: a, b" or the empty text.
void Leader_Technology_String(int player_index, int leader, char* out, int size);
// The level-up notice's text.
void Officer_Level_Text(int leader, int state, char* out, int size);
// The marooned leader at the star joins the local player or leaves, and the
// notice tells which.
void Show_Marooned_Leader(int star_index);
