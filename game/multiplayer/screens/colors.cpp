// The colours an empire's texts take on the multiplayer screens: on the
// multiplayer palette a ramp of its own per banner colour, on the main
// palette three of the colours its star names take.
#include "game/model/access/names.h"
#include "game/multiplayer/screens/screens.h"
#include "game/ui/text.h"

namespace {

// The second colour of each set, from the ramp's first.
constexpr int kSetStep[MP_COLOR_SETS] = {4, 2, 5};

// Banner colours whose main-palette texts stand apart from their star names'
// ramp.
constexpr int kBannerGray = 3;
constexpr int kBannerShortRamp = 4;
constexpr std::uint8_t kGrayTriple[3] = {10, 14, 23};
constexpr std::uint8_t kShortRampTriple[3] = {59, 60, 61};

}  // namespace

void Get_Player_Colors(int banner, int style, std::uint8_t colors[MP_COLOR_SETS][MP_FONT_COLORS]) {
  const int base = MP_PLAYER_FIRST_COLOR + MP_PLAYER_COLOR_COUNT * (banner & 7);
  for (int set = 0; set < MP_COLOR_SETS; ++set)
    Get_Qov_Font_Colors(style, base, base + kSetStep[set], colors[set]);
}

void Get_Main_Palette_Base_Colors(int banner, std::uint8_t triple[3]) {
  const std::uint8_t* fixed = nullptr;
  if ((banner & 7) == kBannerGray) fixed = kGrayTriple;
  if ((banner & 7) == kBannerShortRamp) fixed = kShortRampTriple;
  if (fixed != nullptr) {
    for (int i = 0; i < 3; ++i) triple[i] = fixed[i];
    return;
  }
  const int c = main_palette_player_colors[banner & 7];
  triple[0] = static_cast<std::uint8_t>(c);
  triple[1] = static_cast<std::uint8_t>(c + 2);
  triple[2] = static_cast<std::uint8_t>(c + 3);
}
