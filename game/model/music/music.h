// The game's music layer over the sound layer's streams: three background
// pieces, three combat pieces and numbered scene pieces with an optional
// transition piece, changed with fades; the sound-effect gate; the pointer
// picture.
#pragma once
#include <cstdint>

// The pieces: a piece n up to 100 is entry n of the first archive, a piece
// n above it entry n - 100 of the second.
constexpr int MUSIC_HD_FIRST = 101;
constexpr int MUSIC_BACKGROUND_FIRST = 1;  // three background pieces, one by the clock
constexpr int MUSIC_COMBAT_FIRST = 4;      // three combat pieces, one by the clock
constexpr int MUSIC_CLOCK_CHOICES = 3;
constexpr int MUSIC_SHIP_DESIGN = 8;
constexpr int MUSIC_GROUND_BATTLE = 10;
// The diplomacy themes: theme n plays piece n + MUSIC_DIPLOMACY_BASE.
constexpr int MUSIC_DIPLOMACY_BASE = 100;
constexpr int MUSIC_SCIENCE = 117;
constexpr int MUSIC_NEWS = 118;
constexpr int MUSIC_COUNCIL = 119;
constexpr int MUSIC_ATTACKERS = 120;
// The piece after a scene's piece ends: none, or a background piece.
constexpr int MUSIC_TRANSITION_NONE = -1;
constexpr int MUSIC_TRANSITION_BACKGROUND = -2;

extern std::int16_t tok_current_stream;     // piece now playing, -1 none
extern std::int16_t tok_old_music_id;       // piece asked for last, -1 none
extern std::int16_t tok_old_transition_id;  // -1 none, -2 a background piece
// State of a requested change: 1 start fading out, 2 fading out, 3 waiting
// for the end of the piece, 4 playing.
extern std::int16_t tok_fade_music_flag;

// What the music did, for scripted play and tests: every piece started and
// every piece stopped (at once or after its fade), in order. The log keeps
// the last MUSIC_LOG_SIZE events; taking them empties it.
struct s_music_event {
  std::int16_t piece;
  std::uint8_t started;  // 1 the piece started, 0 it stopped
};
constexpr int MUSIC_LOG_SIZE = 64;
// Copies the events since the last call into out (MUSIC_LOG_SIZE places),
// oldest first, and returns their count.
int Take_Music_Events(s_music_event* out);

int Qov_Play_Sound(int sound);
void Play_Background_Music();
void Play_Combat_Music();
void Fade_Down_Background_Music();
// Starts fading the piece now playing down by `step` volume units an update
// (the update hook carries the fade on); the next piece asked for waits for
// the fade's end at that pace, not slower.
void Fade_Down_Music(int step);
void Stop_Background_Music();
// One step of a scene's music; call on every frame while the scene runs.
void Play_Streaming_Music(int piece, int transition, int loop);
// The picture becomes the pointer (in the arrow's place, the arrow list
// installed); the reset puts the arrow back.
void Daro_Picture_To_Mouse(std::uint8_t* picture);
void Daro_Reset_Mouse_Picture();
void Tok_Hot_Key();
