#include "fuzz/harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/video/video.h"
#include "game/model/startup.h"
#include "platform/audio.h"
#include "platform/headless/audio.h"
#include "platform/headless/headless.h"
#include "platform/mem.h"

namespace fuzz {
namespace {

constexpr std::int32_t kHeapKb = 3072;
constexpr std::int32_t kDosKb = 512;
// Every input plays a game seeded as on the command line, so that nothing
// the game would take from the clock (the default game name's digit, an
// unseeded game's seed) makes an input run otherwise in another process or
// at another position in this one.
constexpr std::int32_t kSeed = 1;

std::string& Dir() {
  static std::string dir;
  return dir;
}

void Remove_Dir() {
  std::error_code ec;
  if (!Dir().empty()) std::filesystem::remove_all(Dir(), ec);
}

void Make_Dir() {
  // In memory where the machine has it: the game's saves sync their files,
  // and a disk's sync would cost more than the input.
  std::error_code ec;
  const std::string root =
      std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
          ? std::string("/dev/shm")
          : std::filesystem::temp_directory_path().string();
  std::string base = root + "/astrarch-fuzz-XXXXXX";
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  Dir() = name.data();
  std::atexit(Remove_Dir);
  // Fatal texts are printed on standard output: thousands a second.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

}  // namespace

void Begin_Input(const Options& options) {
  if (Dir().empty()) Make_Dir();
  plat::headless::uninstall();
  plat::reset_all();
  Reset_All_Modules();
  cmd_line_seed = kSeed;
  // A heap of a few megabytes, enough for any game data an input holds: the
  // game's cache takes all the heap there is, and a fresh mapping of 8 MB an
  // input cost more than the input.
  plat::mem::configure(kHeapKb, kDosKb);
  plat::fs::set_game_dir(Dir());
  plat::headless::install(true);
  plat::audio::set_device(options.audio ? plat::headless::audio_device() : nullptr);
  plat::headless::set_audio_available(options.audio);
  if (options.video) Init_Video_Drivers(4);
}

const std::string& Game_Dir() {
  return Dir();
}

void Write_File(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen((Dir() + "/" + name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void Write_Archive(const std::string& name, const std::vector<Bytes>& entries) {
  struct_lbx_header header{};
  header.entries = static_cast<std::int16_t>(entries.size());
  header.magic_number = LBX_MAGIC;
  std::int32_t offset = LBX_HEADER_SIZE;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    header.offsets[i] = offset;
    offset += static_cast<std::int32_t>(entries[i].size());
  }
  header.offsets[entries.size()] = offset;
  Bytes file(sizeof header);
  std::memcpy(file.data(), &header, sizeof header);
  for (const Bytes& e : entries) file.insert(file.end(), e.begin(), e.end());
  Write_File(name, file.data(), file.size());
}

}  // namespace fuzz
