// Each record of the stand-in help archive means one thing: no two areas of
// the data set (a screen's help, the reference's topics, the applications)
// write the same record, so that a right click never shows another
// screen's help.
#include <gtest/gtest.h>

#include <vector>

#include "tools/standin/ui_boxes.h"

namespace {

TEST(HelpRecords, NoRecordIsWrittenByTwoAreas) {
  EXPECT_EQ(standin::Help_Records_Written_Twice(), std::vector<int>{});
}

}  // namespace
