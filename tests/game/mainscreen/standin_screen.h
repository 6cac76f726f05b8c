// A fixture galaxy on a headless screen with the stand-in data set: font,
// palette 0 and the main screen's texts loaded, drawing to the off page.
#pragma once
#include <gtest/gtest.h>

#include "engine/fonts/fonts.h"
#include "engine/video/video.h"
#include "game/model/texts.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace screentest {

// The stand-in set's font, palette 0 and the main screen's texts, drawing
// to the off page.
inline void Load_Standin_Screen() {
  plat::fs::set_game_dir(test::Standin_Data());
  Load_Font_File("fonts.lbx");
  Load_Palette(0, 0, 255);
  Set_Page_Off();
  Load_Q_Strings();
  Load_Z_Strings();
}

class StandinScreenTest : public fixture::GalaxyTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    Load_Standin_Screen();
  }
};

}  // namespace screentest
