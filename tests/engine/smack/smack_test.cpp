/*
 * Plays a Smacker clip written into the game directory before each test through the engine's open,
 * draw and close calls. The described clip has three frames that add changes on top of one
 * another, so frame draws show the placed pixels, the palette copied into current_palette and the
 * rows marked in refresh_scan_list for redrawing. Each draw advances to the next frame and waits
 * for its time; the last frame is redrawn by later calls. TearDown closes the clip and detaches
 * the audio device so every test starts with nothing open.
 */
#include "engine/smack/smack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "platform/audio.h"
#include "platform/clip.h"
#include "platform/fs.h"
#include "platform/headless/audio.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tools/standin/clip_writer.h"
#include "tools/standin/wave_writer.h"

namespace {

using standin::Grid;

// A 320 x 200 clip of three frames, 100 ms apart: frame 0 all colour 20
// with colour 21 at the top left; frame 1 changes a 10 x 5 box at (50, 60);
// frame 2 one pixel at (300, 150).
standin::Clip_Desc Desc() {
  // The same grid is reused, so each frame keeps the changes of the ones before; palette colour c
  // gets red c % 64.
  standin::Clip_Desc desc;
  Grid g(320, 200, 20);
  g.at(0, 0) = 21;
  desc.frames.push_back(g);
  for (int y = 60; y < 65; ++y)
    for (int x = 50; x < 60; ++x) g.at(x, y) = 30;
  desc.frames.push_back(g);
  g.at(300, 150) = 40;
  desc.frames.push_back(g);
  for (int c = 0; c < 256; ++c)
    desc.palette.push_back(standin::Rgb{static_cast<std::uint8_t>(c % 64), 1, 2});
  return desc;
}

// Its ASSERTs leave only this helper, not the calling test.
void Write_Bytes(const std::string& name, const standin::Bytes& bytes) {
  plat::fs::File_Ptr f = plat::fs::open_owned(name, "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f.get()), bytes.size());
}

class SmackTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    standin::Write_Clip(testenv::Game_Dir() + "/clip.lbx", Desc());
  }
  void TearDown() override {
    Close_Smacker_Animation();
    plat::audio::set_device(nullptr);
    DrawingTest::TearDown();
  }
  // Rows marked touched, as {first row, last row, first column, last column}
  // in pixels (4-pixel grain); empty when nothing is marked.
  static std::vector<int> Marked() {
    // x_start and x_end count 4-pixel groups, with a negative x_start for an unmarked row; adding
    // 3 reaches the group's last pixel.
    int r1 = -1, r2 = -1, c1 = 10000, c2 = -1;
    for (int y = 0; y < 480; ++y) {
      const struct_scan_list& s = refresh_scan_list[y];
      if (s.x_start < 0) continue;
      if (r1 < 0) r1 = y;
      r2 = y;
      c1 = std::min(c1, s.x_start * 4);
      c2 = std::max(c2, s.x_end * 4 + 3);
    }
    if (r1 < 0) return {};
    return {r1, r2, c1, c2};
  }
};

// With nothing open every query is 0, drawing and closing leave the page all zero, a missing file
// fails and smk stays null.
TEST_F(SmackTest, NothingOpen) {
  EXPECT_EQ(Get_Smacker_Animation_Width(), 0);
  EXPECT_EQ(Get_Smacker_Animation_Height(), 0);
  EXPECT_EQ(Get_Smacker_Animation_Total_Frames(), 0);
  EXPECT_EQ(Get_Smacker_Animation_Frame(), 0);
  Draw_Smacker_Animation(0, 0);
  Close_Smacker_Animation();
  EXPECT_EQ(count(0), screen_pixel_size);
  EXPECT_EQ(Open_Smacker_Animation("missing.lbx", 0, 0), 0);
  EXPECT_EQ(smk, nullptr);
}

TEST_F(SmackTest, FramesDrawnAtTheirPlaceWithPaletteAndChangedRectangles) {
  // Entries 5 and 250 are preset to show that the clip does not replace them.
  current_palette[4 * 5 + 1] = 63;
  current_palette[4 * 250 + 1] = 63;
  // The upper-case name finds the file written in lower case.
  ASSERT_EQ(Open_Smacker_Animation("CLIP.LBX", 0, 0), 1);
  EXPECT_EQ(Get_Smacker_Animation_Width(), 320);
  EXPECT_EQ(Get_Smacker_Animation_Height(), 200);
  EXPECT_EQ(Get_Smacker_Animation_Total_Frames(), 3);
  Set_Refresh_Differential();

  Clear_Scan_List();
  Draw_Smacker_Animation(160, 140);
  // The 320 x 200 clip covers x 160..479 and y 140..339.
  EXPECT_EQ(at(160, 140), 21);
  EXPECT_EQ(at(161, 140), 20);
  EXPECT_EQ(at(479, 339), 20);
  EXPECT_EQ(at(480, 339), 0);
  EXPECT_EQ(at(159, 140), 0);
  EXPECT_EQ(lastkey, 1);
  // The whole clip is marked (the rectangle's far edge one beyond it).
  EXPECT_EQ(Marked(), (std::vector<int>{140, 340, 160, 483}));
  // Colours 10..245 come from the clip, flagged; the system's own stay.
  EXPECT_EQ(current_palette[4 * 10], 1);
  EXPECT_EQ(current_palette[4 * 10 + 1], 10);
  EXPECT_EQ(current_palette[4 * 245 + 1], 245 % 64);
  EXPECT_EQ(current_palette[4 * 5 + 1], 63);
  EXPECT_EQ(current_palette[4 * 250 + 1], 63);
  EXPECT_EQ(Get_Smacker_Animation_Frame(), 1);

  // The next frame waits for its time and marks only what changed.
  Clear_Scan_List();
  // Clearing entry 10's flag shows whether frame 1 brings a new palette.
  current_palette[4 * 10] = 0;
  const std::uint64_t before = plat::clock::now_us();
  Draw_Smacker_Animation(160, 140);
  // Frames are 100 ms apart; at least 90 ms must have passed.
  EXPECT_GE(plat::clock::now_us() - before, 90000u);
  EXPECT_EQ(at(210, 200), 30);
  EXPECT_EQ(at(209, 200), 20);
  // The box lands at x 210..219, y 200..204; marked rows end one beyond at 205, and columns span
  // groups 52..55, pixels 208..223.
  EXPECT_EQ(Marked(), (std::vector<int>{200, 205, 208, 223}));
  EXPECT_EQ(current_palette[4 * 10], 0);  // no new palette
  EXPECT_EQ(lastkey, 1);

  // The last frame is drawn again by every further call.
  Draw_Smacker_Animation(160, 140);
  EXPECT_EQ(Get_Smacker_Animation_Frame(), 2);
  EXPECT_EQ(at(460, 290), 40);
  // Erasing the pixel shows that the further call really redraws frame 2.
  at(460, 290) = 0;
  Draw_Smacker_Animation(160, 140);
  EXPECT_EQ(Get_Smacker_Animation_Frame(), 2);
  EXPECT_EQ(at(460, 290), 40);
  Close_Smacker_Animation();
  EXPECT_EQ(Get_Smacker_Animation_Width(), 0);
}

TEST_F(SmackTest, ClipsAtThePageEdgeAreCut) {
  ASSERT_EQ(Open_Smacker_Animation("clip.lbx", 0, 0), 1);
  // Pixels past the right and bottom edges are dropped; the rest still lands.
  Draw_Smacker_Animation(500, 400);  // reaches past the right and bottom edges
  EXPECT_EQ(at(500, 400), 21);
  EXPECT_EQ(at(639, 479), 20);
  // Frame 1 changes (50, 60)-(59, 64): at (-55, -62) only its lower right
  // corner lands on the page.
  std::fill(page(), page() + screen_pixel_size, std::uint8_t{0});
  // The changed box moves to x -5..4, y -2..2, so only x 0..4, y 0..2 appear on the cleared page.
  Draw_Smacker_Animation(-55, -62);
  EXPECT_EQ(at(0, 0), 30);
  EXPECT_EQ(at(4, 2), 30);
  EXPECT_EQ(at(5, 0), 0);
  EXPECT_EQ(at(0, 3), 0);
}

TEST_F(SmackTest, FoundInTheSecondDirectory) {
  const std::string other = testenv::Game_Dir() + "/far";
  std::filesystem::create_directories(other);
  standin::Write_Clip(other + "/intro.lbx", Desc());
  // The clip is found only once Set_Alternate_Path names the second directory.
  EXPECT_EQ(Open_Smacker_Animation("intro.lbx", 0, 0), 0);
  Set_Alternate_Path(other.c_str());
  EXPECT_EQ(Open_Smacker_Animation("intro.lbx", 0, 0), 1);
}

TEST_F(SmackTest, DamagedClipsAreRefused) {
  const standin::Bytes file = standin::Clip_File(Desc());
  // A clip cut to its first 200 bytes is refused.
  Write_Bytes("cut.lbx", standin::Bytes(file.begin(), file.begin() + 200));
  EXPECT_EQ(Open_Smacker_Animation("cut.lbx", 0, 0), 0);
  standin::Bytes wide = file;
  wide[5] = 0x03;  // 768 pixels wide
  Write_Bytes("wide.lbx", wide);
  EXPECT_EQ(Open_Smacker_Animation("wide.lbx", 0, 0), 0);
  EXPECT_EQ(smk, nullptr);
  // Only plain names, in the two directories.
  std::filesystem::create_directories(testenv::Game_Dir() + "/sub");
  standin::Write_Clip(testenv::Game_Dir() + "/sub/clip.lbx", Desc());
  // Names with directory parts, dot names and the empty name are refused even though sub/clip.lbx
  // exists.
  for (const char* name : {"sub/clip.lbx", "sub\\clip.lbx", "../clip.lbx", "..", ".", "sub", ""})
    EXPECT_EQ(Open_Smacker_Animation(name, 0, 0), 0) << name;
  EXPECT_EQ(Open_Smacker_Animation(nullptr, 0, 0), 0);
  EXPECT_EQ(Open_Smacker_Animation("clip.lbx", 0, 0), 1);
}

TEST_F(SmackTest, SoundPlaysThroughTheAudioKit) {
  standin::Clip_Desc desc = Desc();
  // 2,205 bytes of 8-bit mono at 22,050 Hz is 100 ms of sound.
  desc.wave = standin::Wave_File(22050, 1, 8, standin::Bytes(2205, 130));
  standin::Write_Clip(testenv::Game_Dir() + "/talk.lbx", desc);
  plat::audio::set_device(plat::headless::audio_device());
  plat::audio::startup();
  ASSERT_TRUE(plat::audio::install_digital_driver());
  plat::audio::clear_call_log();
  // The second argument asks for sound: the wave is loaded on opening, but its start waits for the
  // first draw.
  ASSERT_EQ(Open_Smacker_Animation("talk.lbx", 1, 0), 1);
  const auto& log = plat::audio::call_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "file 1 ok"), log.end());
  // The sound starts with the first frame.
  EXPECT_EQ(std::find(log.begin(), log.end(), "start 1"), log.end());
  Draw_Smacker_Animation(0, 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "start 1"), log.end());
  EXPECT_EQ(plat::audio::sample_volume(1), 127);
  EXPECT_EQ(plat::audio::sample_pan(1), 64);
  Close_Smacker_Animation();
  // Closing the clip frees sample 1.
  EXPECT_EQ(plat::audio::sample_status(1), plat::audio::kStatusFree);
  // Without the sound flag nothing plays.
  plat::audio::clear_call_log();
  ASSERT_EQ(Open_Smacker_Animation("talk.lbx", 0, 0), 1);
  EXPECT_TRUE(plat::audio::call_log().empty());
}

TEST(SmackAllocator, AlignedBlocks) {
  EXPECT_EQ(RADMALLOC(0), nullptr);
  // Zero bytes and the largest 32-bit size both give null.
  EXPECT_EQ(RADMALLOC(0xFFFFFFFFu), nullptr);
  for (std::uint32_t n : {1u, 15u, 16u, 1000u}) {
    auto* p = static_cast<std::uint8_t*>(RADMALLOC(n));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    // The byte just before each 16-aligned block holds a value from 1 to 16.
    EXPECT_GE(p[-1], 1);
    EXPECT_LE(p[-1], 16);
    // Writing the last byte shows all n bytes are usable before the block is freed.
    p[n - 1] = 7;
    RADFREE(p);
  }
  // Freeing null is accepted.
  RADFREE(nullptr);
}

}  // namespace
