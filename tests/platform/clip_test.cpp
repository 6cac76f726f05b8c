/*
 * Tests clip playback with a four-frame clip that is built in memory and written as clip.smk into
 * the headless game folder, then opened under other spellings. The tests decode frames into a
 * caller's buffer at an offset and read back pixels and changed rectangles. They also cover frame
 * pacing on the virtual clock, refusal of damaged files, and the zero answers for a null clip.
 * Every playback follows the same order: open, to_buffer, and then for each frame do_frame, read
 * all rectangles, and next_frame.
 */
#include "platform/clip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/support/headless_env.h"
#include "tools/standin/clip_writer.h"

namespace {

using standin::Bytes;
using standin::Grid;

// A 40 x 24 clip of four frames, 100 ms apart: colour 20 with colour 21 at
// the top left; frame 1 changes pixel (2, 1) and the box (10, 5)-(12, 6);
// frame 2 a triangle of rows of different lengths; frame 3 nothing.
standin::Clip_Desc Desc() {
  // Starting from a 40 x 24 grid of colour 20, each frame after the first is a copy of the one
  // before with further changes, so that every frame differs only where Desc says it does.
  standin::Clip_Desc desc;
  Grid g(40, 24, 20);
  g.at(0, 0) = 21;
  desc.frames.push_back(g);
  g.at(2, 1) = 30;
  for (int y = 5; y < 7; ++y)
    for (int x = 10; x < 13; ++x) g.at(x, y) = 31;
  desc.frames.push_back(g);
  for (int y = 12; y < 15; ++y)
    for (int x = 20; x < 21 + (y - 12); ++x) g.at(x, y) = 32;
  desc.frames.push_back(g);
  desc.frames.push_back(g);
  for (int c = 0; c < 256; ++c)
    desc.palette.push_back(standin::Rgb{static_cast<std::uint8_t>(c % 64), 1, 2});
  return desc;
}

void Write_Bytes(const std::string& name, const Bytes& bytes) {
  // The file is owned by the returned pointer. An ASSERT in this void helper leaves only the
  // helper, not the calling test.
  plat::fs::File_Ptr f = plat::fs::open_owned(name, "wb");
  ASSERT_NE(f, nullptr);
  // Bytes that are empty still create an empty file; only the write is skipped.
  if (bytes.empty()) return;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f.get()), bytes.size());
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  // The value is copied in the host's byte order at the given offset, which must leave 4 bytes
  // inside b.
  std::memcpy(b.data() + at, &v, 4);
}

std::vector<std::vector<int>> Rects(plat::clip::Clip* clip) {
  std::vector<std::vector<int>> out;
  plat::clip::Rect r;
  while (plat::clip::next_rect(clip, &r)) out.push_back({r.x, r.y, r.width, r.height});
  return out;
}

// Plays every frame into a buffer the size of the clip; false when the
// clip does not open.
bool Play(const std::string& name) {
  plat::clip::Clip_Ptr clip(plat::clip::open(name, true));
  if (clip == nullptr) return false;
  const int w = plat::clip::width(clip.get()), h = plat::clip::height(clip.get());
  // The buffer matches the clip's reported size, so a hostile width or height must not make
  // decoding write past it.
  std::vector<std::uint8_t> page(static_cast<std::size_t>(w) * h);
  plat::clip::to_buffer(clip.get(), 0, 0, w, h, page.data());
  for (int f = 0; f < plat::clip::frame_count(clip.get()); ++f) {
    plat::clip::do_frame(clip.get());
    // The rectangles are read only to make next_rect walk the list; the result is discarded.
    Rects(clip.get());
    plat::clip::next_frame(clip.get());
  }
  return true;
}

class ClipKit : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, false, false}; }
  void SetUp() override {
    HeadlessTest::SetUp();
    file = standin::Clip_File(Desc());
    Write_Bytes("clip.smk", file);
  }
  Bytes file;
};

TEST_F(ClipKit, ChangedRectanglesAreTheBoundsOfWhatChanged) {
  // The file was written as clip.smk, so opening CLIP.SMK depends on names being matched in any
  // case.
  plat::clip::Clip_Ptr clip(plat::clip::open("CLIP.SMK", false));
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(plat::clip::decoder_loaded());
  EXPECT_EQ(plat::clip::frame_count(clip.get()), 4);
  std::vector<std::uint8_t> page(100 * 50, 0);
  // With the clip placed at (30, 10) in a page 100 wide, its pixel (0, 0) lands at index 10 * 100
  // + 30, and its last pixel (39, 23) at 33 * 100 + 69.
  plat::clip::to_buffer(clip.get(), 30, 10, 100, 50, page.data());
  EXPECT_TRUE(plat::clip::palette_changed(clip.get()));
  plat::clip::do_frame(clip.get());
  EXPECT_EQ(Rects(clip.get()), (std::vector<std::vector<int>>{{0, 0, 40, 24}}));
  EXPECT_EQ(page[10 * 100 + 30], 21);
  EXPECT_EQ(page[33 * 100 + 69], 20);
  // Row 34 of the page lies below the clip, so it keeps its initial 0.
  EXPECT_EQ(page[34 * 100 + 69], 0);
  plat::clip::next_frame(clip.get());
  // The palette is reported as changed only for the first frame; later frames do not change it.
  EXPECT_FALSE(plat::clip::palette_changed(clip.get()));
  plat::clip::do_frame(clip.get());
  // Each separate change gets its own bounds: the single pixel (2, 1) and the box 3 wide and 2
  // high at (10, 5).
  EXPECT_EQ(Rects(clip.get()), (std::vector<std::vector<int>>{{2, 1, 1, 1}, {10, 5, 3, 2}}));
  EXPECT_EQ(page[11 * 100 + 32], 30);
  // Done again: the same rectangles, written again.
  page[11 * 100 + 32] = 0;
  plat::clip::do_frame(clip.get());
  EXPECT_EQ(Rects(clip.get()), (std::vector<std::vector<int>>{{2, 1, 1, 1}, {10, 5, 3, 2}}));
  EXPECT_EQ(page[11 * 100 + 32], 30);
  plat::clip::next_frame(clip.get());
  plat::clip::do_frame(clip.get());
  // Each row of the triangle is reported as its own rectangle, one row high.
  EXPECT_EQ(Rects(clip.get()),
            (std::vector<std::vector<int>>{{20, 12, 1, 1}, {20, 13, 2, 1}, {20, 14, 3, 1}}));
  plat::clip::next_frame(clip.get());
  plat::clip::do_frame(clip.get());
  EXPECT_TRUE(Rects(clip.get()).empty());
  // Not beyond the last frame.
  plat::clip::next_frame(clip.get());
  EXPECT_EQ(plat::clip::current_frame(clip.get()), 3);
}

TEST_F(ClipKit, FramesKeepTheClipsTimeOnTheGameClock) {
  standin::Clip_Desc desc = Desc();
  // The clip is extended to 8 frames by copying the last frame, giving enough frames to test
  // pacing.
  desc.frames.resize(8, desc.frames.back());
  standin::Write_Clip("long.smk", desc);
  plat::clip::Clip_Ptr clip(plat::clip::open("long.smk", false));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(plat::clip::frame_time_us(clip.get()), 100000);
  // The first frame is due at once; after that, wait returns true for as long as the next frame is
  // early.
  EXPECT_FALSE(plat::clip::wait(clip.get()));
  plat::clip::do_frame(clip.get());
  plat::clip::next_frame(clip.get());
  EXPECT_TRUE(plat::clip::wait(clip.get()));
  // At 99,999 µs the frame is still early; one more microsecond makes it due exactly at 100 ms.
  plat::clock::advance_us(99999);
  EXPECT_TRUE(plat::clip::wait(clip.get()));
  plat::clock::advance_us(1);
  EXPECT_FALSE(plat::clip::wait(clip.get()));
  plat::clip::do_frame(clip.get());
  plat::clip::next_frame(clip.get());
  // A long pause: the frames after it keep their pace again instead of
  // racing to catch up.
  plat::clock::advance_us(5000000);
  // After a five-second pause the test expects the next two frames to be due at once and the third
  // to wait again, not to play the fifty frames the pause spans back to back.
  EXPECT_FALSE(plat::clip::wait(clip.get()));
  plat::clip::do_frame(clip.get());
  plat::clip::next_frame(clip.get());
  EXPECT_FALSE(plat::clip::wait(clip.get()));
  plat::clip::do_frame(clip.get());
  plat::clip::next_frame(clip.get());
  EXPECT_TRUE(plat::clip::wait(clip.get()));
}

TEST_F(ClipKit, DamagedAndHostileFilesAreRefusedOrPlayWithoutHarm) {
  // A missing file and an empty name both return a null clip.
  EXPECT_EQ(plat::clip::open("missing.smk", false), nullptr);
  EXPECT_EQ(plat::clip::open("", false), nullptr);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  // Each case overwrites one 32-bit field of the valid file, at the offset given, and open must
  // refuse the result.
  for (const Case& c :
       {Case{"641 wide", 4, 641}, Case{"481 high", 8, 481}, Case{"no width", 4, 0},
        Case{"no frames", 12, 0}, Case{"32768 frames", 12, 32768},
        Case{"frames beyond the file", 12, 30000}, Case{"trees beyond the file", 0x34, 100000},
        Case{"a tree table of 1 GB", 0x40, 1u << 30},
        Case{"a frame beyond the file", 108, 1u << 30}, Case{"frame rate", 16, 0x7FFFFFFF},
        Case{"signature", 0, 0x33434D53}}) {
    SCOPED_TRACE(c.what);
    Bytes bad = file;
    Put32(bad, c.at, c.value);
    Write_Bytes("bad.smk", bad);
    EXPECT_EQ(plat::clip::open("bad.smk", false), nullptr);
  }
  // Cut anywhere: refused.
  for (std::size_t n = 0; n < file.size(); n += 7) {
    Write_Bytes("cut.smk", Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_FALSE(Play("cut.smk")) << n;
  }
  // Bytes changed at random: whatever opens plays to its end.
  std::mt19937 random(3);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes bad = file;
    for (int k = 0; k < 1 + trial % 5; ++k)
      bad[random() % bad.size()] = static_cast<std::uint8_t>(random());
    Write_Bytes("bad.smk", bad);
    Play("bad.smk");
  }
}

TEST_F(ClipKit, NoClipGivesZeros) {
  // Every accessor given a null clip returns 0 or false.
  EXPECT_EQ(plat::clip::width(nullptr), 0);
  EXPECT_EQ(plat::clip::height(nullptr), 0);
  EXPECT_EQ(plat::clip::frame_count(nullptr), 0);
  EXPECT_EQ(plat::clip::current_frame(nullptr), 0);
  EXPECT_EQ(plat::clip::sound_ms(nullptr), 0);
  EXPECT_FALSE(plat::clip::wait(nullptr));
  EXPECT_FALSE(plat::clip::palette_changed(nullptr));
}

}  // namespace
