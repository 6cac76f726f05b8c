/*
 * Tests how ambassador statements are built. Expand_Statement replaces control bytes in a variant
 * with names, articles, stars, gift and treaty labels, dates and demands, all read from the
 * computer empire's records about the human. Statement_Entry and Statement_Framed map message
 * numbers to entries and the framed suffix. Build_Statement picks a variant and returns the music
 * for its tone, and Diplomacy_Entry_Decision chooses between refusing and greeting. The fixture
 * fills in short names and English texts, so every expected string can be written out in full.
 */
#include "game/diplomacy/screen/statement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/special/random.h"
#include "game/diplomacy/screen/screen.h"
#include "game/model/events.h"
#include "game/model/screens.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"

namespace {

using diplotest::kComputer;
using diplotest::kHuman;
using diplotest::kThird;

// The player names and diplomacy_texts are filled in so each expansion resolves to a known string.
// The language is global, so it is saved here and restored in TearDown.
class StatementTest : public diplotest::DiplomacyTest {
 protected:
  void SetUp() override {
    DiplomacyTest::SetUp();
    std::snprintf(player[kHuman].emperor_name, sizeof player[kHuman].emperor_name, "Ada");
    std::snprintf(player[kHuman].race_name, sizeof player[kHuman].race_name, "Orbi");
    std::snprintf(player[kComputer].emperor_name, sizeof player[kComputer].emperor_name, "Bor");
    std::snprintf(player[kComputer].race_name, sizeof player[kComputer].race_name, "Urk");
    std::snprintf(player[kThird].emperor_name, sizeof player[kThird].emperor_name, "Cyl");
    std::snprintf(player[kThird].race_name, sizeof player[kThird].race_name, "Tanu");
    std::snprintf(diplomacy_texts.trade_treaty, DIPLOMACY_TEXT_SIZE, "trade treaty");
    std::snprintf(diplomacy_texts.research_treaty, DIPLOMACY_TEXT_SIZE, "research treaty");
    // The doubled percent signs leave "%d" and "%s" in the stored texts, to be filled in later; a
    // demanded tribute of 1 turns this text into "a tribute of 5 percent".
    std::snprintf(diplomacy_texts.percent_tribute, DIPLOMACY_TEXT_SIZE, "a tribute of %%d percent");
    std::snprintf(diplomacy_texts.star_system, DIPLOMACY_TEXT_SIZE, "the %%s star system");
    std::snprintf(diplomacy_texts.framed, DIPLOMACY_TEXT_SIZE, " Framed!");
    for (int i = 0; i < 4; ++i)
      std::snprintf(diplomacy_texts.gifts[i], DIPLOMACY_TEXT_SIZE, "gift%d", i + 1);
    saved_language_ = settings.language;
    settings.language = LANGUAGE_ENGLISH;
  }
  void TearDown() override {
    settings.language = saved_language_;
    DiplomacyTest::TearDown();
  }
  std::string Expand(const char* variant) {
    char out[STATEMENT_TEXT_SIZE];
    Expand_Statement(variant, kHuman, kComputer, out, sizeof out);
    return out;
  }
  std::uint8_t saved_language_ = 0;
};

// Every record is set on player[kComputer] at index kHuman, the side Expand reads. With a stardate
// of 35001, the date bytes give "3500" and then ".1".
TEST_F(StatementTest, ControlBytesNameTheConversationsRecords) {
  s_player& s = player[kComputer];
  s.allys_enemy[kHuman] = kThird;
  s.reputation_victim[kHuman] = kThird;
  s.worst_detail_1[kHuman] = static_cast<std::int16_t>(fixture::Add_Star(100, 100, "Vega"));
  s.last_gift_kind[kHuman] = 3;
  s.broken_kind[kHuman] = 7;
  stardate = 35001;
  const std::string star0 = "Vega";
  struct Case {
    const char* variant;
    std::string expected;
  } cases[] = {
      {"\x80/\x81/\x82/\x83", "Ada/Orbi/Urk/Bor"},
      {"\x84 \x81, \x85 \x82", "an Orbi, an Urk"},
      {"\x86|\x93", star0 + "|" + star0},
      {"\x87\x88\x91 \x8B \x94", "TanuTanuTanu Cyl Tanu"},
      {"\x8C", "gift3"},
      {"\x92", "trade treaty"},
      {"date \x8E\x8F.", "date 3500.1."},
      {"plain text", "plain text"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.variant), c.expected) << c.variant;
  // A gift kind of 3 gave "gift3", the text in gifts[2]; kind 0 gives the fixed "FWEE!" rather
  // than a gifts entry. A broken kind of 7 names the trade treaty and 8 the research treaty.
  s.last_gift_kind[kHuman] = 0;
  EXPECT_EQ(Expand("\x8C"), "FWEE!");
  s.broken_kind[kHuman] = 8;
  EXPECT_EQ(Expand("\x92"), "research treaty");
  // Out of range: nothing is inserted.
  s.allys_enemy[kHuman] = 200;
  // The indices 200, -1 and 1000 all fall outside their tables, so the brackets close on nothing.
  s.reputation_victim[kHuman] = -1;
  s.worst_detail_1[kHuman] = -1;
  s.worst_detail_2[kHuman] = 1000;
  EXPECT_EQ(Expand("[\x87\x8B\x94\x86\x8D]"), "[]");
}

// In German the date uses a decimal comma and An gives no article. In English, any name starting
// with a vowel takes "an", in either case ("urk" included), and other names take "a".
TEST_F(StatementTest, TheStarDateAndArticlesFollowTheLanguage) {
  stardate = 35001;
  settings.language = LANGUAGE_GERMAN;
  EXPECT_EQ(Expand("\x8E"), "3500,1");
  EXPECT_STREQ(An("Orbi"), "");
  settings.language = LANGUAGE_ENGLISH;
  EXPECT_STREQ(An("Orbi"), "an");
  EXPECT_STREQ(An("urk"), "an");
  EXPECT_STREQ(An("Tanu"), "a");
}

// The demand is chosen in order: tribute, then technology, then money, then star. A tribute step
// is 5 percent, so 1 gives 5 and 2 gives 10, through either control byte. A technology of 0 counts
// as none, so money is shown next, and a star of NUM_STARS or -1 inserts nothing.
TEST_F(StatementTest, TheDemandNamesTributeTechnologyMoneyOrStar) {
  s_player& s = player[kComputer];
  s.demanded_tribute[kHuman] = 1;
  EXPECT_EQ(Expand("\x90"), "a tribute of 5 percent");
  s.demanded_tribute[kHuman] = 2;
  EXPECT_EQ(Expand("\x95"), "a tribute of 10 percent");
  s.demanded_tribute[kHuman] = 0;
  s.demanded_technology[kHuman] = 0;
  s.demanded_money[kHuman] = 250;
  EXPECT_EQ(Expand("\x90"), "250 BC");
  s.demanded_money[kHuman] = 0;
  s.demanded_star[kHuman] = static_cast<std::int16_t>(fixture::Add_Star(100, 100, "Vega"));
  EXPECT_EQ(Expand("\x90"), "the Vega star system");
  s.demanded_star[kHuman] = NUM_STARS;
  EXPECT_EQ(Expand("[\x90]"), "[]");
  s.demanded_star[kHuman] = -1;
  EXPECT_EQ(Expand("[\x90]"), "[]");
}

TEST_F(StatementTest, TheTreatyInForceIsNamed) {
  // With no treaty, nothing is named. As treaties are added, the trade treaty is named over the
  // research treaty, and the alliance's label over both.
  EXPECT_EQ(Expand("[\x8A]"), "[]");
  Start_Research_Treaty(kHuman, kComputer);
  EXPECT_EQ(Expand("\x8A"), "research treaty");
  Start_Trade_Treaty(kHuman, kComputer);
  EXPECT_EQ(Expand("\x8A"), "trade treaty");
  Start_Treaty(kHuman, kComputer, TREATY_ALLIANCE);
  EXPECT_EQ(Expand("\x8A"), std::string(treaty_labels[TREATY_ALLIANCE]));
}

TEST_F(StatementTest, LongNamesAreCutWithinTheStatement) {
  std::string variant(STATEMENT_VARIANT_SIZE, '\x80');
  char out[STATEMENT_TEXT_SIZE];
  // The output is prefilled with 'x'; a length of exactly STATEMENT_TEXT_SIZE - 1 shows the
  // expansion was cut and terminated inside the buffer.
  std::memset(out, 'x', sizeof out);
  // No NUL within the variant's 200 bytes: the rest is not read.
  Expand_Statement(variant.data(), kHuman, kComputer, out, sizeof out);
  EXPECT_EQ(std::strlen(out), static_cast<std::size_t>(STATEMENT_TEXT_SIZE - 1));
}

TEST_F(StatementTest, EntriesFramedSuffixAndVariantCounts) {
  // Message 106 maps to entry 105 without the suffix, 143 maps to 142 with it, and 107 maps to
  // itself.
  EXPECT_EQ(Statement_Entry(106), 105);
  EXPECT_FALSE(Statement_Framed(106));
  EXPECT_EQ(Statement_Entry(143), 142);
  EXPECT_TRUE(Statement_Framed(143));
  EXPECT_EQ(Statement_Entry(107), 107);
  EXPECT_FALSE(Statement_Framed(107));
  s_statement_record r{};
  std::snprintf(r.text[0], STATEMENT_VARIANT_SIZE, "Only: \x82");
  // Any variant count, whether 0, 255 or anything between, is held within 1..STATEMENT_VARIANTS.
  for (const int count : {0, 1, 26, 27, 255}) {
    r.variants = static_cast<std::uint8_t>(count);
    EXPECT_GE(Statement_Variant_Count(r), 1);
    EXPECT_LE(Statement_Variant_Count(r), STATEMENT_VARIANTS);
  }
  r.variants = 1;
  r.tone = 0;
  diplomacy_good_music = 3;
  diplomacy_bad_music = 15;
  char out[STATEMENT_TEXT_SIZE];
  const std::uint32_t seed = Get_Random_Seed();
  // Tone 0 returns diplomacy_bad_music and tone 1 returns diplomacy_good_music. Message 143
  // appends the framed text after the expanded single variant.
  EXPECT_EQ(Build_Statement(r, 143, kHuman, kComputer, out), 15);
  EXPECT_STREQ(out, "Only: Urk Framed!");
  EXPECT_EQ(Get_Random_Seed(), seed) << "the variant is a display draw";
  r.tone = 1;
  EXPECT_EQ(Build_Statement(r, 106, kHuman, kComputer, out), 3);
  EXPECT_STREQ(out, "Only: Urk");
}

// Attitude slot 0 carries the worst value, and the other three stay at 50. At -100 the ambassador
// refuses, with the at-war statement during a war, while -99 lets him talk. A relation of -12 gets
// the greeting and -13 the cool one. A council flag of 2 or 3 makes him refuse even with good
// attitudes.
TEST_F(StatementTest, TheAmbassadorRefusesOrGreets) {
  struct Case {
    int worst;
    int relation;
    bool war;
    int council;
    int statement;
    int option;
    std::uint8_t type = GAME_SINGLE;
  } cases[] = {
      {-100, 0, false, 0, STATEMENT_REFUSES, AMBASSADOR_ONLY_SPEAKS},
      {-100, 0, true, 0, STATEMENT_REFUSES_AT_WAR, AMBASSADOR_ONLY_SPEAKS},
      {-99, -12, false, 0, STATEMENT_GREETING, AMBASSADOR_TALKS},
      {-99, -13, false, 0, STATEMENT_COOL_GREETING, AMBASSADOR_TALKS},
      {0, 50, false, 2, STATEMENT_REFUSES, AMBASSADOR_ONLY_SPEAKS},
      {0, 50, false, 3, STATEMENT_REFUSES, AMBASSADOR_ONLY_SPEAKS},
      // Over the network or the modem the computer always talks.
      {-150, -13, true, 0, STATEMENT_COOL_GREETING, AMBASSADOR_TALKS, GAME_NETWORK},
      {-150, 0, false, 2, STATEMENT_GREETING, AMBASSADOR_TALKS, GAME_MODEM},
  };
  // Both globals are restored after the loop; failed EXPECTs do not stop the loop, so the restore
  // always runs.
  const std::int16_t saved_council = COUNCIL_FLAG;
  const auto saved_type = game_type;
  for (const Case& c : cases) {
    game_type = c.type;
    for (int a = 0; a < 4; ++a) player[kHuman].attitude[a][kComputer] = 50;
    player[kHuman].attitude[0][kComputer] = static_cast<std::int16_t>(c.worst);
    player[kHuman].relation[kComputer] = static_cast<std::int8_t>(c.relation);
    player[kHuman].treaty[kComputer] = c.war ? TREATY_WAR_HUMAN : TREATY_NONE;
    COUNCIL_FLAG = static_cast<std::int16_t>(c.council);
    Diplomacy_Entry_Decision(kHuman, kComputer);
    EXPECT_EQ(response_message, c.statement) << c.worst << " " << c.relation;
    EXPECT_EQ(ambassador_option, c.option);
  }
  game_type = saved_type;
  COUNCIL_FLAG = saved_council;
}

}  // namespace
