// Stand-in video clips in the clip format the game plays (the "SMK2" block
// video): a 104-byte header, the frame size and type tables, four header
// trees (block types, mono colour pairs, mono maps, full-block pixel pairs)
// and per frame an optional palette chunk, an optional 16-bit sound chunk
// (plain or packed) and the video bits. Each 4x4 block of a frame is coded as the
// cheapest of unchanged (void), one colour (solid), two colours (mono) or
// sixteen pixels (full); consecutive blocks of one kind share a run.
//
// The trees are plain static prefix codes (balanced, no escape values in
// use), so the file is larger than an optimised one but decodes to exactly
// the frames and palettes given. Only whole 4x4 blocks are carried: of a
// clip whose width or height is not a multiple of 4 the last columns or rows
// are not stored (players show them in colour 0).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace standin {

struct Clip_Desc {
  int frame_time_ms = 100;  // 1..1000
  // Frames whose number is a multiple are coded whole, palette included
  // (0: only frame 0).
  int key_interval = 0;
  // The complete image of each frame, all of one size (1..640 x 1..480).
  std::vector<Grid> frames;
  std::vector<Rgb> palette;  // up to 256 colours (6-bit); the rest black
  // New palettes from a frame on: frame number (1..) -> up to 256 colours.
  std::map<int, std::vector<Rgb>> palette_changes;
  // The sound: a RIFF/WAVE PCM image as Wave_File writes it (8 or 16-bit,
  // mono or stereo, any rate); empty for none. It is cut into the frames by
  // time; what lasts beyond the last frame goes with the last frame.
  Bytes wave;
  // The sound packed (differences coded with per-chunk trees) instead of
  // stored as plain 16-bit samples.
  bool packed_sound = false;
};

// The clip file. Fails (std::invalid_argument) on no frames, frames of
// different sizes, a size or frame time out of range, a colour above 63, a
// sound that is no WAVE image, or frames too varied for the trees.
Bytes Clip_File(const Clip_Desc& desc);
void Write_Clip(const std::string& path, const Clip_Desc& desc);

}  // namespace standin
