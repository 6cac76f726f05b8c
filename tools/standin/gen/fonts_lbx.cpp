// "fonts.lbx": entry 0 the font with the glass colours, entries n + 1 the
// palettes n with their pointer images.
#include <array>
#include <string>
#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

// The font with the glass colours whose tints the palettes hold at 240..255.
Bytes Font_Entry() {
  std::array<GlassColor, 16> glass;
  const auto standard = Standard_Glass_Colors();
  for (int g = 0; g < 16; ++g)
    glass[g] = {standard[g][0], standard[g][1], standard[g][2], standard[g][3]};
  return Encode_Font_Entry(Stand_In_Font_Styles(), glass);
}

void Write_Fonts(const std::string& outdir) {
  std::vector<Bytes> entries;
  entries.push_back(Font_Entry());
  for (int n = 0; n < PALETTE_COUNT; ++n) entries.push_back(Palette_Entry(n));
  Write_Lbx(outdir + "/fonts.lbx", entries);
}

GeneratorRegistration fonts_generator("fonts", 10, Write_Fonts);

ManifestRegistration fonts_manifest({
    {"fonts.lbx", 0, 0, Kind::Font, "font styles and glass colours (Load_Font_File)"},
    {"fonts.lbx", 1, PALETTE_COUNT, Kind::Palette,
     "palettes 0..15 with their pointer images (Load_Palette)"},
});

}  // namespace
}  // namespace standin
