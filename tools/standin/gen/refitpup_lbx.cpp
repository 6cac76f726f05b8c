// The refit popups' archive "refitpup.LBX": the popup's frame with its ship
// grid, data window and scroll bar, and its labelled buttons.
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/gen/screen_button.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

constexpr int kWidth = 346, kHeight = 460;

Bytes Popup_Frame() {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  Grid g(kWidth, kHeight, color::Ramp(color::RAMP_BLUE, 2));
  Frame(g, 0, 0, kWidth - 1, kHeight - 1, color::GOLD);
  Frame(g, 1, 1, kWidth - 2, kHeight - 2, color::GOLD);
  Stamp_Centered(g, styles[1], kWidth / 2, 26, "CHOOSE A SHIP TO REFIT", color::WHITE);
  // The ship cells (5 x 3) at their screen places less the frame's corner.
  for (int i = 0; i < 15; ++i) {
    const int x = 161 + 60 * (i % 5) - 147, y = 49 + 61 * (i / 5) - 6;
    Fill(g, x, y, x + 54, y + 55, 0);
    Frame(g, x - 1, y - 1, x + 55, y + 56, color::Ramp(color::RAMP_GRAY, 6));
  }
  Fill(g, 168 - 147, 248 - 6, 451 - 147, 417 - 6, color::Ramp(color::RAMP_BLUE, 1));
  Fill(g, 468 - 147, 69 - 6, 478 - 147, 404 - 6, color::Ramp(color::RAMP_GRAY, 4));
  return Write_Sprite(g);
}

void Write_Refit(const std::string& outdir) {
  Write_Lbx(outdir + "/refitpup.LBX",
            {Popup_Frame(), Screen_Button("Up", 24, 16), Screen_Button("Dn", 24, 16),
             Screen_Button("Cancel", 92, 23)});
}

GeneratorRegistration refit_generator("refitpup", 30, Write_Refit);

ManifestRegistration refit_manifest({
    {"refitpup.LBX", 0, 3, Kind::Picture,
     "refit popups' frame, scroll and cancel buttons (Colony_Refit_Popup)"},
});

}  // namespace
}  // namespace standin
