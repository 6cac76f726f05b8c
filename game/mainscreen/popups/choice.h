// The star-system choice popups: the discovery popup, the planet choice for
// a colony, an outpost or troops, the colonisation confirmation, the planet
// and colony description text, the attack-target popup and the message
// that tells a human defender he is attacked. The services themselves are
// declared in game/services/mainscreen.h; these are their rules and shared pieces.
#pragma once
#include <cstdint>

// What the planet-choice popup chooses (selection_state_flag).
enum : std::uint8_t {
  SELECT_COLONY = 0,
  SELECT_OUTPOST = 1,
  SELECT_TROOPS = 2,
};
extern std::uint8_t selection_state_flag;
extern std::uint8_t g_using_colony_ship;

// Help texts of refused choices (language strings).
constexpr int HELP_NOT_COLONIZABLE = 566;
constexpr int HELP_NOT_OWN_COLONY = 571;
constexpr int HELP_ATTACK_COLONY_INSTEAD = 590;
constexpr int HELP_ATTACK_NOTHING_BELT = 591;
constexpr int HELP_ATTACK_NOTHING_PLANET = 592;
constexpr int HELP_ATTACK_OWN_COLONY = 594;
constexpr int HELP_ATTACK_OWN_SHIP = 595;
// Attack-target results: 0..14 an owner's fleet, this + colony a colony.
constexpr int ATTACK_TARGET_COLONY = 15;

// Whether the planet may be chosen in the state (the colony state still
// asks for a confirmation); otherwise the help text to show, 0 when there
// is none.
bool Planet_Choice_Acceptable(int state, int planet_index, int player_index, int* out_help);
// The attack target of a click on a planet (or, planet -1, on the ship of
// node): the result code, or -1 with the help text that explains why not.
int Attack_Target_Of_Planet(int planet_index, int player_index, int* out_help);
int Attack_Target_Of_Ship(int star_index, int node, int player_index, int* out_help);

// The prospect lines shared by the confirmation box and the description
// text (labels left, values right), appended to out.
void Append_Prospect_Lines(int planet_index, bool confirmation, char* out, int size);
// The text of the colonisation confirmation.
void New_Colony_Confirmation_Text(int planet_index, char* out, int size);
// The attack message's text.
void Player_Attacked_Text(int attacker, int defender, int star_index, int colony_index, char* out,
                          int size);

// The star-system popups' shared frame: opening over the star with the
// display frame, the display's fields, the scan and the closing.
void System_Popup_Open(int star_index, void (*draw)());
// The display's informational fields; with a cancel button when asked (its
// field), and a whole-screen field when asked.
void System_Popup_Fields(int star_index, bool cancel, bool whole, std::int16_t* out_cancel);
// Routes a pass's input to the display; the scan's result and findings.
struct s_system_scan;
int System_Popup_Scan(int hovered, int input, s_system_scan* scan);
// Draws the popup's display (the screen underneath when due).
void Draw_System_Popup(const char* title);
void System_Popup_Close();
// One frame's pacing: 2 ticks from the frame's start.
void System_Popup_Pace();
// The star special found in the system (g_special) during a pass: the
// marooned leader's screen at once (the popup then redraws with draw again),
// any other special's panel until the next input. What the pass did.
enum class Special_Step : std::uint8_t { none, panel, leader };
Special_Step System_Popup_Special_Step(int star_index, int input, void (*draw)());
