// Texts used as printf formats, checked when their tables are loaded: a text
// that takes other conversions than its callers pass gives way to the
// built-in text; a text that takes them is kept.
#include "game/model/text_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "tests/game/model/tables_fixture.h"

namespace {

using tables_test::Text_Block;

class TextFormatsTest : public tables_test::GameTablesTest {};

TEST_F(TextFormatsTest, LanguageStringsFallBackWhenTheirConversionsDiffer) {
  std::vector<std::string> z(NUM_Z_STRINGS);
  const struct {
    int id;
    const char* loaded;
    const char* expected;
  } cases[] = {
      {ZS_POPULATION_OF, "%d of %d", "%d of %d"},  // same conversions: kept
      {ZS_POPULATION_OF, "%i of %i", "%i of %i"},  // %i is %d
      {ZS_POPULATION_OF, "%s/%d", "%d/%d"},        // another kind
      {ZS_POPULATION_OF, "%d", "%d/%d"},           // one too few
      {ZS_POPULATION_OF, "%d/%d/%d", "%d/%d"},     // one too many
      {ZS_POPULATION_OF, "%d/%ld", "%d/%d"},       // another width
      {ZS_POPULATION_OF, "%d/%d%", "%d/%d"},       // a dangling %
      {ZS_POPULATION_OF, "%d%%/%d", "%d%%/%d"},    // %% is no conversion
      {ZS_SHIP_NUMBER_NAME, "%n%d", "%s %d"},      // a write through %n
      {ZS_TWO_NAMES, "", "%s %s"},                 // missing text
      {ZS_EMPTY, "", ""},                          // no conversions, none given
      // A count's two forms, each taking the conversions; forms that
      // differ, or one form of them wrong, give way.
      {ZS_POPULATION_OF, "%d/%d one|%d/%d more", "%d/%d one|%d/%d more"},
      {ZS_POPULATION_OF, "%d/%d one|%d more", "%d/%d"},
      {ZS_POPULATION_OF, "%s one|%s more", "%d/%d"},
  };
  for (const auto& c : cases) {
    z.assign(NUM_Z_STRINGS, "");
    z[static_cast<std::size_t>(c.id)] = c.loaded;
    standin::Write_Lbx(dir.File("zstrings.lbx"), {Text_Block(z)});
    Load_Z_Strings();
    EXPECT_STREQ(Z_Strings(c.id), c.expected) << c.loaded;
  }
}

// A count's text gives its form for one and for the others; a text of one
// form serves every count, and a form longer than the buffer is cut.
TEST(CountForms, TheFormForTheCount) {
  char out[32];
  const struct {
    const char* text;
    long n;
    const char* form;
  } cases[] = {
      {"%d turn|%d turns", 1, "%d turn"},
      {"%d turn|%d turns", 0, "%d turns"},
      {"%d turn|%d turns", 2, "%d turns"},
      {"%d turn|%d turns", -1, "%d turns"},
      {"%d turns", 1, "%d turns"},
      {"|%d", 1, ""},
      {"%d turn|", 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(Count_Form(c.text, c.n, out, sizeof out), c.form) << c.text << " " << c.n;
  }
  char small[6];
  EXPECT_STREQ(Count_Form("a long first form|b", 1, small, sizeof small), "a lon");
  EXPECT_EQ(Count_Form(nullptr, 1, out, sizeof out), nullptr);
}

TEST_F(TextFormatsTest, MessagesAndModuleTextsFallBackToo) {
  std::vector<std::string> q(NUM_Q_STRINGS, "x");
  q[QS_NEW_HIGH_SCORE] = "A new record, %d!";
  q[QS_HALL_OF_FAME_ENTRY] = "Bravo %s!";
  standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {Text_Block(q)});
  Load_Q_Strings();
  EXPECT_STREQ(Q_Message(QS_NEW_HIGH_SCORE), "A new record, %s!");
  EXPECT_EQ(Q_String_Override(QS_NEW_HIGH_SCORE) != nullptr, true);
  EXPECT_STREQ(Q_Message(QS_HALL_OF_FAME_ENTRY), "Bravo %s!");
  EXPECT_EQ(Q_String_Override(QS_HALL_OF_FAME_ENTRY), nullptr);
  // A message that takes no conversions keeps a text without them.
  EXPECT_STREQ(Q_Message(QS_FIRST), "x");
  // Loading a table that holds again clears the replacement.
  q[QS_NEW_HIGH_SCORE] = "Record: %s";
  standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {Text_Block(q)});
  Load_Q_Strings();
  EXPECT_STREQ(Q_Message(QS_NEW_HIGH_SCORE), "Record: %s");

  const char* texts[NUM_LSTRINGS] = {};
  texts[LS_your_spy_steals_fmt] = "Spy: %s %d";
  texts[LS_outpost_preselected_planet_fmt] = "Outpost on %s?";
  texts[LS_anomaly_msg] = "Anomaly 100%";
  Check_Module_String_Formats(texts, NUM_LSTRINGS);
  EXPECT_STREQ(texts[LS_your_spy_steals_fmt], "Your spy stole %s from the %s.");
  EXPECT_STREQ(texts[LS_outpost_preselected_planet_fmt], "Outpost on %s?");
  // Even a text shown as it stands gives way when it would read as a format.
  EXPECT_STREQ(texts[LS_anomaly_msg], "Space anomaly");
  EXPECT_EQ(texts[LS_native_msg], nullptr);
}

// A damaged text is named on the log escaped: control bytes, bytes past
// ASCII, quotes and backslashes never reach the terminal as they stand.
TEST(CheckedFormat, TheLogShowsADamagedTextEscaped) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"\x1b]0;x\x07%s", "text format \"\\x1b]0;x\\x07%s\" does not take %d;"},
      {"caf\xc3\xa9 %s\n", "text format \"caf\\xc3\\xa9 %s\\x0a\" does not take %d;"},
      {"say \"%s\" \\ %x", "text format \"say \\\"%s\\\" \\\\ %x\" does not take %d;"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_STREQ(Checked_Format(c.text, "%d", "%d"), "%d");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.rfind(c.shown, 0), 0u) << log;
    for (const char ch : log) {
      const auto u = static_cast<unsigned char>(ch);
      EXPECT_TRUE(ch == '\n' || (u >= ' ' && u <= '~')) << log;
    }
  }
}

}  // namespace
