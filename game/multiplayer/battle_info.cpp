#include "game/multiplayer/battle_info.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/net/debuglog.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/queries/invariants.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/multiplayer/battle_states.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/payload_reader.h"
#include "game/multiplayer/peer_cases.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/record_bytes.h"
#include "game/multiplayer/turn.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "platform/clock.h"

namespace {

constexpr int kOrbits = 5;
constexpr int kOwners = OWNER_HYDRA + 1;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes* out, int value) {
  Put_Record(out, static_cast<std::int16_t>(value));
}

bool Is_Owner(int o) {
  return o >= 0 && o < kOwners;
}
// A star a battle can be fought at: every star and the attackers' home
// (which has no star record of its own).
bool Battle_Star(int s) {
  return s >= 0 && s <= NUM_STARS && s < MAX_STARS;
}
bool Has_Star_Record(int s) {
  return s >= 0 && s < NUM_STARS;
}
int Planet_At(int s, int orbit) {
  if (!Has_Star_Record(s)) return -1;
  const int pl = star[s].planet[orbit];
  return pl >= 0 && pl < planet_count ? pl : -1;
}

struct Entry {
  std::int16_t index;
  const std::uint8_t* record;
};
struct Orbit_Entry {
  int planet;                 // the planet at that orbit here
  std::int16_t colony_field;  // the planet's colony on the sender
  std::uint8_t type;
  std::uint8_t climate;
  std::int16_t colony;  // the colony whose record follows, -1 none
  const std::uint8_t* record;
};

// What a payload brings of the forces at a star.
struct Forces {
  int star = -1;
  const std::uint8_t* presence = nullptr;
  std::vector<std::pair<int, const std::uint8_t*>> apps;
  // Leaders released before the listed ones come back: every one (owner
  // -2 of both), or those of the two owners.
  int release_a = -2;
  int release_b = -2;
  bool release_all = false;
  std::vector<Entry> leaders;
  std::vector<std::pair<int, std::int8_t>> star_leaders;
  bool colonies_counted = false;
  std::int16_t num_colonies = 0;
  std::vector<Orbit_Entry> orbits;
  // Colonies the forces free before the orbits' records come back.
  std::vector<std::int16_t> freed_colonies;
  std::int16_t num_ships = 0;
  std::vector<Entry> ships;
  // Ships below the count freed before the listed come back (pick-target
  // and you-are-target); results lose the unlisted ships of the two sides
  // as they are taken.
  bool free_all_ships = false;
};

// The leaders, from the highest index down, ending with -1; each owned by
// one of the owners (any owner when both are -2).
bool Read_Leaders(Payload_Reader* r, int a, int b, std::vector<Entry>* out) {
  int last = NUM_LEADERS;
  for (int n = 0; n <= NUM_LEADERS; ++n) {
    const auto l = r->Value<std::int16_t>();
    if (!r->ok) return false;
    if (l == RECORD_LIST_END) return true;
    if (l < 0 || l >= last) return false;
    const std::uint8_t* rec = r->Take(sizeof(s_leader));
    if (rec == nullptr) return false;
    // Nobody's, or an empire's of the game.
    const int owner = Record_At<s_leader>(rec).owner;
    if (owner != -1 && !Mp_Is_Player(owner)) return false;
    if (a != -2 && owner != a && owner != b) return false;
    out->push_back({l, rec});
    last = l;
  }
  return false;
}

// The ships at the star, lowest index first below the count, ending with -1;
// each in use there and owned by one of the owners (any when both are -2).
bool Read_Ships(Payload_Reader* r, int s, int a, int b, Forces* f) {
  f->num_ships = r->Value<std::int16_t>();
  if (!r->ok || f->num_ships < 0 || f->num_ships > MAX_SHIPS) return false;
  const int limit = std::max<int>(f->num_ships, NUM_SHIPS);
  int last = -1;
  for (int n = 0; n <= MAX_SHIPS; ++n) {
    const auto i = r->Value<std::int16_t>();
    if (!r->ok) return false;
    if (i == RECORD_LIST_END) return true;
    if (i <= last || i >= limit || i >= MAX_SHIPS) return false;
    const std::uint8_t* rec = r->Take(sizeof(s_ship));
    if (rec == nullptr) return false;
    const auto sh = Record_At<s_ship>(rec);
    if (sh.status == SHIP_FREE || sh.location != s || !Is_Owner(sh.owner)) return false;
    if (a != -2 && sh.owner != a && sh.owner != b) return false;
    f->ships.push_back({i, rec});
    last = i;
  }
  return false;
}

// A colony record for the planet: its own or a free slot.
bool Colony_Fits(const std::uint8_t* rec, int planet_index) {
  const auto c = Record_At<s_colony>(rec);
  if (c.owner == -1) return true;
  return Mp_Is_Player(c.owner) && c.planet == planet_index;
}

bool Colony_Slot(int c, int count) {
  return c >= 0 && c < MAX_COLONIES && c < std::max<int>(count, NUM_COLONIES);
}

// Where decoded records go: the live game, or an image of it as a saved
// game, checked before the live game is touched.
struct Sink {
  std::uint8_t* image = nullptr;
  std::uint8_t* At(std::size_t save_offset, void* live) const {
    return image != nullptr ? image + save_offset : static_cast<std::uint8_t*>(live);
  }
  std::uint8_t* Player(int p) const {
    return At(SAVE_OFS_PLAYERS + static_cast<std::size_t>(p) * sizeof(s_player), &player[p]);
  }
  std::uint8_t* Leader(int l) const {
    return At(SAVE_OFS_LEADERS + static_cast<std::size_t>(l) * sizeof(s_leader), &leaders[l]);
  }
  std::uint8_t* Star(int s) const {
    return At(SAVE_OFS_STARS + static_cast<std::size_t>(s) * sizeof(s_star), &star[s]);
  }
  std::uint8_t* Planet(int pl) const {
    return At(SAVE_OFS_PLANETS + static_cast<std::size_t>(pl) * sizeof(s_planet), &planet[pl]);
  }
  std::uint8_t* Colony(int c) const {
    return At(SAVE_OFS_COLONIES + static_cast<std::size_t>(c) * sizeof(s_colony), &colony[c]);
  }
  std::uint8_t* Ship(int i) const {
    return At(SAVE_OFS_SHIPS + static_cast<std::size_t>(i) * sizeof(s_ship), &ship[i]);
  }
  template <class T>
  void Set(std::uint8_t* base, std::size_t offset, const T& value) const {
    std::memcpy(base + offset, &value, sizeof value);
  }
  void Counts(std::int16_t colonies, std::int16_t ships) const {
    std::memcpy(At(SAVE_OFS_NUM_COLONIES, &NUM_COLONIES), &colonies, sizeof colonies);
    std::memcpy(At(SAVE_OFS_NUM_SHIPS, &NUM_SHIPS), &ships, sizeof ships);
  }
};

// The records of the forces, written to the sink. Counts never go down
// (other battles of the turn go on meanwhile).
void Write_Records(const Forces& f, const Sink& k) {
  for (const auto& [p, bytes] : f.apps) {
    std::memcpy(k.Player(p) + offsetof(s_player, tech_app), bytes, NUM_TECH_APPS);
  }
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const int owner = leaders[l].owner;
    if (f.release_all || (owner >= 0 && (owner == f.release_a || owner == f.release_b))) {
      k.Set<std::int8_t>(k.Leader(l), offsetof(s_leader, owner), -1);
    }
  }
  for (const Entry& e : f.leaders) std::memcpy(k.Leader(e.index), e.record, sizeof(s_leader));
  for (const auto& [p, value] : f.star_leaders) {
    k.Set<std::int8_t>(k.Star(f.star), offsetof(s_star, colony_leader) + p, value);
  }
  const std::int16_t colonies = std::max<std::int16_t>(NUM_COLONIES, f.num_colonies);
  const std::int16_t ships = std::max<std::int16_t>(NUM_SHIPS, f.num_ships);
  for (const std::int16_t c : f.freed_colonies) {
    k.Set<std::int8_t>(k.Colony(c), offsetof(s_colony, owner), -1);
    k.Set<std::int16_t>(k.Colony(c), offsetof(s_colony, planet), -1);
  }
  for (const Orbit_Entry& o : f.orbits) {
    std::uint8_t* pl = k.Planet(o.planet);
    k.Set<std::int16_t>(pl, offsetof(s_planet, colony), o.colony_field);
    k.Set<std::uint8_t>(pl, offsetof(s_planet, type), o.type);
    k.Set<std::uint8_t>(pl, offsetof(s_planet, climate), o.climate);
    if (o.colony >= 0) std::memcpy(k.Colony(o.colony), o.record, sizeof(s_colony));
  }
  if (f.free_all_ships) {
    for (int i = 0; i < ships && i < MAX_SHIPS; ++i) {
      k.Set<std::uint8_t>(k.Ship(i), offsetof(s_ship, status), SHIP_FREE);
    }
  }
  for (const Entry& e : f.ships) std::memcpy(k.Ship(e.index), e.record, sizeof(s_ship));
  k.Counts(colonies, ships);
}

// What the last forces refused broke, for the link's log.
std::string forces_fault;

template <class T>
T Image_Record(const std::uint8_t* image, std::size_t base, int index) {
  return Record_At<T>(image + base + static_cast<std::size_t>(index) * sizeof(T));
}

// "WHAT A NAMES B, HOW", for the link's log; false.
bool Links_Fault(const char* what, int a, const char* names, int b, const char* how) {
  forces_fault = std::string(what) + " " + std::to_string(a) + " " + names + " " +
                 std::to_string(b) + ", " + how;
  return false;
}

// The links the forces' own records make, in the image with them in place:
// each ship at the star and its officer name each other, as do the star and
// its colony leaders. A leader the forces carry posted on a ship they do
// not carry (one elsewhere, freed here until the turn's image comes) names
// nothing the forces hold.
bool Carried_Links_Hold(const Forces& f, const std::uint8_t* image) {
  const auto ship_at = [image](int i) { return Image_Record<s_ship>(image, SAVE_OFS_SHIPS, i); };
  const auto leader_at = [image](int l) {
    return Image_Record<s_leader>(image, SAVE_OFS_LEADERS, l);
  };
  const auto carried_ship = [&f](int i) {
    return std::any_of(f.ships.begin(), f.ships.end(),
                       [i](const Entry& e) { return e.index == i; });
  };
  for (const Entry& e : f.ships) {
    const s_ship sh = ship_at(e.index);
    if (sh.officer == -1) continue;
    const s_leader le = leader_at(sh.officer);
    if (le.location != e.index || le.kind != LEADER_SHIP_OFFICER) {
      return Links_Fault("ship", e.index, "names officer", sh.officer, "not posted there");
    }
  }
  const bool star_record = Has_Star_Record(f.star);
  const s_star st = star_record ? Image_Record<s_star>(image, SAVE_OFS_STARS, f.star) : s_star{};
  for (const Entry& e : f.leaders) {
    const s_leader le = leader_at(e.index);
    if (le.status != LEADER_STATUS_ASSIGNED || !Mp_Is_Player(le.owner)) continue;
    if (le.kind == LEADER_SHIP_OFFICER) {
      if (!carried_ship(le.location)) continue;
      const s_ship sh = ship_at(le.location);
      if (sh.officer != e.index || sh.owner != le.owner) {
        return Links_Fault("officer", e.index, "on ship", le.location, "not named there");
      }
    } else if (star_record && le.location == f.star && st.colony_leader[le.owner] != e.index) {
      return Links_Fault("colony leader", e.index, "at star", f.star, "not named there");
    }
  }
  for (const auto& [p, l] : f.star_leaders) {
    if (l == -1 || !star_record) continue;
    const s_leader le = leader_at(l);
    if (le.location != f.star || le.owner != p || le.kind != LEADER_COLONY_LEADER) {
      return Links_Fault("star", f.star, "names colony leader", l, "not posted there");
    }
  }
  return true;
}

// The forces taken by a machine other than the turn host for its battle
// alone, in the middle of a turn, over records the turn has not reached
// there (ships elsewhere are freed while their leaders keep their posts on
// them, leaders are posted at stars whose records the forces do not carry):
// the turn's image replaces them all. So the records must hold on their
// own, within their bounds, no worse than the game held them before, and
// the links among the records the forces carry must hold.
bool Forces_Sound(const Forces& f) {
  Bytes save(SAVE_GAME_SIZE);
  Build_Save_Image(save.data(), "");
  Write_Records(f, Sink{save.data()});
  if (!Changed_Image_Is_Valid(save.data(), SAVE_GAME_SIZE, Invariant_Scope::RECORDS_ALONE)) {
    forces_fault = Save_Image_Fault();
    return false;
  }
  return Carried_Links_Hold(f, save.data());
}

void Put_Presence(Bytes* out, int s) {
  std::uint8_t row[NET_PRESENCE_BYTES];
  Send_Star_Player_Presence(row, s);
  out->insert(out->end(), row, row + NET_PRESENCE_BYTES);
}

void Put_Apps(Bytes* out, int p) {
  out->insert(out->end(), player[p].tech_app, player[p].tech_app + NUM_TECH_APPS);
}

void Put_Leaders(Bytes* out, int a, int b, bool all) {
  for (int l = NUM_LEADERS - 1; l >= 0; --l) {
    const int owner = leaders[l].owner;
    if (!all && (owner < 0 || (owner != a && owner != b))) continue;
    Put16(out, l);
    Put_Record(out, leaders[l]);
  }
  Put16(out, RECORD_LIST_END);
}

void Put_Ships(Bytes* out, int s, int a, int b, bool all) {
  Put16(out, NUM_SHIPS);
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    const s_ship& sh = ship[i];
    if (sh.status == SHIP_FREE || sh.location != s) continue;
    if (!all && sh.owner != a && sh.owner != b) continue;
    Put16(out, i);
    Put_Record(out, sh);
  }
  Put16(out, RECORD_LIST_END);
}

// Applies the presence and the records once they are found sound.
void Apply_Forces(const Forces& f) {
  if (f.presence != nullptr) Decode_Star_Player_Presence(f.presence, f.star);
  Write_Records(f, Sink{});
  Qov_Update();
}

// The machine this player sits at.
std::int16_t Machine_Of(int p) {
  if (!Mp_Is_Player(p)) return NET_ID_NONE;
  const std::int16_t id = player[p].net_user_id;
  return id;
}

bool Is_Turn_Host_Machine(std::int16_t id) {
  return id != NET_ID_NONE && id == net.turn_host_id;
}

// A battle payload: one message when it fits, else its count and chunks.
void Send_Payload(std::int16_t dest, std::uint16_t id, std::uint16_t count_id,
                  std::uint16_t chunk_id, const Bytes& payload) {
  if (payload.size() <= static_cast<std::size_t>(NET_MAX_MESSAGE)) {
    Qov_Send_Message(dest, id, payload.data(), static_cast<std::uint16_t>(payload.size()));
  } else {
    Net_Send_Chunked(dest, count_id, chunk_id, payload.data(),
                     static_cast<std::int32_t>(payload.size()), net_wait_step);
  }
}

std::uint8_t* Own_Slot() {
  return Mp_Is_Player(PLAYER_NUM) ? net.combat_slot[PLAYER_NUM] : nullptr;
}

void Payload_Refused(const char* what, std::int32_t length) {
  OutputDebugString("%s of %d bytes refused%s%s.\n", what, length, forces_fault.empty() ? "" : ": ",
                    forces_fault.c_str());
}

}  // namespace

void Build_Pick_Target_Info(int a, int s, const std::uint8_t* target_record, bool full,
                            Bytes* out) {
  out->clear();
  Put16(out, s);
  std::uint8_t t[BATTLE_TARGET_BYTES] = {};
  if (target_record != nullptr) std::memcpy(t, target_record, sizeof t);
  out->insert(out->end(), t, t + sizeof t);
  if (!full) return;
  (void)a;
  Put_Presence(out, s);
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) Put_Apps(out, p);
  Put_Leaders(out, -1, -1, true);
  if (Has_Star_Record(s)) {
    for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
      Put_Record(out, star[s].colony_leader[p]);
    }
  }
  Put16(out, NUM_COLONIES);
  for (int orbit = kOrbits - 1; orbit >= 0; --orbit) {
    const int pl = Planet_At(s, orbit);
    if (pl < 0) continue;
    const int c = planet[pl].colony;
    Put16(out, c);
    Put_Record(out, planet[pl].type);
    Put_Record(out, planet[pl].climate);
    Put16(out, c);
    if (c >= 0 && c < MAX_COLONIES) Put_Record(out, colony[c]);
  }
  Put_Ships(out, s, -1, -1, true);
}

void Send_Pick_Target_Info(int a, int s, const std::uint8_t* target_record) {
  const std::int16_t dest = Machine_Of(a);
  if (dest == NET_ID_NONE) return;
  Bytes payload;
  Build_Pick_Target_Info(a, s, target_record, !Is_Turn_Host_Machine(dest), &payload);
  Send_Payload(dest, MSG_PICK_TARGET, MSG_PICK_TARGET_COUNT, MSG_PICK_TARGET_CHUNK, payload);
}

bool Decode_Pick_Target_Info(const std::uint8_t* data, std::int32_t length) {
  Note_Peer_Message(Peer_Kind::PICK_TARGET, Net_Id_To_Player_Id(net.turn_host_id), data, length);
  forces_fault.clear();
  Payload_Reader r{data, length};
  Forces f;
  f.star = r.Value<std::int16_t>();
  const std::uint8_t* t = r.Take(BATTLE_TARGET_BYTES);
  bool sound = r.ok && Battle_Star(f.star) && Mp_Is_Player(PLAYER_NUM);
  if (sound && !r.Done()) {
    // Another machine's forces at the star.
    f.presence = r.Take(NET_PRESENCE_BYTES);
    for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
      f.apps.emplace_back(p, r.Take(NUM_TECH_APPS));
    }
    f.release_all = true;
    sound = r.ok && Read_Leaders(&r, -2, -2, &f.leaders);
    if (sound && Has_Star_Record(f.star)) {
      for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
        const auto v = r.Value<std::int8_t>();
        if (v < -1 || v >= NUM_LEADERS) sound = false;
        f.star_leaders.emplace_back(p, v);
      }
    }
    f.colonies_counted = true;
    f.num_colonies = r.Value<std::int16_t>();
    sound = sound && r.ok && f.num_colonies >= 0 && f.num_colonies <= MAX_COLONIES;
    for (int orbit = kOrbits - 1; sound && orbit >= 0; --orbit) {
      const int pl = Planet_At(f.star, orbit);
      if (pl < 0) continue;
      Orbit_Entry o{pl,
                    r.Value<std::int16_t>(),
                    r.Value<std::uint8_t>(),
                    r.Value<std::uint8_t>(),
                    r.Value<std::int16_t>(),
                    nullptr};
      if (!r.ok || o.colony_field != o.colony ||
          (o.colony != -1 && !Colony_Slot(o.colony, f.num_colonies))) {
        sound = false;
        break;
      }
      if (o.colony >= 0) {
        o.record = r.Take(sizeof(s_colony));
        sound = o.record != nullptr && Colony_Fits(o.record, pl);
        f.freed_colonies.push_back(o.colony);
      }
      f.orbits.push_back(o);
    }
    f.free_all_ships = true;
    sound = sound && Read_Ships(&r, f.star, -2, -2, &f) && r.Done() && Forces_Sound(f);
  }
  if (!sound) {
    Payload_Refused("A pick-target message", length);
    // The turn host hears no target chosen: the search goes on without
    // this battle rather than wait for an answer that cannot come.
    if (Mp_Is_Player(PLAYER_NUM) && !Is_Turn_Host_Machine(net.my_net_id)) {
      const std::int16_t none[3] = {-1, -1, -1};
      Qov_Send_Message(net.turn_host_id, MSG_TARGET_CHOICE, none, sizeof none);
    }
    return false;
  }
  net.battle_star = static_cast<std::uint8_t>(f.star);
  net.orders_sent_mark = static_cast<std::uint8_t>(PLAYER_NUM);
  Copy_Target_Info(t);
  if (f.presence != nullptr) Apply_Forces(f);
  Update_Ship_Icons_In_Between_Turns();
  Own_Slot()[COMBAT_SLOT_STATE] = NET_PHASE_PICK_TARGET_IN;
  net.net_phase = NET_PHASE_PICK_TARGET_IN;
  return true;
}

void Build_You_Are_Target_Info(int t, int a, int word, int c, int s, bool full, Bytes* out) {
  out->clear();
  Put16(out, s);
  Put16(out, a);
  Put16(out, word);
  Put16(out, c);
  if (!full) return;
  Put_Presence(out, s);
  if (a >= 0 && a < MAX_PLAYERS) Put_Apps(out, a);
  if (t >= 0 && t < MAX_PLAYERS) Put_Apps(out, t);
  Put_Leaders(out, a, t, false);
  if (Has_Star_Record(s)) {
    if (a >= 0 && a < MAX_PLAYERS) Put_Record(out, star[s].colony_leader[a]);
    if (t >= 0 && t < MAX_PLAYERS) Put_Record(out, star[s].colony_leader[t]);
  }
  if (c != -1) {
    const int pl = Target_Colony_To_Planet(c);
    Put16(out, NUM_COLONIES);
    Put16(out, pl);
    Put16(out, pl >= 0 ? planet[pl].colony : -1);
    Put_Record(out, pl >= 0 ? planet[pl].type : std::uint8_t{0});
    Put_Record(out, pl >= 0 ? planet[pl].climate : std::uint8_t{0});
    Put_Record(out, colony[c]);
  }
  Put_Ships(out, s, a, t, false);
}

void Send_You_Are_Target_Info(int t, int a, int word, int c, int s) {
  const std::int16_t dest = Machine_Of(t);
  if (dest == NET_ID_NONE) return;
  if (c != -1 && Target_Colony_To_Planet(c) < 0) c = -1;
  Bytes payload;
  Build_You_Are_Target_Info(t, a, word, c, s, !Is_Turn_Host_Machine(dest), &payload);
  Send_Payload(dest, MSG_YOU_ARE_TARGET, MSG_TARGET_COUNT, MSG_TARGET_CHUNK, payload);
}

bool Decode_You_Are_Target_Info(const std::uint8_t* data, std::int32_t length) {
  Note_Peer_Message(Peer_Kind::YOU_ARE_TARGET, Net_Id_To_Player_Id(net.turn_host_id), data, length);
  forces_fault.clear();
  Payload_Reader r{data, length};
  Forces f;
  f.star = r.Value<std::int16_t>();
  const auto a = r.Value<std::int16_t>();
  const auto word = r.Value<std::int16_t>();
  const auto c = r.Value<std::int16_t>();
  const int t = PLAYER_NUM;
  const bool head_sound = r.ok && Battle_Star(f.star) && Is_Owner(a) && a != t && Mp_Is_Player(t) &&
                          (c == -1 || (c >= 0 && c < MAX_COLONIES));
  bool sound = head_sound;
  if (sound && !r.Done()) {
    f.presence = r.Take(NET_PRESENCE_BYTES);
    if (a < MAX_PLAYERS) {
      sound = Mp_Is_Player(a);
      f.apps.emplace_back(a, r.Take(NUM_TECH_APPS));
    }
    f.apps.emplace_back(t, r.Take(NUM_TECH_APPS));
    f.release_a = a < MAX_PLAYERS ? a : -1;
    f.release_b = t;
    sound = sound && r.ok && Read_Leaders(&r, f.release_a, t, &f.leaders);
    if (sound && Has_Star_Record(f.star)) {
      for (const int p : {f.release_a, t}) {
        if (p < 0) continue;
        const auto v = r.Value<std::int8_t>();
        if (v < -1 || v >= NUM_LEADERS) sound = false;
        f.star_leaders.emplace_back(p, v);
      }
    }
    if (sound && c != -1) {
      f.colonies_counted = true;
      f.num_colonies = r.Value<std::int16_t>();
      const auto pl = r.Value<std::int16_t>();
      Orbit_Entry o{pl, r.Value<std::int16_t>(), r.Value<std::uint8_t>(), r.Value<std::uint8_t>(),
                    c,  r.Take(sizeof(s_colony))};
      sound = r.ok && f.num_colonies >= 0 && f.num_colonies <= MAX_COLONIES && pl >= 0 &&
              pl < planet_count && Has_Star_Record(f.star) && planet[pl].star == f.star &&
              (o.colony_field == c || o.colony_field == -1) && Colony_Slot(c, f.num_colonies) &&
              Colony_Fits(o.record, pl);
      if (sound) f.orbits.push_back(o);
    }
    f.free_all_ships = true;
    sound = sound && Read_Ships(&r, f.star, a, t, &f) && r.Done() && Forces_Sound(f);
  }
  if (!sound) {
    Payload_Refused("A you-are-target message", length);
    // Without the forces there is no battle here: the turn host hears it
    // reported without records, and the search goes on.
    if (head_sound && !Is_Turn_Host_Machine(net.my_net_id)) {
      const std::int16_t report[4] = {static_cast<std::int16_t>(t), a, static_cast<std::int16_t>(t),
                                      0};
      Qov_Send_Message(net.turn_host_id, MSG_BATTLE_RESULTS, report, sizeof report);
    }
    return false;
  }
  net.battle_star = static_cast<std::uint8_t>(f.star);
  net.orders_sent_mark = static_cast<std::uint8_t>(a);
  std::memcpy(net.battle_choice, &word, sizeof word);
  net.attacked_player = static_cast<std::int16_t>(t);
  if (f.presence != nullptr) Apply_Forces(f);
  Update_Ship_Icons_In_Between_Turns();
  net.battle_planet = static_cast<std::int16_t>(Target_Colony_To_Planet(c));
  // The attacking human's record may have come first.
  if (net.net_phase != NET_PHASE_BATTLE_RECORD_BACK) net.net_phase = BATTLE_ATTACKED;
  return true;
}

void Build_Battle_Results(int s, int a, int d, int word, int pl, int outcome, bool full,
                          Bytes* out) {
  out->clear();
  Put16(out, PLAYER_NUM);
  Put16(out, a);
  Put16(out, d);
  Put16(out, outcome);
  if (!full) return;
  Put16(out, s);
  Put_Presence(out, s);
  Put16(out, word);
  Put16(out, pl);
  for (const int side : {a, d}) {
    if (side < 0 || side >= MAX_PLAYERS) continue;
    Put_Apps(out, side);
    Put_Record(out, Has_Star_Record(s) ? star[s].colony_leader[side] : std::int8_t{-1});
  }
  Put_Leaders(out, a, d, false);
  if (pl != -1) {
    const int c = planet[pl].colony;
    Put16(out, c);
    Put_Record(out, planet[pl].type);
    Put_Record(out, planet[pl].climate);
    Put16(out, c);
    if (c >= 0 && c < MAX_COLONIES) Put_Record(out, colony[c]);
  }
  Put_Ships(out, s, a, d, false);
}

void Send_Battle_Results(int s, int a, int d, int word, int pl, int outcome) {
  if (pl < 0 || pl >= planet_count) pl = -1;
  // The turn host has the forces already, and so has it from the attacking
  // human when the defender reports.
  const bool full = !Is_Turn_Host_Machine(net.my_net_id) &&
                    !(PLAYER_NUM == d && a < MAX_PLAYERS && Mp_Is_Human(a));
  Bytes payload;
  Build_Battle_Results(s, a, d, word, pl, outcome, full, &payload);
  if (payload.size() <= static_cast<std::size_t>(NET_MAX_MESSAGE)) {
    Qov_Send_Message(net.turn_host_id, MSG_BATTLE_RESULTS, payload.data(),
                     static_cast<std::uint16_t>(payload.size()));
    return;
  }
  // A large record waits for the turn host's leave to send it in chunks.
  net.net_phase = COMBAT_SLOT_RESULTS_COMING;
  Qov_Send_Message(net.turn_host_id, MSG_RESULTS_COMING, nullptr, 0);
  const std::uint64_t end =
      plat::clock::now_us() + std::uint64_t{net_answer_wait_seconds} * 1000000u;
  // The wait screen goes on meanwhile, as in every other wait of the turn.
  while (net.net_phase != NET_PHASE_SEND_RESULTS && plat::clock::now_us() < end &&
         Net_Id_To_Player_Id(net.turn_host_id) >= 0) {
    net_wait_step();
  }
  net.net_phase = NET_PHASE_BATTLE_IDLE;
  Net_Send_Chunked(net.turn_host_id, MSG_RESULTS_COUNT, MSG_RESULTS_CHUNK, payload.data(),
                   static_cast<std::int32_t>(payload.size()), net_wait_step);
}

namespace {

// The turn host takes a battle's records: the owners' ships at the star
// that the fighting machine no longer has are lost, the listed records
// written, and the planet's colony as the battle left it (a colony ended
// there is destroyed).
void Take_Results(const Forces& f, int a, int d) {
  // The colony the planet held before, when the battle ended it.
  int old_colony = -1;
  if (!f.orbits.empty()) old_colony = planet[f.orbits.front().planet].colony;
  std::size_t next = 0;
  for (int i = 0; i < std::max<int>(NUM_SHIPS, f.num_ships) && i < MAX_SHIPS; ++i) {
    if (next < f.ships.size() && f.ships[next].index == i) {
      ++next;
      continue;
    }
    s_ship& sh = ship[i];
    if (sh.status != SHIP_FREE && sh.location == f.star && (sh.owner == a || sh.owner == d)) {
      sh.officer = -1;
      Kill_Ship(i);
    }
  }
  Write_Records(f, Sink{});
  if (!f.orbits.empty()) {
    const Orbit_Entry& o = f.orbits.front();
    if (o.colony >= 0) {
      Compute_Star_Colony_Stuff(f.star);
    } else if (old_colony >= 0 && old_colony < MAX_COLONIES && colony[old_colony].owner != -1) {
      Destroy_Colony(old_colony, 1);
    }
  }
}

// The results must leave the game as sound as it was: only the whole of
// taking them (the ships lost, a colony destroyed) shows whether the
// records still name each other, so they are taken, the game's image
// checked and the game put back as it was.
bool Results_Sound(const Forces& f, int a, int d) {
  Bytes before(SAVE_GAME_SIZE), after(SAVE_GAME_SIZE);
  Build_Save_Image(before.data(), "");
  Take_Results(f, a, d);
  Build_Save_Image(after.data(), "");
  Restore_Game_Image(before.data());
  // An empire whose last colony the battle took leaves the game when the
  // battles are over.
  const char* const settles_later[] = {INVARIANT_COLONIES_OF_EMPIRES, nullptr};
  const bool sound = Changed_Image_Is_Valid(after.data(), SAVE_GAME_SIZE,
                                            Invariant_Scope::WHOLE_GAME, settles_later);
  if (!sound) forces_fault = Save_Image_Fault();
  return sound;
}

}  // namespace

bool Decode_Battle_Results(const std::uint8_t* data, std::int32_t length, int sender) {
  Note_Peer_Message(Peer_Kind::BATTLE_RESULTS, sender, data, length);
  forces_fault.clear();
  Payload_Reader r{data, length};
  const auto named = r.Value<std::int16_t>();
  const auto a = r.Value<std::int16_t>();
  const auto d = r.Value<std::int16_t>();
  const auto outcome = r.Value<std::int16_t>();
  const bool head_sound = r.ok && Mp_Is_Player(sender) && named == sender && Is_Owner(a) &&
                          Is_Owner(d) && a != d && (sender == a || sender == d) && outcome >= -1 &&
                          outcome <= 1;
  bool sound = head_sound;
  Forces f;
  const bool full = sound && !r.Done();
  if (full) {
    f.star = r.Value<std::int16_t>();
    f.presence = r.Take(NET_PRESENCE_BYTES);
    r.Value<std::int16_t>();  // the target word
    const auto pl = r.Value<std::int16_t>();
    sound = r.ok && Battle_Star(f.star) &&
            (pl == -1 || (pl >= 0 && pl < planet_count && planet[pl].star == f.star));
    const int ps[2] = {a < MAX_PLAYERS ? a : -1, d < MAX_PLAYERS ? d : -1};
    for (const int side : ps) {
      if (!sound || side < 0) continue;
      sound = Mp_Is_Player(side);
      f.apps.emplace_back(side, r.Take(NUM_TECH_APPS));
      const auto v = r.Value<std::int8_t>();
      if (v < -1 || v >= NUM_LEADERS) sound = false;
      if (Has_Star_Record(f.star)) f.star_leaders.emplace_back(side, v);
    }
    f.release_a = ps[0];
    f.release_b = ps[1];
    sound = sound && r.ok && Read_Leaders(&r, ps[0], ps[1], &f.leaders);
    if (sound && pl != -1) {
      Orbit_Entry o{pl,
                    r.Value<std::int16_t>(),
                    r.Value<std::uint8_t>(),
                    r.Value<std::uint8_t>(),
                    r.Value<std::int16_t>(),
                    nullptr};
      sound = r.ok && o.colony_field == o.colony &&
              (o.colony == -1 || Colony_Slot(o.colony, NUM_COLONIES));
      if (sound && o.colony >= 0) {
        o.record = r.Take(sizeof(s_colony));
        sound = o.record != nullptr && Colony_Fits(o.record, pl);
      }
      f.orbits.push_back(o);
    }
    sound = sound && Read_Ships(&r, f.star, a, d, &f) && r.Done();
  }
  // Records are taken from another machine's battle alone: the turn host
  // has them already when its own human fought, and from the attacking
  // human when the defender reports.
  const bool apply =
      full && sender != PLAYER_NUM && !(sender == d && a < MAX_PLAYERS && Mp_Is_Human(a));
  if (sound && apply) sound = Results_Sound(f, a, d);
  if (!sound) {
    Payload_Refused("A battle-results message", length);
    // The battle counts as reported, its records not taken: the turn's
    // image gives every machine the turn host's.
    if (head_sound && sender != PLAYER_NUM) {
      net.combat_slot[sender][COMBAT_SLOT_STATE] = BATTLE_REPORTED;
    }
    return false;
  }
  for (const int side : {int{a}, int{d}}) {
    if (Mp_Is_Player(side)) {
      net.combat_slot[side][COMBAT_SLOT_OUTCOME] = static_cast<std::uint8_t>(outcome);
    }
  }
  if (apply) {
    Decode_Star_Player_Presence(f.presence, f.star);
    Take_Results(f, a, d);
    Qov_Update();
  }
  Update_Ship_Icons_In_Between_Turns();
  net.combat_slot[sender][COMBAT_SLOT_STATE] = BATTLE_REPORTED;
  return true;
}

void Send_Dragon_Info(int c) {
  if (c < 0 || c >= NUM_COLONIES || c >= MAX_COLONIES) return;
  const std::int16_t dest = Machine_Of(colony[c].owner);
  if (dest == NET_ID_NONE) return;
  const std::int32_t value = c;
  Qov_Send_Message(dest, MSG_MONSTER_ATTACK, &value, sizeof value);
}

bool Decode_Chunked_Battle_Info() {
  if (!Net_Chunks_Complete()) return false;
  const std::uint8_t* data = Net_Chunk_Data();
  const std::int32_t n = Net_Chunk_Bytes();
  switch (net.net_phase) {
    case NET_PHASE_PICK_TARGET_CHUNKS:
      if (!Decode_Pick_Target_Info(data, n)) net.net_phase = NET_PHASE_BATTLE_IDLE;
      break;
    case NET_PHASE_TARGET_CHUNKS:
      if (!Decode_You_Are_Target_Info(data, n)) net.net_phase = NET_PHASE_BATTLE_IDLE;
      break;
    case NET_PHASE_RESULT_CHUNKS:
      Decode_Battle_Results(data, n, Net_Id_To_Player_Id(Net_Chunk_Sender()));
      net.net_phase = NET_PHASE_BATTLE_IDLE;
      break;
    default:
      break;
  }
  Net_Release_Chunks();
  return true;
}
