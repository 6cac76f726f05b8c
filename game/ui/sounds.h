#pragma once

// The sound archive's interface clicks, played by the screens' fields.
// A button pressed (also a page turned, a screen left).
constexpr int SOUND_BUTTON_CLICK = 40;
// A window, an icon or a hidden field chosen.
constexpr int SOUND_WINDOW_CLICK = 41;
// A call to the player's attention: a battle needs his word or shows its
// result, the turn's image has come in.
constexpr int SOUND_ATTENTION = 51;
