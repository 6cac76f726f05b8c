// The diplomacy screens' stand-ins: "DIPLOMAT.LBX" (a hand pointer per race
// with the colours of its hand,
// then per race the ambassador's room and his animation; its entry 0 also
// tells the program that its data directory is complete), the star-system
// picker of "dipstars.lbx", the menus and
// texts of "toktext.lbx" and "toktext2.lbx", and the ambassadors'
// statements of "DIPLOMSE.LBX" (each in the ambassador's own words, the
// control bytes naming the empires, stars, technologies and treaties of the
// conversation).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/diplomacy/screen/statement.h"
#include "game/model/player.h"
#include "game/model/texts.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/gen/room_pointer.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Six frames let the mouth cycle through three openings (f % 3) while the hands alternate between
// two poses (f % 2), so the frames cover every combination once.
constexpr int kAmbassadorFrames = 6;
// The slot counts are one past the highest number in each table: 82 for kTokTexts_ and 78 for
// kTok2Texts_. Write_Texts throws std::out_of_range if a table number reaches its count.
constexpr int kTokTexts = 83;
constexpr int kTok2Texts = 79;

// ------------------------------------------------------------------ pictures

// The race's hand: the pointer of its ambassador's room, in the race's hue.
Bytes Hand(int race) {
  return Room_Pointer(Hand_Pointer_Shape(), DIPLOMACY_PALETTE, Race_Ramp(race));
}

Bytes Room(int race) {
  const int ramp = Race_Ramp(race);
  // The room fills the full 640x480 screen in the race's hue, with the floor from row 360 down in
  // a darker step of the same ramp.
  Grid g(640, 480, color::Ramp(ramp, 2));
  // Walls, floor and a window on the stars behind the ambassador.
  Fill(g, 0, 360, 639, 479, color::Ramp(ramp, 1));
  Fill(g, 300, 30, 630, 350, 0);
  Frame(g, 298, 28, 632, 352, color::GOLD);
  // The 331x319 field is copied to (300, 31), so it covers x 300..630 and y 31..349, inside the
  // black window and its gold frame at 298..632. The seed differs per race.
  const Grid stars = Star_Field(331, 319, static_cast<std::uint32_t>(race + 11));
  for (int y = 0; y < stars.height; ++y) {
    for (int x = 0; x < stars.width; ++x) g.at(300 + x, 31 + y) = stars.at(x, y);
  }
  // The menus' panel and the statement's band.
  Fill(g, 4, 100, 262, 340, color::Ramp(color::RAMP_GRAY, 1));
  Frame(g, 3, 99, 263, 341, color::Ramp(ramp, 9));
  // This statement band uses the same coordinates as the picker's band in Picker_Background.
  Fill(g, 70, 396, 560, 476, color::Ramp(color::RAMP_GRAY, 1));
  Frame(g, 69, 395, 561, 477, color::Ramp(ramp, 9));
  Stamp_Centered(g, Art_Style(1), 133, 40, std::string(Race_Label(race)) + " Embassy",
                 color::Ramp(ramp, 13));
  Stamp_Centered(g, Art_Style(0), 133, 60, "Diplomacy", color::Ramp(color::RAMP_GRAY, 12));
  return Screen_Background(g);
}

// The ambassador at his desk; his mouth and hands move from frame to frame.
Bytes Ambassador(int race) {
  const int ramp = Race_Ramp(race);
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < kAmbassadorFrames; ++f) {
    Grid g(280, 300, 0);
    const std::uint8_t robe = color::Ramp(ramp, 7);
    const std::uint8_t face = color::Ramp(ramp, 12);
    Fill(g, 70, 110, 210, 260, robe);  // body
    Fill(g, 95, 20, 185, 105, face);   // head
    Frame(g, 95, 20, 185, 105, color::BLACK);
    Fill(g, 112, 45, 124, 55, color::BLACK);  // eyes
    Fill(g, 156, 45, 168, 55, color::BLACK);
    // The mouth spans rows 80-open..82+2*open: 80..82 in frame 0, 79..84 in frame 1 and 78..86 in
    // frame 2. On odd frames lift is 10, so the left hand rises ten pixels while the right one
    // drops ten.
    const int open = f % 3;
    Fill(g, 125, 80 - open, 155, 82 + open * 2, color::RED);  // mouth
    const int lift = (f % 2) * 10;
    Fill(g, 40, 150 - lift, 70, 165 - lift, face);  // hands
    Fill(g, 210, 150 + lift, 240, 165 + lift, face);
    Fill(g, 0, 260, 279, 299, color::Ramp(color::RAMP_BROWN, 5));  // desk
    Frame(g, 0, 260, 279, 299, color::GOLD);
    Stamp_Centered(g, Art_Style(1), 140, 272, Race_Label(race), color::WHITE);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

void Write_Diplomat(const std::string& outdir) {
  // All DIPLOMAT_HANDS hand pointers come first, then a room and an ambassador for each race in
  // turn. Race r's room is therefore entry DIPLOMAT_HANDS + 2r and its ambassador the next one;
  // the manifest lists the rooms from entry 13.
  std::vector<Bytes> entries;
  for (int r = 0; r < DIPLOMAT_HANDS; ++r) entries.push_back(Hand(r));
  for (int r = 0; r < NUM_RACES; ++r) {
    entries.push_back(Room(r));
    entries.push_back(Ambassador(r));
  }
  Write_Lbx(outdir + "/DIPLOMAT.LBX", entries);
}

// The star-system picker ("dipstars.lbx"): its background, the small map's
// place at the left with the cancel button above it and the chosen star's
// details below, a key to the map at the right and the statement's band;
// then the map's stars by the colour of their owner's banner (8 no owner,
// 9 a black hole under the colony palette, 10 a black hole).
constexpr int kPickerStars = 11;

Bytes Picker_Background() {
  Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
  const std::uint8_t panel = color::Ramp(color::RAMP_GRAY, 1);
  const std::uint8_t edge = color::Ramp(color::RAMP_BLUE, 9);
  // The left panel: the title, the cancel button, the map and the details.
  Fill(g, 4, 60, 200, 396, panel);
  Frame(g, 3, 59, 201, 397, edge);
  Stamp_Centered(g, Art_Style(1), 102, 70, "Star Systems", color::Ramp(color::RAMP_SKY, 13));
  Stamp_Centered(g, Art_Style(0), 102, 90, "give or claim a system", color::LIGHT_GRAY);
  // This rectangle is the cancel button's place; the black area below it is the small map's place,
  // and the frame below that holds the chosen star's details.
  Fill(g, 15, 139, 157, 162, color::Ramp(color::RAMP_GRAY, 4));
  Frame(g, 15, 139, 157, 162, color::Ramp(color::RAMP_GRAY, 10));
  Fill(g, 10, 171, 189, 280, 0);
  Frame(g, 9, 285, 195, 392, color::Ramp(color::RAMP_GRAY, 5));
  // The key to the map.
  Fill(g, 220, 60, 630, 380, panel);
  Frame(g, 219, 59, 631, 381, edge);
  // The 390x150 field is copied to (230, 70), covering x 230..619 and y 70..219, which the gold
  // frame at 229..620 by 69..220 surrounds exactly.
  const Grid stars = Star_Field(390, 150, 77u);
  for (int y = 0; y < stars.height; ++y) {
    for (int x = 0; x < stars.width; ++x) g.at(230 + x, 70 + y) = stars.at(x, y);
  }
  Frame(g, 229, 69, 620, 220, color::GOLD);
  Stamp_Centered(g, Art_Style(1), 425, 130, "Galactic Survey", color::WHITE);
  const char* const key[] = {
      "Each star shines in the colour",    "of its owner's banner.",
      "Point at a star on the small map:", "the colonies there are listed.",
      "Click a star of the giving empire", "to choose it; its homeworld and the",
      "stars that may not pass stay.",
  };
  // The seven key lines start at y 236 and step 18 pixels, so the last one is stamped at y 344,
  // inside the key panel that ends at 380.
  int y = 236;
  for (const char* line : key) {
    Stamp_Text(g, Art_Style(0), 240, y, line, color::LIGHT_GRAY);
    y += 18;
  }
  // The statement's band.
  Fill(g, 70, 396, 560, 476, color::Ramp(color::RAMP_GRAY, 1));
  Frame(g, 69, 395, 561, 477, edge);
  return Screen_Background(g);
}

// c must be 0..10; values below 8 index kBannerRamps directly. Colours 9 and 10 share the violet
// rim and differ in the brightness of their ring.
Bytes Picker_Star(int c) {
  const bool black_hole = c >= 9;
  const std::uint8_t bright = c < 8    ? color::Ramp(kBannerRamps[c], 14)
                              : c == 8 ? color::Ramp(color::RAMP_GRAY, 12)
                                       : color::Ramp(color::RAMP_VIOLET, c == 9 ? 6 : 9);
  const std::uint8_t rim = c < 8    ? color::Ramp(kBannerRamps[c], 8)
                           : c == 8 ? color::Ramp(color::RAMP_GRAY, 6)
                                    : color::Ramp(color::RAMP_VIOLET, 3);
  Grid g(5, 5, 0);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // d is the Manhattan distance from the centre pixel (2, 2), so d <= 2 draws a diamond whose
      // four corners keep index 0.
      const int d = std::abs(x - 2) + std::abs(y - 2);
      // A black hole is a ring with a dark heart.
      if (black_hole) {
        // For a black hole, the outer ring (d == 2) gets the bright colour. Only colour 10 also
        // colours the inner ring (d == 1), in the rim colour. The centre always stays index 0.
        if (d == 2 || (d == 1 && c == 10)) g.at(x, y) = d == 2 ? bright : rim;
      } else if (d <= 2) {
        // An ordinary star has a white centre, bright neighbours at distance 1 and a rim at
        // distance 2.
        g.at(x, y) = d == 0 ? color::WHITE : d == 1 ? bright : rim;
      }
    }
  }
  return Write_Sprite(g);
}

void Write_Dipstars(const std::string& outdir) {
  std::vector<Bytes> entries;
  entries.push_back(Picker_Background());
  for (int c = 0; c < kPickerStars; ++c) entries.push_back(Picker_Star(c));
  Write_Lbx(outdir + "/dipstars.lbx", entries);
}

// --------------------------------------------------------------------- texts

struct Numbered {
  // This is the text's slot in the file's list, counted from 0. It must be below the count passed
  // to Write_Texts.
  int number;
  const char* text;
};

// Only slots 11..82 are filled; Write_Texts leaves every lower slot a single space.
constexpr Numbered kTokTexts_[] = {
    {11, "%s, %s: no votes"},
    {12, "%s: 1 vote"},
    {13, "%s: %d votes"},
    {14, "votes in all"},
    {15, "The galactic council is in session. Two empires will be nominated to rule the galaxy."},
    {16, "The council nominates %s and %s. Two thirds of the votes elect a ruler."},
    {17, "%d vote for %s.|%d votes for %s."},
    {18, "%s abstains with %d vote.|%s abstains with %d votes."},
    {19, "The %s and their leader %s are elected rulers of the galaxy!"},
    {20, "Nobody gathered two thirds of the votes. The council will meet again."},
    {21, "The council's ruling is defied! Its members go to war with the defiant empire."},
    {22, " They rally to the %s under %s."},
    {23, "Your votes: %d"},
    {24, "  Yourself"},
    {25, "  Abstain"},
    {26, "  Accept the ruling"},
    {27, "  Defy the ruling"},
    {28, "The council's ruling:"},
    {29, "Galactic News"},
    {30, "Diplomacy"},
    {31, "Propose Treaty"},
    {32, "Break Treaty"},
    {33, "Make Demand"},
    {34, "Offer Gift"},
    {35, "Exchange Technology"},
    {36, "Declare War"},
    {37, "Surrender"},
    {38, "Good-bye"},
    {39, "Let the other speak"},
    {40, "Propose a treaty"},
    {41, "Trade Treaty"},
    {42, "Research Treaty"},
    {43, "Peace Treaty"},
    {44, "Non-Aggression Pact"},
    {45, "Alliance"},
    {46, "Cancel"},
    {47, "Break a treaty"},
    {48, "End Trade Treaty"},
    {49, "End Research Treaty"},
    {50, "Stop Paying Tribute"},
    {51, "End Non-Aggression Pact"},
    {52, "End Alliance"},
    {53, "Make a demand"},
    {54, "Declare War On..."},
    {55, "Make Peace With..."},
    {56, "Break Alliance With..."},
    {57, "Pay 5 Percent Tribute"},
    {58, "Pay 10 Percent Tribute"},
    {59, "Stop Spying On Us"},
    {60, "Give Us A Technology"},
    {61, "Give Us A Star System"},
    {62, "Withdraw Your Ships"},
    {63, "Offer a gift"},
    {64, "Tribute of 5 Percent"},
    {65, "Tribute of 10 Percent"},
    {66, "A Technology"},
    {67, "A Star System"},
    {68, "Money"},
    {69, "Agree"},
    {70, "Refuse"},
    {71, "Declare war on whom?"},
    {72, "Make peace with whom?"},
    {73, "Break alliance with whom?"},
    {74, "Your answer:"},
    {75, "Will you pay this?"},
    {76, "Previous page"},
    {77, "Next page"},
    {78, "Take this star system?"},
    {79, "Accept"},
    {80, "Decline"},
    {81, "Choose a technology:"},
    {82, "Offer more"},
};

// Every slot from 0 to 78 is filled, one entry per number.
constexpr Numbered kTok2Texts_[] = {
    {0, "Accept the demand?"},
    {1, "Accept the exchange?"},
    {2, "Choose a star system"},
    {3, "Which technology?"},
    {4, "What do you want for it?"},
    {5, "Accept this exchange?"},
    {6, "Surrender to them"},
    {7, "Surrender your empire?"},
    {8, "How much money?"},
    {9, "Take the offer?"},
    {10, "Listening..."},
    {11, "Good-bye"},
    {12, "Waiting for %s..."},
    {13, "%s surrenders to you."},
    {14, "%s declares war on you!"},
    {15, "%s pays you %d percent."},
    {16, "%s gives you a technology."},
    {17, "%s gives you a star system."},
    {18, "%s gives you %d BC."},
    {19, "%s asks war on %s."},
    {20, "%s asks peace with %s."},
    {21, "%s asks you to leave %s."},
    {22, "%s asks %d percent tribute."},
    {23, "%s asks you to stop spying."},
    {24, "%s asks for %s."},
    {25, "%s asks for %s."},
    {26, "%s asks you to withdraw."},
    {27, "%s ends your trade."},
    {28, "%s ends your research."},
    {29, "%s stops the tribute."},
    {30, "%s ends your pact."},
    {31, "%s ends your alliance."},
    {32, "%s accepts trade."},
    {33, "%s refuses trade."},
    {34, "%s accepts research."},
    {35, "%s refuses research."},
    {36, "%s accepts tribute."},
    {37, "%s refuses tribute."},
    {38, "%s accepts the pact."},
    {39, "%s refuses the pact."},
    {40, "%s accepts the alliance."},
    {41, "%s refuses the alliance."},
    {42, "We propose a trade treaty."},
    {43, "We propose research."},
    {44, "We propose a tribute."},
    {45, "We propose a pact."},
    {46, "We propose an alliance."},
    {47, "%s offers %s for %s."},
    {48, "%s wants %s."},
    {49, "The exchange is made."},
    {50, "The exchange is declined."},
    {51, "%s asks for more."},
    {52, "A star system"},
    {53, "A technology"},
    {54, "What will you add?"},
    {55, "Star from %s to %s"},
    {56, "%d million colonists"},
    {57, " (homeworld)"},
    {58, "the %s star system"},
    {59, "Declare war"},
    {60, "Declare war on them?"},
    {61, "the empire of the "},
    {62, "your empire"},
    {63, "Star of %s for %s"},
    {64, "Money"},
    {65, "Chat"},
    {66, "We propose peace."},
    {67, "%s (player %d)"},
    {68, "Ambassador %s"},
    {69, " (Another empire's spy framed you.)"},
    {70, " (may not pass)"},
    {71, "Enter your message:"},
    {72, "a tribute of %d percent"},
    {73, "trade treaty"},
    {74, "research treaty"},
    {75, "money"},
    {76, "tribute"},
    {77, "technology"},
    {78, "star system"},
};

template <std::size_t N>
void Write_Texts(const std::string& path, const Numbered (&table)[N], int count) {
  // Slots no table entry names hold a single space. A repeated number would leave only the later
  // text in its slot.
  std::vector<std::string> texts(static_cast<std::size_t>(count), " ");
  for (const Numbered& t : table) texts.at(static_cast<std::size_t>(t.number)) = t.text;
  std::vector<Bytes> entries;
  for (const std::string& text : texts) {
    // Each text is written NUM_LANGUAGES times in a row, all copies the same. Text t for language
    // l therefore sits at entry t * NUM_LANGUAGES + l, which is how the manifest's toktext range
    // starts at 29 * NUM_LANGUAGES, the first copy of text 29.
    for (int language = 0; language < NUM_LANGUAGES; ++language) {
      entries.push_back(Text_Record_Entry({text}, TEMPLATE_RECORD_SIZE));
    }
  }
  Write_Lbx(path, entries);
}

// ---------------------------------------------------------------- statements

// Statement n as its ambassador says it: whether it plays the race's theme,
// and his words.
struct Statement_Kind {
  // This becomes the record's tone, 1 when set and 0 otherwise.
  bool warm;
  std::string words;
};

// The hostile act of relation reason g (1..9), as an ambassador names it:
// a theft or sabotage (found out, or blamed on the listener by another's
// spy), a threatening fleet, a biological weapon, a blockade, expansion, a
// vote in the council. A fleet may be a single ship.
std::string Reason(int g) {
  static const char* const kReasons[10] = {"your deeds",
                                           "the theft of our secrets by your spies",
                                           "the theft of our secrets",
                                           "the sabotage your agents wrought on our worlds",
                                           "the sabotage of our works",
                                           "the fleet you sent against our worlds",
                                           "your use of biological weapons",
                                           "your blockade of our stars",
                                           "your expansion toward our worlds",
                                           "your vote against us in the council"};
  // g is clamped to 0..9. A g of 0 or below yields "your deeds", and anything above 9 yields the
  // council vote. Kind_Of passes n minus the number just before each nine-statement group, so the
  // group's first statement gets reason 1.
  return kReasons[std::clamp(g, 0, 9)];
}

Statement_Kind Kind_Of(int n) {
  // This greeting opens statements 1..18 and 128. The high bytes are control bytes that the
  // diplomacy screen replaces; they are kept as written.
  const std::string greeting = "\x80 of the \x81, I am \x83 of the \x82.";
  if (n >= 1 && n <= 6) return {true, "Hail, " + greeting + " Our peoples meet on star date \x8E."};
  if (n >= 7 && n <= 12) return {false, "So, " + greeting + " Speak quickly."};
  if (n >= 13 && n <= 18)
    return {true, "Welcome, " + greeting + " It is good to speak with the \x81 again."};
  // Worked case: n = 19 gives Reason(1), the theft by spies, and n = 27 gives Reason(9), the
  // council vote. The later nine-statement groups (28..36, 39..47, 48..56, 57..65, 71..79,
  // 142..150) follow the same scheme.
  if (n >= 19 && n <= 27)
    return {false,
            "\x80, the \x82 are angered by " + Reason(n - 18) + ". Let it not happen again."};
  if (n >= 28 && n <= 36)
    return {false, "\x80, for " + Reason(n - 27) + " we demand \x90, or our treaties end."};
  if (n == 37) return {false, "Then the \x82 end every treaty with the \x81."};
  if (n == 38) return {true, "Wise, \x80. The \x82 will remember it."};
  if (n >= 39 && n <= 47) return {false, "Our \x8A does not excuse " + Reason(n - 38) + ", \x80."};
  if (n >= 48 && n <= 56)
    return {false, "After " + Reason(n - 47) + ", the \x82 end every treaty with the \x81, \x80."};
  if (n >= 57 && n <= 65)
    return {false,
            "For " + Reason(n - 56) + ", from star date \x8E the \x82 are at war with the \x81!"};
  if (n == 66) return {false, "We keep our word to our allies, and so it is war with the \x81."};
  if (n >= 67 && n <= 69)
    return {false, "The \x82 no longer hide their hatred, \x80. Our fleets strike!"};
  if (n == 70)
    return {false,
            "The \x82 stand by their allies. From star date \x8E we are at war with the \x81!"};
  if (n >= 71 && n <= 79)
    return {false, "Now we answer " + Reason(n - 70) + ", \x80. Our fleets strike!"};
  if (n == 80) return {false, "You attacked our colony at \x86. This means war!"};
  if (n == 81)
    return {false,
            "You fired on our fleet and sent our spacefarers to their deaths. This means war!"};
  if (n == 82) return {false, "Take care, \x80."};
  if (n == 83) return {true, "The \x82 offer peace to the \x81."};
  if (n == 84) return {false, "Peace, \x80, for \x90."};
  if (n == 85) return {true, "Peace, \x80, and we add \x95."};
  if (n == 86) return {true, "Our ally, fight \x8B of the \x87 at our side against the \x88!"};
  if (n == 87) return {false, "You abandon us to the \x91? Our pact is over."};
  if (n == 88) return {true, "Together we shall crush the \x91!"};
  if (n == 89) return {true, "The \x82 thank you for the trade treaty, \x80."};
  if (n == 90) return {true, "The \x82 thank you for the research treaty, \x80."};
  if (n == 91) return {true, "The \x82 thank you for the tribute, \x80."};
  if (n == 92) return {true, "You fought our enemy as we asked, \x80. The \x82 thank you."};
  if (n == 93) return {true, "Take \x95 with the thanks of the \x82, \x80."};
  if (n == 94) return {true, "The \x82 hold the \x81 in the warmest regard, \x80."};
  if (n == 95) return {true, "The \x82 thank you for your vote in the council, \x80."};
  if (n == 96) return {true, "For your vote in the council the \x82 thank you with \x95, \x80."};
  if (n == 97) return {true, "Let the \x82 and the \x81 sign a non-aggression pact."};
  if (n == 98) return {true, "Let the \x82 and the \x81 stand as allies."};
  if (n == 99) return {true, "A trade treaty would enrich the \x82 and the \x81."};
  if (n == 100) return {true, "A research treaty would serve both our peoples."};
  if (n == 101) return {true, "We offer our knowledge for your \x89."};
  if (n == 102) return {true, "Join our war against the \x87, \x80."};
  if (n == 103) return {true, "Fight the \x87 and take \x95 as thanks."};
  if (n == 104) return {false, "Break your treaties with the \x87, \x80."};
  if (n == 105) return {false, "Your fleets near \x86 threaten us. Withdraw and pay \x90."};
  if (n == 106) return {false, "Pay \x90 or we strike, \x80."};
  if (n == 107) return {true, "Accept \x95 as a gift of the \x82."};
  if (n == 108) return {false, "The \x82 watch you, \x80."};
  if (n >= 109 && n <= 122) return {false, "No more words, \x80: our fleets strike now!"};
  if (n == 123) return {false, "The council's ruling was unjust, \x80."};
  if (n == 124) return {false, "Vote against us in the council and you will regret it."};
  if (n == 125) return {false, "We ask you to join our war against the \x87, \x80."};
  if (n == 126) return {false, "We do not speak with the \x81 while at war."};
  if (n == 127) return {false, "The \x82 have nothing to say to you."};
  if (n == 128) return {true, "Welcome, " + greeting + " What do you wish?"};
  if (n == 129) return {false, "Yes, \x80? Be brief."};
  if (n == 130) return {false, "Enough! This audience is over."};
  if (n == 131) return {true, "The \x82 accept the non-aggression pact."};
  if (n == 132) return {true, "The \x82 accept the alliance."};
  if (n == 133) return {true, "The \x82 accept the trade treaty."};
  if (n == 134) return {true, "The \x82 accept the research treaty."};
  if (n == 135) return {true, "The \x82 accept peace with the \x81."};
  if (n == 136) return {true, "As your ally we accept."};
  if (n == 137) return {true, "We remember your gift of \x8C. The \x82 accept."};
  if (n == 138) return {false, "The \x82 refuse, \x80."};
  if (n == 139) return {false, "You broke a treaty before. We refuse."};
  if (n == 140) return {false, "You betrayed us. We refuse."};
  if (n == 141) return {false, "We know what you did to the \x94. We refuse."};
  if (n >= 142 && n <= 150)
    return {false, "We have not forgotten " + Reason(n - 141) + ". We refuse."};
  if (n >= 151 && n <= 152) return {false, "We refuse, \x80."};
  if (n >= 153 && n <= 155) return {false, "So the \x81 end our pact. We will remember."};
  if (n >= 156 && n <= 157) return {false, "So the trade treaty ends."};
  if (n >= 158 && n <= 159) return {false, "So the research treaty ends."};
  if (n == 160) return {false, "War, then! The \x82 will fight the \x81."};
  if (n == 161) return {true, "We thank you for the technology."};
  if (n == 162) return {true, "We thank you for the tribute."};
  if (n == 163) return {true, "We thank you for the money."};
  if (n == 164) return {true, "We thank you for the star system."};
  if (n == 165) return {false, "You ask us to fight the \x87? Never."};
  if (n == 166) return {false, "You ask us to break with the \x87? Never."};
  if (n == 167) return {false, "How dare the \x81 make demands!"};
  if (n == 168) return {false, "The \x82 refuse your demand."};
  if (n == 169) return {true, "The \x82 give in to your demand."};
  if (n == 170) return {false, "Only if you give \x90."};
  if (n >= 171 && n <= 173) return {false, "So the tribute ends."};
  if (n == 174) return {false, "We have nothing to give for that."};
  if (n == 175) return {false, "The \x82 have spoken."};
  if (n >= 176 && n <= 178) return {false, "Your broken word frees us, \x80: our fleets strike!"};
  if (n == 179) return {false, "Then it is war, \x80!"};
  // Every n from 1 through 179 matches a branch above, so only n of 0 or below, or 180 and above,
  // reach this line. Statement 0 is one such case.
  return {false, "The \x82 speak."};
}

// Variant 0 is the statement alone; variants 1 and 2 append a closing sentence.
const char* const kClosings[3] = {"", " So it is said.", " Think on it well."};

Bytes Statement_Entry_Bytes(int n) {
  // The record is value-initialised, so every text byte starts at zero.
  s_statement_record r{};
  const Statement_Kind k = Kind_Of(n);
  r.tone = k.warm ? 1 : 0;
  r.variants = 3;
  for (int v = 0; v < 3; ++v) {
    const std::string text = k.words + kClosings[v];
    // strncpy copies at most STATEMENT_VARIANT_SIZE - 1 bytes. A longer text is cut there, and the
    // zero bytes left from r{} follow whatever was copied.
    std::strncpy(r.text[v], text.c_str(), STATEMENT_VARIANT_SIZE - 1);
  }
  // The whole struct, with its tone, variant count and three texts, is handed to Record_Entry by
  // address and size.
  return Record_Entry(1, static_cast<std::uint16_t>(sizeof r), &r);
}

void Write_Statements(const std::string& outdir) {
  std::vector<Bytes> entries;
  // The entry index equals the statement number, starting with the fallback statement at 0; the
  // manifest registers 1 onward.
  for (int n = 0; n < STATEMENT_COUNT; ++n) entries.push_back(Statement_Entry_Bytes(n));
  Write_Lbx(outdir + "/DIPLOMSE.LBX", entries);
}

void Write_All(const std::string& outdir) {
  Write_Diplomat(outdir);
  Write_Dipstars(outdir);
  // Each call writes count times NUM_LANGUAGES entries: 83 and 79 texts respectively, every one
  // repeated per language.
  Write_Texts(outdir + "/toktext.lbx", kTokTexts_, kTokTexts);
  Write_Texts(outdir + "/toktext2.lbx", kTok2Texts_, kTok2Texts);
  Write_Statements(outdir);
}

GeneratorRegistration diplomacy_generator("diplomacy", 30, Write_All);

// Entry 0 of DIPLOMAT.LBX appears on its own as the data directory check, which is why the hands
// range that follows starts at 1 although the first hand pointer is entry 0.
ManifestRegistration diplomacy_manifest({
    {"DIPLOMAT.LBX", 0, 0, Kind::Picture,
     "data directory check (Set_Qov_Alt_Path); race 0's hand pointer"},
    {"DIPLOMAT.LBX", 1, DIPLOMAT_HANDS - 1, Kind::Picture,
     "the races' hand pointers with their palettes (Diplomacy_Mouse_Init)"},
    {"DIPLOMAT.LBX", 13, 13 + 2 * NUM_RACES - 1, Kind::Picture,
     "ambassadors' rooms and animations (Diplomacy_Fade_In)"},
    {"dipstars.lbx", 0, 0, Kind::Picture,
     "star-system picker's background (Diplomacy_System_Display)"},
    {"dipstars.lbx", 1, kPickerStars, Kind::Picture,
     "the picker's small-map stars by owner colour (Draw_Diplomacy_System_Display)"},
    {"toktext.lbx", 29 * NUM_LANGUAGES, kTokTexts* NUM_LANGUAGES - 1, Kind::Records,
     "news title and diplomacy menus (Load_Diplomacy_Text_Messages)"},
    {"toktext2.lbx", 0, kTok2Texts* NUM_LANGUAGES - 1, Kind::Records,
     "diplomacy prompts, titles and statement words (Get_Tok2_Text)"},
    {"DIPLOMSE.LBX", 1, STATEMENT_COUNT - 1, Kind::Records,
     "ambassadors' statements (Get_Diplomacy_Statement)"},
});

}  // namespace
}  // namespace standin
