// Colours for texts printed over pictures: an edge in the palette's darkest
// colour and letters light enough to read where the edge does not.
#include "engine/fonts/text_check.h"
#include "engine/palette/palette.h"
#include "game/ui/text.h"

namespace {

constexpr int kFirstColor = 1, kLastColor = 254;

const std::uint8_t* Rgb(int c) {
  return current_palette + PALETTE_ENTRY_BYTES * (c & 0xFF) + 1;
}

double Contrast(int a, int b) {
  return Text_Check_Contrast(Rgb(a), Rgb(b));
}

// The lightest colour of the palette the edge does not stand out from: the
// ground the letters themselves must read against.
int Lightest_Ground_Under_Edge(int edge) {
  int lightest = edge;
  double best = 0.0;
  for (int g = 0; g < 256; ++g) {
    if (Contrast(edge, g) >= TEXT_CHECK_MIN_CONTRAST) continue;
    const double away = Contrast(edge, g);
    if (away > best) best = away, lightest = g;
  }
  return lightest;
}

bool Reads(int color, int edge, int ground) {
  return Contrast(color, edge) >= TEXT_CHECK_MIN_CONTRAST &&
         Contrast(color, ground) >= TEXT_CHECK_MIN_CONTRAST;
}

}  // namespace

int Darkest_Palette_Color() {
  // Against black, the darker colour stands out the less.
  static constexpr std::uint8_t kBlack[3] = {0, 0, 0};
  int darkest = kFirstColor;
  for (int c = kFirstColor; c <= kLastColor; ++c) {
    if (Text_Check_Contrast(Rgb(c), kBlack) < Text_Check_Contrast(Rgb(darkest), kBlack))
      darkest = c;
  }
  return darkest;
}

int Color_Reading_Over_Anything(int color, int edge) {
  // The edge is the darker: every ground it does not stand out from is at
  // most as light as this one, and letters reading against it read
  // against them all.
  const int ground = Lightest_Ground_Under_Edge(edge);
  if (Reads(color, edge, ground)) return color;
  int nearest = color;
  long best = -1;
  const std::uint8_t* want = Rgb(color);
  for (int c = kFirstColor; c <= kLastColor; ++c) {
    if (!Reads(c, edge, ground)) continue;
    const std::uint8_t* have = Rgb(c);
    long distance = 0;
    for (int k = 0; k < 3; ++k) distance += (have[k] - want[k]) * (have[k] - want[k]);
    if (best < 0 || distance < best) best = distance, nearest = c;
  }
  return nearest;
}
