// The music layer over the headless audio kit: background and combat pieces,
// the scene pieces' state machine with fades and transitions, the second
// archive for pieces above 100, music switched off, and the log of what the
// music did.
#include "game/model/music/music.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/sound/sound.h"
#include "game/model/settings.h"
#include "platform/audio.h"
#include "platform/headless/audio.h"
#include "platform/platform.h"
#include "tests/support/headless_env.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/wave_writer.h"

namespace {

using standin::Bytes;

constexpr int kRate = 22050;

Bytes Stream_Ms(int ms) {
  return standin::Wave_File(kRate, 2, 8,
                            Bytes(static_cast<std::size_t>(kRate) * ms / 1000 * 2, 120));
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    plat::audio::set_device(plat::headless::audio_device());
    plat::headless::set_audio_available(true);
    // Pieces 1..10: 1..3 background, 4..6 combat, 7 a short scene piece.
    std::vector<Bytes> pieces{Bytes{}};
    for (int i = 1; i <= 10; ++i) pieces.push_back(Stream_Ms(i == 7 ? 150 : 3000));
    standin::Write_Lbx(testenv::Game_Dir() + "/STREAM.LBX", pieces);
    standin::Write_Lbx(testenv::Game_Dir() + "/STREAMHD.LBX", pieces);
    Set_Audio_Buffer(Allocate_Space(409600));
    Audio_Init();
    settings.music = 1;
    settings.sound_effects = 1;
  }
  void TearDown() override {
    Audio_Uninit();
    plat::audio::set_device(nullptr);
    testenv::Stop_Headless();
  }
  // Scene steps, as a scene calls them once a frame.
  void Scene(int piece, int transition, int loop, int frames) {
    for (int i = 0; i < frames; ++i) {
      Play_Streaming_Music(piece, transition, loop);
      Sound_Update();
      testenv::Run_Frames(1);
    }
  }
};

TEST_F(MusicTest, BackgroundPieceKeptWhilePlaying) {
  Play_Background_Music();
  const int piece = tok_current_stream;
  EXPECT_GE(piece, 1);
  EXPECT_LE(piece, 3);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  EXPECT_STREQ(stream_file_name, "STREAM.LBX");
  EXPECT_EQ(tok_old_music_id, -1);
  // Asked again while a background piece plays: it keeps playing.
  tok_current_stream = 2;
  Play_Background_Music();
  EXPECT_EQ(tok_current_stream, 2);
  // Combat music replaces whatever plays.
  Play_Combat_Music();
  EXPECT_GE(tok_current_stream, 4);
  EXPECT_LE(tok_current_stream, 6);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  Fade_Down_Background_Music();
  EXPECT_EQ(tok_current_stream, -1);
  EXPECT_EQ(Is_Stream_Playing(), 0);
}

TEST_F(MusicTest, ScenePieceFadesOutTheOldAndInTheNew) {
  Play_Background_Music();
  // Step 1: the change is asked for and the fade down starts.
  Play_Streaming_Music(105, MUSIC_TRANSITION_NONE, 1);
  EXPECT_EQ(tok_fade_music_flag, 2);
  EXPECT_EQ(tok_old_music_id, 105);
  EXPECT_LE(tok_current_stream, 3);  // still the old piece, fading
  // Frames later the old piece is silent and the new one starts, from the
  // second archive, fading up, and then nothing more happens.
  Scene(105, MUSIC_TRANSITION_NONE, 1, 30);
  EXPECT_EQ(tok_current_stream, 105);
  EXPECT_STREQ(stream_file_name, "STREAMHD.LBX");
  EXPECT_EQ(tok_fade_music_flag, 4);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  EXPECT_GT(Get_Stream_Volume(), 0);
  Scene(105, MUSIC_TRANSITION_NONE, 1, 5);
  EXPECT_EQ(tok_fade_music_flag, 4);
}

TEST_F(MusicTest, TransitionFollowsTheScenePiece) {
  // Piece 7 (short) then a background piece when it ends.
  Scene(7, MUSIC_TRANSITION_BACKGROUND, 1, 3);
  EXPECT_EQ(tok_current_stream, 7);
  EXPECT_EQ(tok_fade_music_flag, 3);
  Scene(7, MUSIC_TRANSITION_BACKGROUND, 1, 200);
  EXPECT_EQ(tok_fade_music_flag, 4);
  EXPECT_GE(tok_current_stream, 1);
  EXPECT_LE(tok_current_stream, 3);
  EXPECT_EQ(Is_Stream_Playing(), 1);
}

// The log as text: "+N" a piece started, "-N" one stopped.
std::string Events() {
  s_music_event events[MUSIC_LOG_SIZE];
  const int n = Take_Music_Events(events);
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (!text.empty()) text += ' ';
    text += (events[i].started != 0 ? "+" : "-") + std::to_string(events[i].piece);
  }
  return text;
}

TEST_F(MusicTest, TheLogTellsEachPieceStartedAndStopped) {
  Events();
  Play_Background_Music();
  const std::string background = std::to_string(tok_current_stream);
  EXPECT_EQ(Events(), "+" + background);
  Play_Background_Music();  // kept: nothing happens
  EXPECT_EQ(Events(), "");
  Play_Combat_Music();
  const std::string combat = std::to_string(tok_current_stream);
  EXPECT_EQ(Events(), "-" + background + " +" + combat);
  Scene(8, MUSIC_TRANSITION_NONE, 1, 30);
  EXPECT_EQ(Events(), "-" + combat + " +8");
  Scene(7, MUSIC_TRANSITION_BACKGROUND, 1, 200);
  const std::string after = std::to_string(tok_current_stream);
  EXPECT_EQ(Events(), "-8 +7 -7 +" + after);
  Stop_Background_Music();
  EXPECT_EQ(Events(), "-" + after);
  Fade_Down_Background_Music();  // nothing plays: nothing to tell
  EXPECT_EQ(Events(), "");
  // A long run keeps its last events.
  for (int i = 0; i < MUSIC_LOG_SIZE; ++i) Play_Combat_Music();
  s_music_event events[MUSIC_LOG_SIZE];
  ASSERT_EQ(Take_Music_Events(events), MUSIC_LOG_SIZE);
  EXPECT_EQ(events[MUSIC_LOG_SIZE - 1].started, 1);
  EXPECT_EQ(events[MUSIC_LOG_SIZE - 1].piece, tok_current_stream);
  EXPECT_EQ(events[MUSIC_LOG_SIZE - 2].started, 0);
}

TEST_F(MusicTest, WithoutASoundDeviceTheBackgroundPieceIsKept) {
  Audio_Uninit();
  plat::headless::set_audio_available(false);
  Audio_Init();
  Events();
  // Nothing can be heard, but the music layer keeps its piece as it would
  // with a device: asked again for the background, it starts none anew.
  Play_Background_Music();
  const int piece = tok_current_stream;
  EXPECT_GE(piece, 1);
  EXPECT_LE(piece, 3);
  Play_Background_Music();
  EXPECT_EQ(tok_current_stream, piece);
  EXPECT_EQ(Events(), "+" + std::to_string(piece));
}

TEST_F(MusicTest, MusicOffChangesNothingButStop) {
  settings.music = 0;
  Play_Background_Music();
  Play_Combat_Music();
  Play_Streaming_Music(7, MUSIC_TRANSITION_NONE, 1);
  Fade_Down_Background_Music();
  EXPECT_EQ(tok_current_stream, -1);
  EXPECT_EQ(tok_old_music_id, -1);
  EXPECT_EQ(Is_Stream_Playing(), 0);
  // Stop works whatever the setting.
  settings.music = 1;
  Play_Background_Music();
  settings.music = 0;
  Stop_Background_Music();
  EXPECT_EQ(Is_Stream_Playing(), 0);
  EXPECT_EQ(tok_current_stream, -1);
  // Sound effects follow their own switch.
  settings.sound_effects = 0;
  EXPECT_EQ(Qov_Play_Sound(1), 0);
}

}  // namespace
