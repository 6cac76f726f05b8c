// The council chamber's stand-ins: "council.LBX" (pointer, the chamber, each
// race's members lit and dark at the six seats, the two nominees and the
// speakers of the ceremony, each labelled with its race) and the members'
// speeches of "councmsg.lbx".
#include <string>
#include <vector>

#include "game/model/player.h"
#include "game/model/texts.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/race_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

// Builds the council chamber's art and the members' speeches. Write_All pushes entries in a fixed
// order: pointer, chamber, every race's six lit members, then the same set dark, two nominees per
// race, and one speaker per race, then writes council.LBX. The manifest below describes that order
// with fixed starts: 2 + 2 × NUM_STOCK_RACES × 6 equals 158 only when there are 13 races, and 158
// + 2 × 13 gives 184, so changing kSeats or the race count shifts those ranges. Member, Nominee
// and Speaker all draw through Figure.
constexpr int kSeats = 6;
constexpr int kSpeeches = 14;
constexpr int kSpeechSize = 200;
constexpr int kChamberFrames = 1;
constexpr int kSpeakerFrames = 4;

Bytes Pointer() {
  Grid g(30, 30, 0);
  // Each row 2 + i is filled from x 2 to 2 + i / 2, so the shape widens by one pixel every two
  // rows. This gives a gold triangle 20 rows tall whose last row (i = 19) runs from x 2 to 11,
  // outlined in black by the frame from (2, 2) to (12, 22).
  for (int i = 0; i < 20; ++i) Fill(g, 2, 2 + i, 2 + i / 2, 2 + i, color::GOLD);
  Frame(g, 2, 2, 12, 22, color::BLACK);
  return Write_Sprite(g);
}

Bytes Chamber() {
  Picture_Desc desc;
  desc.kind = 2;
  // kChamberFrames is 1, so f stays 0 and the ceiling lights sit still at shade 8. Each added
  // frame would move every light 10 px right and brighten it by 2 shades.
  for (int f = 0; f < kChamberFrames; ++f) {
    Grid g(640, 480, color::Ramp(color::RAMP_VIOLET, 1));
    // Tiers of seats, the rostrum of the nominees and the speech band.
    for (int t = 0; t < 3; ++t) {
      // Each tier is 10 rows tall, 30 rows lower and 40 px narrower on both sides than the one
      // above. Tier 0 spans x 20..619 at y 160..170, and tier 2 spans x 100..539 at y 220..230.
      Fill(g, 20 + 40 * t, 160 + 30 * t, 619 - 40 * t, 170 + 30 * t,
           color::Ramp(color::RAMP_GRAY, 4));
    }
    Fill(g, 90, 330, 550, 345, color::Ramp(color::RAMP_BROWN, 6));
    Fill(g, 40, 395, 600, 476, color::Ramp(color::RAMP_GRAY, 1));
    // The gold frame lies one pixel outside the speech band filled just above it.
    Frame(g, 39, 394, 601, 477, color::GOLD);
    // Lights that wander along the ceiling.
    for (int l = 0; l < 8; ++l) {
      const int x = 40 + 75 * l + 10 * f;
      Fill(g, x, 50, x + 6, 56, color::Ramp(color::RAMP_YELLOW, 8 + 2 * f));
    }
    Stamp_Centered(g, Art_Style(1), 320, 62, "GALACTIC COUNCIL", color::Ramp(color::RAMP_GRAY, 13));
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// The head is a square one third of the width, centred at the top and drawn 3 shades lighter than
// the body. The body sits 4 px in from the sides and ends 16 rows above the bottom, and the last
// 14 rows hold a grey strip with the label. At 64 px wide the head is 21 px, spanning x 22..42.
Grid Figure(int race, int width, int height, int shade, const std::string& label) {
  Grid g(width, height, 0);
  const int ramp = Race_Ramp(race);
  const int head = width / 3;
  Fill(g, width / 2 - head / 2, 2, width / 2 + head / 2, 2 + head, color::Ramp(ramp, shade + 3));
  Fill(g, 4, 4 + head, width - 5, height - 16, color::Ramp(ramp, shade));
  Frame(g, 4, 4 + head, width - 5, height - 16, color::BLACK);
  Fill(g, 0, height - 14, width - 1, height - 1, color::Ramp(color::RAMP_GRAY, 2));
  Stamp_Centered(g, Art_Style(0), width / 2, height - 12, label, color::Ramp(color::RAMP_GRAY, 14));
  return g;
}

// The members sit at the chamber's six places (the closest at (215, 169)
// and (377, 168)) above the nominees' places at y 225: a figure of 64 x 54
// keeps clear of its neighbours and of the nominees.
constexpr int kMemberW = 64, kMemberH = 54;

Bytes Member(int race, int seat, bool lit) {
  (void)seat;
  // Lit members use shade 10 (head 13) and dark ones shade 3 (head 6).
  return Write_Sprite(Figure(race, kMemberW, kMemberH, lit ? 10 : 3, Race_Label(race)));
}

Bytes Nominee(int race, int which) {
  // A which of 0 gives the "1st: " label; any other value gives "2nd: ".
  return Write_Sprite(
      Figure(race, 200, 100, 8, std::string(which == 0 ? "1st: " : "2nd: ") + Race_Label(race)));
}

Bytes Speaker(int race) {
  Picture_Desc desc;
  desc.key_interval = 1;
  for (int f = 0; f < kSpeakerFrames; ++f) {
    Grid g = Figure(race, 120, 140, 9, std::string(Race_Label(race)) + " speaks");
    // This is the mouth. Its top alternates between y 28 and 29 with f % 2, and its bottom steps
    // through 31, 33, 35 and back to 31 over frames 0..3, so it appears to talk.
    Fill(g, 52, 28 + f % 2, 68, 31 + 2 * (f % 3), color::RED);
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

const char* const kSpeeches_[kSpeeches] = {
    "Speech 1: Our people bow to the new ruler of the galaxy.",
    "Speech 2: May your reign bring peace to every star.",
    "Speech 3: We voted for you and we do not regret it.",
    "Speech 4: The council has spoken; we shall obey.",
    "Speech 5: Long live the ruler of all empires!",
    "Speech 6: Our fleets are yours to command.",
    "Speech 7: Let the wars end under your banner.",
    "Speech 8: A wise choice for a troubled galaxy.",
    "Speech 9: We offer our trade and our science to you.",
    "Speech 10: History will remember this day.",
    "Speech 11: Our scientists salute the ruler.",
    "Speech 12: We pledge our loyalty, ruler.",
    "Speech 13: The stars themselves celebrate.",
    "Speech 14: Rule well, and we shall follow.",
};

void Write_All(const std::string& outdir) {
  std::vector<Bytes> e;
  e.push_back(Pointer());
  e.push_back(Chamber());
  for (int r = 0; r < NUM_STOCK_RACES; ++r) {
    for (int s = 0; s < kSeats; ++s) e.push_back(Member(r, s, true));
  }
  for (int r = 0; r < NUM_STOCK_RACES; ++r) {
    for (int s = 0; s < kSeats; ++s) e.push_back(Member(r, s, false));
  }
  for (int r = 0; r < NUM_STOCK_RACES; ++r) {
    e.push_back(Nominee(r, 0));
    e.push_back(Nominee(r, 1));
  }
  for (int r = 0; r < NUM_STOCK_RACES; ++r) e.push_back(Speaker(r));
  Write_Lbx(outdir + "/council.LBX", e);
  std::vector<Bytes> speeches;
  for (int language = 0; language < NUM_LANGUAGES; ++language) {
    // Every language gets the same 14 English lines, each written as one record of kSpeechSize.
    // The file therefore holds 14 × NUM_LANGUAGES records grouped by language, which matches the
    // manifest's last range.
    for (const char* s : kSpeeches_) speeches.push_back(Text_Record_Entry({s}, kSpeechSize));
  }
  Write_Lbx(outdir + "/councmsg.lbx", speeches);
}

GeneratorRegistration council_generator("council chamber", 30, Write_All);

ManifestRegistration council_manifest({
    {"council.LBX", 0, 0, Kind::Picture, "council pointer"},
    {"council.LBX", 1, 1, Kind::Picture, "council chamber (Draw_Main_Council_Screen)"},
    {"council.LBX", 2, 2 + 2 * NUM_STOCK_RACES* kSeats - 1, Kind::Picture, "members lit and dark"},
    {"council.LBX", 158, 158 + 2 * NUM_STOCK_RACES - 1, Kind::Picture, "nominees"},
    {"council.LBX", 184, 184 + NUM_STOCK_RACES - 1, Kind::Picture, "speakers of the ceremony"},
    {"councmsg.lbx", 0, kSpeeches* NUM_LANGUAGES - 1, Kind::Records,
     "the members' speeches to a human ruler (Get_Player_Voted_Winner_Message)"},
});

}  // namespace
}  // namespace standin
