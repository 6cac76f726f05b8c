/*
 * Tests the audio kit against the headless platform with a virtual clock. SetUp starts a headless
 * environment with audio available, runs startup, installs the digital driver and takes one sample
 * handle; TearDown shuts audio down before stopping the environment. Each test moves time with
 * Pass_Ms, which advances the clock and then polls, and checks status, position, callbacks or
 * mixed output after the poll. Timing follows from 8-bit mono at 22,050 Hz, where 1 ms is 22.05
 * bytes.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/audio.h"
#include "platform/platform.h"
#include "tests/support/headless_env.h"
#include "tools/standin/wave_writer.h"

namespace {

namespace audio = plat::audio;
using standin::Bytes;

// The callbacks and timer handlers are captureless lambdas, so what they record lives at file
// scope, and SetUp clears it before each test.
int ticks = 0;
std::vector<int> ended;

class AudioKit : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    // This is set before startup so that install_digital_driver can succeed; NoDeviceNoDriver
    // covers the case where it is false.
    plat::headless::set_audio_available(true);
    ticks = 0;
    ended.clear();
    audio::startup();
    // An ASSERT in SetUp ends the test before its body runs, so no test works with a missing
    // driver or a zero handle.
    ASSERT_TRUE(audio::install_digital_driver());
    sample = audio::allocate_sample_handle();
    ASSERT_NE(sample, 0);
  }
  void TearDown() override {
    audio::shutdown();
    testenv::Stop_Headless();
  }
  // 100 ms of 8-bit mono at 22,050 Hz: 2,205 bytes.
  static Bytes Wave(int ms = 100, std::uint8_t level = 200) {
    // Integer division gives the byte count: 22050 * 100 / 1000 = 2205, and 22050 * 50 / 1000 =
    // 1102.
    return standin::Wave_File(22050, 1, 8,
                              Bytes(static_cast<std::size_t>(22050 * ms / 1000), level));
  }
  static void Pass_Ms(int ms) {
    // Time moves only through the clock; the expectations that follow are checked after the poll
    // that comes after the advance.
    plat::clock::advance_us(static_cast<std::uint64_t>(ms) * 1000);
    plat::poll();
  }
  int sample = 0;
};

TEST_F(AudioKit, SampleEndsOnceWithItsCallback) {
  Bytes w = Wave();
  ASSERT_TRUE(audio::set_sample_file(sample, w.data(), static_cast<std::int32_t>(w.size())));
  audio::register_end_of_sample_callback(sample, [](int s) { ended.push_back(s); });
  // A loaded sample that has not been started reports done, not stopped.
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusDone);
  audio::start_sample(sample);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
  Pass_Ms(50);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
  // Fifty milliseconds is 1102.5 bytes at 22,050 Hz, so the position may land on either side; the
  // tolerance of 2 allows for that.
  EXPECT_NEAR(audio::sample_position(sample), 1102, 2);
  // At 110 ms the sample has passed its 100 ms length, so it is done and the callback has run
  // once, with its own handle.
  Pass_Ms(60);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusDone);
  EXPECT_EQ(ended, std::vector<int>{sample});
  // A further poll after the end must not call the callback again.
  Pass_Ms(100);
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AudioKit, StopResumeAndLoops) {
  Bytes w = Wave();
  audio::set_sample_file(sample, w.data(), static_cast<std::int32_t>(w.size()));
  audio::register_end_of_sample_callback(sample, [](int s) { ended.push_back(s); });
  // Three plays make 300 ms in all; time spent stopped does not count toward this, and it fires no
  // callback.
  audio::set_sample_loop_count(sample, 3);
  audio::start_sample(sample);
  Pass_Ms(50);
  audio::stop_sample(sample);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusStopped);
  Pass_Ms(500);
  EXPECT_TRUE(ended.empty());
  audio::resume_sample(sample);
  Pass_Ms(240);  // 250 ms of the 300 ms of three plays remain
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
  // After this the resumed play has run 260 ms, which is past the remaining 250 ms, so the sample
  // ends with a single callback.
  Pass_Ms(20);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusDone);
  EXPECT_EQ(ended.size(), 1u);
  // Endless.
  audio::set_sample_loop_count(sample, 0);
  audio::start_sample(sample);
  Pass_Ms(5000);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
}

TEST_F(AudioKit, PlaybackRateScalesTime) {
  Bytes w = Wave();
  audio::set_sample_file(sample, w.data(), static_cast<std::int32_t>(w.size()));
  // Playing 2,205 bytes at 44,100 per second takes 50 ms, so at 55 ms the sample is done.
  audio::set_sample_playback_rate(sample, 44100);
  audio::start_sample(sample);
  Pass_Ms(55);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusDone);
}

// The kit's own wave images (the clips' sound, the start-up's tones) are
// the RIFF/WAVE files of their 16-bit samples, as the stand-in writer makes
// them.
TEST_F(AudioKit, AWaveImageIsTheWaveFileOfItsSamples) {
  struct Case {
    std::vector<std::int16_t> samples;
    int rate, channels;
  };
  // The cases are an empty sample list, three mono samples, and stereo at 44,100 Hz that includes
  // the lowest 16-bit value.
  const Case cases[] = {{{}, 22050, 1}, {{1, -2, 300}, 22050, 1}, {{5, -5, 7, -32768}, 44100, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples.size());
    Bytes pcm;
    for (const std::int16_t v : c.samples) {
      // Each sample is written low byte first; for example, -2 becomes 0xFE followed by 0xFF.
      pcm.push_back(static_cast<std::uint8_t>(v));
      pcm.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    const std::vector<std::uint8_t> image = audio::wave_image(c.samples, c.rate, c.channels);
    EXPECT_EQ(Bytes(image.begin(), image.end()), standin::Wave_File(c.rate, c.channels, 16, pcm));
    audio::Wave_Info info;
    ASSERT_TRUE(audio::wave_info(image.data(), static_cast<std::int32_t>(image.size()), &info));
    // The data size is in bytes, two per 16-bit sample, so it is 6 for the three-sample case.
    EXPECT_EQ(info.bytes, pcm.size());
    EXPECT_EQ(info.rate, c.rate);
  }
}

TEST_F(AudioKit, BadImagesAreRefused) {
  Bytes w = Wave();
  // Twenty bytes do not reach the end of the wave header.
  EXPECT_FALSE(audio::set_sample_file(sample, w.data(), 20));  // cut inside the header
  Bytes not_pcm = w;
  // This overwrites the format tag in the wave header with a value that is not PCM.
  not_pcm[20] = 2;
  EXPECT_FALSE(audio::set_sample_file(sample, not_pcm.data(), static_cast<std::int32_t>(w.size())));
  Bytes riff = w;
  // This breaks the RIFF signature at the start of the image.
  riff[0] = 'X';
  EXPECT_FALSE(audio::set_sample_file(sample, riff.data(), static_cast<std::int32_t>(w.size())));
  // A data size beyond the image is cut to it.
  audio::Wave_Info info;
  // The header still declares 2,205 data bytes, but only 2,105 remain in the shortened image, so
  // wave_info reports 2,105.
  ASSERT_TRUE(audio::wave_info(w.data(), static_cast<std::int32_t>(w.size()) - 100, &info));
  EXPECT_EQ(info.bytes, 2205u - 100);
  EXPECT_EQ(info.rate, 22050);
}

TEST_F(AudioKit, StreamBuffersRotateAndTheEndIsMarkedByAnEmptyLoad) {
  Bytes data(2205, 100);  // 100 ms each
  // sample_buffer_ready returns the index of the stream buffer to fill next, or -1 when both
  // buffers are full.
  EXPECT_EQ(audio::sample_buffer_ready(sample), 0);
  audio::load_sample_buffer(sample, 0, data.data(), 2205);
  // Loading the first buffer starts the stream playing without a start_sample call.
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
  EXPECT_EQ(audio::sample_buffer_ready(sample), 1);
  audio::load_sample_buffer(sample, 1, data.data(), 2205);
  EXPECT_EQ(audio::sample_buffer_ready(sample), -1);
  Pass_Ms(110);
  // At 110 ms buffer 0 has been played, so it is the one to refill.
  EXPECT_EQ(audio::sample_buffer_ready(sample), 0);
  // Dry: silence, still playing, until more comes.
  Pass_Ms(500);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
  audio::load_sample_buffer(sample, 0, data.data(), 2205);
  // An empty load marks the end: playback finishes once buffer 0's 100 ms have played, not while
  // the stream is dry.
  audio::load_sample_buffer(sample, 1, nullptr, 0);
  EXPECT_EQ(audio::sample_buffer_ready(sample), -1);
  Pass_Ms(90);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusPlaying);
  Pass_Ms(20);
  EXPECT_EQ(audio::sample_status(sample), audio::kStatusDone);
}

TEST_F(AudioKit, MixingFollowsVolumeAndPan) {
  Bytes w = Wave(100, 228);  // +100 of 8-bit: 25,600 at full volume
  audio::set_sample_file(sample, w.data(), static_cast<std::int32_t>(w.size()));
  audio::start_sample(sample);
  std::int16_t out[8];
  // The output is interleaved stereo, so 4 frames fill all 8 values; with the default pan both
  // channels get the full level.
  audio::mix(out, 4);
  EXPECT_EQ(out[0], 25600);
  EXPECT_EQ(out[1], 25600);
  audio::set_sample_pan(sample, 0);  // hard left
  audio::set_sample_volume(sample, 64);
  audio::mix(out, 4);
  // Volume scales against 127: 25600 * 64 / 127 = 12900 after integer division. At hard left the
  // right channel gets nothing.
  EXPECT_EQ(out[0], 25600 * 64 / 127);
  EXPECT_EQ(out[1], 0);
  // A stopped sample adds nothing to the mix.
  audio::stop_sample(sample);
  audio::mix(out, 4);
  EXPECT_EQ(out[0], 0);
}

TEST_F(AudioKit, TimerTicksSixtyTimesASecond) {
  // register_timer returns a negative value when it fails.
  int t = audio::register_timer([] { ++ticks; });
  ASSERT_GE(t, 0);
  audio::set_timer_frequency(t, 60);
  audio::start_timer(t);
  // A hundred polls of 10 ms make one second; the tolerance of 1 allows for where the tick edges
  // fall.
  for (int i = 0; i < 100; ++i) Pass_Ms(10);
  EXPECT_NEAR(ticks, 60, 1);
}

TEST_F(AudioKit, NoDeviceNoDriver) {
  // Audio is shut down before availability changes, so that the next startup sees the new setting.
  audio::shutdown();
  plat::headless::set_audio_available(false);
  audio::startup();
  EXPECT_FALSE(audio::install_digital_driver());
  EXPECT_FALSE(audio::digital_driver());
  plat::headless::set_audio_available(true);
  // Even with audio available, a null device leaves no driver to install.
  audio::set_device(nullptr);
  EXPECT_FALSE(audio::install_digital_driver());
}

}  // namespace
