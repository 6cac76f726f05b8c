/*
 * Plays sprite pictures stored in LBX files through the file animation calls, then reads the drawn
 * colour back from the drawing fixture's screen. Frame f of each test sprite paints colour f + 1
 * at the top left, so Play can turn pixels back into frame numbers. Before each test the fixture
 * writes a six-entry anim.lbx holding plain, looping and oversized sprites, and hands the player a
 * 4,096-byte frame buffer. Tests open an entry and draw, then check frame order, the limits on
 * frame count, buffer size and slots, and the fatal messages for bad files.
 */
#include "engine/animate/file_animation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/allocate/allocate.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "tests/engine/graphics/drawing_fixture.h"
#include "tests/support/fatal.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using standin::Bytes;
using standin::Grid;

// A sprite of `frames` whole 4 x 2 frames; frame f shows colour f + 1 at the
// top left.
Bytes Counting(int frames, bool advance_rule = false, int repeat = 0) {
  standin::Picture_Desc desc;
  desc.key_interval = 1;
  desc.advance_rule = advance_rule;
  desc.repeat_frame = static_cast<std::uint8_t>(repeat);
  for (int f = 0; f < frames; ++f) {
    Grid g(4, 2, 1);
    // The colour wraps every 250 frames so that it stays a non-zero byte even for the 677- and
    // 678-frame sprites.
    g.at(0, 0) = static_cast<std::uint8_t>(f % 250 + 1);
    desc.frames.push_back(g);
  }
  return standin::Write_Picture(desc);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  std::memcpy(b.data() + at, &v, 4);
}

class FileAnimationTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Entries 0 to 5 hold: 10 frames, 20 frames, 10 looping from frame 9, 10 looping from frame 4,
    // then 677 and 678 frames for the slot limit.
    Write("anim.lbx", {Counting(10), Counting(20), Counting(10, true, 9), Counting(10, true, 4),
                       Counting(677), Counting(678)});
    // Each frame that is drawn must fit this buffer, as FrameBufferCapacity shows.
    Set_File_Animation_Buffer(Allocate_Space(4096));
  }
  void Write(const std::string& name, const std::vector<Bytes>& entries) {
    standin::Write_Lbx(testenv::Game_Dir() + "/" + name, entries);
  }
  // Frames shown by n draws (the colour at the top left) and the frame after.
  std::vector<int> Play(int n) {
    std::vector<int> shown;
    // Each draw shows the current frame and then moves on, so the list starts at the frame current
    // when Play is called.
    for (int i = 0; i < n; ++i) {
      Draw_File_Animation();
      shown.push_back(at(0, 0) - 1);
    }
    return shown;
  }
};

TEST_F(FileAnimationTest, StopsOnTheLastFrameWithoutTheLoopFlag) {
  Open_File_Animation("anim.lbx", 0);
  // After the last frame, further draws keep showing frame 9.
  EXPECT_EQ(Play(12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
  EXPECT_EQ(Get_File_Animation_Frame(), 9);
}

TEST_F(FileAnimationTest, LoopsFromTheRepeatFrameWithTheFlag) {
  Open_File_Animation("anim.lbx", 2);  // repeat 9 of 10: back to 0
  EXPECT_EQ(Play(12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
  Open_File_Animation("anim.lbx", 3);  // repeat 4
  EXPECT_EQ(Play(14), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7}));
}

TEST_F(FileAnimationTest, SetFrameKeepsToTheLastFrame) {
  Open_File_Animation("anim.lbx", 1);
  // A frame past the end is cut to the last one, 19 of 20; a valid frame set here is the one the
  // next draw shows.
  Set_File_Animation_Frame(50);
  EXPECT_EQ(Get_File_Animation_Frame(), 19);
  Set_File_Animation_Frame(3);
  EXPECT_EQ(Play(1), (std::vector<int>{3}));
}

TEST_F(FileAnimationTest, FrameBufferCapacity) {
  const Bytes pic = Counting(2);
  // The byte span between the first two frame offsets is what one frame needs in the buffer.
  // Exactly that many bytes suffice, and one fewer is fatal at draw time.
  const std::int32_t size = static_cast<std::int32_t>(Picture_Frame_Offset(pic.data(), 1) -
                                                      Picture_Frame_Offset(pic.data(), 0));
  Write("two.lbx", {pic});
  Set_File_Animation_Buffer(Allocate_Space(size));
  Open_File_Animation("two.lbx", 0);
  Draw_File_Animation();
  EXPECT_EQ(at(0, 0), 1);
  Set_File_Animation_Buffer(Allocate_Space(size - 1));
  EXPECT_FATAL(Draw_File_Animation(), 1, "File Animation Frame Too Large");
}

TEST_F(FileAnimationTest, DamagedFrameTablesAreFatal) {
  // A frame whose end lies before its start.
  Bytes pic = Counting(3);
  // The second table offset, which ends frame 0, is set 2 bytes before frame 0's start.
  Put32(pic, PICTURE_HEADER_SIZE + 4, Picture_Frame_Offset(pic.data(), 0) - 2);
  // A frame table that does not fit the header area of 8,192 bytes.
  Bytes huge(PICTURE_HEADER_SIZE + 4 * 2100, 0);
  const std::int16_t frames = 2099;
  // The frame count is stored at byte 6 of the picture header.
  std::memcpy(huge.data() + 6, &frames, 2);
  Write("bad.lbx", {pic, huge});
  // Both kinds of damage surface only when a frame is drawn, with the same message as an
  // undersized buffer.
  Open_File_Animation("bad.lbx", 0);
  EXPECT_FATAL(Draw_File_Animation(), 1, "File Animation Frame Too Large");
  Open_File_Animation("bad.lbx", 1);
  EXPECT_FATAL(Draw_File_Animation(), 1, "File Animation Frame Too Large");
}

TEST_F(FileAnimationTest, OpeningErrors) {
  // Slots run 0 to 2 and this file's entries 0 to 5. A missing file and a file without the LBX
  // layout are fatal already at open.
  EXPECT_FATAL(Open_Multi_File_Animation("anim.lbx", 0, 3), 1, "Max 3 file animations");
  EXPECT_FATAL(Open_File_Animation("anim.lbx", -1), 1, "anim.lbx \\[entry -1\\]");
  EXPECT_FATAL(Open_File_Animation("anim.lbx", 6), 1, "exceeds number of LBX entries");
  EXPECT_FATAL(Open_File_Animation("none.lbx", 0), 1, "could not be found");
  Write("plain.lbx", {Counting(1)});
  Bytes junk(3000, 1);
  FILE* f = std::fopen((testenv::Game_Dir() + "/junk.lbx").c_str(), "wb");
  std::fwrite(junk.data(), 1, junk.size(), f);
  std::fclose(f);
  EXPECT_FATAL(Open_File_Animation("junk.lbx", 0), 1, "is not an LBX file");
}

TEST_F(FileAnimationTest, FoundInTheSecondDirectory) {
  const std::string other = testenv::Game_Dir() + "/other";
  std::filesystem::create_directories(other);
  standin::Write_Lbx(other + "/far.lbx", {Counting(3)});
  // far.lbx is absent from the game directory, so it is found only through the alternate path.
  Set_Alternate_Path(other.c_str());
  Open_File_Animation("far.lbx", 0);
  EXPECT_EQ(Play(2), (std::vector<int>{0, 1}));
}

TEST_F(FileAnimationTest, SlotsHoldAtMost677Frames) {
  Set_File_Animation_Buffer(Allocate_Space(4096));
  // Slot 0 holds the 677-frame entry, slot 1 the 678-frame one and slot 2 a 10-frame one. Opening
  // slot 1 succeeds; the limit is enforced only at draw.
  Open_Multi_File_Animation("anim.lbx", 4, 0);
  Open_Multi_File_Animation("anim.lbx", 5, 1);
  Open_Multi_File_Animation("anim.lbx", 0, 2);
  // Frame 676 is the last of 677, and after it the slot wraps to frame 0 even though entry 4 was
  // written without the loop flag.
  Set_Multi_File_Animation_Frame(0, 676);
  Draw_Multi_File_Animation(0);
  EXPECT_EQ(at(0, 0), 676 % 250 + 1);
  // The picture rule loops a slot animation from its repeat frame.
  EXPECT_EQ(Get_Multi_File_Animation_Frame(0), 0);
  Draw_Multi_File_Animation(2);
  EXPECT_EQ(Get_Multi_File_Animation_Frame(2), 1);
  // Both the plain draw and the palette draw refuse 678 frames.
  EXPECT_FATAL(Draw_Multi_File_Animation(1), 1, "Too many frames for multi file animation");
  EXPECT_FATAL(Draw_Multi_File_Animation_Palette(1), 1, "Too many frames for multi file animation");
}

TEST_F(FileAnimationTest, StencilDrawsIntoBothPagesAndRestoresTheRefreshMode) {
  Open_File_Animation("anim.lbx", 0);
  Set_Refresh_Full();
  // The refresh mode in force before the stencil draw must be the same one after it.
  const std::int32_t mode = screen_refresh_flag;
  Draw_File_Animation_Stencil();
  EXPECT_EQ(screen_refresh_flag, mode);
  EXPECT_EQ(at(0, 0), 1);
  // Frame 0 is a 4 x 2 block of colour 1, so pixel (3, 1) sits at byte 640 + 3 of the back page.
  EXPECT_EQ(back_page_buffer[0], 1);
  EXPECT_EQ(back_page_buffer[640 + 3], 1);
  EXPECT_EQ(Get_File_Animation_Frame(), 1);
  // Bitmaps cannot be drawn this way.
  standin::Picture_Desc desc;
  // Kind 1 makes a bitmap picture, which the stencil path refuses.
  desc.kind = 1;
  desc.frames = {standin::Ascii_Grid({"1"})};
  Write("bitmap.lbx", {standin::Write_Picture(desc)});
  Open_File_Animation("bitmap.lbx", 0);
  EXPECT_FATAL(Draw_File_Animation_Stencil(), 1, "Differentail File Animation Can not be bitmap");
}

TEST_F(FileAnimationTest, FramesWiderThanThePageAreCutToIt) {
  standin::Picture_Desc desc;
  desc.kind = 1;
  Grid wide(700, 2, 1);
  // Row 0 keeps the grid's fill colour 1 and row 1 is colour 2 across all 700 columns; only the
  // first 640 columns reach the screen.
  for (int x = 0; x < 700; ++x) wide.at(x, 1) = 2;
  desc.frames = {wide};
  Write("wide.lbx", {standin::Write_Picture(desc)});
  Set_File_Animation_Buffer(Allocate_Space(2000));
  Open_File_Animation("wide.lbx", 0);
  Draw_File_Animation();
  EXPECT_EQ(at(639, 0), 1);
  EXPECT_EQ(at(0, 1), 2);
  EXPECT_EQ(at(639, 1), 2);
  EXPECT_EQ(at(0, 2), 0);
  // Cutting the frame to the page does not leave clipping_flag set.
  EXPECT_EQ(clipping_flag, 0);
}

TEST_F(FileAnimationTest, PaletteBlockIsLoaded) {
  standin::Picture_Desc desc;
  desc.key_interval = 1;
  desc.frames = {standin::Ascii_Grid({"1"})};
  desc.palette_start = 30;
  // This is one palette entry at index 30. current_palette keeps 4 bytes per index: the test
  // expects the first byte to be 1 and the three colour components to follow it.
  desc.palette = {standin::Rgb{10, 20, 30}};
  Write("pal.lbx", {standin::Write_Picture(desc)});
  Open_File_Animation("pal.lbx", 0);
  Draw_File_Animation_Palette();
  EXPECT_EQ(current_palette[4 * 30 + 1], 10);
  EXPECT_EQ(current_palette[4 * 30 + 3], 30);
  EXPECT_EQ(current_palette[4 * 30], 1);
  // The palette draw loads colours only and draws no pixel.
  EXPECT_EQ(at(0, 0), 0);
}

}  // namespace
