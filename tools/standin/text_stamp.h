// Drawing into stand-in pictures: text in a style of the stand-in font, and
// frames and filled rectangles (inclusive corners).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/picture_writer.h"

namespace standin {

int Text_Width(const FontStyleImage& f, const std::string& text);
// Every pixel of the glyphs in one colour, clipped to the grid. A text that
// loses pixels to the clipping is noted in Cut_Texts: a caption must fit its
// picture whole, descenders included.
void Stamp_Text(Grid& g, const FontStyleImage& f, int x, int y, const std::string& text,
                std::uint8_t color);
// The texts stamped since the last Clear_Cut_Texts that did not fit their
// pictures, each with its place.
const std::vector<std::string>& Cut_Texts();
void Clear_Cut_Texts();
// A text must read in its picture: its letters stand 3:1 against what they
// cover, in the screens' palette (as the game's own text check asks of a
// printed text), or against the text's own shadow where a copy of it was
// stamped a pixel or two away just before. Over transparent pixels the
// ground is unknown and not counted. The texts stamped since the last
// Clear_Dim_Texts that fall short on more than a fifth of their pixels, each
// with its colours and place, after the name of the generator that stamped
// it ("name: ") while the generators run.
const std::vector<std::string>& Dim_Texts();
void Clear_Dim_Texts();
// The same check for a text drawn by other means (a label of the built-in
// alphabet): the colours its letters covered, one per letter pixel.
void Check_Text_Readable(const Grid& g, int x, int y, const std::string& text, std::uint8_t color,
                         const std::vector<std::uint8_t>& grounds);
// While one lives, stamped texts are checked in the colours a picture of
// its own palette shows (a clip's, a logo's) rather than in the screens'
// palette: colours from `start` on are the palette's, the others black.
class Stamp_Palette {
 public:
  explicit Stamp_Palette(const std::vector<Rgb>& colors, int start = 0);
  explicit Stamp_Palette(const std::array<Rgb, 256>& colors);
  ~Stamp_Palette();
  Stamp_Palette(const Stamp_Palette&) = delete;
  Stamp_Palette& operator=(const Stamp_Palette&) = delete;

 private:
  std::array<Rgb, 256> colors_{};
  const std::array<Rgb, 256>* outer_;
};
// The palettes (numbers of the font archive's) the screens show a
// generator's pictures under: its texts must read in each of them. A
// generator not named is the galaxy screen's (palette 0).
const std::vector<int>& Palettes_Shown_Under(const std::string& generator);
// The ink that reads best on a face of one colour, in the palette texts are
// checked in: white or black, whichever stands out more (one of them always
// stands 4.5:1 or more).
std::uint8_t Ink_On(std::uint8_t face);
void Stamp_Centered(Grid& g, const FontStyleImage& f, int cx, int y, const std::string& text,
                    std::uint8_t color);
void Frame(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t color);
void Fill(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t color);
// A deep-space plate: scattered gray stars over black.
Grid Star_Field(int width, int height, std::uint32_t seed);
// A button of two frames (up, pressed) with its label centred.
Picture_Desc Labelled_Button_Frames(const FontStyleImage& f, const std::string& label, int width,
                                    int height);
std::vector<std::uint8_t> Labelled_Button(const FontStyleImage& f, const std::string& label,
                                          int width = 70, int height = 23);
// A 640x480 grid as a screen background picture.
std::vector<std::uint8_t> Screen_Background(const Grid& screen);

}  // namespace standin
