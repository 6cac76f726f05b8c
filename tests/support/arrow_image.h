// The image the arrow's pointer list shows now, as a copy: a screen that
// takes its own pointer puts it in the arrow's place and gives the arrow
// back when it closes.
//
//   const auto arrow = testenv::Arrow_Image();
//   ...  // the screen is up
//   EXPECT_NE(testenv::Arrow_Image(), arrow);
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/video/video.h"
#include "game/model/startup.h"

namespace testenv {

inline std::vector<std::uint8_t> Arrow_Image() {
  constexpr int kBytes = MOUSE_IMAGE_SIZE * MOUSE_IMAGE_SIZE;
  if (mouse_palette == nullptr) return {};
  const std::uint8_t* image = mouse_palette + kBytes * (mouse_list_arrow[0].image_num - 1);
  return {image, image + kBytes};
}

}  // namespace testenv
