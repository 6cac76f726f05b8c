// The story's stand-ins: the attackers' room ("ziroroom.LBX": the pointer
// with its colours, the
// hall with its flickering lights) and their taunts ("ziromsg.LBX"), and the
// story clips, each a short captioned clip in the game's clip format that
// says which moment of the story it is.
#include <string>
#include <vector>

#include "game/diplomacy/story/story.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "tools/standin/clip_writer.h"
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

// The hall sprite has this many frames, and it also has this many lights. Frame f lights lamp f,
// so playing the frames in order walks the bright lamp from left to right.
constexpr int kRoomFrames = 4;
// Captioned_Clip divides by kClipFrames - 1 when it places the band, so kClipFrames must stay at 2
// or more.
constexpr int kClipW = 320, kClipH = 200, kClipFrames = 12;

// There are two groups of four texts. Write_All repeats the whole table once per language, so
// entry language * 8 + group * 4 + variant holds each text. This matches the manifest's count of
// NUM_LANGUAGES * 8.
const char* const kTaunts[ATTACKERS_TAUNT_GROUPS][ATTACKERS_TAUNT_VARIANTS] = {
    {"First attack: we have come from beyond to take your stars.",
     "First attack: your worlds are ours now; bow or burn.",
     "First attack: the gate is open and our fleets pour through.",
     "First attack: you have never seen our like; you will learn."},
    {"Attack again: we return, and you are weaker than before.",
     "Attack again: another world falls to those from beyond.",
     "Attack again: your defences amuse us.",
     "Attack again: we will come back until nothing is left."},
};

// This is entry 0 of "ziroroom.LBX": the arrow shape passed to Room_Pointer with 0 and the red
// ramp.
Bytes Pointer() {
  return Room_Pointer(Arrow_Pointer_Shape(), 0, color::RAMP_RED);
}

// This is entry 1 of "ziroroom.LBX".
Bytes Hall() {
  // A sprite over the whole screen whose later frames hold only the lights
  // that change.
  Picture_Desc desc;
  desc.kind = 0;
  for (int f = 0; f < kRoomFrames; ++f) {
    // Each frame is drawn whole from the same background. Only the lamp colours differ from one
    // frame to the next.
    Grid g(640, 480, color::Ramp(color::RAMP_MAGENTA, 1));
    // Pillars, the throne of the attackers' lord and the band of the text.
    for (int p = 0; p < 4; ++p)
      Fill(g, 40 + 160 * p, 40, 80 + 160 * p, 380, color::Ramp(color::RAMP_GRAY, 3));
    Fill(g, 250, 120, 390, 330, color::Ramp(color::RAMP_RED, 4));
    Fill(g, 290, 80, 350, 140, color::Ramp(color::RAMP_LIME, 8));
    Fill(g, 40, 400, 600, 478, color::Ramp(color::RAMP_GRAY, 1));
    Frame(g, 39, 399, 601, 479, color::Ramp(color::RAMP_RED, 10));
    // Four lamps sit 28 pixels apart, starting at x = 270 + 28 * l (lamp 2 starts at 326). The
    // lamp whose index equals the frame gets shade 14 and the rest get shade 5.
    for (int l = 0; l < kRoomFrames; ++l) {
      Fill(g, 270 + 28 * l, 100, 280 + 28 * l, 110,
           color::Ramp(color::RAMP_YELLOW, l == f ? 14 : 5));
    }
    Stamp_Centered(g, Art_Style(1), 320, 50, "THE ATTACKERS FROM BEYOND",
                   color::Ramp(color::RAMP_GRAY, 14));
    desc.frames.push_back(g);
  }
  return Write_Picture(desc);
}

// A clip of kClipFrames frames: a band sweeping across a coloured field
// under its caption.
Clip_Desc Captioned_Clip(const std::string& caption, int hue) {
  Clip_Desc desc;
  // Twelve frames of 100 ms make a clip of 1.2 seconds, and a key interval of 6 splits it into two
  // runs.
  desc.frame_time_ms = 100;
  desc.key_interval = 6;
  // Only colours 11 (field), 12 (band) and 13 (caption) are set below. Every other index stays
  // black.
  desc.palette.assign(256, Rgb{0, 0, 0});
  // The field's red and blue steps come from hue mod 3 and hue mod 4: hue 0 gives (8, 8, 8) and
  // hue 4 gives (12, 8, 8). Hues 0..11 all differ, so the nine clips each get their own field.
  desc.palette[11] = Rgb{static_cast<std::uint8_t>(8 + 4 * (hue % 3)), 8,
                         static_cast<std::uint8_t>(8 + 4 * (hue % 4))};
  // The band shifts from blue toward red as hue mod 6 grows: hue 0 gives (20, 40, 60) and hue 5
  // gives (45, 40, 35).
  desc.palette[12] = Rgb{static_cast<std::uint8_t>(20 + 5 * (hue % 6)), 40,
                         static_cast<std::uint8_t>(60 - 5 * (hue % 6))};
  desc.palette[13] = Rgb{63, 63, 50};
  const FontStyleImage& font = Art_Style(2);
  const Stamp_Palette shown(desc.palette);
  for (int f = 0; f < kClipFrames; ++f) {
    Grid g(kClipW, kClipH, 11);
    // The 40-pixel band moves from x = 0 in frame 0 to x = 280 in frame 11 (frame 5 gives 1400 /
    // 11 = 127), so its last frame ends at the clip's right edge.
    const int x = f * (kClipW - 40) / (kClipFrames - 1);
    Fill(g, x, 60, x + 39, 140, 12);
    Stamp_Centered(g, font, kClipW / 2, 16, caption, 13);
    desc.frames.push_back(g);
  }
  return desc;
}

// Each ZSTRING row of the table becomes one comparison, and the text of the row whose index
// matches n is returned. When no row matches, the result is "".
const char* Z_Text(int n) {
#define ZSTRING(index, id, conversions, text) \
  if ((index) == n) return text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
  return "";
}

// Pairs a clip archive's name, relative to the output directory, with the caption drawn into the
// clip.
struct Story_Clip {
  const char* archive;
  const char* caption;
};

// The order of this list sets each clip's hue in Write_All: the first clip gets hue 0, the next
// hue 1, and so on.
std::vector<Story_Clip> Story_Clips() {
  return {
      {AMOEBA_CLIP, "The amoeba devours a colony"},
      {PLANET_DESTRUCTION_CLIP, "A planet is destroyed"},
      {DIMENSIONAL_PORTAL_CLIP, "Through the portal"},
      {Z_Text(ZS_CLIP_ZIRODOZ_ATTACK), "The attackers strike"},
      {Z_Text(ZS_CLIP_ZIRODOZ_WIN), "The attackers are beaten"},
      {Z_Text(ZS_CLIP_VICTORY), "Victory"},
      {Z_Text(ZS_CLIP_DEFEAT), "Defeat"},
      {Z_Text(ZS_CLIP_VORUN), "The special star is taken"},
      {Z_Text(ZS_CLIP_ELECTED), "Elected ruler of the galaxy"},
  };
}

void Write_All(const std::string& outdir) {
  Write_Lbx(outdir + "/ziroroom.LBX", {Pointer(), Hall()});
  std::vector<Bytes> taunts;
  // The same English texts are written for every language, group by group, so that the indices
  // line up with the taunt table's layout.
  for (int language = 0; language < NUM_LANGUAGES; ++language) {
    for (const auto& group : kTaunts) {
      for (const char* t : group) taunts.push_back(Text_Record_Entry({t}, ATTACKERS_TAUNT_SIZE));
    }
  }
  Write_Lbx(outdir + "/ziromsg.LBX", taunts);
  // The hue grows by one per clip, which gives each clip its own field and band colours.
  int hue = 0;
  for (const Story_Clip& c : Story_Clips()) {
    Write_Clip(outdir + "/" + c.archive, Captioned_Clip(c.caption, hue++));
  }
}

GeneratorRegistration story_generator("story clips and attackers' room", 30, Write_All);

ManifestRegistration story_manifest({
    {"ziroroom.LBX", 0, 1, Kind::Picture,
     "attackers' room pointer with its palette, and hall (Main_Zirodoz_Room_Screen)"},
    {"ziromsg.LBX", 0, NUM_LANGUAGES * 8 - 1, Kind::Records,
     "attackers' taunts (Get_Zirodoz_Room_Message)"},
    {"AMEBAFIN.LBX", 0, 0, Kind::Clip, "amoeba clip (Play_Amoeba_Flic)"},
    {"PLNTDFIN.LBX", 0, 0, Kind::Clip, "planet destruction clip"},
    {"DIMTVFIN.LBX", 0, 0, Kind::Clip, "portal clip (Play_Dimensional_Portal_Flic)"},
    {"zattack.lbx", 0, 0, Kind::Clip, "attackers' strike clip"},
    {"zwin.lbx", 0, 0, Kind::Clip, "attackers beaten clip"},
    {"victory.lbx", 0, 0, Kind::Clip, "victory clip"},
    {"defeat.lbx", 0, 0, Kind::Clip, "defeat clip"},
    {"vorun.lbx", 0, 0, Kind::Clip, "special star clip"},
    {"elected.lbx", 0, 0, Kind::Clip, "election clip (Play_Diplomatic_Win_Flic)"},
});

}  // namespace
}  // namespace standin
