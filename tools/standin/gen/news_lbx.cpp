// The news screen's stand-ins: "EVENTS.LBX" (the pointer with its colours,
// the studio with its blinking lights, a labelled picture per event kind
// with its own colours) and the event texts of
// "EVENTMSE.LBX" (the opening, the transition and each kind's four variants,
// every one opening with words that say which report it is, the control
// bytes naming the planets, stars, empires, fields and technologies).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/diplomacy/news/news.h"
#include "game/model/screens.h"
#include "game/newgame/homeworlds/home_worlds.h"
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

// The number of per-kind text groups and event pictures. Write_All puts one opening group and one
// transition group ahead of them, so the manifest's EVENT_GROUPS * EVENT_VARIANTS records only add
// up when EVENT_GROUP_FIRST_KIND is 2.
constexpr int kKinds = EVENT_GROUPS - EVENT_GROUP_FIRST_KIND;
// This is both the studio's frame count and its lamp count, so each frame lights exactly one lamp.
constexpr int kStudioFrames = 4;
// Every event picture is one 300 x 200 frame, and each kind's shape and label are centred inside
// it.
constexpr int kPictureW = 300, kPictureH = 200;

// Control bytes of the templates.
#define PLANET "\x80"
// Adjacent string literals join, so each macro splices its single control byte straight into a
// template at compile time. They are all undefined again right after the text tables.
#define NUM1 "\x81"
#define NUM2 "\x82"
#define PLURAL1 "\x83"
#define PLURAL2 "\x84"
#define RACE "\x85"
#define FIELD "\x86"
#define NUM1_FIELD "\x87"
#define LEADER2 "\x88"
#define LEADER "\x89"
#define RACE3 "\x8A"
#define STAR "\x8B"
#define MINERALS "\x8C"
#define APP1 "\x8D"
#define APP2 "\x8E"
#define FOREIGN "\x8F"
#define WHOSE "\x90"
#define FOREIGN3 "\x91"
#define WHOSE3 "\x92"
// The special star's name, which every new galaxy gives it.
#define SPECIAL_STAR "Vorun"
// The texts spell the special star's name as a literal, and this assertion stops the build if it
// ever differs from SPECIAL_STAR_NAME.
static_assert(std::string_view(SPECIAL_STAR) == SPECIAL_STAR_NAME);

// One event kind's texts: label is stamped on the kind's picture, and the variants are written to
// EVENTMSE.LBX in array order.
struct Kind_Texts {
  const char* label;
  const char* variants[EVENT_VARIANTS];
};

// Groups 2.. by event kind.
const Kind_Texts kKindTexts[kKinds] = {
    {"Derelict",
     {"Derelict ship: " FOREIGN WHOSE " explorers find a derelict and learn " APP1 ".",
      "Derelict ship: " FOREIGN WHOSE " explorers learn " APP1 " and " APP2 " from a derelict.",
      "Derelict ship: the wreck yields nothing more.", "Derelict ship: the wreck drifts away."}},
    {"Climate",
     {"Climate change: the climate of " PLANET " improves.",
      "Climate change: " PLANET " grows milder still.", "Climate change: the change is over.",
      "Climate change: the skies of " PLANET " clear."}},
    {"Comet",
     {"Comet: a comet heads for " PLANET " and strikes in " NUM1 " turn" PLURAL1 ".",
      "Comet: " NUM1 " turn" PLURAL1 " until the comet hits " PLANET "; " NUM2
      "% of it is destroyed.",
      "Comet: the comet over " PLANET " is destroyed.", "Comet: the comet strikes " PLANET "."}},
    {"Research loss",
     {"Research loss: " FOREIGN WHOSE " loses " NUM1 " research points in " FIELD ".",
      "Research loss: the research in " FIELD " is lost.", "Research loss: the loss is made good.",
      "Research loss: the laboratories work again."}},
    {"Incident",
     {"Diplomatic incident: " FOREIGN WHOSE " and " FOREIGN3 WHOSE3 " fall out.",
      "Diplomatic incident: words fly between " RACE " and " RACE3 ".",
      "Diplomatic incident: the incident is forgotten.",
      "Diplomatic incident: the envoys are recalled."}},
    {"Goodwill",
     {"Goodwill: " FOREIGN WHOSE " and " FOREIGN3 WHOSE3 " grow " NUM1 "% friendlier.",
      "Goodwill: " RACE " and " RACE3 " celebrate their friendship.",
      "Goodwill: the festivities are over.", "Goodwill: the envoys return home."}},
    {"Windfall",
     {"Windfall: " LEADER2 " of " FOREIGN WHOSE " receives " NUM1 " BC.",
      "Windfall: the treasury of " RACE " grows by " NUM1 " BC.", "Windfall: the money is spent.",
      "Windfall: the markets calm down."}},
    {"Earthquake",
     {"Earthquake: " PLANET " shakes; " NUM1 " of " NUM2 " buildings stand.",
      "Earthquake: " PLANET " shakes and loses " NUM1 " people.",
      "Earthquake: the ground is still.", "Earthquake: " PLANET " rebuilds."}},
    {"Ship lost",
     {"Ship lost: a ship of " FOREIGN WHOSE " vanishes in space.",
      "Ship lost: a ship vanishes with its officer " LEADER ".", "Ship lost: the search is over.",
      "Ship lost: no trace is found."}},
    {"Flux",
     {"Hyperspace flux: ships cannot travel.", "Hyperspace flux: the flux goes on.",
      "Hyperspace flux: the flux is over and ships travel again.",
      "Hyperspace flux: hyperspace is in turmoil; ships stay where they are."}},
    {"Accident",
     {"Industrial accident: a factory at " STAR " explodes.",
      "Industrial accident: fires rage at " STAR ".", "Industrial accident: the fires are out.",
      "Industrial accident: " STAR " counts its losses."}},
    {"Depletion",
     {"Mineral depletion: the mines of " LEADER2 " at " STAR " are now " MINERALS ".",
      "Mineral depletion: " STAR " runs out of ore.", "Mineral depletion: the miners move on.",
      "Mineral depletion: " STAR " is poorer."}},
    {"Deposit",
     {"Mineral deposit: new ore makes " STAR " " MINERALS ".",
      "Mineral deposit: the miners of " STAR " rejoice.", "Mineral deposit: the rush is over.",
      "Mineral deposit: " STAR " grows richer."}},
    {"Unused",
     {"Quiet news: nothing happened.", "Quiet news: all is calm.", "Quiet news: no report.",
      "Quiet news: the galaxy sleeps."}},
    {"Pirates",
     {"Pirates: pirates raid the trade of " STAR ".", "Pirates: the raids at " STAR " go on.",
      "Pirates: the pirates at " STAR " are gone.", "Pirates: pirates are sighted at " STAR "."}},
    {"Theft",
     {"Treasury loss: thieves at " STAR " take " NUM1 " BC.",
      "Treasury loss: the thieves of " STAR " are hunted.",
      "Treasury loss: the thieves are caught.", "Treasury loss: the treasury is guarded."}},
    {"Plague",
     {"Plague: a plague breaks out on " PLANET "; its strength is " NUM1 ".",
      "Plague: the plague on " PLANET " goes on at strength " NUM1 ".",
      "Plague: the plague on " PLANET " is cured.", "Plague: " PLANET " is quarantined."}},
    {"Boom",
     {"Population boom: the people of " PLANET " multiply.",
      "Population boom: " PLANET " keeps growing.", "Population boom: the boom on " PLANET " ends.",
      "Population boom: " PLANET " is crowded."}},
    {"Breakthrough",
     {"Breakthrough: " FOREIGN WHOSE " makes a breakthrough in " FIELD ".",
      "Breakthrough: the work in " FIELD " speeds up.", "Breakthrough: the excitement fades.",
      "Breakthrough: scientists celebrate."}},
    {"Amoeba",
     {"Space amoeba: a space amoeba appears in the galaxy.",
      "Space amoeba: the amoeba is destroyed.", "Space amoeba: the amoeba leaves the galaxy.",
      "Space amoeba: the amoeba strikes at " STAR "."}},
    {"Crystal",
     {"Space crystal: a space crystal appears in the galaxy.",
      "Space crystal: the crystal is destroyed.", "Space crystal: the crystal leaves the galaxy.",
      "Space crystal: the crystal strikes at " STAR "."}},
    {"Dragon",
     {"Space dragon: a space dragon appears in the galaxy.", "Space dragon: the dragon is slain.",
      "Space dragon: the dragon leaves the galaxy.",
      "Space dragon: the dragon strikes at " STAR "."}},
    {"Eel",
     {"Space eel: a space eel appears in the galaxy.", "Space eel: the eel is destroyed.",
      "Space eel: the eel leaves the galaxy.", "Space eel: the eel strikes at " STAR "."}},
    {"Hydra",
     {"Space hydra: a space hydra appears in the galaxy.", "Space hydra: the hydra is slain.",
      "Space hydra: the hydra leaves the galaxy.", "Space hydra: the hydra strikes at " STAR "."}},
    {"Nova",
     {"Exploding star: " STAR " will explode in " NUM1 " turn" PLURAL1 ".",
      "Exploding star: " NUM1 " turn" PLURAL1 " left at " STAR "; strength " NUM2 ".",
      "Exploding star: " STAR " is calm again.", "Exploding star: " STAR " explodes!"}},
    {"Anomaly",
     {"Space anomaly: a strange field surrounds " STAR ".",
      "Space anomaly: the field at " STAR " persists.",
      "Space anomaly: the field at " STAR " fades.",
      "Space anomaly: a space anomaly forms at " STAR "."}},
    {"Beast",
     {"Hyperspace beast: a beast stirs in hyperspace.", "Hyperspace beast: the beast hunts.",
      "Hyperspace beast: the beast sleeps again.",
      "Hyperspace beast: a beast roams hyperspace; travel is perilous."}},
    {"Silent",
     {"Silent report: nothing to tell.", "Silent report: nothing more.",
      "Silent report: it is over.", "Silent report: all is quiet."}},
    {"Arrival",
     {"Fleet arrival: " NUM1 " ship" PLURAL1 " come out of the wormhole at " STAR ".",
      "Fleet arrival: ships arrive at " STAR ".", "Fleet arrival: the wormhole closes.",
      "Fleet arrival: the wormhole glows at " STAR "."}},
    {"Eliminated",
     {"Empire falls: " FOREIGN WHOSE " is no more.",
      "Empire falls: the last world of " RACE " has fallen.",
      "Empire falls: " RACE " vanish from the galaxy.",
      "Empire falls: the galaxy mourns " RACE "."}},
    {"Dominance",
     {"Dominance: " FOREIGN WHOSE " holds " NUM1 " systems.",
      "Dominance warning: " FOREIGN WHOSE " holds " NUM1 " systems.",
      "Dominance alert: " FOREIGN WHOSE " holds " NUM1 " systems; the galaxy takes note.",
      "Dominance crisis: " FOREIGN WHOSE " holds " NUM1 " systems and nears half the galaxy."}},
    {"Status",
     {"Galactic status: the richest builders.", "Galactic status: the largest peoples.",
      "Galactic status: the most learned empires.", "Galactic status: the strongest fleets."}},
    // A ship's first arrival: whether it lives on there or falls to the
    // star's guardian, nothing is taken yet.
    // The report names no star: its texts name the special star's own.
    {"Special star",
     {"Special star: " LEADER2 " of " FOREIGN WHOSE " finds " SPECIAL_STAR ", the special star.",
      "Special star: " RACE " reach " SPECIAL_STAR ", the special star.",
      "Special star: a ship of " RACE " is the first to reach " SPECIAL_STAR ", the special star.",
      "Special star: explorers of " RACE " come upon " SPECIAL_STAR ", the special star."}},
    {"Victory",
     {"Attackers beaten: " FOREIGN WHOSE " defeats the attackers from beyond.",
      "Attackers beaten: " RACE " destroy the attackers' home.",
      "Attackers beaten: the attackers flee from " RACE ".",
      "Attackers beaten: the galaxy cheers " RACE "."}},
    {"Surrender",
     {"Surrender: " FOREIGN WHOSE " surrenders to " FOREIGN3 WHOSE3 ".",
      "Surrender: " RACE " give up to " RACE3 ".", "Surrender: " RACE " bow to " RACE3 ".",
      "Surrender: " RACE " join " RACE3 "."}},
    {"Assimilation",
     {"Assimilation: the rebels join " FOREIGN WHOSE ".",
      "Assimilation: " RACE " take in the rebels.", "Assimilation: the rebels settle down.",
      "Assimilation: the rebels of " RACE " are citizens now."}},
};

// These fill the first text group, records 0 to 3, and the transitions fill records 4 to 7.
const char* const kOpenings[EVENT_VARIANTS] = {
    "Galactic News opens: good evening, here is the news.",
    "Galactic News opens: these are today's headlines.",
    "Galactic News opens: welcome to the news of the stars.",
    "Galactic News opens: the news from across the galaxy."};
// This is the second group; the kinds' groups follow it in kKindTexts order.
const char* const kTransitions[EVENT_VARIANTS] = {
    "Next item: in other news...", "Next item: meanwhile, elsewhere...",
    "Next item: and now this report...", "Next item: we turn to another story..."};

#undef PLANET
#undef NUM1
#undef NUM2
#undef PLURAL1
#undef PLURAL2
#undef RACE
#undef FIELD
#undef NUM1_FIELD
#undef LEADER2
#undef LEADER
#undef RACE3
#undef STAR
#undef MINERALS
#undef APP1
#undef APP2
#undef FOREIGN
#undef WHOSE
#undef FOREIGN3
#undef WHOSE3
#undef SPECIAL_STAR

// Entry 0 of EVENTS.LBX is built from the arrow shape with the main screen's palette and the sky
// ramp.
Bytes Pointer() {
  return Room_Pointer(Arrow_Pointer_Shape(), MAIN_SCREEN_PALETTE, color::RAMP_SKY);
}

// Entry 1 of EVENTS.LBX is four full-screen frames that are identical except for which on-air lamp
// is lit.
Bytes Studio() {
  // A sprite over the whole screen whose later frames hold only the lights
  // that change.
  Picture_Desc desc;
  desc.kind = 0;
  for (int f = 0; f < kStudioFrames; ++f) {
    // Each frame is drawn from scratch on the dark blue ground, so the desk, screen and text band
    // match in every frame.
    Grid g(640, 480, color::Ramp(color::RAMP_BLUE, 1));
    // The anchor's desk, the screen behind it and the band of the text.
    Fill(g, 20, 40, 300, 300, color::Ramp(color::RAMP_GRAY, 3));
    Frame(g, 20, 40, 300, 300, color::GOLD);
    Fill(g, 60, 230, 260, 300, color::Ramp(color::RAMP_BROWN, 6));
    Fill(g, 130, 120, 190, 230, color::Ramp(color::RAMP_GRAY, 8));
    Fill(g, 140, 90, 180, 125, color::Ramp(color::RAMP_ORANGE, 10));
    // The outline of the screen behind the anchor, on the right half of the picture.
    Frame(g, 318, 12, 621, 215, color::Ramp(color::RAMP_GRAY, 10));
    Fill(g, 40, 400, 600, 478, color::Ramp(color::RAMP_GRAY, 1));
    Frame(g, 39, 399, 601, 479, color::GOLD);
    // On-air lights that blink in turn.
    for (int l = 0; l < kStudioFrames; ++l) {
      // Lamp l starts at x = 40 + 30*l, so the four lamps start at 40, 70, 100 and 130. In frame f
      // only lamp f takes shade 14 and the rest take shade 4; in frame 2, for example, the lamp
      // from x 100 is the bright one.
      Fill(g, 40 + 30 * l, 20, 56 + 30 * l, 30, color::Ramp(color::RAMP_RED, l == f ? 14 : 4));
    }
    // Centred at x 160, the middle of the desk area from 20 to 300.
    Stamp_Centered(g, Art_Style(1), 160, 60, "GALACTIC NEWS", color::Ramp(color::RAMP_GRAY, 14));
    desc.frames.push_back(g);
  }
  // All four frames go into one picture entry.
  return Write_Picture(desc);
}

// An event's picture is drawn in the shades of one ramp whose colours its
// own palette gives: the dark half the ground's hue, the light half the
// shape's, a hue pair of its own per kind (the studio leaves that ramp
// alone).
constexpr int kPictureRamp = color::RAMP_SKY;

// The picture for event kind 0 to kKinds - 1, stored at entry 2 + kind.
Bytes Event_Picture(int kind) {
  std::array<Rgb, 256> colors = Standard_Palette(MAIN_SCREEN_PALETTE);
  // This unchanged copy keeps the original hues readable while colors has the picture ramp
  // overwritten.
  const std::array<Rgb, 256> standard = colors;
  Picture_Desc desc;
  // The entry carries its own RAMP_SHADES colours, starting at shade 0 of the picture ramp, so the
  // game loads them over that ramp.
  desc.palette_start = color::Ramp(kPictureRamp, 0);
  for (int k = 0; k < color::RAMP_SHADES; ++k) {
    // The lower half of the shades borrows Race_Ramp(kind) and the upper half borrows
    // Race_Ramp(kind + 5). Shade k is copied from shade k of the borrowed ramp, so brightness
    // still rises with k. Kind 3, for example, mixes Race_Ramp(3) with Race_Ramp(8).
    const int hue = Race_Ramp(k < color::RAMP_SHADES / 2 ? kind : kind + 5);
    const Rgb c = standard[color::Ramp(hue, k)];
    desc.palette.push_back(c);
    // This mirrors the entry's palette into the full table so that the table matches what the
    // picture will show.
    colors[static_cast<std::size_t>(desc.palette_start + k)] = c;
  }
  const Stamp_Palette shown(colors);
  // The ground uses shade 3 and the shape below uses shade 11, and each takes its hue from the
  // kind's own palette.
  Grid g(kPictureW, kPictureH, color::Ramp(kPictureRamp, 3));
  Frame(g, 0, 0, kPictureW - 1, kPictureH - 1, color::GOLD);
  // A shape of its own per kind.
  const int cx = kPictureW / 2, cy = kPictureH / 2 - 10;
  // The half-width cycles every five kinds: 20, 28, 36, 44, 52. Kind 7 gives r = 36, so with cx
  // 150 and cy 90 the shape spans (114, 72) to (186, 108).
  const int r = 20 + (kind % 5) * 8;
  Fill(g, cx - r, cy - r / 2, cx + r, cy + r / 2, color::Ramp(kPictureRamp, 11));
  // The label is stamped 40 rows above the bottom in gray, a ramp the entry's palette leaves as
  // standard.
  Stamp_Centered(g, Art_Style(1), cx, kPictureH - 40, kKindTexts[kind].label,
                 color::Ramp(color::RAMP_GRAY, 15));
  desc.frames.push_back(g);
  return Write_Picture(desc);
}

// The push order fixes every entry number that the manifest below declares.
void Write_All(const std::string& outdir) {
  std::vector<Bytes> pictures;
  pictures.push_back(Pointer());
  pictures.push_back(Studio());
  // Kind k becomes entry 2 + k, which matches the manifest's event-picture range.
  for (int k = 0; k < kKinds; ++k) pictures.push_back(Event_Picture(k));
  Write_Lbx(outdir + "/EVENTS.LBX", pictures);
  std::vector<Bytes> texts;
  // Each text is its own entry, sized with EVENT_MESSAGE_SIZE. Kind k's variant v lands at entry
  // (2 + k) * 4 + v, so the first kind's second variant is entry 9.
  for (const char* t : kOpenings) texts.push_back(Text_Record_Entry({t}, EVENT_MESSAGE_SIZE));
  for (const char* t : kTransitions) texts.push_back(Text_Record_Entry({t}, EVENT_MESSAGE_SIZE));
  for (const Kind_Texts& k : kKindTexts) {
    for (const char* t : k.variants) texts.push_back(Text_Record_Entry({t}, EVENT_MESSAGE_SIZE));
  }
  // Its entry count is (2 + kKinds) * 4, the same range the manifest declares.
  Write_Lbx(outdir + "/EVENTMSE.LBX", texts);
}

GeneratorRegistration news_generator("news", 30, Write_All);

// The Picture rows are read back and checked entry by entry by the picture checks. The Records row
// is not checked there.
ManifestRegistration news_manifest({
    {"EVENTS.LBX", 0, 0, Kind::Picture, "news pointer with its palette (Event_Fade_In)"},
    {"EVENTS.LBX", 1, 1, Kind::Picture, "news studio (Draw_Event_Screen)"},
    {"EVENTS.LBX", 2, 2 + kKinds - 1, Kind::Picture, "event pictures (Load_Event_Picture)"},
    {"EVENTMSE.LBX", 0, EVENT_GROUPS* EVENT_VARIANTS - 1, Kind::Records,
     "news texts (Get_Event_Message)"},
});

}  // namespace
}  // namespace standin
