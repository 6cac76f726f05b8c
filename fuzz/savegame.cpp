// Saved games: a slot file read into the staging image, checked, and loaded
// into the live records when the check passes; the slot headers and the
// settings stored in it read as the load and save popups read them. A file
// that loads is then played for a few turns by the program started on the
// stand-in data set, the game's invariants held after the load and after
// every turn: a save that loads but breaks the rules once played is found.
#include "game/model/savegame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "game/model/gamedata.h"
#include "game/model/queries/invariants.h"
#include "game/model/settings.h"
#include "game/model/turn/next_turn.h"
#include "game/services/mainscreen.h"
#include "game/shell/loop/screen_control.h"
#include "game/shell/startup/start_up.h"
#include "platform/mem.h"

namespace {

// Turns a loaded game is played: enough for every rule of a turn to meet
// the loaded records, few enough for the smoke's minute.
constexpr int kTurns = 2;
// The program's own memory figures (the other inputs run in less): a
// started program with a game in play holds its data in them.
constexpr std::int32_t kProgramHeapKb = 8192;
constexpr std::int32_t kProgramDosKb = 512;

// The stand-in data set, in the game directory for every input.
void Link_Data() {
  static bool linked = false;
  if (linked) return;
  linked = true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ASTRARCH_FUZZ_DATA, ec)) {
    std::filesystem::create_symlink(entry.path(),
                                    fuzz::Game_Dir() + "/" + entry.path().filename().string(), ec);
  }
}

// A broken invariant is a finding: told, then the input ends as a crash.
void Hold_Invariants(const char* when) {
  const std::vector<s_broken_invariant> broken = Check_Game_Invariants();
  if (broken.empty()) return;
  for (const s_broken_invariant& b : broken) {
    std::fprintf(stderr, "%s, star date %d: invariant failed: %s: %s\n", when, stardate,
                 b.name.c_str(), b.detail.c_str());
  }
  std::abort();
}

// The program started as the headless runner starts it, the slot loaded
// and played with nobody at the keys (every box takes its neutral answer).
void Play() {
  fuzz::Begin_Input({false, false});
  plat::mem::configure(kProgramHeapKb, kProgramDosKb);
  Link_Data();
  std::string program = "astrarch";
  std::string skip = "/skipintro";
  std::string seed = "/seed=1";
  char* argv[] = {program.data(), skip.data(), seed.data(), nullptr};
  Install_Screen_Table();
  Start_Up(3, argv);
  plat::set_input_ended(true);
  if (Load_Game(0) == 0) return;
  Hold_Invariants("loaded");
  for (int t = 0; t < kTurns; ++t) {
    bool humans_play = false;
    for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
      humans_play = humans_play || player[p].objective == OBJECTIVE_HUMAN;
    }
    if (Game_End_Now(humans_play) != Game_End::NONE) return;
    Next_Turn_Calc();
    Update_Star_Owners();
    Hold_Invariants("played");
  }
}

bool Load(const fuzz::Bytes& file) {
  Allocate_Data_Space();
  Set_Default_Game_Settings();
  fuzz::Write_File("SAVE1.GAM", file.data(), file.size());
  std::int32_t star_dates[NUM_SAVE_SLOTS];
  Get_Saved_Game_Descriptions(star_dates);
  Get_Game_Type_From_Saved_Game(0);
  s_settings stored;
  Read_Settings_From_Save_File(0, &stored);
  // An invalid file is refused with a warning box the fuzzer cannot answer:
  // only a file that passes the check is loaded.
  if (!Save_Image_Is_Valid(file.data(), static_cast<std::int64_t>(file.size()))) return false;
  Load_Game(0);
  Save_Game(1);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes file(data, data + size);
  bool loads = false;
  fuzz::Guarded([&] { loads = Load(file); });
  if (loads) fuzz::Guarded(Play);
  return 0;
}
