// The stand-in sounds, music, logos and clip play through the engine.
#include <gtest/gtest.h>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/palette/palette.h"
#include "engine/smack/smack.h"
#include "engine/sound/sound.h"
#include "engine/video/video.h"
#include "platform/audio.h"
#include "platform/fs.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

class MediaData : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    test::Copy_Standin_Data(testenv::Game_Dir());
    current_video_page = off_page_buffer;
  }
};

// After 30 draws the first logo is expected at frame 23.
TEST_F(MediaData, LogosPlayAsStreamedAnimations) {
  Set_File_Animation_Buffer(Allocate_Space(400000));
  Open_File_Animation("logo.LBX", 0);
  for (int i = 0; i < 30; ++i) Draw_File_Animation();
  EXPECT_EQ(Get_File_Animation_Frame(), 23);
  // The index 220 * 640 + 320 is pixel (320, 220) of a 640-wide page: that pixel must be drawn,
  // while pixel 0 stays at colour 0.
  EXPECT_NE(off_page_buffer[220 * 640 + 320], 0);
  EXPECT_EQ(off_page_buffer[0], 0);
  // Palette colours take four bytes each, so 4 * 31 is the first byte of colour 31.
  EXPECT_EQ(current_palette[4 * 31], 1);  // the logo's colours were loaded

  Open_File_Animation("logo.LBX", 1);
  Set_Refresh_Stencil();
  for (int i = 0; i < 25; ++i) Draw_File_Animation_Stencil();
  EXPECT_EQ(Get_File_Animation_Frame(), 19);
  EXPECT_NE(back_page_buffer[220 * 640 + 320], 0);
}

TEST_F(MediaData, SoundsMusicAndClip) {
  Set_Audio_Buffer(Allocate_Space(409600));
  Audio_Init();
  ASSERT_EQ(soundOn, 1);
  for (int n : {1, 24, 40, 41, 51, 68}) EXPECT_NE(Play_Sound(n), 0) << n;
  Stop_All_Sounds();
  // Sound 69 must return 0, unlike the six numbers above.
  EXPECT_EQ(Play_Sound(69), 0);
  Set_Stream_Filename("STREAM.LBX");
  EXPECT_NE(Play_Stream(10), 0);
  Set_Stream_Filename("STREAMHD.LBX");
  EXPECT_NE(Play_Stream(20), 0);
  // Entry 20 of STREAMHD.LBX plays; entry 21 must return 0.
  EXPECT_EQ(Play_Stream(21), 0);

  ASSERT_EQ(Open_Smacker_Animation("intro.lbx", 1, 0), 1);
  const int frames = Get_Smacker_Animation_Total_Frames();
  EXPECT_GT(frames, 10);
  for (int i = 0; i < frames; ++i) Draw_Smacker_Animation(160, 140);
  EXPECT_EQ(Get_Smacker_Animation_Frame(), frames - 1);
  // The clip is drawn at (160, 140), and its top-left pixel there must be colour 10 or above.
  EXPECT_GE(off_page_buffer[140 * 640 + 160], 10);
  Close_Smacker_Animation();
  Audio_Uninit();
}

}  // namespace
