// A battle's command log as a file: written after the battle for a replay,
// and read back so that the next battle on the grid is fought from it. The
// file is outside input: a short, long or foreign file is refused whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/tactical/tactical.h"
#include "game/model/settings.h"
#include "platform/fs.h"

namespace {

constexpr char kMagic[4] = {'Q', 'T', 'L', 'G'};
// Version 2 keeps the missile-impact warning the battle began with in the
// head's last byte; a version 1 log (that byte 0) is fought with this
// machine's own warning, as it was written.
constexpr std::uint8_t kVersion = 2;
constexpr std::uint8_t kVersionWithoutWarning = 1;
constexpr std::size_t kHeadSize = 8;
// No battle comes near this many commands (51 turns of two sides of at most
// 99 warships and the planet, each with its few commands).
constexpr std::size_t kMaxCommands = 200000;

}  // namespace

bool Write_Tactical_Battle_Log(const char* path) {
  std::vector<std::uint8_t> bytes(kHeadSize + tactical_log.size() * TACTICAL_ACTION_SIZE);
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  bytes[4] = kVersion;
  bytes[5] = tactical_log_initiative;
  bytes[6] = tactical_log_double_speed;
  bytes[7] = tactical_log_impact_warning;
  for (std::size_t i = 0; i < tactical_log.size(); ++i) {
    Encode_Tactical_Action(tactical_log[i], bytes.data() + kHeadSize + i * TACTICAL_ACTION_SIZE);
  }
  // Whole or not at all, and never over a folder, a device or a pipe.
  std::error_code ec;
  const std::string where = std::filesystem::absolute(path, ec).string();
  return !ec && plat::fs::write_whole(where, bytes.data(), bytes.size(), false) == 0;
}

int Tactical_Battle_Log_Commands() {
  return static_cast<int>(tactical_log.size());
}

std::uint32_t Last_Tactical_Battle_Digest() {
  return tactical_last_digest;
}

bool Load_Tactical_Battle_Log(const char* path, const char** why) {
  // Relative to where the program was started, as it was written; opened
  // as the game's files are, without waiting: a pipe in its place is
  // refused (ENXIO), not waited on for a writer.
  std::error_code ec;
  const std::string where = std::filesystem::absolute(path, ec).string();
  std::FILE* f = ec ? nullptr : plat::fs::open(where, "rb");
  if (f == nullptr) {
    *why = errno == ENXIO ? "the battle log is a device, a pipe or a socket, not a file"
                          : "the battle log cannot be read";
    return false;
  }
  const std::size_t limit = kHeadSize + kMaxCommands * TACTICAL_ACTION_SIZE;
  std::vector<std::uint8_t> bytes(limit + 1);
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got < kHeadSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
      (bytes[4] != kVersion && bytes[4] != kVersionWithoutWarning) || bytes[5] > 1 ||
      bytes[6] > 1 || (bytes[4] == kVersion && bytes[7] > 1)) {
    *why = "the file is no battle log";
    return false;
  }
  if (got > limit || (got - kHeadSize) % TACTICAL_ACTION_SIZE != 0) {
    *why = "the battle log is cut short or too long";
    return false;
  }
  std::vector<s_tactical_action> script((got - kHeadSize) / TACTICAL_ACTION_SIZE);
  for (std::size_t i = 0; i < script.size(); ++i) {
    Decode_Tactical_Action(bytes.data() + kHeadSize + i * TACTICAL_ACTION_SIZE, &script[i]);
  }
  settings.option_toggle_13 = bytes[5];
  settings.combat_options[COMBAT_OPTION_DOUBLE_SPEED] = bytes[6];
  if (bytes[4] == kVersion) settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] = bytes[7];
  tactical_script = std::move(script);
  tactical_script_next = 0;
  tactical_log_replay = 1;
  return true;
}
