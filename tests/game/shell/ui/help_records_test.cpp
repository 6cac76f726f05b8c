// Every help record the program reads, as its readers name them (the entries
// of every screen's and popup's help lists and the records read by number),
// holds real help in the stand-in set: a title and a text written for it,
// and so does every record it leads on to. Each record means one thing: no
// two areas of the data set (a screen's help, the reference's topics, the
// applications) write the same record, so that a right click never shows
// another screen's help.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/lbx/lbx.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"
#include "tools/standin/ui_boxes.h"

namespace {

class HelpRecordsTest : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    test::Link_Standin_Data(testenv::Game_Dir());
    // The help archive's records read at once, as Load_Help_Entry reads
    // them one by one.
    const char* archive = Get_Help_Lbx_Name();
    const int count = Get_Farload_Data_Record_Count(archive, 0);
    raw_.resize(static_cast<std::size_t>(count) * sizeof(s_help_entry));
    Farload_Data_Static(archive, 0, raw_.data(), 0, static_cast<std::uint16_t>(count),
                        sizeof(s_help_entry));
  }
  bool Record(int n, s_help_entry* e) const {
    const std::size_t at = static_cast<std::size_t>(n) * sizeof(s_help_entry);
    return n >= 0 && at < raw_.size() && Parse_Help_Entry(raw_.data() + at, sizeof *e, e);
  }
  std::vector<std::uint8_t> raw_;
};

// What is wrong with a record a player reads, empty when nothing.
std::string Fault(int record, const s_help_entry& e) {
  if (standin::Is_Help_Stopgap(record, e)) return "the stop-gap text";
  if (e.body[0] == '\0') return "no text";
  const bool continued = static_cast<std::uint8_t>(e.title[0]) == HELP_NO_TITLE;
  if (!continued && e.title[0] == '\0') return "no title";
  return {};
}

TEST_F(HelpRecordsTest, EveryRecordTheProgramReadsHoldsRealHelp) {
  const std::vector<Help_Records_Reader>& readers = Help_Records_Readers();
  ASSERT_FALSE(readers.empty());
  std::set<int> shown_from;  // the records whose help was followed
  for (const Help_Records_Reader& reader : readers) {
    std::vector<int> records;
    reader.lister(records);
    EXPECT_FALSE(records.empty()) << reader.reader;
    for (const int first : records) {
      if (!shown_from.insert(first).second) continue;
      // The record and those it leads on to, as the help box shows them.
      int record = first;
      for (int shown = 0; shown < HELP_CHAIN_MAX; ++shown) {
        s_help_entry e;
        if (!Record(record, &e)) {
          ADD_FAILURE() << reader.reader << ": record " << record << " is missing";
          break;
        }
        const std::string fault = Fault(record, e);
        EXPECT_TRUE(fault.empty()) << reader.reader << ": record " << record << " has " << fault;
        if (e.next == 0) break;
        record = e.next == -1 ? record + 1 : e.next;
      }
    }
  }
}

TEST(HelpRecords, NoRecordIsWrittenByTwoAreas) {
  EXPECT_EQ(standin::Help_Records_Written_Twice(), std::vector<int>{});
}

// A record the help archive's lists name (a reference topic) is none that a
// screen reads by number: else the screen's help would tell the topic, or
// the topic the screen's help.
TEST_F(HelpRecordsTest, TopicsHaveRecordsOfTheirOwn) {
  std::map<int, std::string> numbered;
  std::vector<std::pair<int, std::string>> topics;
  for (const Help_Records_Reader& reader : Help_Records_Readers()) {
    std::vector<int> records;
    reader.lister(records);
    for (const int r : records) {
      if (reader.named_by == Help_Records_Named_By::kProgram) {
        numbered.emplace(r, reader.reader);
      } else {
        topics.emplace_back(r, reader.reader);
      }
    }
  }
  ASSERT_FALSE(topics.empty());
  for (const auto& [record, reader] : topics) {
    const auto screen = numbered.find(record);
    EXPECT_TRUE(screen == numbered.end())
        << reader << ": record " << record << " is also read by the " << screen->second;
  }
}

// The check itself: the stop-gap of a record nobody wrote is found, real
// help passes.
TEST_F(HelpRecordsTest, TheStopgapIsTold) {
  s_help_entry e;
  ASSERT_TRUE(Load_Help_Entry(0, &e));
  EXPECT_EQ(Fault(0, e), "the stop-gap text");
  ASSERT_TRUE(Load_Help_Entry(284, &e));  // the galaxy map's star date
  EXPECT_EQ(Fault(284, e), "");
}

}  // namespace
