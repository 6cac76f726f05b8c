// astrarch-fuzz-seeds OUTDIR: generates the stand-in data set into OUTDIR/data
// and writes each fuzz target's seed corpus into OUTDIR/<target>/, one file an
// input, made of the entries and files the stand-in writers produced (with
// the leading steering bytes each target reads first).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/compress/compress.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/modem/records.h"
#include "engine/net/records.h"
#include "fuzz/netgame.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/empire/score/score.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/messages.h"
#include "game/model/moveable_box.h"
#include "game/model/savegame.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/multiplayer/battle_info.h"
#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/orders.h"
#include "game/multiplayer/talks.h"
#include "game/newgame/races/race_file.h"
#include "game/newgame/races/race_picks.h"
#include "game/services/combat.h"
#include "platform/fs.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tools/standin/registry.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxSeedBytes = 1 << 20;
constexpr int kMaxSeedsPerTarget = 120;

std::string g_out;
std::map<std::string, int> g_counts;

// The whole file at once (empty when it cannot be read): read a byte at a
// time, the archives took most of the corpus's making.
Bytes Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = f ? static_cast<std::streamoff>(f.tellg()) : 0;
  if (size <= 0) return {};
  Bytes bytes(static_cast<std::size_t>(size));
  f.seekg(0);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(f.gcount()));
  return bytes;
}

void Seed(const std::string& target, const std::string& name, const Bytes& prefix,
          const Bytes& body) {
  if (body.size() > kMaxSeedBytes || g_counts[target] >= kMaxSeedsPerTarget) return;
  ++g_counts[target];
  fs::create_directories(g_out + "/" + target);
  std::ofstream f(g_out + "/" + target + "/" + name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(prefix.data()),
          static_cast<std::streamsize>(prefix.size()));
  f.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

// Entry n of an archive file's bytes (empty when it has no such entry).
Bytes Entry(const Bytes& file, int n) {
  if (file.size() < sizeof(struct_lbx_header)) return {};
  struct_lbx_header h;
  std::memcpy(&h, file.data(), sizeof h);
  if (n < 0 || n >= h.entries || h.entries > LBX_MAX_ENTRIES) return {};
  const std::int64_t begin = h.offsets[n], end = h.offsets[n + 1];
  if (begin < 0 || end < begin || end > static_cast<std::int64_t>(file.size())) return {};
  return Bytes(file.begin() + begin, file.begin() + end);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void From_Manifest(const std::string& data) {
  using standin::Kind;
  for (const standin::ManifestRow& row : standin::Manifest()) {
    const std::string path = plat::fs::resolve(row.archive);
    const Bytes file = Read(path);
    if (file.empty()) continue;
    const std::string base = Lower(row.archive);
    if (row.kind == Kind::Clip) {
      Seed("clip", base, {1}, file);
      Seed("clip", base + "-quiet", {0x25}, file);
      Seed("clip", base + "-cut", {0x13}, Bytes(file.begin(), file.begin() + file.size() / 3));
      continue;
    }
    for (int e = row.first_entry; e <= row.last_entry; ++e) {
      const Bytes entry = Entry(file, e);
      const std::string name = base + "-" + std::to_string(e);
      switch (row.kind) {
        case Kind::Picture:
          Seed("picture", name, {40, 30}, entry);
          if (entry.size() < 200000) Seed("animation", name, {static_cast<std::uint8_t>(e)}, entry);
          break;
        case Kind::Font:
          // The four ways of drawing (the last with a palette loaded), each
          // in another style and printed another way.
          for (std::uint8_t way = 0; way < 4; ++way) {
            const auto steer = static_cast<std::uint8_t>((way == 3 ? 7 : way) | way << 4);
            Seed("font", name + "-" + std::to_string(way),
                 {steer, static_cast<std::uint8_t>(2 * way + 1)}, entry);
          }
          break;
        case Kind::Wave:
          Seed("sound", name, {0}, entry);
          break;
        case Kind::Stream:
          if (entry.size() < 200000) {
            Seed("sound", name, {1}, entry);
            Seed("sound", name + "-file", {2}, entry);
          }
          break;
        case Kind::Text:
          if (base == "qestrngs.lbx") Seed("texts", name, {1}, entry);
          if (base == "zstrings.lbx") Seed("texts", name, {2}, entry);
          if (base == "lstring0.lbx") Seed("texts", name, {3}, entry);
          if (base == "racestuf.lbx" && e == 8) Seed("texts", name, {4}, entry);
          break;
        case Kind::Records:
          if (base == "help.lbx" && entry.size() >= 4 + 3 * 1403) {
            // The first three records, as an entry of three.
            Bytes help(entry.begin(), entry.begin() + 4 + 3 * 1403);
            help[0] = 3;
            help[1] = 0;
            Seed("help", name, {}, help);
          }
          // Message templates: message 0 of the language is entry 0.
          if (base.rfind("peltext", 0) == 0 && e % NUM_LANGUAGES == 0 && e < 60)
            Seed("texts", name, {0, 17, 20, 18, 30, 18, 19, 19, 200}, entry);
          break;
        default:
          break;
      }
    }
  }
  (void)data;
}

void Archives(const std::string& data) {
  for (const fs::directory_entry& e : fs::directory_iterator(data)) {
    const std::string name = Lower(e.path().filename().string());
    if (name.size() < 4 || name.substr(name.size() - 4) != ".lbx") continue;
    if (e.file_size() > 300000) continue;
    const Bytes file = Read(e.path().string());
    for (std::uint8_t mode = 0; mode < 4; ++mode)
      Seed("archive", name + "-" + std::to_string(mode), {mode}, file);
  }
}

// The ambassadors' statement records (a record and its number) and the
// news templates of the stand-in archives, each entry's first record.
void Diplomacy_Seeds(const std::string& data) {
  const Bytes statements = Read(data + "/DIPLOMSE.LBX");
  for (int e = 0; e < 180; e += 7) {
    const Bytes entry = Entry(statements, e);
    if (entry.size() <= 4) continue;
    const std::uint8_t number = static_cast<std::uint8_t>(e + 16);
    Seed("diplomacy", "statement-" + std::to_string(e), {0, 8, 72, number, 16, 17},
         Bytes(entry.begin() + 4, entry.end()));
  }
  const Bytes events = Read(data + "/EVENTMSE.LBX");
  for (int e = 0; e < 152; e += 5) {
    const Bytes entry = Entry(events, e);
    if (entry.size() <= 4) continue;
    Seed("diplomacy", "event-" + std::to_string(e),
         {2, 8, 72, 16, 18, 19, 17, 18, 18, 17, 18, 20, 30, 31, 255},
         Bytes(entry.begin() + 4, entry.end()));
  }
}

// The serial link's compressed messages: pieces of a saved game as it sends
// them (mode 0), and the same pieces plain (mode 1).
void Compressed_Seeds(const Bytes& image) {
  const std::size_t sizes[] = {64, 200, 500};
  for (std::size_t size : sizes) {
    for (std::size_t at : {std::size_t{0}, image.size() / 2}) {
      Bytes plain(image.begin() + static_cast<long>(at),
                  image.begin() + static_cast<long>(std::min(image.size(), at + size)));
      Bytes packed(2 * 32768);
      std::int32_t length = 0;
      if (Compress_Data(plain.data(), static_cast<std::int32_t>(plain.size()), packed.data(),
                        &length, static_cast<std::int32_t>(packed.size())) != 1) {
        continue;
      }
      packed.resize(static_cast<std::size_t>(length));
      const std::string name = "save-" + std::to_string(at) + "-" + std::to_string(size);
      Seed("compress", name, {0}, packed);
      Seed("compress", name + "-plain", {1}, plain);
    }
  }
}

// The links' packets as the link layers build them: a keep-alive, a
// transport message in packets and its acknowledgements (network, each
// datagram behind its steering byte and length), and framed packets with
// their acknowledgements (serial line).
void Append(Bytes* out, const void* data, std::size_t size) {
  const auto* b = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), b, b + size);
}
void Datagram(Bytes* out, int from, const Bytes& pdu) {
  out->push_back(static_cast<std::uint8_t>(from));
  out->push_back(static_cast<std::uint8_t>(pdu.size() & 0xFF));
  out->push_back(static_cast<std::uint8_t>(pdu.size() >> 8));
  Append(out, pdu.data(), pdu.size());
}
// A serial packet's sum covers its header (its sum field taken as 0).
std::int32_t Header_Sum(s_modem_packet h) {
  h.packet_crc = 0;
  std::int32_t sum = 0;
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&h);
  for (std::size_t i = 0; i < sizeof h; ++i) sum += raw[i];
  return sum;
}

void Link_Seeds() {
  PDUKeepAliveType ka{};
  ka.header.PDUType = PDU_KEEP_ALIVE;
  ka.header.PDULength = sizeof ka;
  ka.header.sourceHost = 2;
  ka.header.destinationType = NET_EVERY_STATION;
  std::memcpy(ka.header.gameName, "JUX2\xEC", 5);
  ka.open = 1;
  ka.commInitTime = 200;
  Bytes keep_alive;
  Append(&keep_alive, &ka, sizeof ka);
  const int lengths[] = {10, 338, 700};
  for (int length : lengths) {
    Bytes input;
    Datagram(&input, 0, keep_alive);
    const int packets = (length + TP_PACKET_DATA - 1) / TP_PACKET_DATA;
    for (int p = 0; p < packets; ++p) {
      LargeMessageHeader h{};
      h.messageNum = 5;
      h.totalBytes = static_cast<std::uint16_t>(length);
      h.packetNum = static_cast<std::uint8_t>(p);
      h.totalPackets = static_cast<std::uint8_t>(packets);
      h.sourceID = 2;
      h.userType = 300;
      const int data = std::min(TP_PACKET_DATA, length - p * TP_PACKET_DATA);
      PDUUserType u{};
      u.header.PDUType = PDU_USER;
      u.header.PDULength = static_cast<std::uint16_t>(sizeof h + data);
      u.header.sourceHost = 2;
      u.header.destinationType = NET_EVERY_IN_GAME;
      std::memcpy(u.header.gameName, "JUX2\xEC", 5);
      u.userEventType = USER_EVENT_DATA_PACKET;
      Bytes pdu(PDU_USER_PAYLOAD_OFFSET, 0);
      std::memcpy(pdu.data(), &u, sizeof u);
      Append(&pdu, &h, sizeof h);
      pdu.resize(pdu.size() + static_cast<std::size_t>(data), static_cast<std::uint8_t>(p));
      Datagram(&input, 0, pdu);
    }
    // An acknowledgement of the station's own message: all of it.
    LargeMessageHeader a{};
    a.messageNum = 2;
    a.sourceID = 2;
    a.burst = TP_BURST_DONE;
    PDUUserType u{};
    u.header.PDUType = PDU_USER;
    u.header.PDULength = TP_ACK_PAYLOAD;
    u.header.sourceHost = 2;
    u.header.destinationType = 1;
    std::memcpy(u.header.gameName, "JUX2\xEC", 5);
    u.userEventType = USER_EVENT_ACK;
    Bytes ack(PDU_USER_PAYLOAD_OFFSET, 0);
    std::memcpy(ack.data(), &u, sizeof u);
    Append(&ack, &a, sizeof a);
    ack.resize(PDU_USER_PAYLOAD_OFFSET + TP_ACK_PAYLOAD, 1);
    Datagram(&input, 0, ack);
    Seed("netpdu", "message-" + std::to_string(length), {}, input);
  }
  for (int length : {40, 512, 1100}) {
    Bytes line;
    const int packets = (length + MODEM_PACKET_SIZE - 1) / MODEM_PACKET_SIZE;
    for (int p = 0; p < packets; ++p) {
      s_modem_packet h{};
      h.type = MODEM_PACKET_DATA;
      h.packet_number = p;
      h.max_packets = packets;
      h.size = std::min(MODEM_PACKET_SIZE, length - p * MODEM_PACKET_SIZE);
      h.user_type = 61;
      h.message_num = 1;
      h.packet_crc = Header_Sum(h) + h.size * 7;
      Append(&line, &h, sizeof h);
      line.resize(line.size() + static_cast<std::size_t>(h.size), 7);
    }
    s_modem_packet ack{};
    ack.type = MODEM_PACKET_ACK;
    ack.max_packets = 1;
    ack.message_num = 1;
    ack.packet_crc = Header_Sum(ack);
    Append(&line, &ack, sizeof ack);
    Seed("serialpacket", "message-" + std::to_string(length), {128}, line);
  }
}

// The settings file of the defaults, and a small saved game.
void Game_Files() {
  // A small game that keeps the rules, so that loads of it go past the
  // checks; it starts from the default settings.
  fuzz::Make_Net_Game();
  Seed("settings", "qov.set", {}, Read(plat::fs::resolve(SETTINGS_FILE_NAME)));
  Bytes image(SAVE_GAME_SIZE);
  Build_Save_Image(image.data(), "A seed game");
  if (!Save_Image_Is_Valid(image.data(), SAVE_GAME_SIZE))
    std::fprintf(stderr, "the seed game is not a valid saved game: %s\n", Save_Image_Fault());
  Seed("savegame", "save1.gam", {}, image);
  Compressed_Seeds(image);
}

// A custom race file of every stock race of the stand-in set, as the pick
// screen writes it (value form).
void Race_Files(const std::string& data) {
  const Bytes races = Entry(Read(data + "/RACESTUF.LBX"), 7);
  const std::size_t header = 4;
  for (int r = 0; r < NUM_STOCK_RACES; ++r) {
    const std::size_t at = header + static_cast<std::size_t>(r) * RACE_SPECIALS_SIZE;
    if (races.size() < at + RACE_SPECIALS_SIZE) break;
    std::memcpy(player[0].race_specials, races.data() + at, RACE_SPECIALS_SIZE);
    Convert_Player_To_Flags(&player[0]);
    Convert_Flags_To_Player(&player[0]);
    const std::string name = "Race " + std::to_string(r);
    if (!Write_Last_Race_File(player[0].race_specials, static_cast<std::uint8_t>(r), name.c_str()))
      continue;
    Seed("racefile", "lastrace-" + std::to_string(r) + ".rac", {},
         Read(plat::fs::resolve(LAST_RACE_FILE_NAME)));
  }
}

// The hall of fame: the default table as written, and a table in ascending
// order as a game's end writes it.
void Hall_Of_Fame_Files() {
  Create_Default_HOF_File();
  Seed("hof", "default.tz", {}, Read(plat::fs::resolve(HOF_FILE)));
  Move_Sorted_HOF_Data();
  if (Write_HOF_File() == 0) Seed("hof", "ascending.tz", {}, Read(plat::fs::resolve(HOF_FILE)));
}

// Peers' commands for the tactical battle: each a selector byte (0: an
// action message, 5: the peer's initiative option) and the 16 little-endian
// bytes of the message. The peer's option comes first, as it does in a
// battle: without it the peer is taken to be gone.
void Tactical_Seeds() {
  struct Command {
    int code, a1, a2, a3;
  };
  auto message = [](Bytes* out, int selector, const Command& c, std::uint32_t seed) {
    out->push_back(static_cast<std::uint8_t>(selector));
    const int words[2] = {0, 0};
    for (int w : words) {
      out->push_back(static_cast<std::uint8_t>(w & 0xFF));
      out->push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    }
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(seed >> (8 * i)));
    for (int w : {c.code, c.a1, c.a2, c.a3}) {
      out->push_back(static_cast<std::uint8_t>(w & 0xFF));
      out->push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    }
  };
  const struct {
    const char* name;
    std::uint8_t flags;
    std::vector<Command> commands;
  } seeds[] = {
      {"fire-move-fire",
       0,
       {{10006, 4, 0, 0}, {10005, 40, 30, 0}, {10006, 4, 0, 0}, {10004, 0, 0, 0}}},
      {"missiles-at-the-planet", 0, {{10006, 0, 0, 0}, {10009, 0, 0, 0}, {10006, 0, 0, 0}}},
      {"switches-and-turns",
       0,
       {{10010, 0, 0, 0}, {10012, 70, 10, 0}, {10007, 0, 0, 0}, {10016, 0, 0, 0}}},
      {"retreat", 0, {{10011, 0, 0, 0}, {10004, 0, 0, 0}}},
      {"initiative", 1, {{10014, 2, 0, 0}, {10016, 0, 0, 0}, {10008, 0, 0, 0}}},
      {"board-and-self-destruct", 0, {{10015, 5, 2, 2}, {10015, 5, 1, 1}, {10000, 0, 0, 0}}},
  };
  std::uint32_t seed = 1;
  for (const auto& k : seeds) {
    Bytes body;
    message(&body, 5, {0, 0, 0, 0}, 0);
    body[1] = k.flags;  // the option is the message's first word
    for (int round = 0; round < 3; ++round) {
      for (const Command& c : k.commands) message(&body, 0, c, seed++);
    }
    Seed("tactical", k.name, {k.flags}, body);
  }
  // The other message ids too.
  Bytes others;
  message(&others, 5, {1, 0, 0, 0}, 0);
  message(&others, 2, {0, 0, 0, 0}, 0);
  message(&others, 3, {1, 0, 0, 0}, 0);
  message(&others, 0, {10004, 0, 0, 0}, 9);
  Seed("tactical", "other-ids", {0}, others);
}

// Sequences of game messages (selector, sender, 16-bit length, data) after
// the byte that picks the receiver's state: a vote, chat and news, a whole
// image in chunks, a client's orders in chunks, a battle's hand-over, a
// header while joining, and a battle's and a talk's message.
// The header of a game of two humans that machine 2 set up: player 0 at
// machine first, player 1 at machine second.
s_net_header Two_Humans_Header(std::int32_t first, std::int32_t second) {
  s_net_header header{};
  header.setup_host = 2;
  header.humans = 2;
  header.net_ids[0] = first;
  header.net_ids[1] = second;
  header.settings[NET_HEADER_PLAYERS_BYTE] = 2;
  std::strncpy(header.build_date, NET_VERSION_TEXT, sizeof header.build_date - 1);
  return header;
}

void Net_Message_Seeds() {
  using Steps = std::vector<std::pair<std::uint8_t, Bytes>>;
  const auto sequence = [](std::uint8_t role, const Steps& steps) {
    Bytes input = {role};
    for (const auto& [selector, data] : steps) {
      input.insert(input.end(), {selector, 0, static_cast<std::uint8_t>(data.size() & 0xFF),
                                 static_cast<std::uint8_t>(data.size() >> 8)});
      input.insert(input.end(), data.begin(), data.end());
    }
    return input;
  };
  // A payload as its count message and its chunks.
  const auto chunked = [](std::uint8_t count_id, std::uint8_t chunk_id, const Bytes& payload) {
    const std::size_t count = (payload.size() + NET_CHUNK_SIZE - 1) / NET_CHUNK_SIZE;
    Steps steps = {{count_id, {static_cast<std::uint8_t>(count), 0}}};
    for (std::size_t at = 0; at < payload.size(); at += NET_CHUNK_SIZE) {
      const std::size_t n = std::min<std::size_t>(NET_CHUNK_SIZE, payload.size() - at);
      steps.push_back({chunk_id, Bytes(payload.begin() + static_cast<std::ptrdiff_t>(at),
                                       payload.begin() + static_cast<std::ptrdiff_t>(at + n))});
    }
    return steps;
  };
  constexpr std::uint8_t kRunning = 0, kFetching = 2, kBattle = 3, kBattlesOver = 6,
                         kWaitHeader = 10;
  constexpr std::uint8_t kTurnHost = 0x10, kSettingUp = 0x20, kChat = 0x40;
  Seed("netmessages", "vote", {},
       sequence(kRunning, {{MSG_HOST_VOTE, {0, 0, 0, 0, 1}}, {MSG_PRESENT, {0}}}));
  Seed(
      "netmessages", "chat", {},
      sequence(kRunning | kChat, {{MSG_CHAT, {'h', 'i', 0}}, {MSG_NEWS, {'n', 'e', 'w', 's', 0}}}));
  // The small game as the battle seeds left it (the game's memory is taken
  // once too often for another).
  Bytes image;
  Build_Net_Game_Image(&image);
  Seed("netmessages", "image", {},
       sequence(kBattlesOver, chunked(MSG_IMAGE_COUNT, MSG_IMAGE_CHUNK, image)));
  PLAYER_NUM = 1;
  Bytes orders;
  Build_Game_Orders(&orders);
  Seed("netmessages", "orders", {},
       sequence(kFetching | kTurnHost, chunked(MSG_ORDERS_COUNT, MSG_ORDERS_CHUNK, orders)));
  Seed("netmessages", "battle", {},
       sequence(kBattle, {{MSG_COMBAT_CLEAR, {0}},
                          {MSG_FIGHT_READY, {0}},
                          {MSG_FIGHT, {0}},
                          {MSG_BATTLE_RECORD, Bytes(NET_BATTLE_RECORD_SIZE, 1)},
                          {MSG_BATTLE_DONE, {0}},
                          {MSG_BATTLES_OVER, {0}}}));
  const s_net_header header = Two_Humans_Header(1, 2);
  const auto* h = reinterpret_cast<const std::uint8_t*>(&header);
  Seed("netmessages", "header", {},
       sequence(kWaitHeader | kSettingUp, {{MSG_HEADER, Bytes(h, h + sizeof header)}}));
  Seed("netmessages", "other-ranges", {},
       sequence(kRunning, {{101, {3, 0, 1, 0}}, {107, Bytes(12, 0)}, {108, Bytes(82, 'a')}}));
}

// The network game's payloads: difference codes of the coder's examples,
// the whole image of a small game and its difference after a change, and
// each empire's orders in it.
void Net_Game_Seeds() {
  auto coded = [](const Bytes& previous, const Bytes& image, std::uint8_t steer) {
    Bytes input = {steer, static_cast<std::uint8_t>(previous.size() & 0xFF),
                   static_cast<std::uint8_t>(previous.size() >> 8)};
    input.insert(input.end(), previous.begin(), previous.end());
    if ((steer & 4) != 0) {
      input.insert(input.end(), image.begin(), image.end());
      return input;
    }
    const auto length = static_cast<std::int32_t>(previous.size());
    Bytes codes(image.size() * 2 + 16);
    if (!Open_Modem_File("wb", length) ||
        !Write_Modem_File(&secret_modem_file, previous.data(), length) ||
        !Close_Modem_File(&secret_modem_file) || !Open_Modem_File("rb", 0)) {
      return Bytes{};
    }
    const std::int32_t n = Make_Difference_Buffer(
        &secret_modem_file, image.data(), static_cast<std::int32_t>(image.size()), codes.data(),
        static_cast<std::int32_t>(codes.size()));
    Close_Modem_File(&secret_modem_file);
    codes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    input.insert(input.end(), codes.begin(), codes.end());
    return input;
  };
  Bytes same(600, 3), changed(600, 3);
  for (std::size_t i = 100; i < 130; i += 2) changed[i] = static_cast<std::uint8_t>(i);
  Seed("diffcode", "unchanged", {}, coded(same, same, 0));
  Seed("diffcode", "changed", {}, coded(same, changed, 0));
  Seed("diffcode", "changed-on-disk", {}, coded(same, changed, 1));
  Seed("diffcode", "to-code", {}, coded(same, changed, 4));

  fuzz::Make_Net_Game();
  Bytes image;
  Build_Net_Game_Image(&image);
  Seed("netimage", "whole", {1}, image);
  const auto length = static_cast<std::int32_t>(image.size());
  if (Open_Modem_File("wb", length) && Write_Modem_File(&secret_modem_file, image.data(), length) &&
      Close_Modem_File(&secret_modem_file) && Open_Modem_File("rb", 0)) {
    stardate += 1;
    player[1].treasury += 250;
    colony[0].population = 3;
    Bytes next;
    Build_Net_Game_Image(&next);
    Bytes codes(next.size());
    const std::int32_t n = Make_Difference_Buffer(
        &secret_modem_file, next.data(), static_cast<std::int32_t>(next.size()), codes.data(),
        static_cast<std::int32_t>(codes.size()));
    Close_Modem_File(&secret_modem_file);
    if (n > 0) Seed("netimage", "difference", {0}, Bytes(codes.begin(), codes.begin() + n));
  }
  for (int p = 0; p < 2; ++p) {
    fuzz::Make_Net_Game();
    PLAYER_NUM = static_cast<std::int16_t>(p);
    Bytes orders;
    Build_Game_Orders(&orders);
    Seed("orders", "player-" + std::to_string(p), {static_cast<std::uint8_t>(p)}, orders);
  }
  // Talks: a computer's talk record, a human's request and record, a talk
  // message of each kind and a chat line (the steering bytes pick the id
  // and the talk's state).
  fuzz::Make_Net_Game();
  const auto bytes = [](const auto& r) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
    return Bytes(b, b + sizeof r);
  };
  s_ai_talk_record talk;
  Build_AI_Talk_Record(0, 1, &talk);
  Seed("talks", "talk-end", {5, 0xA0}, bytes(talk));
  Seed("talks", "talk-records", {10, 0x80}, bytes(talk));
  s_talk_request_record request;
  Build_Talk_Request_Record(1, &request);
  Seed("talks", "request", {6, 0}, bytes(request));
  Seed("talks", "accept", {7, 2}, bytes(player[1]));
  Seed("talks", "partner-record", {12, 3}, bytes(player[1]));
  const std::int16_t codes[][3] = {{7, NET_TALK_PROPOSE, 99},
                                   {9, NET_TALK_TREATY_BROKEN, 0},
                                   {0, NET_TALK_WAR, 160},
                                   {1, NET_TALK_GIFT, 50},
                                   {3, NET_TALK_GIFT, 5},
                                   {4, NET_TALK_GIFT, 1},
                                   {2, NET_TALK_EXCHANGE_ANSWER, 7},
                                   {0, NET_TALK_HAND_OVER, -1},
                                   {0, NET_TALK_HAND_SHAKE, -1}};
  int k = 0;
  for (const auto& c : codes) {
    s_net_diplomacy_message m{1, 0, c[0], c[1], c[2]};
    Seed("talks", "talk-" + std::to_string(k++), {13, 4}, bytes(m));
  }
  Bytes chat(NET_TALK_CHAT_BYTES, 0);
  std::memcpy(chat.data(), "Peace, then?", 12);
  Seed("talks", "chat", {14, 4}, chat);
  // Set-up: a header, a joiner's record, the seats of a loaded game, a
  // claim, and each grant and request (the steering bytes pick the id and
  // the receiver's role).
  {
    const s_net_header header = Two_Humans_Header(2, 1);
    Seed("setup", "header", {0, 2}, bytes(header));
    Seed("setup", "load-header", {4, 4}, bytes(header));
    s_player record = player[1];
    record.race = 3;
    Seed("setup", "record", {1, 0}, bytes(record));
    Bytes seats = {2, 0};
    const Bytes records(reinterpret_cast<const std::uint8_t*>(player),
                        reinterpret_cast<const std::uint8_t*>(player) + 2 * sizeof(s_player));
    seats.insert(seats.end(), records.begin(), records.end());
    Seed("setup", "seats", {2, 2}, seats);
    Seed("setup", "claim", {3, 0x81}, {1, 0, 0, 0});
    Seed("setup", "banner", {5, 3}, {4, 1});
    Seed("setup", "banner-ask", {6, 0}, {4});
    Seed("setup", "race", {7, 3}, {6, 1});
    Seed("setup", "race-ask", {8, 0}, {6});
    Seed("setup", "race-released", {9, 3}, {6});
    Seed("setup", "race-release", {10, 0}, {6});
    Seed("setup", "release-done", {11, 3}, {0});
    Seed("setup", "nebulae", {12, 1}, {0, 0, 0, 0});
  }
  // The battle hand-over at star 0: player 1 attacks player 0's colony
  // there; player 0's machine receives the forces, player 1's reports.
  fuzz::Make_Net_Game();
  Open_Net_Battle_Tables();
  const std::uint8_t target_record[BATTLE_TARGET_BYTES] = {};
  Bytes pick, you, results, head, leaving;
  Build_Pick_Target_Info(1, 0, target_record, true, &pick);
  Build_You_Are_Target_Info(0, 1, -1, 0, 0, true, &you);
  PLAYER_NUM = 1;
  Build_Battle_Results(0, 1, 0, 0, 0, 1, true, &results);
  Build_Battle_Results(0, 1, 0, 0, 0, -1, false, &head);
  Build_Drop_Out_Info(1, &leaving);
  Close_Net_Battle_Tables();
  Seed("battles", "pick-target", {4}, pick);
  Seed("battles", "pick-target-head", {4}, Bytes(pick.begin(), pick.begin() + 46));
  Seed("battles", "you-are-target", {1}, you);
  Seed("battles", "results", {2 | 8}, results);
  Seed("battles", "results-head", {2 | 8}, head);
  Seed("battles", "leaving", {3 | 8}, leaving);
  Net_Message_Seeds();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  g_out = argv[1];
  // Seeded as on the command line, so that the seeds are the same on every
  // run: the default game name's digit is the seed's, not the clock's.
  cmd_line_seed = 1;
  const std::string data = g_out + "/data";
  fs::create_directories(data);
  standin::Run_All_Generators(data);
  plat::fs::set_game_dir(data);
  From_Manifest(data);
  Archives(data);
  Diplomacy_Seeds(data);
  const std::string work = g_out + "/work";
  fs::create_directories(work);
  plat::headless::install(true);
  plat::fs::set_game_dir(work);
  Game_Files();
  Race_Files(data);
  Hall_Of_Fame_Files();
  Link_Seeds();
  Tactical_Seeds();
  Net_Game_Seeds();
  plat::headless::uninstall();
  for (const auto& [target, n] : g_counts) std::printf("%-10s %d seeds\n", target.c_str(), n);
  return 0;
}
