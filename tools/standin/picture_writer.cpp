#include "tools/standin/picture_writer.h"

namespace standin {
Grid Ascii_Grid(std::initializer_list<const char*>, const std::map<char, std::uint8_t>&) {
  return {};
}
Grid Ascii_Grid(const std::vector<std::string>&, const std::map<char, std::uint8_t>&) {
  return {};
}
std::vector<std::uint8_t> Write_Picture(const Picture_Spec&) {
  return {};
}
std::vector<std::uint8_t> Write_Sprite(const Grid&, bool) {
  return {};
}
std::vector<std::uint8_t> Write_Bitmap(const Grid&, bool) {
  return {};
}
std::vector<std::uint8_t> Encode_Sprite_Frame(const Grid&, const Grid*) {
  return {};
}
std::vector<std::uint8_t> Encode_Background_Frame(const Grid&, bool) {
  return {};
}
}  // namespace standin
