// Encoder for every kind of picture the engine draws: run-coded sprites with
// key and delta frames, bitmaps, screen backgrounds (plain and glassed), with
// an optional palette block. Runs never hold a 0 byte, so a sprite drawn
// clipped and unclipped shows the same pixels. Test fixtures build their
// pictures from small ASCII-art grids.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace standin {

// A rectangle of colour indexes, row by row; 0 is transparent.
struct Grid {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Grid() = default;
  Grid(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// ASCII art: '.' and ' ' are 0, '0'..'9' are 0..9, 'A'..'Z' are 10..35 unless
// legend names the character. Every row must have the same length.
Grid Ascii_Grid(std::initializer_list<const char*> rows,
                const std::map<char, std::uint8_t>& legend = {});
Grid Ascii_Grid(const std::vector<std::string>& rows,
                const std::map<char, std::uint8_t>& legend = {});

// A colour of a palette block: 6-bit red, green, blue.
using Rgb = std::array<std::uint8_t, 3>;

struct Picture_Desc {
  // 0 run-coded sprite, 1 bitmap, 2 screen background (frames of 640x480).
  int kind = 0;
  bool glassed = false;
  bool full_store = false;    // the 0x04 flag
  bool advance_rule = false;  // the 0x20 flag
  std::uint8_t repeat_frame = 0;
  // Sprites: frames whose number is a multiple are stored whole; the others
  // hold only the pixels that changed since the frame before (0 = only frame
  // 0 is whole).
  std::uint8_t key_interval = 0;
  std::int16_t current_frame = 0;
  std::uint8_t group_count = 0;
  // The complete image of each frame; all the same size.
  std::vector<Grid> frames;
  // Own palette block: colours from palette_start, when not empty.
  std::int16_t palette_start = 0;
  std::vector<Rgb> palette;
};

// The picture bytes as an archive entry holds them. Fails (std::invalid_argument)
// on frames of different sizes, a background not 640x480, a kind outside 0..2,
// or a delta frame that turns a pixel transparent (runs cannot clear pixels).
std::vector<std::uint8_t> Write_Picture(const Picture_Desc& desc);

// Shorthands: one-frame sprite and bitmap.
std::vector<std::uint8_t> Write_Sprite(const Grid& image, bool glassed = false);
std::vector<std::uint8_t> Write_Bitmap(const Grid& image, bool glassed = false);

// One run-coded frame (store type, line skip, records) of the pixels of image
// that are non-zero and, when previous is given, differ from it.
std::vector<std::uint8_t> Encode_Sprite_Frame(const Grid& image, const Grid* previous = nullptr);

// A 640x480 background frame in five sections; plain sections hold {skip,
// count} pairs of 32-bit values, glassed ones byte pairs.
std::vector<std::uint8_t> Encode_Background_Frame(const Grid& screen, bool glassed);

}  // namespace standin
