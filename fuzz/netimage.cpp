// A game image from the turn host, received by a machine of a small game of
// two empires: whole (steering byte odd) or as a difference against the
// image this machine keeps. An image that holds is put into the game and
// the game's own image is built from it again.
//
// The game and its kept image are built at the first input only. An input
// the decoder refuses can have written no more than the records a saved
// game holds (the check puts the image in place of the game and the game
// back), the network record, the kept image and the link's log; those are
// put back before the next input. After an image that held, or an input the
// program refused through its fatal exit, the whole process is made afresh
// as at the first input. The first inputs after a put-back are checked
// against the fresh state, so that a put-back that missed something aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/net/debuglog.h"
#include "fuzz/harness.h"
#include "fuzz/netgame.h"
#include "game/model/savegame.h"
#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/netrecord.h"
#include "game/services/multiplayer.h"

namespace {

// The process as the first input meets it.
struct Fresh {
  bool built = false;
  std::vector<std::uint8_t> records = std::vector<std::uint8_t>(SAVE_GAME_SIZE);
  s_net net_record{};
  std::vector<std::uint8_t> image;  // the kept image
};

Fresh& State() {
  static Fresh fresh;
  return fresh;
}

// Keeps the image as the previous image every machine holds.
bool Keep(const std::vector<std::uint8_t>& image) {
  const auto length = static_cast<std::int32_t>(image.size());
  const bool kept =
      Open_Modem_File("wb", length) && Write_Modem_File(&secret_modem_file, image.data(), length);
  return Close_Modem_File(&secret_modem_file) && kept;
}

bool Build() {
  Fresh& f = State();
  f.built = false;
  fuzz::Begin_Input({false, false});
  bool kept = false;
  fuzz::Guarded([&] {
    fuzz::Make_Net_Game();
    Build_Net_Game_Image(&f.image);
    kept = Keep(f.image);
  });
  if (!kept) return false;
  Build_Save_Image(f.records.data(), "");
  f.net_record = net;
  f.built = true;
  return true;
}

bool Store_Is_Fresh() {
  const Fresh& f = State();
  return secret_modem_file.kind == MODEM_FILE_MEMORY && secret_modem_file.memory == f.image;
}

void Put_Back() {
  Fresh& f = State();
  Restore_Game_Image(f.records.data());
  net = f.net_record;
  Reset_Net_Log();
  if (!Store_Is_Fresh() && !Keep(f.image)) f.built = false;
  secret_modem_file.position = 0;
}

// Whether what the put-back covers is as fresh: the saved game's records,
// the network record, the kept image and the image digest.
bool Is_Fresh() {
  const Fresh& f = State();
  std::vector<std::uint8_t> records(SAVE_GAME_SIZE);
  Build_Save_Image(records.data(), "");
  return records == f.records && std::memcmp(&net, &f.net_record, sizeof net) == 0 &&
         Store_Is_Fresh() && Last_Net_Image_Digest() == 0;
}

constexpr int kCheckedPutBacks = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int put_backs = 0;
  Fresh& f = State();
  if (f.built) {
    Put_Back();
    if (f.built && put_backs < kCheckedPutBacks) {
      ++put_backs;
      if (!Is_Fresh()) {
        std::fprintf(stderr, "netimage: the put-back left the game unlike the fresh one\n");
        std::abort();
      }
    }
  }
  if (!f.built && !Build()) return 0;
  // Whatever this input leaves beyond what Put_Back covers makes the next
  // input build afresh.
  f.built = false;
  const bool finished = fuzz::Guarded([&] {
    fuzz::Reader in{data, size};
    const bool full = (in.Byte() & 1) != 0;
    if (Decode_Broadcast_Game_Data_Differential(in.data, static_cast<std::int32_t>(in.size),
                                                full)) {
      std::vector<std::uint8_t> kept;
      Build_Net_Game_Image(&kept);
    }
  });
  f.built = finished && Last_Net_Image_Digest() == 0;
  return 0;
}
