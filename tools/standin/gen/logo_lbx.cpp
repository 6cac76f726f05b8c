// The opening sequence: the studio logo and the game logo ("logo.LBX",
// streamed animations drawn full screen) and the introductory clip
// ("intro.lbx", a stand-in clip with its sound).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tools/standin/clip_writer.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_check.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"
#include "tools/standin/wave_writer.h"

namespace standin {
namespace {

// Builds the opening archives: two logo animations drawn on a 640 by 480 grid and packed into one
// archive, and a 320 by 200 clip whose palette changes over its first frames, with a synthesized
// sound. Each logo builds its own palette from linear ramps, draws its frames with Disk and simple
// shape tests, and hands the frame list to Write_Picture. Write_Opening writes both archives, and
// Check_Logos later reads the logo archive back and checks each entry's header against fixed
// limits. The registrations at the end hook the generator, the check and the manifest into the
// tool's registry.
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// Paints every pixel within radius r of (cx, cy) with the colour the callback gives for the
// truncated distance, with the loops clamped to the grid; a pixel 3 across and 4 down from the
// centre gets d = 5. Pixels outside the circle keep their colour, so repeated calls layer on one
// another.
void Disk(Grid& g, int cx, int cy, int r, std::uint8_t (*color)(int dist, int x, int y)) {
  for (int y = std::max(0, cy - r); y <= std::min(g.height - 1, cy + r); ++y)
    for (int x = std::max(0, cx - r); x <= std::min(g.width - 1, cx + r); ++x) {
      const int dx = x - cx, dy = y - cy;
      const int d2 = dx * dx + dy * dy;
      if (d2 <= r * r)
        g.at(x, y) = color(static_cast<int>(std::sqrt(static_cast<double>(d2))), x, y);
    }
}

// Returns count colours stepping linearly from from to to in integer arithmetic, both ends
// included. std::max keeps a count of 1 from dividing by zero, and that count yields just from.
// For Ramp(15, {4,8,30}, {30,44,63}), entry i = 7 has red 4 + 26 * 7 / 14 = 17.
std::vector<Rgb> Ramp(int count, Rgb from, Rgb to) {
  std::vector<Rgb> out;
  for (int i = 0; i < count; ++i) {
    Rgb c;
    for (int k = 0; k < 3; ++k)
      c[k] = static_cast<std::uint8_t>(from[k] + (to[k] - from[k]) * i / std::max(1, count - 1));
    out.push_back(c);
  }
  return out;
}

// Studio logo: a disk of blue rings growing from the centre, then a gold
// star lighting up in its middle. Palette: 0 black, 1..15 blues, 16..31 golds.
Bytes Studio_Logo() {
  Picture_Desc desc;
  desc.palette_start = 0;
  desc.palette.push_back(Rgb{0, 0, 0});
  for (const Rgb& c : Ramp(15, Rgb{4, 8, 30}, Rgb{30, 44, 63})) desc.palette.push_back(c);
  for (const Rgb& c : Ramp(16, Rgb{40, 24, 0}, Rgb{63, 60, 40})) desc.palette.push_back(c);
  Grid g(kScreenW, kScreenH);
  // The grid carries over between frames: each frame's disk repaints the centre, and from frame 15
  // the star is stamped on top afterwards.
  for (int f = 0; f < 24; ++f) {
    // The radius grows by 10 a frame and stops at 150 from frame 14 on. The ring colour cycles
    // every 10 pixels through indices 1..15, so d = 150 wraps back to 1.
    const int r = std::min(150, 10 + 10 * f);
    Disk(g, 320, 220, r,
         [](int d, int, int) { return static_cast<std::uint8_t>(1 + (d / 10) % 15); });
    // From frame 15 the star grows 8 pixels a frame, reaching 72 at frame 23. The two slanted
    // diamond tests together keep only four points along the axes, coloured from gold 31 at the
    // centre down to 16 once |x| + |y| reaches 90.
    if (f >= 15) {
      const int size = 8 * (f - 14);
      for (int y = -size; y <= size; ++y)
        for (int x = -size; x <= size; ++x)
          if (std::abs(x) * 4 + std::abs(y) <= size * 4 &&
              std::abs(x) + std::abs(y) * 4 <= size * 4)
            g.at(320 + x, 220 + y) =
                static_cast<std::uint8_t>(31 - std::min(15, (std::abs(x) + std::abs(y)) / 6));
    }
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// Game logo: a ringed planet with a band of light sweeping across it.
// Palette: 0 black, 1..16 planet shades, 17..32 the lit shades, 33 the ring.
Bytes Game_Logo() {
  Picture_Desc desc;
  desc.palette_start = 0;
  desc.palette.push_back(Rgb{0, 0, 0});
  for (const Rgb& c : Ramp(16, Rgb{40, 30, 10}, Rgb{10, 6, 2})) desc.palette.push_back(c);
  for (const Rgb& c : Ramp(16, Rgb{63, 56, 30}, Rgb{30, 24, 8})) desc.palette.push_back(c);
  desc.palette.push_back(Rgb{50, 50, 56});
  Grid base(kScreenW, kScreenH);
  // Planet shades run from 1 at the centre to 16 at the rim (d = 90 gives 1 + 15).
  Disk(base, 320, 220, 90,
       [](int d, int, int) { return static_cast<std::uint8_t>(1 + d * 15 / 90); });
  // Traces the ring as three ellipses, 150..152 wide and 34..36 tall, in 0.1 degree steps. Points
  // with sin(t) > 0 lie below the centre on screen and are drawn over the planet. The rest are
  // drawn only beyond the planet's 90-pixel half width, so the ring's far side is hidden behind
  // it.
  for (int a = 0; a < 3600; ++a) {
    const double t = a * M_PI / 1800;
    for (int w = 0; w < 3; ++w) {
      const int x = 320 + static_cast<int>((150 + w) * std::cos(t));
      const int y = 220 + static_cast<int>((34 + w) * std::sin(t));
      if (std::sin(t) > 0 || std::abs(x - 320) > 90) base.at(x, y) = 33;
    }
  }
  // Each frame starts from a fresh copy of base, so only one 12-column band is lit at a time,
  // starting at x = 220 + 10f (220 at frame 0, 410 at frame 19). Planet shades 1..16 move to their
  // lit twins 17..32, while black and the ring colour 33 are untouched.
  for (int f = 0; f < 20; ++f) {
    Grid g = base;
    const int band = 220 + 10 * f;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = band; x < band + 12; ++x)
        if (g.at(x, y) >= 1 && g.at(x, y) <= 16)
          g.at(x, y) = static_cast<std::uint8_t>(g.at(x, y) + 16);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// The introductory clip: stars drifting outward while a planet rises, under
// a title that brightens.
Clip_Desc Intro_Clip() {
  // The clip's 30 frames at 80 ms last 2400 ms, the same length as its tone. Every colour starts
  // black, so index 10 (the frames' background) and the title colour 150 stay invisible until they
  // are changed.
  Clip_Desc desc;
  desc.frame_time_ms = 80;
  desc.key_interval = 10;
  desc.palette.assign(256, Rgb{0, 0, 0});
  // Star colours 11..20 step red from 30 to 57 over fixed green 60 and blue 63.
  for (int c = 11; c <= 20; ++c)
    desc.palette[c] = Rgb{static_cast<std::uint8_t>(30 + 3 * (c - 11)), 60, 63};
  for (int c = 100; c <= 140; ++c)
    desc.palette[c] =
        Rgb{static_cast<std::uint8_t>(4 + (c - 100) / 4), static_cast<std::uint8_t>(10 + (c - 100)),
            static_cast<std::uint8_t>(20 + (c - 100))};
  constexpr int kW = 320, kH = 200, kStars = 60;
  constexpr std::uint8_t kTitleColor = 150;
  constexpr int kTitleFadeFrames = 8;
  const FontStyleImage title_font = Stand_In_Font_Styles()[4];
  // The title is checked in the colours it rises to.
  std::vector<Rgb> lit = desc.palette;
  lit[kTitleColor] = Rgb{63, 63, 47};
  const Stamp_Palette shown(lit);
  // A fixed-seed linear congruential generator that returns the bits above 16, so the star
  // positions are the same on every run.
  std::uint32_t seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  double sx[kStars], sy[kStars];
  for (int i = 0; i < kStars; ++i) {
    // Stars start at offsets -100..99 across and -60..59 down from the screen centre.
    sx[i] = static_cast<double>(next() % 200) - 100;
    sy[i] = static_cast<double>(next() % 120) - 60;
  }
  for (int f = 0; f < 30; ++f) {
    Grid g(kW, kH, 10);
    for (int i = 0; i < kStars; ++i) {
      // Offsets scale by 1 + 0.04f, reaching 2.16 at frame 29, so the stars drift outward; stars
      // that leave the screen are skipped rather than clipped.
      const double k = 1.0 + f * 0.04;
      const int x = kW / 2 + static_cast<int>(sx[i] * k), y = kH / 2 + static_cast<int>(sy[i] * k);
      if (x >= 0 && x < kW && y >= 0 && y < kH) g.at(x, y) = static_cast<std::uint8_t>(11 + i % 10);
    }
    // The planet's centre starts 60 below the bottom edge (y = 260) and rises 4 pixels a frame to
    // 144 at frame 29; only its rows on screen are visited. Colour rises with dx, from 100 at the
    // left edge to 140 at the right.
    const int cy = kH + 60 - 4 * f;
    for (int y = std::max(0, cy - 80); y < kH; ++y)
      for (int x = kW / 2 - 80; x <= kW / 2 + 80; ++x) {
        const int dx = x - kW / 2, dy = y - cy;
        if (dx * dx + dy * dy <= 80 * 80)
          g.at(x, y) = static_cast<std::uint8_t>(100 + std::clamp((dx + 80) * 40 / 160, 0, 40));
      }
    // The title is stamped in colour 150 on every frame, so only the palette decides whether it
    // shows.
    Stamp_Centered(g, title_font, kW / 2, 14, "THE GALAXY AWAITS", kTitleColor);
    desc.frames.push_back(g);
    // The title rises out of the dark over the first frames.
    if (f >= 1 && f <= kTitleFadeFrames) {
      std::vector<Rgb> p = desc.palette;
      // Frame f's palette gives the title grey level 63 * f / 8, with three quarters of it in
      // blue: 7 at frame 1, then 63 with blue 47 at frame 8, which matches the lit palette above.
      const auto level = static_cast<std::uint8_t>(63 * f / kTitleFadeFrames);
      p[kTitleColor] = Rgb{level, level, static_cast<std::uint8_t>(level * 3 / 4)};
      desc.palette_changes[f] = p;
    }
  }
  // 22050 Hz, one channel, 8-bit samples, with a single noisy tone sweeping from 60 to 240 Hz over
  // 2400 ms at amplitude 0.3.
  desc.wave = Wave_File(22050, 1, 8,
                        Synth_8bit_Mono(22050, {[] {
                                          Tone t;
                                          t.start_hz = 60;
                                          t.end_hz = 240;
                                          t.ms = 2400;
                                          t.amplitude = 0.3;
                                          t.noise = 0.5;
                                          return t;
                                        }()},
                                        11));
  return desc;
}

void Write_Opening(const std::string& outdir) {
  // Entry 0 is the studio logo and entry 1 the game logo, matching the manifest's range 0..1.
  Write_Lbx(outdir + "/logo.LBX", {Studio_Logo(), Game_Logo()});
  Write_Clip(outdir + "/intro.lbx", Intro_Clip());
}

// The logos are played as streamed animations: both run-coded with their own
// palette, the game logo without glass (it is drawn differentially), and each
// header, frame table and palette inside the 8,192 bytes the player keeps.
std::string Check_Logos(const std::string& outdir) {
  std::vector<std::uint8_t> file;
  // Returns an empty string when both logos pass, and otherwise a message for the first failure.
  if (!Read_File_Bytes(outdir + "/logo.LBX", file)) return "logo.LBX missing";
  if (file.size() < 2048) return "logo.LBX: no archive header";
  for (int n = 0; n < 2; ++n) {
    std::int32_t start;
    // Entry n's start offset is read from byte 8 + 4n of the archive header, in host byte order.
    std::memcpy(&start, file.data() + 8 + 4 * n, 4);
    const std::uint8_t* p = file.data() + start;
    std::int16_t frames, count;
    std::memcpy(&frames, p + 6, 2);
    // The frame count sits at offset 6. A table of frames + 1 four-byte values follows the first
    // 12 bytes, so with 24 frames the palette part starts at 12 + 100 = 112.
    const std::size_t palette = 12 + 4 * static_cast<std::size_t>(frames + 1);
    std::memcpy(&count, p + palette + 2, 2);
    // The flag byte at offset 11 must have bit 0x10 set and bits 0x03 and 0x08 clear.
    if ((p[11] & 0x03) != 0 || (p[11] & 0x08) != 0 || (p[11] & 0x10) == 0)
      return "logo " + std::to_string(n) + ": not a plain run-coded picture with a palette";
    // The palette part, 4 more bytes and 4 bytes per counted item must all end within the first
    // 8192 bytes of the entry.
    if (palette + 4 + 4 * static_cast<std::size_t>(count) > 8192)
      return "logo " + std::to_string(n) + ": header area too large";
  }
  return "";
}

ManifestCheckRegistration logos_check("logos as streamed animations", Check_Logos);

GeneratorRegistration opening_generator("logos and intro clip", 30, Write_Opening);

ManifestRegistration opening_manifest({
    {"logo.LBX", 0, 1, Kind::Picture, "studio and game logos (streamed animations)"},
    {"intro.lbx", 0, 0, Kind::Clip, "introductory clip (Play_Cinematic)"},
});

}  // namespace
}  // namespace standin
