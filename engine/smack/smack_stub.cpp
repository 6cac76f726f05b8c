// Neutral bodies until the module lands.
#include "engine/smack/smack.h"

// The same entry points with no clip behind them: opening returns 0, every getter returns 0,
// drawing and the rest do nothing, and lastkey stays 0.
std::int32_t lastkey{};
std::int16_t Open_Smacker_Animation(const char* /*name*/, std::uint8_t /*sound_flag*/,
                                    std::uint32_t /*user_flags*/) {
  return {};
}
void Draw_Smacker_Animation(std::int16_t /*x*/, std::int16_t /*y*/) {}
void Close_Smacker_Animation() {}
std::int16_t Get_Smacker_Animation_Width() {
  return {};
}
std::int16_t Get_Smacker_Animation_Height() {
  return {};
}
std::int16_t Get_Smacker_Animation_Total_Frames() {
  return {};
}
std::int16_t Get_Smacker_Animation_Frame() {
  return {};
}
void Set_Smacker_Animation_Frame(std::int16_t /*frame*/) {}
void Set_Smacker_Palette() {}
