#include "tests/support/shown_frames.h"

#include <algorithm>
#include <filesystem>

#include "game/newgame/script/script_player.h"
#include "platform/video.h"
#include "tests/support/output_dir.h"

namespace testenv {

Frame_Recording::Frame_Recording(std::size_t limit) {
  plat::headless::record_frames(limit);
}

Frame_Recording::~Frame_Recording() {
  plat::headless::record_frames(0);
}

const std::vector<Shown_Frame>& Frame_Recording::Frames() const {
  return plat::headless::recorded_frames();
}

std::uint64_t Frame_Recording::Missed() const {
  return plat::headless::frames_missed();
}

int Frame_Recording::Last() const {
  return static_cast<int>(Frames().size()) - 1;
}

namespace {

// Calls at(x, y, offset) for each pixel of the area outside the skipped ones.
template <typename At>
void For_Pixels(const Screen_Area& area, const std::vector<Screen_Area>& skip, At at) {
  const int w = plat::video::kWidth;
  for (int y = std::max(area.y1, 0); y <= std::min(area.y2, plat::video::kHeight - 1); ++y) {
    for (int x = std::max(area.x1, 0); x <= std::min(area.x2, w - 1); ++x) {
      const bool skipped = std::any_of(skip.begin(), skip.end(), [x, y](const Screen_Area& s) {
        return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
      });
      if (!skipped) at(static_cast<std::size_t>(y * w + x));
    }
  }
}

}  // namespace

bool Dark(const Shown_Frame& frame, const Screen_Area& area, const std::vector<Screen_Area>& skip) {
  bool used[256] = {};
  For_Pixels(area, skip, [&](std::size_t at) { used[frame.page[at]] = true; });
  for (int c = 0; c < 256; ++c) {
    if (!used[c]) continue;
    const auto& rgb = frame.dac[static_cast<std::size_t>(c)];
    if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) return false;
  }
  return true;
}

int Pixels_Differing(const Shown_Frame& a, const Shown_Frame& b, const Screen_Area& area,
                     const std::vector<Screen_Area>& skip) {
  int n = 0;
  For_Pixels(area, skip, [&](std::size_t at) {
    if (a.page[at] != b.page[at]) ++n;
  });
  return n;
}

std::string Write_Frame(const Shown_Frame& frame, const std::string& name) {
  const std::filesystem::path dir = test::Output_Dir("frames");
  if (dir.empty()) return {};
  const std::string path = (dir / (test::Output_File_Name(name) + ".png")).string();
  std::uint8_t palette[256][3];
  for (int c = 0; c < 256; ++c) {
    for (int k = 0; k < 3; ++k) palette[c][k] = frame.dac[static_cast<std::size_t>(c)][k];
  }
  return Write_Page_Png(path, frame.page.data(), palette) ? path : std::string();
}

::testing::AssertionResult Shows_Only(const std::vector<Shown_Frame>& frames,
                                      const Page_Change& change, const std::string& name) {
  const int count = static_cast<int>(frames.size());
  if (change.first < 0 || change.last < change.first || change.last >= count) {
    return ::testing::AssertionFailure() << name << ": no such frames " << change.first << ".."
                                         << change.last << " of " << count << " recorded";
  }
  const Shown_Frame& left = frames[static_cast<std::size_t>(change.first)];
  const Shown_Frame& entered = frames[static_cast<std::size_t>(change.last)];
  // 0 the page left, 1 black, 2 the page entered: a frame may only stay or
  // move on.
  int phase = 0;
  for (int i = change.first; i <= change.last; ++i) {
    const Shown_Frame& f = frames[static_cast<std::size_t>(i)];
    int shows = -1;
    const int from_left = Pixels_Differing(f, left, change.area, change.skip);
    const int from_entered = Pixels_Differing(f, entered, change.area, change.skip);
    if (phase == 0 && from_left <= change.tolerance) {
      shows = 0;
    } else if (phase <= 1 && Dark(f, change.area, change.skip)) {
      shows = 1;
    } else if (from_entered <= change.tolerance) {
      shows = 2;
    }
    if (shows >= phase) {
      phase = shows;
      continue;
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << name << ": frame " << i - change.first << " of " << change.last - change.first
            << " (present " << f.present << ") shows neither the page left (" << from_left
            << " pixels differ), nor black, nor the page entered (" << from_entered
            << " pixels differ)";
    if (phase > 0) failure << " after " << (phase == 1 ? "black" : "the page entered");
    const std::string at = Write_Frame(f, name + "-frame");
    if (!at.empty()) failure << "\n  the frame:        " << at;
    const std::string l = Write_Frame(left, name + "-left");
    if (!l.empty()) failure << "\n  the page left:    " << l;
    const std::string e = Write_Frame(entered, name + "-entered");
    if (!e.empty()) failure << "\n  the page entered: " << e;
    return failure;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testenv
