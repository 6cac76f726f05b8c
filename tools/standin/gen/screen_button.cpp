/*
 * Builds a button picture through Write_Picture: each frame is the face colour filled over the
 * whole size, an edge around it, and the label stamped in the middle. A plain button has two
 * frames, the unpressed one first. A dimmed button has only the first.
 */
#include "tools/standin/gen/screen_button.h"

#include <vector>

#include "tools/standin/font_builder.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/text_stamp.h"

namespace standin {

Bytes Screen_Button(const std::string& label, int w, int h, bool dim) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  Picture_Desc desc;
  desc.key_interval = 1;
  // The first face is the plain gray one and the second the yellow pressed one. When dim, both are
  // dark gray and only the first is used.
  const std::uint8_t faces[2] = {dim ? color::DARK_GRAY : color::Ramp(color::RAMP_GRAY, 12),
                                 dim ? color::DARK_GRAY : color::Ramp(color::RAMP_YELLOW, 12)};
  for (int k = 0; k < (dim ? 1 : 2); ++k) {
    Grid g(w, h, faces[k]);
    Frame(g, 0, 0, w - 1, h - 1, dim ? color::GRAY : color::GOLD);
    // The small arrow buttons take the small face, which their height holds.
    const FontStyleImage& face = h < 18 ? styles[0] : styles[1];
    // The label's y is (h - base_height) / 2. For example, a 24-high button with a base height of
    // 10 gives 7.
    Stamp_Centered(g, face, w / 2, (h - face.base_height) / 2, label,
                   dim ? color::LIGHT_GRAY : color::BLACK);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

}  // namespace standin
