// Stand-in video clips: an archive holding the clip's parameter record, one
// run-coded picture of all its frames with a 256-colour palette, and
// optionally a WAVE sound (the layout the clip kit reads).
#pragma once
#include <string>
#include <vector>

#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace standin {

struct Clip_Desc {
  int frame_time_ms = 100;
  // Frames stored whole when their number is a multiple (0: only frame 0).
  int key_interval = 0;
  // The complete image of each frame, all of one size, without colour 0
  // (a later frame cannot make a pixel transparent).
  std::vector<Grid> frames;
  std::vector<Rgb> palette;  // 256 colours, 6-bit
  Bytes wave;                // empty: no sound
};

// The clip archive's entries.
std::vector<Bytes> Clip_Entries(const Clip_Desc& desc);
void Write_Clip(const std::string& path, const Clip_Desc& desc);

}  // namespace standin
