// "fonts.lbx": entry 0 the font with the glass colours, entries n + 1 the
// palettes n with their pointer images.
#include <string>
#include <vector>

#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/registry.h"

#if __has_include("tools/standin/font_builder.h")
#include "tools/standin/font_builder.h"
#define ASTRARCH_HAVE_FONT_BUILDER 1
#endif

namespace standin {
namespace {

Bytes Font_Entry() {
#ifdef ASTRARCH_HAVE_FONT_BUILDER
  return Build_Font_Entry();
#else
  // Until the font builder exists: the glass colours and an empty header.
  Bytes entry;
  for (const auto& g : Standard_Glass_Colors()) entry.insert(entry.end(), g.begin(), g.end());
  entry.resize(64 + 9052, 0);
  return entry;
#endif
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
