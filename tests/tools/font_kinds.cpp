// Checker of the font entry of the stand-in data set.
#include "tests/tools/manifest_kinds.h"
#include "tools/standin/font_builder.h"

namespace {

std::string Check_Font(const standin_test::EntryView& e) {
  return standin::Check_Font_Entry(*e.bytes);
}

standin_test::KindValidatorRegistration font_kind(standin::Kind::Font, Check_Font);

}  // namespace
