#include "game/multiplayer/orders.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/net/debuglog.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/savegame.h"
#include "game/model/startup.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/payload_reader.h"
#include "game/multiplayer/peer_cases.h"
#include "game/multiplayer/record_bytes.h"
#include "game/multiplayer/turn.h"
#include "game/services/mainscreen.h"

namespace {

// The per-player bit bytes of a star an empire's orders carry, in order.
constexpr std::size_t kStarBitBytes[] = {
    offsetof(s_star, colony_ship_built), offsetof(s_star, ignore_combat),
    offsetof(s_star, has_colony),        offsetof(s_star, interdictor),
    offsetof(s_star, redirect_2),        offsetof(s_star, redirect_5),
    offsetof(s_star, stargate),          offsetof(s_star, jumpgate),
    offsetof(s_star, artemis_net),       offsetof(s_star, dimensional_portal)};

#pragma pack(push, 1)
struct s_order_star {
  std::uint32_t bits;
  char name[STAR_NAME_LEN];
  std::int32_t colony_leader;
  std::int8_t surrendered_to;
};
#pragma pack(pop)
static_assert(sizeof(s_order_star) == NET_ORDERS_STAR_ENTRY);
static_assert(offsetof(s_order_star, colony_leader) == 19);

std::uint8_t* Star_Byte(int s, std::size_t offset) {
  return reinterpret_cast<std::uint8_t*>(&star[s]) + offset;
}

struct Parsed_Orders {
  int p = -1;
  const std::uint8_t* record = nullptr;
  const std::uint8_t* stars = nullptr;
  std::int16_t colonies = 0;
  std::vector<std::pair<std::int16_t, const std::uint8_t*>> colony_list;
  std::int16_t ships = 0;
  std::vector<std::pair<std::int16_t, const std::uint8_t*>> ship_list;
  std::vector<std::pair<std::int16_t, const std::uint8_t*>> leader_list;
};

// A list of {index, record} ending with -1; indexes rising (or falling when
// descending) below the limit, every record the sender's.
template <class T, class Owner>
bool Read_List(Payload_Reader* r, int limit, bool descending, Owner owner_of, int p,
               std::vector<std::pair<std::int16_t, const std::uint8_t*>>* list) {
  int last = descending ? limit : -1;
  for (int n = 0; n <= limit; ++n) {
    const auto index = r->Value<std::int16_t>();
    if (!r->ok) return false;
    if (index == RECORD_LIST_END) return true;
    if (index < 0 || index >= limit || (descending ? index >= last : index <= last)) return false;
    const std::uint8_t* record = r->Take(sizeof(T));
    if (record == nullptr || owner_of(Record_At<T>(record)) != p) return false;
    list->emplace_back(index, record);
    last = index;
  }
  return false;
}

bool Parse(const std::uint8_t* packet, std::int32_t length, Parsed_Orders* o) {
  Payload_Reader r{packet, length};
  r.Value<std::int32_t>();  // the sender's star date
  o->p = r.Value<std::uint8_t>();
  o->record = r.Take(sizeof(s_player));
  o->stars = r.Take(static_cast<std::size_t>(NUM_STARS) * NET_ORDERS_STAR_ENTRY);
  if (!r.ok || o->p >= MAX_PLAYERS) return false;
  for (int st = 0; st < NUM_STARS; ++st) {
    const auto e =
        Record_At<s_order_star>(o->stars + static_cast<std::size_t>(st) * NET_ORDERS_STAR_ENTRY);
    if (e.bits >= (1u << std::size(kStarBitBytes)) || e.colony_leader < -1 ||
        e.colony_leader >= NUM_LEADERS || e.surrendered_to < -1 ||
        e.surrendered_to >= NUM_PLAYERS || e.surrendered_to >= MAX_PLAYERS) {
      return false;
    }
  }
  o->colonies = r.Value<std::int16_t>();
  if (!r.ok || o->colonies < 0 || o->colonies > MAX_COLONIES) return false;
  const int p = o->p;
  if (!Read_List<s_colony>(
          &r, MAX_COLONIES, true, [](const s_colony& c) { return int{c.owner}; }, p,
          &o->colony_list)) {
    return false;
  }
  o->ships = r.Value<std::int16_t>();
  if (!r.ok || o->ships < 0 || o->ships > MAX_SHIPS) return false;
  if (!Read_List<s_ship>(
          &r, MAX_SHIPS, false,
          [](const s_ship& s) { return s.status == SHIP_FREE ? -1 : int{s.owner}; }, p,
          &o->ship_list) ||
      !Read_List<s_leader>(
          &r, NUM_LEADERS, false, [](const s_leader& l) { return int{l.owner}; }, p,
          &o->leader_list)) {
    return false;
  }
  return r.ok && r.at == length;
}

// The orders may touch only what is the sender's on this machine too: its
// colonies or free slots held for it this turn (on a planet without another
// colony), its ships or free ship slots reserved for it, the leaders it owns
// or is offered; a star's colony leader must be one of its leaders.
bool Only_The_Senders(const Parsed_Orders& o) {
  const int p = o.p;
  for (const auto& [c, record] : o.colony_list) {
    const s_colony& here = colony[c];
    const bool held = here.owner == -1 && here.reserved_for == p;
    if (here.owner != p && !held) return false;
    const int pl = Record_At<s_colony>(record).planet;
    if (pl < 0 || pl >= planet_count) return false;
    const int on = planet[pl].colony;
    if (on != -1 && on != c && on >= 0 && on < MAX_COLONIES && colony[on].owner != -1) return false;
  }
  for (const auto& [i, record] : o.ship_list) {
    if (ship[i].owner != p) return false;
  }
  for (const auto& [l, record] : o.leader_list) {
    if (leaders[l].owner != p && player[p].offered_leader != l) return false;
  }
  for (int s = 0; s < NUM_STARS; ++s) {
    const auto e =
        Record_At<s_order_star>(o.stars + static_cast<std::size_t>(s) * NET_ORDERS_STAR_ENTRY);
    if (e.colony_leader == -1) continue;
    const bool own = std::any_of(o.leader_list.begin(), o.leader_list.end(),
                                 [&](const auto& entry) { return entry.first == e.colony_leader; });
    if (!own) return false;
  }
  return true;
}

void Apply_Stars(const Parsed_Orders& o) {
  const int p = o.p;
  for (int s = NUM_STARS - 1; s >= 0; --s) {
    const auto e =
        Record_At<s_order_star>(o.stars + static_cast<std::size_t>(s) * NET_ORDERS_STAR_ENTRY);
    for (std::size_t k = 0; k < std::size(kStarBitBytes); ++k) {
      std::uint8_t* b = Star_Byte(s, kStarBitBytes[k]);
      if ((e.bits >> k) & 1u) {
        *b = static_cast<std::uint8_t>(*b | (1u << p));
      } else {
        *b = static_cast<std::uint8_t>(*b & ~(1u << p));
      }
    }
    star[s].colony_leader[p] = static_cast<std::int8_t>(e.colony_leader);
    if (star[s].colonize_player == p) {
      std::memcpy(star[s].name, e.name, STAR_NAME_LEN);
      star[s].name[STAR_NAME_LEN - 1] = '\0';
    }
    star[s].surrendered_to[p] = e.surrendered_to;
  }
}

// Puts the orders in place; paced, the machine keeps its pace between the
// records (as the orders are taken), unpaced, nothing else runs meanwhile
// (as they are tried).
void Apply(const Parsed_Orders& o, bool paced) {
  const auto pace = [paced] {
    if (paced) Qov_Update();
  };
  const int p = o.p;
  std::memcpy(&player[p], o.record, sizeof(s_player));
  Apply_Stars(o);
  pace();
  if (o.colonies > NUM_COLONIES) NUM_COLONIES = o.colonies;
  for (const auto& [c, record] : o.colony_list) {
    std::memcpy(&colony[c], record, sizeof(s_colony));
    const int pl = colony[c].planet;
    if (pl >= 0 && pl < planet_count && planet[pl].colony != c) planet[pl].colony = c;
    pace();
  }
  if (o.ships > NUM_SHIPS) NUM_SHIPS = o.ships;
  std::size_t next = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (next < o.ship_list.size() && o.ship_list[next].first == i) {
      std::memcpy(&ship[i], o.ship_list[next].second, sizeof(s_ship));
      ++next;
      pace();
    } else if (ship[i].owner == p && ship[i].status != SHIP_FREE) {
      ship[i].officer = -1;
      Kill_Ship(i);
    }
  }
  next = 0;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    if (next < o.leader_list.size() && o.leader_list[next].first == l) {
      std::memcpy(&leaders[l], o.leader_list[next].second, sizeof(s_leader));
      ++next;
    } else if (leaders[l].owner == p) {
      Ditch_Leader(l);
    }
  }
  pace();
}

// With the orders in place the game must hold as a saved one does: they are
// tried on the live game, whose image is then checked, and the game is put
// back as it was. Only the whole of what taking them does (the stars' colony
// leaders, the ships and leaders the sender no longer lists) shows whether
// the records still name each other.
bool Orders_Keep_The_Game(const Parsed_Orders& o) {
  // Kept from turn to turn; each is written whole.
  static std::vector<std::uint8_t> before(SAVE_GAME_SIZE), after(SAVE_GAME_SIZE);
  Build_Save_Image(before.data(), "");
  Apply(o, false);
  Build_Save_Image(after.data(), "");
  Restore_Game_Image(before.data());
  return Save_Image_Is_Valid(after.data(), SAVE_GAME_SIZE);
}

}  // namespace

void Ditch_Leader(int l) {
  if (l < 0 || l >= NUM_LEADERS) return;
  leaders[l].eta = 0;
  leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
  leaders[l].location = -1;
  leaders[l].owner = -1;
}

void Build_Game_Orders(std::vector<std::uint8_t>* packet) {
  packet->clear();
  const int p = PLAYER_NUM;
  Put_Record(packet, stardate);
  Put_Record(packet, static_cast<std::uint8_t>(p));
  Put_Record(packet, player[p]);
  for (int s = 0; s < NUM_STARS; ++s) {
    s_order_star e{};
    for (std::size_t k = 0; k < std::size(kStarBitBytes); ++k) {
      if ((*Star_Byte(s, kStarBitBytes[k]) >> p) & 1u) e.bits |= 1u << k;
    }
    if (star[s].colonize_player == p) std::memcpy(e.name, star[s].name, STAR_NAME_LEN);
    e.colony_leader = star[s].colony_leader[p];
    e.surrendered_to = star[s].surrendered_to[p];
    Put_Record(packet, e);
  }
  Put_Record(packet, NUM_COLONIES);
  for (int c = MAX_COLONIES - 1; c >= 0; --c) {
    if (colony[c].owner != p) continue;
    Put_Record(packet, static_cast<std::int16_t>(c));
    Put_Record(packet, colony[c]);
  }
  Put_Record(packet, RECORD_LIST_END);
  Put_Record(packet, NUM_SHIPS);
  for (int i = 0; i < MAX_SHIPS; ++i) {
    if (ship[i].owner != p || ship[i].status == SHIP_FREE) continue;
    Put_Record(packet, static_cast<std::int16_t>(i));
    Put_Record(packet, ship[i]);
  }
  Put_Record(packet, RECORD_LIST_END);
  for (int l = 0; l < NUM_LEADERS; ++l) {
    if (leaders[l].owner != p) continue;
    Put_Record(packet, static_cast<std::int16_t>(l));
    Put_Record(packet, leaders[l]);
  }
  Put_Record(packet, RECORD_LIST_END);
}

void Send_Game_Orders() {
  std::vector<std::uint8_t> packet;
  Build_Game_Orders(&packet);
  // The waiting screen and its chat go on between the chunks.
  Net_Send_Chunked(net.turn_host_id, MSG_ORDERS_COUNT, MSG_ORDERS_CHUNK, packet.data(),
                   static_cast<std::int32_t>(packet.size()), net_wait_step);
}

bool Decode_Game_Orders(const std::uint8_t* packet, std::int32_t length, int sender_player) {
  Note_Peer_Message(Peer_Kind::ORDERS, sender_player, packet, length);
  Parsed_Orders o;
  bool sound = packet != nullptr && length > 0 && Parse(packet, length, &o) &&
               o.p == sender_player && o.p >= 0 && o.p < NUM_PLAYERS && Only_The_Senders(o);
  if (sound) sound = Orders_Keep_The_Game(o);
  if (!sound) {
    OutputDebugString("Orders of %d bytes from player %d refused.\n", length, sender_player);
    return false;
  }
  Apply(o, true);
  return true;
}
