// The fleet box's pictures.
#include "game/mainscreen/fleetbox/pictures.h"

#include "engine/cache/cache.h"
#include "engine/graphics/picture.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"

// The entry is reloaded into the global cache at each call, so the pointer should not be kept past
// another cache load.
std::uint8_t* Fleet_Picture(int entry) {
  if (main_game_button_seg == nullptr || global_cache_seg == nullptr) return nullptr;
  return Buffer_Reload(MAIN_PICTURES_ARCHIVE, entry, global_cache_seg);
}

// A missing picture gives width 0 (height 0 below) rather than a header read through null.
int Fleet_Picture_Width(int entry) {
  const std::uint8_t* p = Fleet_Picture(entry);
  return p != nullptr ? Picture_Header(p).ddx : 0;
}

int Fleet_Picture_Height(int entry) {
  const std::uint8_t* p = Fleet_Picture(entry);
  return p != nullptr ? Picture_Header(p).ddy : 0;
}

// A button number outside the table gives null, which the height helper turns into 0.
std::uint8_t* Fleet_Button(int button) {
  return button >= 0 && button < NUM_FLEET_BOX_BUTTONS ? fleet_box_button_seg[button] : nullptr;
}

int Fleet_Button_Height(int button) {
  const std::uint8_t* p = Fleet_Button(button);
  return p != nullptr ? Picture_Header(p).ddy : 0;
}
