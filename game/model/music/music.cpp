// The music layer: background and combat pieces, scene pieces with their
// transitions, all changed with fades of the stream.
#include "game/model/music/music.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"

std::int16_t tok_current_stream = -1;
std::int16_t tok_old_music_id = -1;
std::int16_t tok_old_transition_id = -1;
std::int16_t tok_fade_music_flag;
// The pointer picture's drawing area: a bitmap of at most one pointer
// image.
std::uint8_t mouse_bitm[MOUSE_IMAGE_BYTES + 64];

namespace {

// The arrow's image while a picture stands in its place.
std::uint8_t replaced_arrow_image[MOUSE_IMAGE_BYTES];
bool arrow_image_replaced = false;
const Initial_Values initial_pointer{arrow_image_replaced};

constexpr int FADE_SLOW = 1;
constexpr int FADE_FAST = 30;
// The step of a fade down the music layer started and nothing has ended
// since (0 none): a wait for the end of the piece keeps its pace.
int fade_down_step = 0;
const Initial_Values initial_fade{fade_down_step};
// Waiting for a fade never takes longer than this many checks.
constexpr int MAX_FADE_CHECKS = 100000;

// The music log: a ring of the last events, and the piece the log saw
// start and not yet stop.
s_music_event music_log[MUSIC_LOG_SIZE];
int music_log_first = 0, music_log_count = 0;
std::int16_t logged_piece = -1;
const Initial_Values initial_music_log{music_log_first, music_log_count, logged_piece};

void Log_Music(int piece, bool started) {
  s_music_event& e = music_log[(music_log_first + music_log_count) % MUSIC_LOG_SIZE];
  e.piece = static_cast<std::int16_t>(piece);
  e.started = started ? 1 : 0;
  if (music_log_count < MUSIC_LOG_SIZE) {
    ++music_log_count;
  } else {
    music_log_first = (music_log_first + 1) % MUSIC_LOG_SIZE;
  }
}

// The stream was stopped: the piece it played has ended.
void Note_Stream_Stopped() {
  if (logged_piece >= 0) Log_Music(logged_piece, false);
  logged_piece = -1;
}

bool Music_Is_On() {
  return settings.music == 1;
}

// The piece started last still plays. Without a sound device no stream
// plays at all, and the piece the music layer started counts as playing.
bool Piece_Still_Playing() {
  return soundOn == 0 || Is_Stream_Playing() != 0;
}

// Stops the stream and notes it.
void Stop_Music_Stream() {
  Stop_Stream();
  Note_Stream_Stopped();
  fade_down_step = 0;
}

int Clock_Piece(int first) {
  return static_cast<int>(std::clock() % MUSIC_CLOCK_CHOICES) + first;
}

// Starts a piece from its archive at volume 0, fading up.
void Start_Piece(int piece, bool loop_forever) {
  Note_Stream_Stopped();
  fade_down_step = 0;
  if (piece >= MUSIC_HD_FIRST) {
    Set_Stream_Filename("STREAMHD.LBX");
    Play_Stream_Vol(piece - (MUSIC_HD_FIRST - 1), 0);
  } else {
    Set_Stream_Filename("STREAM.LBX");
    Play_Stream_Vol(piece, 0);
  }
  tok_current_stream = static_cast<std::int16_t>(piece);
  logged_piece = static_cast<std::int16_t>(piece);
  Log_Music(piece, true);
  if (loop_forever) Loop_Stream(-1);
  Set_Stream_Volume(0);
  Fade_Stream_Up(FADE_FAST);
}

void Fade_Down_And_Wait(int every) {
  Fade_Stream_Down(std::max(FADE_SLOW, fade_down_step));
  for (int i = 0; i < MAX_FADE_CHECKS && Get_Stream_Volume() > 0 && Is_Stream_Playing(); ++i) {
    if (every <= 1 || i % every == 0) Qov_Update();
  }
  Stop_Music_Stream();
}

}  // namespace

int Qov_Play_Sound(int sound) {
  if (settings.sound_effects == 0) return 0;
  return Play_Sound(sound);
}

void Play_Background_Music() {
  if (!Music_Is_On()) return;
  if (tok_current_stream >= MUSIC_BACKGROUND_FIRST &&
      tok_current_stream < MUSIC_BACKGROUND_FIRST + MUSIC_CLOCK_CHOICES && Piece_Still_Playing())
    return;
  Fade_Down_And_Wait(1);
  Start_Piece(Clock_Piece(MUSIC_BACKGROUND_FIRST), true);
  tok_old_music_id = -1;
}

void Play_Combat_Music() {
  if (!Music_Is_On()) return;
  Fade_Down_And_Wait(1);
  Start_Piece(Clock_Piece(MUSIC_COMBAT_FIRST), true);
  tok_old_music_id = -1;
}

void Fade_Down_Background_Music() {
  if (!Music_Is_On()) return;
  tok_old_music_id = -1;
  Fade_Down_And_Wait(18);
  tok_current_stream = -1;
}

void Fade_Down_Music(int step) {
  if (!Music_Is_On() || step < 1) return;
  fade_down_step = step;
  Fade_Stream_Down(step);
}

void Stop_Background_Music() {
  tok_old_music_id = tok_current_stream = -1;
  Set_Stream_Volume(0);
  Stop_Music_Stream();
}

void Play_Streaming_Music(int piece, int transition, int loop) {
  if (!Music_Is_On()) return;
  if (piece != tok_old_music_id) {
    tok_fade_music_flag = 1;
    tok_old_music_id = static_cast<std::int16_t>(piece);
    tok_old_transition_id = static_cast<std::int16_t>(transition);
  }
  switch (tok_fade_music_flag) {
    case 1:
      Fade_Stream_Down(FADE_FAST);
      fade_down_step = 0;
      tok_fade_music_flag = 2;
      break;
    case 2:
      if (Get_Stream_Volume() > 0 && Is_Stream_Playing()) break;
      Stop_Music_Stream();
      Start_Piece(piece, tok_old_transition_id == MUSIC_TRANSITION_NONE && loop == 1);
      tok_fade_music_flag = tok_old_transition_id == MUSIC_TRANSITION_NONE ? 4 : 3;
      break;
    case 3: {
      if (Is_Stream_Playing()) break;
      Stop_Music_Stream();
      const int next = tok_old_transition_id == MUSIC_TRANSITION_BACKGROUND
                           ? Clock_Piece(MUSIC_BACKGROUND_FIRST)
                           : tok_old_transition_id;
      Start_Piece(next, loop == 1);
      tok_fade_music_flag = 4;
      break;
    }
    default:
      break;
  }
}

int Take_Music_Events(s_music_event* out) {
  const int n = music_log_count;
  for (int i = 0; i < n; ++i) out[i] = music_log[(music_log_first + i) % MUSIC_LOG_SIZE];
  music_log_first = music_log_count = 0;
  return n;
}

void Daro_Picture_To_Mouse(std::uint8_t* picture) {
  if (picture == nullptr) return;
  // The picture takes the place of the arrow's image, which the arrow list
  // shows; the arrow is kept to be put back.
  const int entry = mouse_list_arrow[0].image_num - 1;
  if (mouse_palette != nullptr && !arrow_image_replaced) {
    std::memcpy(replaced_arrow_image, mouse_palette + MOUSE_IMAGE_BYTES * entry, MOUSE_IMAGE_BYTES);
    arrow_image_replaced = true;
  }
  Create_Blank_Bitmap(MOUSE_IMAGE_SIZE, MOUSE_IMAGE_SIZE, mouse_bitm);
  // Only what the pointer shows: an archive's picture larger than the
  // pointer is cut to it, never drawn past the drawing area.
  Draw_Picture_To_Bitmap_Within(mouse_bitm, MOUSE_IMAGE_SIZE, MOUSE_IMAGE_SIZE, picture);
  Clear_Mouse_Image(static_cast<std::int16_t>(entry));
  Draw_Bitmap_To_Mouse(0, 0, mouse_bitm, static_cast<std::int16_t>(entry));
  Set_Mouse_List(mouse_list_arrow, 1);
}

void Daro_Reset_Mouse_Picture() {
  if (arrow_image_replaced && mouse_palette != nullptr) {
    const int entry = mouse_list_arrow[0].image_num - 1;
    std::memcpy(mouse_palette + MOUSE_IMAGE_BYTES * entry, replaced_arrow_image, MOUSE_IMAGE_BYTES);
  }
  arrow_image_replaced = false;
  Set_Mouse_List(mouse_list_arrow, 1);
}

void Tok_Hot_Key() {}

namespace {
void Reset_Music() {
  tok_fade_music_flag = 0;
}
Module_Reset_Registration reset_music("music", Reset_Music);
const Initial_Values initial_music{tok_current_stream, tok_old_music_id, tok_old_transition_id};
}  // namespace
