#include "game/multiplayer/image.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/leader.h"
#include "game/model/map/scale.h"
#include "game/model/messages.h"
#include "game/model/reports/reports.h"
#include "game/model/savegame.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/peer_cases.h"
#include "game/services/multiplayer.h"

namespace {

// The settings bytes a game image carries, in its order.
constexpr std::int32_t kGameSettings[] = {
    offsetof(s_settings, random_events), offsetof(s_settings, difficulty),
    offsetof(s_settings, num_players),   offsetof(s_settings, galaxy_size),
    offsetof(s_settings, galaxy_age),    offsetof(s_settings, strategic_combat),
    offsetof(s_settings, tech_level),    offsetof(s_settings, zirodozs)};

// Where the players' records begin in an image: after the set-up host's
// machine, the star date, the settings bytes, the random seed and the
// number of players.
constexpr std::size_t kImagePlayersAt = sizeof(net.setup_host_id) + sizeof(stardate) +
                                        std::size(kGameSettings) + sizeof(Get_Random_Seed()) +
                                        sizeof(NUM_PLAYERS);

struct Writer {
  std::vector<std::uint8_t>* out;
  void Bytes(const void* data, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), b, b + size);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// Reads an image into a saved game's layout, every read inside the image.
struct Reader {
  const std::uint8_t* image;
  std::int32_t length;
  std::uint8_t* save;
  std::int32_t at = 0;
  bool ok = true;
  bool Take(std::int32_t save_offset, std::int64_t size) {
    if (!ok || size < 0 || size > length - at) return ok = false;
    std::memcpy(save + save_offset, image + at, static_cast<std::size_t>(size));
    at += static_cast<std::int32_t>(size);
    return true;
  }
  template <class T>
  bool Count(std::int32_t save_offset, T* value, int low, int high) {
    if (!Take(save_offset, sizeof(T))) return false;
    std::memcpy(value, save + save_offset, sizeof(T));
    if (*value < low || *value > high) ok = false;
    return ok;
  }
};

// FNV-1a, 64 bits.
std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t length) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < length; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

std::uint64_t last_digest;
Image_Fault image_fault;

void Take_Digest(const std::uint8_t* image, std::int32_t length) {
  last_digest = Fnv1a(image, static_cast<std::size_t>(length));
}

std::vector<std::uint8_t>& Staging() {
  static std::vector<std::uint8_t> buffer;
  return buffer;
}

// The image in a saved game's layout over the live game: true when its
// counts and length hold.
bool Read_Image(const std::uint8_t* image, std::int32_t length, std::uint8_t* save,
                std::int16_t* setup_host) {
  Build_Save_Image(save, "");
  Reader r{image, length, save};
  std::uint8_t host[2];
  if (length < 2) return false;
  std::memcpy(host, image, 2);
  std::memcpy(setup_host, host, 2);
  r.at = 2;
  r.Take(SAVE_OFS_STARDATE, 4);
  for (std::int32_t o : kGameSettings) r.Take(SAVE_OFS_SETTINGS + o, 1);
  r.Take(SAVE_OFS_SEED, 4);
  std::int16_t players = 0, stars = 0, planets = 0, colonies = 0, ships = 0, reps = 0;
  std::uint8_t nebulas = 0;
  if (r.Count(SAVE_OFS_NUM_PLAYERS, &players, 1, MAX_PLAYERS)) {
    r.Take(SAVE_OFS_PLAYERS, std::int64_t{players} * sizeof(s_player));
  }
  if (r.Count(SAVE_OFS_NUM_STARS, &stars, 0, MAX_STARS - 1)) {
    r.Take(SAVE_OFS_STARS, (std::int64_t{stars} + 1) * sizeof(s_star));
    // The image carries no map: the game it brings gets its galaxy's, which
    // the number of stars tells (a machine that has made no map yet, or held
    // another game's, holds the image to the map the game will have).
    const s_map_extent map = Galaxy_Map_Extent(stars);
    std::memcpy(save + SAVE_OFS_MAP_MAX_X, &map.x, sizeof map.x);
    std::memcpy(save + SAVE_OFS_MAP_MAX_Y, &map.y, sizeof map.y);
  }
  if (r.Count(SAVE_OFS_PLANET_COUNT, &planets, 0, MAX_PLANETS)) {
    r.Take(SAVE_OFS_PLANETS, std::int64_t{planets} * sizeof(s_planet));
  }
  if (r.Count(SAVE_OFS_NUM_COLONIES, &colonies, 0, MAX_COLONIES)) {
    r.Take(SAVE_OFS_COLONIES, std::int64_t{MAX_COLONIES} * sizeof(s_colony));
  }
  if (r.Count(SAVE_OFS_NUM_SHIPS, &ships, 0, MAX_SHIPS)) {
    r.Take(SAVE_OFS_SHIPS, std::int64_t{MAX_SHIPS} * sizeof(s_ship));
  }
  r.Take(SAVE_OFS_LEADERS, std::int64_t{NUM_LEADERS} * sizeof(s_leader));
  if (r.Count(SAVE_OFS_N_REPORTS, &reps, 0, MAX_REPORTS)) {
    r.Take(SAVE_OFS_REPORTS, sizeof reports);
  }
  r.Take(SAVE_OFS_EVENTS, sizeof event_data);
  r.Take(SAVE_OFS_FIRST_MSG, players);
  r.Take(SAVE_OFS_MAX_MSGS, players);
  r.Take(SAVE_OFS_N_MSGS, players);
  r.Take(SAVE_OFS_MSGS, sizeof msgs);
  r.Take(SAVE_OFS_COUNCIL_FLAG, sizeof COUNCIL_FLAG);
  r.Take(SAVE_OFS_NEXT_COUNCIL, sizeof next_council_meeting_turn);
  r.Take(SAVE_OFS_ZIRODOZS, sizeof zirodozs);
  if (r.Count(SAVE_OFS_NUM_NEBULAS, &nebulas, 0, MAX_NEBULAS)) {
    r.Take(SAVE_OFS_NEBULAS, std::int64_t{nebulas} * sizeof(s_nebula));
  }
  r.Take(SAVE_OFS_LAST_EVENT_YEAR, sizeof last_event_year);
  r.Take(SAVE_OFS_EVENT_DELAY, sizeof event_delay_count);
  r.Take(SAVE_OFS_DARO, sizeof daro_savegame);
  r.Take(SAVE_OFS_ZIRODOZ_PURCHASES, sizeof zirodoz_purchases);
  return r.ok && r.at == length;
}

}  // namespace

void Build_Net_Game_Image(std::vector<std::uint8_t>* image) {
  image->clear();
  Writer w{image};
  w.Value(net.setup_host_id);
  w.Value(stardate);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&settings);
  for (std::int32_t o : kGameSettings) w.Value(bytes[o]);
  w.Value(Get_Random_Seed());
  w.Value(NUM_PLAYERS);
  w.Bytes(player, sizeof(s_player) * static_cast<std::size_t>(NUM_PLAYERS));
  w.Value(NUM_STARS);
  w.Bytes(star, sizeof(s_star) * static_cast<std::size_t>(NUM_STARS + 1));
  w.Value(planet_count);
  w.Bytes(planet, sizeof(s_planet) * static_cast<std::size_t>(planet_count));
  w.Value(NUM_COLONIES);
  w.Bytes(colony, sizeof(s_colony) * MAX_COLONIES);
  w.Value(NUM_SHIPS);
  w.Bytes(ship, sizeof(s_ship) * MAX_SHIPS);
  w.Bytes(leaders, sizeof(s_leader) * NUM_LEADERS);
  w.Value(n_reports);
  w.Bytes(reports, sizeof reports);
  w.Bytes(event_data, sizeof event_data);
  w.Bytes(first_msg, static_cast<std::size_t>(NUM_PLAYERS));
  w.Bytes(max_msgs, static_cast<std::size_t>(NUM_PLAYERS));
  w.Bytes(n_msgs, static_cast<std::size_t>(NUM_PLAYERS));
  w.Bytes(msgs, sizeof msgs);
  w.Value(COUNCIL_FLAG);
  w.Value(next_council_meeting_turn);
  w.Bytes(&zirodozs, sizeof zirodozs);
  w.Value(NUM_NEBULAS);
  w.Bytes(nebula, sizeof(s_nebula) * NUM_NEBULAS);
  w.Value(last_event_year);
  w.Value(event_delay_count);
  w.Bytes(&daro_savegame, sizeof daro_savegame);
  // What the attackers' purchases changed for the rest of the game: the
  // turn reads it, and the machine that runs a turn may change (a turn host
  // that left), so every machine holds it as a saved game does.
  w.Bytes(&zirodoz_purchases, sizeof zirodoz_purchases);
}

bool Apply_Net_Game_Image(const std::uint8_t* image, std::int32_t length) {
  std::vector<std::uint8_t>& save = Staging();
  save.assign(SAVE_GAME_SIZE, 0);
  std::int16_t setup_host = 0;
  if (image == nullptr || !Read_Image(image, length, save.data(), &setup_host) ||
      !Save_Image_Is_Valid(save.data(), SAVE_GAME_SIZE)) {
    OutputDebugString("Game image of %d bytes refused: %s.\n", length, Save_Image_Fault());
    return false;
  }
  Qov_Update();
  Restore_Game_Image(save.data());
  Terminate_Loaded_Names();
  Net_Forget_Eliminated();
  net.setup_host_id = setup_host;
  Client_Initialize_Reports();
  Qov_Update();
  Net_Release_Eliminated_Seats();
  Qov_Update();
  return true;
}

void Net_Release_Eliminated_Seats() {
  int humans = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (player[p].eliminated != 0) {
      // An eliminated turn host no longer answers the computers' talks.
      if (player[p].net_user_id != NET_ID_NONE && net.ai_host_id == player[p].net_user_id) {
        net.ai_host_id = NET_ID_NONE;
      }
      player[p].net_user_id = NET_ID_NONE;
      player[p].objective = 0;
    }
    if (player[p].objective == OBJECTIVE_HUMAN) ++humans;
  }
  net.living_humans = static_cast<std::uint8_t>(humans);
}

namespace {

bool Store(const std::uint8_t* image, std::int32_t length) {
  const bool stored =
      Open_Modem_File("wb", length) && Write_Modem_File(&secret_modem_file, image, length);
  return Close_Modem_File(&secret_modem_file) && stored;
}

// While the image waits for the link the screen under it goes on: its
// auto function draws a frame and the pages turn (the link serviced with
// them). Without a screen (headless, the runner) the link alone is.
void Redraw_While_Sending() {
  if (!Input_Can_Come() || off_page_buffer == nullptr || auto_active_flag == 0) {
    Qov_Update();
    return;
  }
  Set_Page_Off();
  Invoke_Auto_Function();
  _TOGGLE_PAGES();
}

// The image failed: why, kept for the caller's words.
bool Failed(Image_Fault fault) {
  image_fault = fault;
  return false;
}

}  // namespace

bool Broadcast_Game_Data_Differential(bool full) {
  image_fault = IMAGE_FAULT_NONE;
  // The image and its codes are kept from turn to turn (hundreds of
  // kilobytes each, taken afresh they cost more than the coding).
  static std::vector<std::uint8_t> image;
  static std::vector<std::uint8_t> codes;
  Build_Net_Game_Image(&image);
  const auto length = static_cast<std::int32_t>(image.size());
  codes.clear();
  if (!full) {
    codes.assign(static_cast<std::size_t>(NET_CHUNK_BLOCK - length), 0);
    if (!Open_Modem_File("rb", 0)) return Failed(IMAGE_FAULT_STORE);
    const std::int32_t n =
        Make_Difference_Buffer(&secret_modem_file, image.data(), length, codes.data(),
                               static_cast<std::int32_t>(codes.size()));
    Close_Modem_File(&secret_modem_file);
    if (n < 0) {
      OutputDebugString("Game image difference failed.\n");
      return Failed(static_cast<Image_Fault>(n));
    }
    codes.resize(static_cast<std::size_t>(n));
  }
  if (!Store(image.data(), length)) return Failed(IMAGE_FAULT_STORE);
  Take_Digest(image.data(), length);
  const std::vector<std::uint8_t>& payload = full ? image : codes;
  Net_Send_Chunked(NET_TO_ALL, MSG_IMAGE_COUNT, MSG_IMAGE_CHUNK, payload.data(),
                   static_cast<std::int32_t>(payload.size()), Redraw_While_Sending);
  return true;
}

bool Decode_Broadcast_Game_Data_Differential(const std::uint8_t* buffer, std::int32_t length,
                                             bool full) {
  image_fault = IMAGE_FAULT_NONE;
  if (buffer == nullptr || length <= 0) return Failed(IMAGE_FAULT_REFUSED);
  // Kept from turn to turn, as the sender's are.
  static std::vector<std::uint8_t> decoded;
  static std::vector<std::uint8_t> checked;
  const std::uint8_t* image = buffer;
  std::int32_t image_length = length;
  if (!full) {
    decoded.assign(static_cast<std::size_t>(NET_CHUNK_BLOCK), 0);
    if (!Open_Modem_File("rb", 0)) return Failed(IMAGE_FAULT_STORE);
    image_length =
        Decode_Difference_Buffer(&secret_modem_file, decoded.data(),
                                 static_cast<std::int32_t>(decoded.size()), buffer, length);
    Close_Modem_File(&secret_modem_file);
    if (image_length <= 0) {
      const auto fault =
          image_length < 0 ? static_cast<Image_Fault>(image_length) : IMAGE_FAULT_REFUSED;
      OutputDebugString("%s\n", Image_Fault_Text(fault));
      return Failed(fault);
    }
    image = decoded.data();
  }
  Note_Peer_Message(Peer_Kind::IMAGE, Net_Id_To_Player_Id(net.turn_host_id), image, image_length);
  checked.assign(SAVE_GAME_SIZE, 0);
  std::int16_t setup_host = 0;
  if (!Read_Image(image, image_length, checked.data(), &setup_host) ||
      !Save_Image_Is_Valid(checked.data(), SAVE_GAME_SIZE)) {
    OutputDebugString("Game image of %d bytes refused: %s.\n", image_length, Save_Image_Fault());
    return Failed(IMAGE_FAULT_REFUSED);
  }
  if (!Store(image, image_length)) return Failed(IMAGE_FAULT_STORE);
  Take_Digest(image, image_length);
  return Apply_Net_Game_Image(image, image_length) || Failed(IMAGE_FAULT_REFUSED);
}

Image_Fault Net_Image_Fault() {
  return image_fault;
}

std::uint64_t Last_Net_Image_Digest() {
  return last_digest;
}

std::uint64_t Net_Game_Digest() {
  static std::vector<std::uint8_t> image;  // kept from turn to turn
  Build_Net_Game_Image(&image);
  // The set-up host's machine, then each player's.
  std::memset(image.data(), 0, sizeof(net.setup_host_id));
  const int players = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
  for (int p = 0; p < players; ++p) {
    const std::size_t at = kImagePlayersAt + static_cast<std::size_t>(p) * sizeof(s_player) +
                           offsetof(s_player, net_user_id);
    std::memset(image.data() + at, 0, sizeof(s_player::net_user_id));
  }
  // The stars' owners as this machine's human knows them (the stars after
  // their count, the last one the image's spare record).
  const std::size_t stars_at =
      kImagePlayersAt + static_cast<std::size_t>(players) * sizeof(s_player) + sizeof(NUM_STARS);
  const int stars = std::clamp<int>(NUM_STARS, 0, MAX_STARS - 1) + 1;
  for (int s = 0; s < stars; ++s) {
    const std::size_t at =
        stars_at + static_cast<std::size_t>(s) * sizeof(s_star) + offsetof(s_star, owner);
    if (at < image.size()) image[at] = 0;
  }
  return Fnv1a(image.data(), image.size());
}

namespace {
void Reset_Image() {
  last_digest = 0;
  image_fault = IMAGE_FAULT_NONE;
}
Module_Reset_Registration reset_image("game image", Reset_Image);
}  // namespace
