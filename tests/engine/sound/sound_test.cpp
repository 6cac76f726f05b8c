#include "engine/sound/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/init/init.h"
#include "platform/audio.h"
#include "platform/headless/audio.h"
#include "platform/platform.h"
#include "tests/support/fatal.h"
#include "tests/support/headless_env.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/wave_writer.h"

namespace {

using standin::Bytes;

constexpr int kRate = 22050;

// A mono 8-bit wave of the given length in milliseconds.
Bytes Wave_Ms(int ms) {
  return standin::Wave_File(kRate, 1, 8, Bytes(static_cast<std::size_t>(kRate) * ms / 1000, 140));
}

// A stereo 8-bit stream entry of the given length.
Bytes Stream_Ms(int ms) {
  return standin::Wave_File(kRate, 2, 8,
                            Bytes(static_cast<std::size_t>(kRate) * ms / 1000 * 2, 120));
}

int Count_Log(const std::string& prefix) {
  const auto& log = plat::audio::call_log();
  return static_cast<int>(std::count_if(
      log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    plat::audio::set_device(plat::headless::audio_device());
    plat::headless::set_audio_available(true);
    // Sound 0 empty, 1..40 of 50 ms, 41 of 2 s, 42 not a wave, 43 empty,
    // 44 of 100 ms.
    std::vector<Bytes> sounds{Bytes{}};
    for (int i = 1; i <= 40; ++i) sounds.push_back(Wave_Ms(50));
    sounds.push_back(Wave_Ms(2000));
    sounds.push_back(Bytes(200, 7));
    sounds.push_back(Bytes{});
    sounds.push_back(Wave_Ms(100));  // 44
    standin::Write_Lbx(testenv::Game_Dir() + "/sound.lbx", sounds);
    standin::Write_Lbx(testenv::Game_Dir() + "/stream.lbx",
                       {Bytes{}, Stream_Ms(200), Stream_Ms(3000), Bytes(60, 1)});
  }
  void TearDown() override {
    Audio_Uninit();
    plat::audio::set_device(nullptr);
    testenv::Stop_Headless();
  }

  void Start(std::int32_t buffer_bytes = 409600) {
    Set_Audio_Buffer(Allocate_Space(buffer_bytes));
    Audio_Init();
    ASSERT_EQ(soundOn, 1);
  }

  // Lets time pass in frames of 1/60 s, the update hook running each frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      plat::clock::advance_us(16667);
      plat::poll();
      Sound_Update();
    }
  }

  // Descriptors reachable from the head.
  int Blocks() {
    int n = 0;
    for (int i = soundIndices[0].next; i != -1; i = soundIndices[i].next) ++n;
    return n;
  }

  int Descriptor_Of(int num) {
    for (int i = 1; i < SOUND_INDICES; ++i)
      if (soundIndices[i].soundNum == num && soundIndices[i].state != 0) return i;
    return -1;
  }
};

TEST_F(SoundTest, SameEffectTwiceSharesOneCachedBlock) {
  Start();
  int a = Play_Sound(3);
  int b = Play_Sound(3);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  int d = Descriptor_Of(3);
  ASSERT_GT(d, 0);
  EXPECT_EQ(soundIndices[d].state, 2);
  EXPECT_EQ(Is_Sound_Playing(a), 1);
  EXPECT_EQ(Is_Sound_Playing(b), 1);

  Frames(6);  // 100 ms: both 50 ms effects have ended
  EXPECT_EQ(soundIndices[d].state, -1);
  EXPECT_EQ(Is_Sound_Playing(a), 0);
  EXPECT_EQ(Count_Log("callback"), 2);

  // Played again from the cache: same block, no new descriptor.
  int blocks = Blocks();
  std::int32_t location = soundIndices[d].location;
  int c = Play_Sound(3);
  ASSERT_NE(c, 0);
  EXPECT_EQ(Descriptor_Of(3), d);
  EXPECT_EQ(soundIndices[d].state, 1);
  EXPECT_EQ(soundIndices[d].location, location);
  EXPECT_EQ(Blocks(), blocks);
}

// The beep is the speaker's: a square tone of 110 Hz, a quarter second long,
// played with the other sounds.
TEST_F(SoundTest, TheBeepIsAQuarterSecondOfA110HertzTone) {
  Start();
  std::int32_t size = 0;
  const std::uint8_t* wave = Beep_Wave(&size);
  plat::audio::Wave_Info info;
  ASSERT_TRUE(plat::audio::wave_info(wave, size, &info));
  EXPECT_EQ(info.rate, kRate);
  EXPECT_EQ(info.format, plat::audio::kFormat16Bit);  // mono
  EXPECT_EQ(info.bytes, static_cast<std::uint32_t>(2 * (kRate / 4)));
  // A period begins with each rise: 27 whole periods and a half.
  std::vector<std::int16_t> pcm(info.bytes / 2);
  std::memcpy(pcm.data(), wave + size - static_cast<std::int32_t>(info.bytes), info.bytes);
  int rises = 0;
  for (std::size_t i = 1; i < pcm.size(); ++i) rises += pcm[i] > pcm[i - 1] ? 1 : 0;
  EXPECT_EQ(rises, 27);
  EXPECT_NE(pcm[0], 0);  // audible from its first sample
  // Samples the kit is playing (the beep is no cached sound).
  const auto sounding = [] {
    plat::audio::deliver();
    int n = 0;
    for (int h = 1; h < SOUND_HANDLES; ++h) {
      if (samples[h] != 0)
        n += plat::audio::sample_status(samples[h]) == plat::audio::kStatusPlaying ? 1 : 0;
    }
    return n;
  };
  plat::audio::clear_call_log();
  B_Key();
  EXPECT_EQ(Count_Log("start"), 1);
  Frames(12);  // 200 ms: still sounding
  EXPECT_EQ(sounding(), 1);
  Frames(6);
  EXPECT_EQ(sounding(), 0);
}

TEST_F(SoundTest, FifteenHandlesAtMost) {
  Start();
  for (int i = 0; i < 15; ++i) ASSERT_NE(Play_Sound(41), 0) << i;
  int d = Descriptor_Of(41);
  EXPECT_EQ(soundIndices[d].state, 15);
  int blocks = Blocks();
  EXPECT_EQ(Play_Sound(1), 0);
  EXPECT_EQ(Blocks(), blocks);
  EXPECT_EQ(Descriptor_Of(1), -1);
  // A stopped handle may be taken again.
  Stop_Sound(4);
  EXPECT_EQ(soundIndices[d].state, 14);
  EXPECT_EQ(Play_Sound(1), 4);
}

TEST_F(SoundTest, RefusedEffects) {
  Start(20000);
  EXPECT_EQ(Play_Sound(0), 0);
  EXPECT_EQ(Play_Sound(41), 0);  // longer than the whole buffer
  EXPECT_EQ(Play_Sound(43), 0);  // empty entry
  EXPECT_EQ(Play_Sound(45), 0);  // beyond the archive: quietly nothing
  EXPECT_EQ(Play_Sound(-3), 0);
  // -1 is the list head's number: never taken for a cached sound.
  EXPECT_EQ(Play_Sound(-1), 0);
  EXPECT_EQ(soundIndices[0].state, SOUND_HEAD_STATE);
  EXPECT_EQ(Play_Sound(42), 0);  // not a wave: its block goes back to the cache
  EXPECT_EQ(Descriptor_Of(42), -1);
  EXPECT_NE(Play_Sound(1), 0);
}

TEST_F(SoundTest, FinishedBlocksAreReusedWhenSpaceRunsOut) {
  // Room for two 50 ms effects (1,102 bytes each) and not a third.
  Start(2800);
  ASSERT_NE(Play_Sound(1), 0);
  ASSERT_NE(Play_Sound(2), 0);
  EXPECT_EQ(Play_Sound(3), 0);  // both blocks still playing
  Frames(6);
  ASSERT_NE(Play_Sound(3), 0);
  // Sound 1's finished block (first fit) now holds sound 3.
  EXPECT_EQ(Descriptor_Of(1), -1);
  EXPECT_EQ(soundIndices[Descriptor_Of(3)].location, 0);
  EXPECT_EQ(soundIndices[Descriptor_Of(2)].state, -1);
}

TEST_F(SoundTest, FinishedNeighboursAreMergedWhenNoBlockIsLargeEnough) {
  // Three 50 ms effects (1,146 bytes each) fill the buffer but 62 bytes.
  Start(3500);
  for (int n = 1; n <= 3; ++n) ASSERT_NE(Play_Sound(n), 0);
  Frames(6);
  // 100 ms needs 2,249 bytes: the finished pairs are merged and forgotten.
  ASSERT_NE(Play_Sound(44), 0);
  const int d = Descriptor_Of(44);
  EXPECT_EQ(soundIndices[d].location, 0);
  EXPECT_EQ(Descriptor_Of(1), -1);
  EXPECT_EQ(Descriptor_Of(2), -1);
  EXPECT_EQ(Descriptor_Of(3), -1);
  EXPECT_EQ(Blocks(), 3);  // the new block, what remains of the pair, the merged rest
}

TEST_F(SoundTest, NoFreeDescriptorRefusesNewEffectsButCachedOnesPlay) {
  Start();
  // Each new effect splits the free space once: 31 effects use all 32.
  for (int n = 1; n <= 31; ++n) {
    ASSERT_NE(Play_Sound(n), 0) << n;
    Frames(4);
  }
  EXPECT_EQ(Blocks(), 32);
  EXPECT_EQ(Play_Sound(32), 0);
  EXPECT_NE(Play_Sound(5), 0);
}

TEST_F(SoundTest, EndOfSampleReachesOnlyTheSoundThatEnded) {
  Start();
  int h = Play_Sound(1);
  ASSERT_NE(h, 0);
  int d1 = Descriptor_Of(1);
  // The mixer finishes the sample; the notice waits for the main thread.
  plat::audio::advance(kRate);
  EXPECT_EQ(soundIndices[d1].state, 1);
  // The next play delivers it before choosing a handle, so sound 2 gets the
  // same handle and sound 1's block is the one that finished.
  EXPECT_EQ(Play_Sound(2), h);
  int d2 = Descriptor_Of(2);
  EXPECT_EQ(soundIndices[d1].state, -1);
  EXPECT_EQ(soundIndices[d2].state, 1);
  EXPECT_EQ(Count_Log("callback"), 1);
  // A stopped sound is finished by Stop_Sound; a stale notice never follows.
  Stop_Sound(h);
  EXPECT_EQ(soundIndices[d2].state, -1);
  ASSERT_NE(Play_Sound(3), 0);
  Frames(6);
  EXPECT_EQ(soundIndices[Descriptor_Of(3)].state, -1);
  EXPECT_EQ(soundIndices[d2].state, -1);
  EXPECT_EQ(Count_Log("callback"), 2);
}

TEST_F(SoundTest, FadeoutStopsTheEffectAtZero) {
  Start();
  int h = Play_Sound(41);
  Fadeout_Sound(h, 50);
  std::vector<int> volumes;
  for (int i = 0; i < 3; ++i) {
    Sound_Update();
    volumes.push_back(Get_Sound_Volume(h));
  }
  EXPECT_EQ(volumes, (std::vector<int>{77, 27, 0}));
  EXPECT_EQ(Is_Sound_Playing(h), 0);
  EXPECT_EQ(fades[h], 0);
}

TEST_F(SoundTest, MaxVolumeLowersEffectsButNotTheStream) {
  Start();
  int effect = Play_Sound(41);
  int stream = Play_Stream(2);
  ASSERT_NE(stream, 0);
  EXPECT_EQ(Is_Sound_Playing(stream), 0);
  Set_Sound_Max_Volume(50);
  EXPECT_EQ(globalSoundVolume, 63);
  EXPECT_EQ(Get_Sound_Volume(effect), 63);
  EXPECT_EQ(plat::audio::sample_volume(samples[stream]), 127);
  EXPECT_EQ(Get_Sound_Max_Volume(), 49);
}

TEST_F(SoundTest, StreamVolumeIsCappedAndFadesInSteps) {
  Start();
  ASSERT_NE(Play_Stream(2), 0);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  Set_Stream_Max_Volume(50);
  Set_Stream_Volume(80);
  EXPECT_EQ(plat::audio::sample_volume(doubleBufferSample), 63);
  Set_Stream_Max_Volume(100);
  Set_Stream_Volume(100);
  Fade_Stream_Down(30);
  std::vector<int> volumes;
  for (int i = 0; i < 5; ++i) {
    Sound_Update();
    volumes.push_back(plat::audio::sample_volume(doubleBufferSample));
  }
  EXPECT_EQ(volumes, (std::vector<int>{97, 67, 37, 7, 0}));
  EXPECT_EQ(Get_Stream_Volume(), 0);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  // Fading up again runs to the ceiling.
  Fade_Stream_Up(30);
  for (int i = 0; i < 5; ++i) Sound_Update();
  EXPECT_EQ(Get_Stream_Volume(), 100);
  EXPECT_EQ(fadeStreamUp, 0);
  Stop_Stream();
  EXPECT_EQ(Is_Stream_Playing(), 0);
  EXPECT_EQ(doubleBufferHandle, 0);
}

TEST_F(SoundTest, StreamLoopsPlayTheEntryAgain) {
  Start();
  const std::string load_all = "load ";
  ASSERT_NE(Play_Stream(1), 0);
  Loop_Stream(2);
  Frames(120);
  // Three plays in all: each loads the 200 ms entry's 8,820 bytes once.
  int plays = 0;
  for (const std::string& line : plat::audio::call_log())
    if (line.rfind("load", 0) == 0 && line.size() > 5 && line.substr(line.size() - 5) == " 8820")
      ++plays;
  EXPECT_EQ(plays, 3);
  EXPECT_EQ(doubleBufferLoops, 0);
  EXPECT_EQ(Is_Stream_Playing(), 0);

  // Endless: restarts at the volume it had.
  ASSERT_NE(Play_Stream(1), 0);
  Loop_Stream(-1);
  Frames(120);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  EXPECT_EQ(Get_Stream_Volume(), 100);
  EXPECT_EQ(doubleBufferLoops, -1);
}

TEST_F(SoundTest, StreamsOutsideTheArchiveOrWithoutWaveHeaderAreRefused) {
  Start();
  EXPECT_EQ(Play_Stream(0), 0);
  EXPECT_EQ(Play_Stream(4), 0);  // beyond the entries
  EXPECT_EQ(Play_Stream(3), 0);  // no wave header
  EXPECT_EQ(doubleBuffering, 0);
  Set_Stream_Filename("missing.lbx");
  EXPECT_EQ(Play_Stream(1), 0);
  Sound_Update();  // nothing left half-open
}

TEST_F(SoundTest, StreamDataSizeIsClampedToTheEntry) {
  Bytes wave = Stream_Ms(100);
  wave[40] = 0xFF;  // claims far more data than the entry holds
  wave[41] = 0xFF;
  wave[42] = 0xFF;
  wave[43] = 0x00;
  standin::Write_Lbx(testenv::Game_Dir() + "/stream.lbx", {Bytes{}, wave});
  Start();
  ASSERT_NE(Play_Stream(1), 0);
  EXPECT_EQ(doubleBufferDataSize, 0);  // the first update read all there is
  Frames(30);
  EXPECT_EQ(Is_Stream_Playing(), 0);
}

TEST_F(SoundTest, StreamFilenameLeavesTheCallersStringAlone) {
  const char name[] = "STREAMHD.LBX";
  Set_Stream_Filename(name);
  EXPECT_STREQ(name, "STREAMHD.LBX");
  EXPECT_STREQ(stream_file_name, "STREAMHD.LBX");
  Set_Stream_Filename("");
  EXPECT_STREQ(stream_file_name, "STREAMHD.LBX");
}

TEST_F(SoundTest, WithoutAnAudioDeviceEverythingIsSilent) {
  plat::headless::set_audio_available(false);
  Set_Audio_Buffer(Allocate_Space(409600));
  Audio_Init();
  EXPECT_EQ(audioInitialized, 1);
  EXPECT_EQ(soundOn, 0);
  EXPECT_FALSE(plat::audio::digital_driver());
  EXPECT_EQ(Play_Sound(1), 0);
  EXPECT_EQ(Play_Stream(1), 0);
  Sound_On();
  EXPECT_EQ(soundOn, 0);
  EXPECT_EQ(Get_Sound_Pan(1), 64);
  Sound_Update();
}

TEST_F(SoundTest, SoundOffStopsEffects) {
  Start();
  int h = Play_Sound(41);
  Sound_Off();
  EXPECT_EQ(soundOn, 0);
  EXPECT_EQ(Play_Sound(1), 0);
  Sound_On();
  EXPECT_EQ(Is_Sound_Playing(h), 0);
  EXPECT_NE(Play_Sound(1), 0);
}

TEST_F(SoundTest, ClearCacheForgetsEverySound) {
  Start();
  Play_Sound(1);
  Play_Sound(2);
  Audio_Clear_Cache();
  EXPECT_EQ(Blocks(), 1);
  EXPECT_EQ(soundIndices[1].length, soundBufferSize);
  EXPECT_EQ(Descriptor_Of(1), -1);
}

TEST_F(SoundTest, PanVolumeLoopAndPitch) {
  Start();
  int h = Play_Sound(41);
  Set_Sound_Pan(h, 10);
  EXPECT_EQ(Get_Sound_Pan(h), 10);
  Set_Sound_Pan_All(300);
  EXPECT_EQ(globalSoundPan, 127);
  EXPECT_EQ(Get_Sound_Pan(h), 127);
  Set_Sound_Volume(h, 200);  // above 127: ignored
  EXPECT_EQ(Get_Sound_Volume(h), 127);
  Set_Sound_Volume(h, 40);
  EXPECT_EQ(Get_Sound_Volume(h), 40);
  Loop_Sound(h, -1);
  EXPECT_EQ(plat::audio::sample_loop_count(samples[h]), 0);
  Pitch_Bend_Sound(h, -30000);
  EXPECT_EQ(plat::audio::sample_playback_rate(samples[h]), 0);
  Pitch_Bend_Sound(h, 500);
  EXPECT_EQ(plat::audio::sample_playback_rate(samples[h]), 500);
}

TEST_F(SoundTest, AnEndedStreamKeepsItsHandleUntilTheUpdateLetsItGo) {
  Start();
  const int stream = Play_Stream(1);  // 200 ms: all of it in the first buffer
  ASSERT_NE(stream, 0);
  Sound_Update();  // the empty load that marks the end
  plat::clock::advance_us(300000);
  plat::poll();  // the stream's end is delivered; no update has run since
  const int effect = Play_Sound(44);
  ASSERT_NE(effect, 0);
  EXPECT_NE(effect, stream);
  Sound_Update();  // the stream is let go; the effect plays on
  EXPECT_EQ(doubleBufferHandle, 0);
  EXPECT_EQ(Is_Sound_Playing(effect), 1);
  EXPECT_EQ(plat::audio::sample_status(samples[effect]), plat::audio::kStatusPlaying);
}

}  // namespace
