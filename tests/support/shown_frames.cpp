/*
 * Frame_Recording turns the headless back end's frame recording on for its lifetime and exposes
 * the frames it kept and the count it missed. Every pixel measure walks an area clipped to the
 * screen, minus skipped rectangles, through For_Pixels. Pixels_Unlike splits a frame's difference
 * from a page into pixels drawn with another colour index and pixels whose palette entry fits no
 * single fade darkness of the page's. Shows_Only uses it with Pixels_Lit to sort each frame of a
 * change into page left, black or page entered, in an order that never goes back. On failure,
 * Write_Frame dumps the offending frame and both pages as PNGs.
 */
#include "tests/support/shown_frames.h"

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <ostream>

#include "game/newgame/script/script_player.h"
#include "platform/video.h"
#include "tests/support/output_dir.h"

namespace testenv {

// The limit goes to the headless back end; the destructor hands it 0 again.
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

// Size minus one, so an empty recording gives -1 and three frames give 2.
int Frame_Recording::Last() const {
  return static_cast<int>(Frames().size()) - 1;
}

namespace {

// The largest step of a fade, in percent of darkness (the science room
// comes out of the dark in steps of 20).
constexpr int kFadeStep = 20;

// Calls at(x, y, offset) for each pixel of the area outside the skipped ones.
template <typename At>
void For_Pixels(const Screen_Area& area, const std::vector<Screen_Area>& skip, At at) {
  // The area is clipped to the screen, so an area with y1 = -5 starts at row 0 and an x2 past the
  // width stops at the last column.
  const int w = plat::video::kWidth;
  for (int y = std::max(area.y1, 0); y <= std::min(area.y2, plat::video::kHeight - 1); ++y) {
    for (int x = std::max(area.x1, 0); x <= std::min(area.x2, w - 1); ++x) {
      // Each pixel is tested against every skipped rectangle, so the cost grows with the area
      // times the number of skips.
      const bool skipped = std::any_of(skip.begin(), skip.end(), [x, y](const Screen_Area& s) {
        return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
      });
      // The offset is row-major: pixel (x, y) is y * width + x in the page.
      if (!skipped) at(static_cast<std::size_t>(y * w + x));
    }
  }
}

}  // namespace

int Pixels_Lit(const Shown_Frame& frame, const Screen_Area& area,
               const std::vector<Screen_Area>& skip) {
  int n = 0;
  For_Pixels(area, skip, [&](std::size_t at) {
    // The page holds colour indexes; a pixel is lit when its palette entry has any nonzero
    // component.
    const auto& rgb = frame.dac[frame.page[at]];
    if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) ++n;
  });
  return n;
}

bool Dark(const Shown_Frame& frame, const Screen_Area& area, const std::vector<Screen_Area>& skip) {
  return Pixels_Lit(frame, area, skip) == 0;
}

int Pixels_Differing(const Shown_Frame& a, const Shown_Frame& b, const Screen_Area& area,
                     const std::vector<Screen_Area>& skip) {
  int n = 0;
  For_Pixels(area, skip, [&](std::size_t at) {
    // Only colour indexes are compared: two frames that differ only in their palettes count no
    // pixels.
    if (a.page[at] != b.page[at]) ++n;
  });
  return n;
}

Unlike Pixels_Unlike(const Shown_Frame& frame, const Shown_Frame& page, const Screen_Area& area,
                     const std::vector<Screen_Area>& skip) {
  Unlike u;
  // The pixels that show the page's colour index, by index.
  int same[256] = {};
  // Pixels with another index count as drawn; the rest are tallied by their shared index, for the
  // palette test below.
  For_Pixels(area, skip, [&](std::size_t at) {
    if (frame.page[at] != page.page[at]) {
      ++u.drawn;
    } else {
      ++same[frame.page[at]];
    }
  });
  // Each colour's darkness: the percents at which the page's colour,
  // darkened as a fade darkens it (each component times (100 - percent) /
  // 100), is the frame's colour.
  constexpr int kPercents = 101;
  std::vector<std::bitset<kPercents>> at(256);
  for (int c = 0; c < 256; ++c) {
    // Indexes no pixel shows keep an empty bitset, never read because the band loop also skips
    // them.
    if (same[c] == 0) continue;
    const auto& want = page.dac[static_cast<std::size_t>(c)];
    const auto& got = frame.dac[static_cast<std::size_t>(c)];
    for (int percent = 0; percent < kPercents; ++percent) {
      bool fits = true;
      // Integer division: a component of 63 at 20 percent must be exactly 63 * 80 / 100 = 50; a
      // component of 0 fits every percent.
      for (std::size_t k = 0; k < 3 && fits; ++k) fits = got[k] == want[k] * (100 - percent) / 100;
      at[static_cast<std::size_t>(c)][static_cast<std::size_t>(percent)] = fits;
    }
  }
  // The darkness at which the fewest pixels show another colour. A palette
  // is written in two halves, each after a retrace: a frame may show the
  // colours of one half a step of a fade ahead of the other.
  u.coloured = -1;
  // Each percent is the low end of a band up to 20 percent darker, clipped at 100 (percent 90
  // tries 90..100); the search stops once a band fits every pixel.
  for (int percent = 0; percent < kPercents && u.coloured != 0; ++percent) {
    std::bitset<kPercents> band;
    for (int q = percent; q <= std::min(percent + kFadeStep, kPercents - 1); ++q)
      band.set(static_cast<std::size_t>(q));
    int off = 0, most = -1;
    for (int c = 0; c < 256; ++c) {
      // A colour is off only when it fits no percent in the band; its pixels add to off, and most
      // keeps the index with the most of them, the lower index on a tie.
      if (same[c] == 0 || (at[static_cast<std::size_t>(c)] & band).any()) continue;
      off += same[c];
      if (most < 0 || same[c] > same[most]) most = c;
    }
    // The strict comparison keeps the lowest darkness among bands with equal counts; darkness
    // reports the band's low end.
    if (u.coloured < 0 || off < u.coloured) {
      u.coloured = off;
      u.darkness = percent;
      u.most_off = most;
    }
  }
  return u;
}

std::ostream& operator<<(std::ostream& out, const Unlike& u) {
  out << u.drawn << " pixels drawn otherwise, " << u.coloured
      << " coloured otherwise at its best darkness " << u.darkness << "%";
  // most_off stays -1 when no colour was off, and then nothing is printed for it.
  if (u.most_off >= 0) out << ", the most in colour " << u.most_off;
  return out;
}

std::string Write_Frame(const Shown_Frame& frame, const std::string& name) {
  const std::filesystem::path dir = test::Output_Dir("frames");
  // An empty output folder path means nothing is written and the caller gets an empty path.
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
  // Rejects a negative first, a reversed range and a last beyond the recording.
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
    const Unlike from_left = Pixels_Unlike(f, left, change.area, change.skip);
    const Unlike from_entered = Pixels_Unlike(f, entered, change.area, change.skip);
    // Left is tested only in phase 0 and black only up to phase 1, so a frame that goes back
    // matches nothing, gets -1 and fails below; a frame that fits several phases takes the
    // earliest still allowed.
    if (phase == 0 && from_left.Total() <= change.tolerance) {
      shows = 0;
    } else if (phase <= 1 && Pixels_Lit(f, change.area, change.skip) <= change.tolerance) {
      shows = 1;
    } else if (from_entered.Total() <= change.tolerance) {
      shows = 2;
    }
    if (shows >= phase) {
      phase = shows;
      continue;
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // Frames are numbered from the change's first, out of last minus first.
    failure << name << ": frame " << i - change.first << " of " << change.last - change.first
            << " (present " << f.present << ") shows neither the page left (" << from_left
            << "), nor black, nor the page entered (" << from_entered << ")";
    if (phase > 0) failure << " after " << (phase == 1 ? "black" : "the page entered");
    // Each PNG's path is added to the message only when it was written.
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
