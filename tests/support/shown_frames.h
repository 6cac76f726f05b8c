// What a player saw: the frames a headless run presented, each with its
// palette, recorded while a test changes screens, and the check that such a
// change shows only the page left (darkening as it fades), black, and the
// page entered (brightening): never a page half drawn or half cleared, nor
// the new screen's buttons over the old one.
//
//   testenv::Frame_Recording recording;
//   ... leave one screen for another ...
//   EXPECT_TRUE(testenv::Shows_Only(recording.Frames(), change, "main_to_info"));
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace testenv {

using plat::headless::Shown_Frame;

// Records the frames shown while it lives (at most limit of them).
class Frame_Recording {
 public:
  explicit Frame_Recording(std::size_t limit = kDefaultLimit);
  ~Frame_Recording();
  Frame_Recording(const Frame_Recording&) = delete;
  Frame_Recording& operator=(const Frame_Recording&) = delete;
  const std::vector<Shown_Frame>& Frames() const;
  // Frames shown that did not fit.
  std::uint64_t Missed() const;
  // The index of the last frame recorded (-1 while none).
  int Last() const;

  static constexpr std::size_t kDefaultLimit = 400;
};

// A rectangle of the screen, both corners included.
struct Screen_Area {
  int x1 = 0, y1 = 0, x2 = 639, y2 = 479;
};

// The pixels of the area, outside the skipped ones, that do not show black
// through the frame's palette; whether there are none.
int Pixels_Lit(const Shown_Frame& frame, const Screen_Area& area = {},
               const std::vector<Screen_Area>& skip = {});
bool Dark(const Shown_Frame& frame, const Screen_Area& area = {},
          const std::vector<Screen_Area>& skip = {});
// The pixels of the area, outside the skipped ones, whose colour indexes
// differ between two frames.
int Pixels_Differing(const Shown_Frame& a, const Shown_Frame& b, const Screen_Area& area,
                     const std::vector<Screen_Area>& skip = {});

// How a frame differs from a page shown through a palette darkened evenly
// (a fade): the pixels of another colour index, and among the others those
// whose colour is not the page's at the darkness that fits the most of
// them, give or take a step of a fade (a page in another palette, or one
// colour flashing bright).
struct Unlike {
  int drawn = 0;
  int coloured = 0;
  int darkness = 0;   // percent
  int most_off = -1;  // the colour index of the most pixels coloured otherwise
  int Total() const { return drawn + coloured; }
};
Unlike Pixels_Unlike(const Shown_Frame& frame, const Shown_Frame& page, const Screen_Area& area,
                     const std::vector<Screen_Area>& skip = {});
std::ostream& operator<<(std::ostream& out, const Unlike& u);

// A change of screens as the frames from first to last (indexes in the
// record) should show it: the page of frame first (the screen left), its
// palette perhaps darker; black; the page of frame last (the screen entered,
// once up), its palette perhaps darker (every colour alike, give or take a
// step of a fade). Within the area, outside the skipped places, a frame may
// differ from the page it shows by tolerance pixels, drawn or coloured
// otherwise (the pointer, an animation, a pulsing colour), and a black
// frame may show as many lit (the pointer).
struct Page_Change {
  int first = -1;
  int last = -1;
  Screen_Area area;
  std::vector<Screen_Area> skip;
  int tolerance = 0;
};

// Every frame of the change shows the page left, then black, then the page
// entered, in that order. A failure names the first frame that shows
// anything else (or goes back), and writes it, the page left and the page
// entered as PNGs into the test output folder (frames/NAME-*.png).
::testing::AssertionResult Shows_Only(const std::vector<Shown_Frame>& frames,
                                      const Page_Change& change, const std::string& name);

// Writes a recorded frame as a PNG into the test output folder
// (frames/NAME.png); returns its path, empty when it could not be written.
std::string Write_Frame(const Shown_Frame& frame, const std::string& name);

}  // namespace testenv
