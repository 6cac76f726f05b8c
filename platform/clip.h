// The clip kit: plays video clips in the game's clip format (the "SMK2" and
// "SMK4" 4x4-block video with palette chunks and sound tracks) frame by
// frame into a caller's 8-bit buffer, with frame timing, a 256-colour
// palette, the rectangles each frame changed, and the clip's sound through
// the audio kit. FFmpeg's demuxer and decoders do the decoding; their
// libraries are loaded when the first clip is opened, so a program that
// plays none goes without them. Where they cannot be loaded, no clip opens.
//
// A clip is outside input: a short, damaged or hostile file, one larger
// than 640x480 or with more than 32767 frames is refused at open with a line
// on stderr; a frame that fails to decode leaves the picture as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat::clip {

constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;
constexpr int kMaxFrames = 32767;

struct Clip;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;  // relative to the clip
};

// Opens the clip (a name resolved through plat::fs); nullptr when it cannot
// be opened or is not a clip. With sound, the clip's first sound track plays
// through the audio kit when it has one and a digital driver is installed.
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
// The current frame brings a new palette (the first frame does). Known
// before the frame is decoded into the buffer.
bool palette_changed(const Clip* clip);
// 256 x {red, green, blue}, 6-bit.
const std::uint8_t* palette(const Clip* clip);

// True while the current frame's time has not come.
bool wait(Clip* clip);
// The next decode writes into buffer (pitch bytes a row, buffer_height rows)
// with the clip's top left at x, y; what falls outside the buffer is cut.
void to_buffer(Clip* clip, int x, int y, int pitch, int buffer_height, std::uint8_t* buffer);
// Decodes the current frame into the buffer and lists the rectangles it
// changed from the frame before: the whole clip for the first frame and for
// frames that bring a new palette, else the bounding rectangles of the
// changed pixels. A frame done again writes and lists the same rectangles.
// The first frame done starts the clip's clock and sound.
void do_frame(Clip* clip);
// The next changed rectangle of the last decode; false when none is left.
bool next_rect(Clip* clip, Rect* rect);
// Moves on to the next frame (not beyond the last).
void next_frame(Clip* clip);
// Time from one frame to the next, in microseconds (the clip's frame rate).
std::int32_t frame_time_us(const Clip* clip);
// Length of the sound the clip plays, in milliseconds (0: none, or opened
// without sound).
std::int32_t sound_ms(const Clip* clip);
// The sound the clip plays, as a RIFF/WAVE image of 16-bit samples (its
// size in *bytes); nullptr when none, or opened without sound.
const std::uint8_t* sound_image(const Clip* clip, std::int32_t* bytes);
// Volume and pan of a sound track, 0..32768 each (32768 = full volume; pan
// 32768 = centre, 0 left, 65535 right).
void volume_pan(Clip* clip, int track, int volume, int pan);

// Whether the decoder's libraries have been loaded.
bool decoder_loaded();

}  // namespace plat::clip
