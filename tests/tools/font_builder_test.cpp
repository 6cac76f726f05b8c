#include "tools/standin/font_builder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/fonts/fonts.h"

namespace {

TEST(FontBuilder, TheStandInFontPassesItsCheck) {
  EXPECT_EQ(standin::Check_Font_Entry(standin::Build_Font_Entry()), "");
}

TEST(FontBuilder, TheCheckFindsDamagedEntries) {
  const std::vector<std::uint8_t> good = standin::Build_Font_Entry();
  auto header_at = [](std::size_t field) { return FONT_HEADER_OFFSET + field; };
  struct Case {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>&, std::size_t);
    std::size_t where;
  };
  const Case cases[] = {
      {"short", [](std::vector<std::uint8_t>& e, std::size_t) { e.resize(9000); }, 0},
      {"cut glyphs", [](std::vector<std::uint8_t>& e, std::size_t) { e.resize(e.size() - 3); }, 0},
      {"offset beyond the data",
       [](std::vector<std::uint8_t>& e, std::size_t at) { e[at + 3] = 0x10; },
       header_at(offsetof(s_font_header, data_offsets)) + 4 * 'A'},
      {"zero height",
       [](std::vector<std::uint8_t>& e, std::size_t at) { e[at] = 0, e[at + 1] = 0; },
       header_at(offsetof(s_font_header, base_height)) + 2 * 3},
      {"missing letter width", [](std::vector<std::uint8_t>& e, std::size_t at) { e[at] = 0; },
       header_at(offsetof(s_font_header, font_widths)) + 'q'},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    c.damage(bad, c.where);
    EXPECT_NE(standin::Check_Font_Entry(bad), "") << c.name;
  }
}

}  // namespace
