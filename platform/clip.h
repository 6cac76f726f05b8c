// The clip kit: plays video clips of our own format frame by frame into a
// caller's 8-bit buffer, with frame timing, a 256-colour palette, the list of
// rectangles each frame changed, and the clip's sound through the audio kit.
//
// A clip is an archive (the game's archive format) of its own:
//   entry 0  a record entry holding one s_clip_params record;
//   entry 1  one run-coded picture of every frame (frame 0 whole, later
//            frames whole when their number is a multiple of the picture's
//            key interval, else only the pixels that changed) with a palette
//            block of 256 colours (6-bit components);
//   entry 2  optional: the sound, a RIFF/WAVE PCM image.
// Clips of the original video format are not read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat::clip {

#pragma pack(push, 1)
struct s_clip_params {
  std::int16_t width;          // 1..640
  std::int16_t height;         // 1..480
  std::int16_t frames;         // at least 1
  std::int16_t frame_time_ms;  // time from one frame to the next
  std::int16_t audio;          // 1 when entry 2 holds the sound
};
#pragma pack(pop)
static_assert(sizeof(s_clip_params) == 10);
static_assert(offsetof(s_clip_params, frame_time_ms) == 6);

constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;

struct Clip;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;  // relative to the clip
};

// Opens the clip (a name resolved through plat::fs); nullptr when it cannot
// be opened or is not a clip. With sound, the clip's sound plays through the
// audio kit when it has one and a digital driver is installed.
Clip* open(const std::string& name, bool sound);
void close(Clip* clip);
// An open clip owned: closed when let go.
struct Clip_Closer {
  void operator()(Clip* clip) const { close(clip); }
};
using Clip_Ptr = std::unique_ptr<Clip, Clip_Closer>;

int width(const Clip* clip);
int height(const Clip* clip);
int frame_count(const Clip* clip);
int current_frame(const Clip* clip);
// The current frame brings a new palette (the first frame does).
bool palette_changed(const Clip* clip);
// 256 x {red, green, blue}, 6-bit.
const std::uint8_t* palette(const Clip* clip);

// True while the current frame's time has not come.
bool wait(Clip* clip);
// The next decode writes into buffer (pitch bytes a row, buffer_height rows)
// with the clip's top left at x, y; what falls outside the buffer is cut.
void to_buffer(Clip* clip, int x, int y, int pitch, int buffer_height, std::uint8_t* buffer);
// Decodes the current frame into the buffer and lists the rectangles it
// changed.
void do_frame(Clip* clip);
// The next changed rectangle of the last decode; false when none is left.
bool next_rect(Clip* clip, Rect* rect);
// Moves on to the next frame (not beyond the last).
void next_frame(Clip* clip);
// Volume and pan of a sound track, 0..32768 each (32768 = full volume; pan
// 32768 = centre, 0 left, 65535 right).
void volume_pan(Clip* clip, int track, int volume, int pan);

}  // namespace plat::clip
