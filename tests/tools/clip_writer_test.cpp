#include "tools/standin/clip_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>

#include "platform/audio.h"
#include "platform/clip.h"
#include "platform/fs.h"
#include "platform/headless/audio.h"
#include "tests/support/headless_env.h"
#include "tools/standin/wave_writer.h"

namespace {

using standin::Bytes;
using standin::Clip_Desc;
using standin::Grid;
using standin::Rgb;

std::vector<Rgb> Ramp(int red) {
  std::vector<Rgb> p;
  for (int c = 0; c < 256; ++c)
    p.push_back(Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(c / 4),
                    static_cast<std::uint8_t>(63 - c / 4)});
  return p;
}

// The frame as it comes back: only whole 4x4 blocks are coded, the columns
// and rows beyond them are colour 0.
Grid Coded(const Grid& g) {
  Grid out = g;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (x >= g.width / 4 * 4 || y >= g.height / 4 * 4) out.at(x, y) = 0;
  return out;
}

std::uint32_t Frame_Bytes(const Bytes& file, int frame) {
  std::uint32_t v;
  std::memcpy(&v, file.data() + 104 + 4 * frame, 4);
  return v & ~3u;
}

class ClipWriter : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, false, false}; }

  // Writes the clip, decodes every frame through the clip kit and checks
  // each against its image and the palette in force; new_palette lists the
  // frames expected to bring a palette.
  static void Round_Trip(const Clip_Desc& desc, const std::vector<int>& new_palette) {
    standin::Write_Clip("trip.smk", desc);
    plat::clip::Clip_Ptr clip(plat::clip::open("trip.smk", false));
    ASSERT_NE(clip, nullptr);
    const int w = desc.frames[0].width, h = desc.frames[0].height;
    ASSERT_EQ(plat::clip::width(clip.get()), w);
    ASSERT_EQ(plat::clip::height(clip.get()), h);
    ASSERT_EQ(plat::clip::frame_count(clip.get()), static_cast<int>(desc.frames.size()));
    EXPECT_EQ(plat::clip::frame_time_us(clip.get()), desc.frame_time_ms * 1000);
    std::vector<Rgb> palette = desc.palette;
    palette.resize(256, Rgb{0, 0, 0});
    Grid shown(w, h, 0);
    plat::clip::to_buffer(clip.get(), 0, 0, w, h, shown.pixels.data());
    for (int f = 0; f < static_cast<int>(desc.frames.size()); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      if (desc.palette_changes.count(f) != 0) {
        palette = desc.palette_changes.at(f);
        palette.resize(256, Rgb{0, 0, 0});
      }
      const bool expect_palette =
          std::find(new_palette.begin(), new_palette.end(), f) != new_palette.end();
      EXPECT_EQ(plat::clip::palette_changed(clip.get()), expect_palette);
      plat::clip::do_frame(clip.get());
      EXPECT_EQ(shown.pixels, Coded(desc.frames[f]).pixels);
      const std::uint8_t* colors = plat::clip::palette(clip.get());
      for (int c = 0; c < 256; ++c)
        ASSERT_EQ((Rgb{colors[3 * c], colors[3 * c + 1], colors[3 * c + 2]}), palette[c])
            << "colour " << c;
      plat::clip::next_frame(clip.get());
    }
  }
};

// Every block kind: frame 0 holds solid, mono and full blocks; frame 1
// changes some of them and leaves the rest (void); frame 2 changes nothing.
TEST_F(ClipWriter, EveryBlockKindComesBack) {
  Clip_Desc desc;
  desc.palette = Ramp(10);
  Grid g(32, 16, 40);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) g.at(x, y) = (x + y) % 2 ? 41 : 42;                          // mono
  for (int i = 0; i < 16; ++i) g.at(8 + i % 4, i / 4) = static_cast<std::uint8_t>(100 + i);  // full
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 32; ++x) g.at(x, y) = static_cast<std::uint8_t>(x / 4 + 200);  // solids
  desc.frames.push_back(g);
  g.at(5, 2) = 7;    // the mono block becomes full
  g.at(30, 14) = 9;  // a solid block becomes mono
  for (int y = 8; y < 12; ++y)
    for (int x = 12; x < 16; ++x) g.at(x, y) = 255;  // another solid
  desc.frames.push_back(g);
  desc.frames.push_back(g);
  Round_Trip(desc, {0});
  const Bytes file = standin::Clip_File(desc);
  // A frame of unchanged blocks is a few bits.
  EXPECT_LE(Frame_Bytes(file, 2), 4u);
}

TEST_F(ClipWriter, PaletteChangesComeBackWithTheirFrames) {
  Clip_Desc desc;
  desc.frame_time_ms = 40;
  desc.palette = Ramp(0);
  const Grid g(16, 8, 77);
  for (int f = 0; f < 5; ++f) desc.frames.push_back(g);
  std::vector<Rgb> one = Ramp(0);
  one[77] = Rgb{63, 0, 0};  // one colour
  desc.palette_changes[2] = one;
  desc.palette_changes[3] = Ramp(33);  // all of them
  desc.palette_changes[4] = Ramp(33);  // the same again: no change
  Round_Trip(desc, {0, 2, 3});
}

TEST_F(ClipWriter, SizesNotOfWholeBlocks) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{13, 7}, {3, 3}, {1, 9}, {638, 5}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Clip_Desc desc;
    desc.palette = Ramp(5);
    std::mt19937 random(static_cast<unsigned>(w * 1000 + h));
    Grid g(w, h);
    for (int f = 0; f < 4; ++f) {
      for (std::uint8_t& p : g.pixels)
        if (random() % 3 == 0) p = static_cast<std::uint8_t>(random() % 6);
      desc.frames.push_back(g);
    }
    Round_Trip(desc, {0});
  }
}

// Random pictures over a whole palette: hundreds of full blocks, every
// other frame coded whole, runs of every length up to the full screen.
TEST_F(ClipWriter, RandomPicturesAndLongRuns) {
  Clip_Desc desc;
  desc.key_interval = 2;
  std::mt19937 random(11);
  for (int c = 0; c < 256; ++c)
    desc.palette.push_back(Rgb{static_cast<std::uint8_t>(random() % 64),
                               static_cast<std::uint8_t>(random() % 64),
                               static_cast<std::uint8_t>(random() % 64)});
  Grid g(64, 48);
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 40; ++k) {
      const int bx = static_cast<int>(random() % 16), by = static_cast<int>(random() % 12);
      const int kind = static_cast<int>(random() % 3);
      const auto a = static_cast<std::uint8_t>(random()), b = static_cast<std::uint8_t>(random());
      for (int i = 0; i < 16; ++i) {
        std::uint8_t& p = g.at(4 * bx + i % 4, 4 * by + i / 4);
        p = kind == 0   ? a
            : kind == 1 ? (random() % 2 ? a : b)
                        : static_cast<std::uint8_t>(random());
      }
    }
    desc.frames.push_back(g);
  }
  Round_Trip(desc, {0});

  Clip_Desc screen;
  screen.palette = Ramp(20);
  Grid s(640, 480, 3);
  screen.frames.push_back(s);
  for (int f = 1; f < 4; ++f) {
    for (int y = 100; y < 140; ++y)
      for (int x = 100 * f; x < 100 * f + 37; ++x) s.at(x, y) = static_cast<std::uint8_t>(f);
    screen.frames.push_back(s);
  }
  Round_Trip(screen, {0});
  // One colour over the whole screen is a handful of runs.
  EXPECT_LE(Frame_Bytes(standin::Clip_File(screen), 0), 800u + 16u);
}

// The sound comes back sample for sample, plain or packed, and lasts as
// long as the frames it was cut into.
TEST_F(ClipWriter, SoundComesBackAndLastsAsLongAsItsFrames) {
  plat::headless::set_audio_available(true);
  plat::audio::startup();
  ASSERT_TRUE(plat::audio::install_digital_driver());
  struct Sound {
    int rate, channels, bits;
    bool packed;
  };
  for (const Sound& s : {Sound{22050, 1, 8, false}, Sound{22050, 2, 16, false},
                         Sound{11025, 1, 16, true}, Sound{22050, 2, 16, true}}) {
    SCOPED_TRACE(std::to_string(s.rate) + " Hz, " + std::to_string(s.channels) + " channels, " +
                 std::to_string(s.bits) + " bits" + (s.packed ? ", packed" : ""));
    Clip_Desc desc;
    desc.frame_time_ms = 80;
    desc.packed_sound = s.packed;
    desc.palette = Ramp(1);
    for (int f = 0; f < 25; ++f) desc.frames.push_back(Grid(8, 8, static_cast<std::uint8_t>(f)));
    // Two seconds of sound: 25 frames of 80 ms. Steps of every size, the
    // largest jumps wrapping around.
    const std::size_t bytes = static_cast<std::size_t>(s.rate) * 2 * s.channels * (s.bits / 8);
    Bytes pcm(bytes);
    std::mt19937 random(5);
    for (std::size_t i = 0; i < bytes; ++i)
      pcm[i] = static_cast<std::uint8_t>(i % 300 < 150 ? i * 7 : random());
    desc.wave = standin::Wave_File(s.rate, s.channels, s.bits, pcm);
    standin::Write_Clip("talk.smk", desc);
    plat::clip::Clip_Ptr clip(plat::clip::open("talk.smk", true));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(plat::clip::sound_ms(clip.get()), 2000);
    EXPECT_EQ(plat::clip::sound_ms(clip.get()),
              plat::clip::frame_count(clip.get()) * plat::clip::frame_time_us(clip.get()) / 1000);
    std::int32_t size = 0;
    const std::uint8_t* image = plat::clip::sound_image(clip.get(), &size);
    ASSERT_NE(image, nullptr);
    plat::audio::Wave_Info info;
    ASSERT_TRUE(plat::audio::wave_info(image, size, &info));
    EXPECT_EQ(info.rate, s.rate);
    EXPECT_EQ((info.format & plat::audio::kFormatStereo) != 0, s.channels == 2);
    Bytes expected;
    for (std::size_t i = 0; i < bytes; i += s.bits / 8) {
      const int v = s.bits == 8 ? (pcm[i] - 128) * 256 : pcm[i] | pcm[i + 1] << 8;
      expected.push_back(static_cast<std::uint8_t>(v & 0xFF));
      expected.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    ASSERT_EQ(info.bytes, expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image + standin::kWaveHeaderSize));
    plat::clip::Clip_Ptr quiet(plat::clip::open("talk.smk", false));
    EXPECT_EQ(plat::clip::sound_ms(quiet.get()), 0);
    EXPECT_EQ(plat::clip::sound_image(quiet.get(), &size), nullptr);
  }
  plat::audio::shutdown();
}

TEST_F(ClipWriter, RefusesWhatItCannotWrite) {
  Clip_Desc desc;
  EXPECT_THROW(standin::Clip_File(desc), std::invalid_argument);  // no frames
  desc.frames = {Grid(8, 8), Grid(8, 4)};
  EXPECT_THROW(standin::Clip_File(desc), std::invalid_argument);
  desc.frames = {Grid(644, 8)};
  EXPECT_THROW(standin::Clip_File(desc), std::invalid_argument);
  desc.frames = {Grid(8, 8)};
  desc.palette = {Rgb{64, 0, 0}};
  EXPECT_THROW(standin::Clip_File(desc), std::invalid_argument);
  desc.palette = {};
  desc.wave = Bytes(10, 1);
  EXPECT_THROW(standin::Clip_File(desc), std::invalid_argument);
}

}  // namespace
