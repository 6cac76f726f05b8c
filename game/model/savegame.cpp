// Saved games: the writer, the checked reader and the slot headers.
#include "game/model/savegame.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/access/names.h"
#include "game/model/colony/star_summary.h"
#include "game/model/events.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/map/scale.h"
#include "game/model/messages.h"
#include "game/model/moveable_box.h"
#include "game/model/newgame/archives.h"
#include "game/model/newgame/new_game.h"
#include "game/model/notices.h"
#include "game/model/queries/checks.h"
#include "game/model/queries/invariants.h"
#include "game/model/rules/utilities.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/text_end.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/newgame.h"
#include "platform/fs.h"

// Save_Game reads the entry of min(slot, AUTOSAVE_SLOT); Load_Game and Get_Saved_Game_Descriptions
// fill entries by slot.
char save_game_description[NUM_SAVE_SLOTS][SAVE_DESCRIPTION_LEN];

// Each check ties a block's end to the next block's start, so a record whose size changes stops
// the build instead of shifting the file layout.
static_assert(SAVE_OFS_SETTINGS + sizeof(s_settings) == SAVE_OFS_SEED);
static_assert(SAVE_OFS_COLONIES + sizeof(s_colony) * MAX_COLONIES == SAVE_OFS_PLANET_COUNT);
static_assert(SAVE_OFS_PLANETS + sizeof(s_planet) * MAX_PLANETS == SAVE_OFS_NUM_STARS);
static_assert(SAVE_OFS_STARS + sizeof(s_star) * MAX_STARS == SAVE_OFS_LEADERS);
static_assert(SAVE_OFS_LEADERS + sizeof(s_leader) * NUM_LEADERS == SAVE_OFS_NUM_PLAYERS);
static_assert(SAVE_OFS_PLAYERS + sizeof(s_player) * MAX_PLAYERS == SAVE_OFS_NUM_SHIPS);
static_assert(SAVE_OFS_SHIPS + sizeof(s_ship) * MAX_SHIPS == SAVE_OFS_MOVEABLE_BOXES);
static_assert(SAVE_OFS_MOVEABLE_BOXES + sizeof(s_moveable_box) * NUM_MOVEABLE_BOXES ==
              SAVE_OFS_BOX_ORDER);
static_assert(SAVE_OFS_NEBULAS + sizeof(s_nebula) * MAX_NEBULAS == SAVE_OFS_NUM_NEBULAS);
static_assert(SAVE_OFS_DARO + sizeof(s_daro_savegame) == SAVE_OFS_N_REPORTS);
static_assert(SAVE_OFS_REPORTS + sizeof(s_report) * MAX_REPORTS == SAVE_OFS_DONE_PLAYER_REPORTS);
static_assert(SAVE_OFS_EVENTS + sizeof(s_event) * NUM_EVENT_KINDS == SAVE_OFS_MSGS);
static_assert(SAVE_OFS_MSGS + sizeof(s_msg) * MAX_MSGS == SAVE_OFS_FIRST_MSG);
static_assert(SAVE_OFS_ZIRODOZS + sizeof(s_zirodozs) == SAVE_OFS_CUR_MAP_SCALE);
// Only here may bytes lie between two blocks; Uncovered finds any such bytes and Build_Save_Image
// zeroes them.
static_assert(SAVE_OFS_CUR_MAP_Y + sizeof(cur_map_y) <= SAVE_OFS_ZIRODOZ_PURCHASES);
static_assert(SAVE_OFS_ZIRODOZ_PURCHASES + sizeof(s_zirodoz_purchases) == SAVE_OFS_RESERVED);
// The reserved tail is 998 bytes and ends the file.
static_assert(SAVE_OFS_RESERVED + 998 == SAVE_GAME_SIZE);

namespace {

// Copies between the live records and a file image at fixed offsets.
struct Image {
  std::uint8_t* bytes;
  template <typename T>
  void Put(std::int32_t offset, const T& value) {
    // memcpy rather than a cast, because offsets such as the seed or a record field need not be
    // aligned for T. Nothing is bounds-checked: the buffer must hold SAVE_GAME_SIZE bytes.
    std::memcpy(bytes + offset, &value, sizeof value);
  }
  void Put_Bytes(std::int32_t offset, const void* data, std::size_t size) {
    std::memcpy(bytes + offset, data, size);
  }
};

struct Const_Image {
  const std::uint8_t* bytes;
  template <typename T>
  T Get(std::int32_t offset) const {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
  }
  void Get_Bytes(std::int32_t offset, void* data, std::size_t size) const {
    std::memcpy(data, bytes + offset, size);
  }
  template <typename T>
  T Record(std::int32_t first, int index) const {
    return Get<T>(first + static_cast<std::int32_t>(sizeof(T)) * index);
  }
};

// A location code names a star 0..max_star (directly, in transit or ordered),
// or open space (-1).
bool Location_Ok(int location, int max_star) {
  // A code at or above the ordered offset loses that offset; otherwise one at or above the transit
  // offset loses that one. What remains must be a star index.
  if (location == -1) return true;
  if (location >= LOCATION_ORDERED)
    location -= LOCATION_ORDERED;
  else if (location >= LOCATION_IN_TRANSIT)
    location -= LOCATION_IN_TRANSIT;
  return location >= 0 && location <= max_star;
}

std::vector<std::uint8_t>& Staging() {
  // Shared by Save_Game and Load_Game; its capacity survives between calls until the module reset.
  static std::vector<std::uint8_t> buffer;
  return buffer;
}

// The live game while an image is checked in its place: kept from check to
// check, as the network game and the runner check one every turn.
std::vector<std::uint8_t>& Live_Copy() {
  static std::vector<std::uint8_t> buffer;
  return buffer;
}

void Invalid_Save_Warning(int slot) {
  char text[96];
  // Slot 0 is reported as SAVE1.GAM. The page is then cleared to colour 0.
  std::snprintf(text, sizeof text,
                "SAVE%d.GAM is invalid! Try another save slot or start a NEW game", slot + 1);
  Show_Warning(text);
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
}

}  // namespace

// Loaded bytes may fill a name field with no terminator, so every fixed-width name is terminated
// within its field before the game uses it.
void Terminate_Loaded_Names() {
  for (int s = 0; s < MAX_STARS; ++s) Terminate(star[s].name);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    Terminate(player[p].emperor_name);
    Terminate(player[p].race_name);
    for (auto& design : player[p].design) Terminate(design.name);
  }
  for (int i = 0; i < MAX_SHIPS; ++i) Terminate(ship[i].design.name);
  for (int l = 0; l < NUM_LEADERS; ++l) {
    Terminate(leaders[l].name);
    Terminate(leaders[l].epithet);
  }
}

void Save_Game_File_Name(int slot, char* out, int out_size) {
  // Slot 0 gives "SAVE1.GAM".
  std::snprintf(out, static_cast<std::size_t>(out_size), "SAVE%d.GAM", slot + 1);
}

namespace {

// One block of the file that is a live global copied whole.
struct Save_Field {
  std::int32_t offset;
  void* data;
  std::size_t size;
};

template <typename T>
Save_Field Field(std::int32_t offset, T& value) {
  return {offset, &value, sizeof value};
}

template <typename T>
Save_Field Records(std::int32_t offset, T* first, int count) {
  return {offset, first, sizeof(T) * static_cast<std::size_t>(count)};
}

// The blocks after the header, the settings and the seed, in file order.
std::vector<Save_Field> Game_Fields() {
  // One list serves the writer, both readers, the invariant check and the gap search, so a global
  // added here is saved, loaded and covered everywhere. Its offset needs its own constant.
  return {
      Field(SAVE_OFS_STARDATE, stardate),
      Field(SAVE_OFS_GAME_TYPE, game_type),
      Field(SAVE_OFS_NUM_COLONIES, NUM_COLONIES),
      Records(SAVE_OFS_COLONIES, colony, MAX_COLONIES),
      Field(SAVE_OFS_PLANET_COUNT, planet_count),
      Records(SAVE_OFS_PLANETS, planet, MAX_PLANETS),
      Field(SAVE_OFS_NUM_STARS, NUM_STARS),
      Records(SAVE_OFS_STARS, star, MAX_STARS),
      Records(SAVE_OFS_LEADERS, leaders, NUM_LEADERS),
      Field(SAVE_OFS_NUM_PLAYERS, NUM_PLAYERS),
      Records(SAVE_OFS_PLAYERS, player, MAX_PLAYERS),
      Field(SAVE_OFS_NUM_SHIPS, NUM_SHIPS),
      Records(SAVE_OFS_SHIPS, ship, MAX_SHIPS),
      Field(SAVE_OFS_MOVEABLE_BOXES, moveable_box),
      Field(SAVE_OFS_BOX_ORDER, moveable_box_order),
      Field(SAVE_OFS_PLAYER_NUM, PLAYER_NUM),
      Field(SAVE_OFS_MAX_MAP_SCALE, max_map_scale),
      Field(SAVE_OFS_MAX_ZOOM_COUNT, max_zoom_count),
      Field(SAVE_OFS_STAR_BG_INDEX, star_bg_index),
      Field(SAVE_OFS_MAP_MAX_X, MAP_MAX_X),
      Field(SAVE_OFS_MAP_MAX_Y, MAP_MAX_Y),
      Field(SAVE_OFS_FLEET_ICON_BUTTON_COUNT, fleet_icon_button_count),
      Records(SAVE_OFS_NEBULAS, nebula, MAX_NEBULAS),
      Field(SAVE_OFS_NUM_NEBULAS, NUM_NEBULAS),
      Field(SAVE_OFS_DARO, daro_savegame),
      Field(SAVE_OFS_N_REPORTS, n_reports),
      Field(SAVE_OFS_REPORTS, reports),
      Field(SAVE_OFS_DONE_PLAYER_REPORTS, done_player_reports),
      Field(SAVE_OFS_INTERESTING, something_interesting_happened),
      Field(SAVE_OFS_DONE_COLONIZE_CHECK, done_colonize_check),
      Field(SAVE_OFS_EVENTS, event_data),
      Field(SAVE_OFS_MSGS, msgs),
      Field(SAVE_OFS_FIRST_MSG, first_msg),
      Field(SAVE_OFS_MAX_MSGS, max_msgs),
      Field(SAVE_OFS_N_MSGS, n_msgs),
      Field(SAVE_OFS_DISPLAYED_MSGS, displayed_msgs),
      Field(SAVE_OFS_DISPLAYED_GNN, displayed_gnn),
      Field(SAVE_OFS_COUNCIL_FLAG, COUNCIL_FLAG),
      Field(SAVE_OFS_NEXT_COUNCIL, next_council_meeting_turn),
      Field(SAVE_OFS_ZIRODOZ_RESOURCES, zirodoz_resource_level),
      Field(SAVE_OFS_ZIRODOZ_CHANCE, chance_for_zirodoz_invasion),
      Field(SAVE_OFS_DISALLOW_SAVES, disallow_saves_code),
      Field(SAVE_OFS_LAST_EVENT_YEAR, last_event_year),
      Field(SAVE_OFS_EVENT_DELAY, event_delay_count),
      Field(SAVE_OFS_ZIRODOZS, zirodozs),
      Field(SAVE_OFS_CUR_MAP_SCALE, cur_map_scale),
      Field(SAVE_OFS_CUR_MAP_X, cur_map_x),
      Field(SAVE_OFS_CUR_MAP_Y, cur_map_y),
      Field(SAVE_OFS_ZIRODOZ_PURCHASES, zirodoz_purchases),
  };
}

}  // namespace

namespace {

// The ranges of the image that no block covers (the reserved tail): found
// once from the blocks, and all an image built again needs cleared.
struct Gap {
  std::int32_t offset, size;
};

const std::vector<Gap>& Uncovered() {
  // Built once: every byte of the header, the description, the settings, the seed and each block
  // is marked, and the unmarked runs are merged, so bytes 10, 11 and 12 give one gap {10, 3}.
  static const std::vector<Gap> gaps = [] {
    std::vector<bool> covered(SAVE_GAME_SIZE, false);
    const auto cover = [&covered](std::int32_t offset, std::size_t size) {
      std::fill_n(covered.begin() + offset, size, true);
    };
    cover(0, sizeof SAVE_GAME_MAGIC);
    cover(SAVE_OFS_DESCRIPTION, SAVE_DESCRIPTION_LEN);
    cover(SAVE_OFS_SETTINGS, sizeof settings);
    cover(SAVE_OFS_SEED, sizeof(std::uint32_t));
    for (const Save_Field& f : Game_Fields()) cover(f.offset, f.size);
    std::vector<Gap> found;
    for (std::int32_t i = 0; i < SAVE_GAME_SIZE; ++i) {
      if (covered[i]) continue;
      if (!found.empty() && found.back().offset + found.back().size == i) {
        ++found.back().size;
      } else {
        found.push_back({i, 1});
      }
    }
    return found;
  }();
  return gaps;
}

}  // namespace

void Build_Save_Image(std::uint8_t* bytes, const char* description) {
  // Every byte is written: the blocks, then the gaps between them cleared.
  for (const Gap& g : Uncovered()) std::memset(bytes + g.offset, 0, g.size);
  Image im{bytes};
  im.Put<std::uint32_t>(0, SAVE_GAME_MAGIC);
  char text[SAVE_DESCRIPTION_LEN] = {};
  // text starts zeroed and at most SAVE_DESCRIPTION_LEN − 1 bytes are copied, so the stored
  // description always ends in a zero; longer ones are cut.
  std::strncpy(text, description, SAVE_DESCRIPTION_LEN - 1);
  im.Put_Bytes(SAVE_OFS_DESCRIPTION, text, sizeof text);
  im.Put(SAVE_OFS_SETTINGS, settings);
  im.Put<std::uint32_t>(SAVE_OFS_SEED, Get_Random_Seed());
  for (const Save_Field& f : Game_Fields()) im.Put_Bytes(f.offset, f.data, f.size);
}

void Build_Game_Image(std::uint8_t* bytes) {
  Build_Save_Image(bytes, "");
  Image im{bytes};
  // Only the universe part of the settings is copied; the rest of galaxy stays zeroed.
  s_settings galaxy{};
  Copy_Game_Universe_Settings(&settings, &galaxy);
  im.Put(SAVE_OFS_SETTINGS, galaxy);
  const std::int32_t view[][2] = {
      {SAVE_OFS_MOVEABLE_BOXES, SAVE_OFS_PLAYER_NUM},
      {SAVE_OFS_STAR_BG_INDEX, SAVE_OFS_MAP_MAX_X},
      {SAVE_OFS_CUR_MAP_SCALE, SAVE_OFS_RESERVED},
  };
  // Each pair is a half-open byte range [start, end) of the image that is zeroed.
  for (const auto& block : view) std::memset(bytes + block[0], 0, block[1] - block[0]);
  for (int s = 0; s < MAX_STARS; ++s) {
    const std::int32_t base = SAVE_OFS_STARS + static_cast<std::int32_t>(sizeof(s_star)) * s;
    // The twinkle bytes of every star slot are zeroed at their offsetof positions within each
    // record.
    im.Put<std::int8_t>(base + offsetof(s_star, twinkle), 0);
    im.Put<std::int8_t>(base + offsetof(s_star, twinkle_end), 0);
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const std::int32_t base = SAVE_OFS_PLAYERS + static_cast<std::int32_t>(sizeof(s_player)) * p;
    im.Put<std::uint8_t>(base + offsetof(s_player, info_buttons), 0);
  }
}

// A raw copy back: settings, seed and every block, with none of the fix-ups Load_Game makes
// afterwards (names, defaults, pictures).
void Restore_Game_Image(const std::uint8_t* bytes) {
  const Const_Image im{bytes};
  settings = im.Get<s_settings>(SAVE_OFS_SETTINGS);
  Set_Random_Seed(im.Get<std::uint32_t>(SAVE_OFS_SEED));
  for (const Save_Field& f : Game_Fields()) im.Get_Bytes(f.offset, f.data, f.size);
}

namespace {

// What the last image checked broke.
std::string image_fault;
// Whether a loaded image is also held to the rules' invariants.
bool load_checks_invariants = true;

// Whether the game the image holds keeps every invariant of the rules: the
// image is put in place of the live game for the check, and the live game
// back after it.
std::vector<s_broken_invariant> Invariants_Broken_In(const std::uint8_t* bytes,
                                                     Invariant_Scope scope, int reports) {
  std::vector<std::uint8_t>& live = Live_Copy();
  live.resize(SAVE_GAME_SIZE);
  // The live game, its settings and its random seed are saved first. Restoring them afterwards
  // also puts the random sequence back as it was before the check.
  Build_Save_Image(live.data(), "");
  Restore_Game_Image(bytes);
  // As the game stands once loaded: its names end within their fields.
  Terminate_Loaded_Names();
  std::vector<s_broken_invariant> broken = Check_Game_Invariants(scope, reports);
  Restore_Game_Image(live.data());
  return broken;
}

bool Image_Keeps_The_Invariants(const std::uint8_t* bytes) {
  const std::vector<s_broken_invariant> broken =
      Invariants_Broken_In(bytes, Invariant_Scope::WHOLE_GAME, 1);
  if (!broken.empty()) image_fault = broken.front().name + ": " + broken.front().detail;
  return broken.empty();
}

// The records' own bounds: every index an image holds names a record that
// exists, so that the rules may follow it.
bool Image_Records_Are_Sound(const std::uint8_t* bytes, std::int64_t size) {
  // The size must be exact; a shorter or longer image is refused before any offset is read.
  if (size != SAVE_GAME_SIZE) return false;
  const Const_Image im{bytes};
  if (im.Get<std::uint32_t>(0) != SAVE_GAME_MAGIC) return false;
  if (im.Get<std::uint8_t>(SAVE_OFS_GAME_TYPE) > GAME_MODEM) return false;
  // The dates the rules count turns from: the game's own from the first on,
  // the last event's up to the same last date (0 before the events were
  // first dealt).
  const std::int32_t date = im.Get<std::int32_t>(SAVE_OFS_STARDATE);
  if (date < FIRST_STARDATE || date > LAST_STARDATE) return false;
  const std::int32_t last_event = im.Get<std::int32_t>(SAVE_OFS_LAST_EVENT_YEAR);
  if (last_event < 0 || last_event > LAST_STARDATE) return false;
  // The map's widest view is a galaxy's: its zoom steps and its scale (none
  // before a map is made).
  const int zoom_steps = im.Get<std::int16_t>(SAVE_OFS_MAX_ZOOM_COUNT);
  // The zoom count must index the galaxy sizes; a scale of 0 is allowed, and any other must be one
  // of the galaxy shapes' scales.
  if (zoom_steps < 0 || zoom_steps >= NUM_GALAXY_SIZES) return false;
  const int widest = im.Get<std::int16_t>(SAVE_OFS_MAX_MAP_SCALE);
  if (widest != 0 &&
      std::none_of(std::begin(galaxy_shapes), std::end(galaxy_shapes),
                   [widest](const s_galaxy_shape& g) { return g.map_scale == widest; })) {
    return false;
  }

  const int n_colonies = im.Get<std::int16_t>(SAVE_OFS_NUM_COLONIES);
  const int n_planets = im.Get<std::int16_t>(SAVE_OFS_PLANET_COUNT);
  const int n_stars = im.Get<std::int16_t>(SAVE_OFS_NUM_STARS);
  const int n_players = im.Get<std::int16_t>(SAVE_OFS_NUM_PLAYERS);
  const int n_ships = im.Get<std::int16_t>(SAVE_OFS_NUM_SHIPS);
  const int player_num = im.Get<std::int16_t>(SAVE_OFS_PLAYER_NUM);
  const int n_nebulas = im.Get<std::uint8_t>(SAVE_OFS_NUM_NEBULAS);
  const int n_reps = im.Get<std::int16_t>(SAVE_OFS_N_REPORTS);
  if (n_colonies < 0 || n_colonies > MAX_COLONIES) return false;
  if (n_planets < 0 || n_planets > MAX_PLANETS) return false;
  if (n_stars < 0 || n_stars >= MAX_STARS) return false;  // index NUM_STARS has no record
  if (n_players < 1 || n_players > MAX_PLAYERS) return false;
  if (n_ships < 0 || n_ships > MAX_SHIPS) return false;
  // The viewing player must be one of the players in the game.
  if (player_num < 0 || player_num >= n_players) return false;
  // The count is an unsigned byte, so only its upper bound is checked.
  if (n_nebulas > MAX_NEBULAS) return false;
  if (n_reps < 0 || n_reps > MAX_REPORTS) return false;

  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const int first = im.Get<std::uint8_t>(SAVE_OFS_FIRST_MSG + p);
    const int max = im.Get<std::uint8_t>(SAVE_OFS_MAX_MSGS + p);
    const int n = im.Get<std::uint8_t>(SAVE_OFS_N_MSGS + p);
    // Each player's message window must lie inside msgs: a first of 10 with a maximum of 5 needs
    // MAX_MSGS of at least 15, and the number held must not exceed that maximum.
    if (first + max > MAX_MSGS || n > max) return false;
  }
  for (int b = 0; b < NUM_MOVEABLE_BOXES; ++b) {
    // The box order is an array of 16-bit entries, hence the stride of 2.
    const int order = im.Get<std::int16_t>(SAVE_OFS_BOX_ORDER + 2 * b);
    if (order < 0 || order >= NUM_MOVEABLE_BOXES) return false;
  }
  const auto daro = im.Get<s_daro_savegame>(SAVE_OFS_DARO);
  // The ring index must lie inside the history, and a zero in any of the four divisors refuses the
  // image.
  if (daro.ring_index >= HISTORY_SAMPLES) return false;
  if (daro.population_divisor == 0 || daro.buildings_divisor == 0 || daro.fleet_divisor == 0 ||
      daro.tech_divisor == 0) {
    return false;
  }

  // Only the first n_colonies records are checked; a record owned by −1 is free and is skipped
  // whole.
  for (int c = 0; c < n_colonies; ++c) {
    const auto col = im.Record<s_colony>(SAVE_OFS_COLONIES, c);
    if (col.owner == -1) continue;
    if (col.owner < -1 || col.owner >= MAX_PLAYERS) return false;
    if (col.planet < 0 || col.planet >= n_planets) return false;
    if (col.population > MAX_POPULATION_UNITS) return false;
    for (int q = 0; q < COLONY_QUEUE_LEN; ++q) {
      // Codes below -100 name a ship record.
      if (col.queue[q] < -100 - (MAX_SHIPS - 1) || col.queue[q] > NUM_BUILDING_FLAGS - 1) {
        return false;
      }
    }
  }
  for (int p = 0; p < n_planets; ++p) {
    const auto pl = im.Record<s_planet>(SAVE_OFS_PLANETS, p);
    if (pl.star >= n_stars) return false;
    if (pl.orbit >= NUM_ORBITS) return false;
    if (pl.colony < -1 || pl.colony >= MAX_COLONIES) return false;
  }
  // Everything placed on the map lies on it, and the map is a galaxy's.
  const int map_x = im.Get<std::int16_t>(SAVE_OFS_MAP_MAX_X);
  const int map_y = im.Get<std::int16_t>(SAVE_OFS_MAP_MAX_Y);
  // The map size must be at least 1 and within the largest galaxy; stars and nebulas must then lie
  // within 0..map_x and 0..map_y.
  if (map_x < 1 || map_x > LARGEST_MAP_MAX_X || map_y < 1 || map_y > LARGEST_MAP_MAX_Y) {
    return false;
  }
  const auto on_map = [map_x, map_y](int x, int y) {
    return x >= 0 && x <= map_x && y >= 0 && y <= map_y;
  };
  for (int s = 0; s < n_stars; ++s) {
    const auto st = im.Record<s_star>(SAVE_OFS_STARS, s);
    if (!on_map(st.x, st.y)) return false;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      if (st.planet[o] < -1 || st.planet[o] >= n_planets) return false;
    }
    // −1 means no wormhole; otherwise it must be a star in the game.
    if (st.wormhole < -1 || st.wormhole >= n_stars) return false;
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      if (st.colony_leader[p] < -1 || st.colony_leader[p] >= NUM_LEADERS) return false;
      if (st.relocation[p] < -1 || st.relocation[p] > n_stars) return false;
    }
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const std::int32_t base = SAVE_OFS_PLAYERS + static_cast<std::int32_t>(sizeof(s_player)) * p;
    // Single fields are read at offsetof positions, so no whole s_player is copied. The settler
    // groups are checked for every slot, and the other fields only for players in the game.
    const int groups = im.Get<std::int16_t>(base + offsetof(s_player, n_settler_groups));
    if (groups < 0 || groups > MAX_SETTLER_GROUPS) return false;
    const int home = im.Get<std::int16_t>(base + offsetof(s_player, home_planet));
    if (p < n_players && (home < -1 || home >= n_planets)) return false;
    // The banner colour picks one of eight palette colours.
    const int banner = im.Get<std::uint8_t>(base + offsetof(s_player, banner));
    if (p < n_players && banner >= MAX_PLAYERS) return false;
    // The race names the pictures, names and tables of one of the races.
    const int race = im.Get<std::uint8_t>(base + offsetof(s_player, race));
    if (p < n_players && race >= NUM_RACES) return false;
    // A design's ship type, hull and graphics set say what the ships built
    // from it are and look like.
    for (int d = 0; p < n_players && d < NUM_DESIGN_SLOTS; ++d) {
      const auto design = im.Get<s_ship_design>(
          base + static_cast<std::int32_t>(offsetof(s_player, design) + sizeof(s_ship_design) * d));
      if (design.ship_type > SHIP_TYPE_OUTPOST || design.hull >= NUM_HULL_SIZES ||
          design.graphics_set > LAST_GRAPHICS_SET) {
        return false;
      }
    }
  }
  for (int n = 0; n < n_nebulas; ++n) {
    const auto nb = im.Record<s_nebula>(SAVE_OFS_NEBULAS, n);
    if (nb.picture >= NUM_NEBULA_PICTURES || !on_map(nb.x, nb.y)) return false;
  }
  for (int i = 0; i < n_ships; ++i) {
    const auto sh = im.Record<s_ship>(SAVE_OFS_SHIPS, i);
    // Free ship slots are skipped. The location is checked only for statuses up to SHIP_ORDERED.
    if (sh.status == SHIP_FREE) continue;
    if (sh.officer < -1 || sh.officer >= NUM_LEADERS) return false;
    if (sh.design.ship_type > SHIP_TYPE_OUTPOST || sh.design.graphics_set > LAST_GRAPHICS_SET) {
      return false;
    }
    if (sh.status <= SHIP_ORDERED && !Location_Ok(sh.location, n_stars)) return false;
  }
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const auto le = im.Record<s_leader>(SAVE_OFS_LEADERS, l);
    // Every leader slot is checked, used or not: one bound covers both a ship index and a star
    // index.
    if (le.location < -1 || le.location >= MAX_SHIPS) return false;
  }
  return true;
}

}  // namespace

bool Save_Image_Records_Are_Sound(const std::uint8_t* bytes, std::int64_t size) {
  return Image_Records_Are_Sound(bytes, size);
}

bool Save_Image_Is_Valid(const std::uint8_t* bytes, std::int64_t size) {
  image_fault.clear();
  // The record check comes first, because the invariant check loads the image into the live game
  // and follows its indices.
  if (!Image_Records_Are_Sound(bytes, size)) {
    image_fault = "a count or an index out of its range";
    return false;
  }
  return !load_checks_invariants || Image_Keeps_The_Invariants(bytes);
}

// A break in the image is tolerated when the live game already shows the same name and detail, or
// when its name is in settles_later. That list ends in nullptr and may itself be nullptr. For
// example, a break the live game already shows passes, while a new break of the same name with
// another detail refuses the image.
bool Changed_Image_Is_Valid(const std::uint8_t* bytes, std::int64_t size, Invariant_Scope scope,
                            const char* const* settles_later) {
  image_fault.clear();
  if (!Image_Records_Are_Sound(bytes, size)) {
    image_fault = "a count or an index out of its range";
    return false;
  }
  if (!load_checks_invariants) return true;
  // Every report of both, so that a break the live game already has
  // several times does not hide one more of its kind.
  const std::vector<s_broken_invariant> before = Check_Game_Invariants(scope, 0);
  for (const s_broken_invariant& b : Invariants_Broken_In(bytes, scope, 0)) {
    const bool held_before = std::any_of(before.begin(), before.end(), [&b](const auto& old) {
      return old.name == b.name && old.detail == b.detail;
    });
    bool settled_later = false;
    for (const char* const* n = settles_later; n != nullptr && *n != nullptr; ++n) {
      settled_later = settled_later || b.name == *n;
    }
    if (!held_before && !settled_later) {
      image_fault = b.name + ": " + b.detail;
      return false;
    }
  }
  return true;
}

// Returns the previous setting, so that a caller can put it back.
bool Set_Load_Checks_Invariants(bool on) {
  const bool was = load_checks_invariants;
  load_checks_invariants = on;
  return was;
}

const char* Save_Image_Fault() {
  // The pointer stays valid until the next check clears or replaces the text.
  return image_fault.c_str();
}

std::uint8_t Save_Game(int slot) {
  if (slot < 0) return 0;
  // Slots past the autosave write their own file but take the autosave's description.
  const int description_slot = slot > AUTOSAVE_SLOT ? AUTOSAVE_SLOT : slot;
  char name[24];
  Save_Game_File_Name(slot, name, sizeof name);
  // The busy pointer while the game is written; then the pointer as it was.
  const s_mouse_list* const pointers = current_mouse_list;
  const std::int16_t pointer_count = current_mouse_list_count;
  Increment_Mouse_Clock_Image();
  std::vector<std::uint8_t>& image = Staging();
  // The staging buffer is resized and zeroed to exactly the image size before the image is built.
  image.assign(SAVE_GAME_SIZE, 0);
  Build_Save_Image(image.data(), save_game_description[description_slot]);
  Qov_Update();
  const int error = Write_Game_File(name, image.data(), image.size());
  Qov_Update();
  if (pointers != nullptr && pointer_count > 0) Set_Mouse_List(pointers, pointer_count);
  // On a write error the game settings are not saved and 0 is returned.
  if (error != 0) {
    char text[160];
    std::snprintf(text, sizeof text, "Error saving game.\n%s", Game_File_Error_Text(error).c_str());
    Show_Message(text);
    return 0;
  }
  Save_Game_Settings();
  return 1;
}

std::uint8_t Load_Game(int slot) {
  if (slot < 0 || slot >= NUM_SAVE_SLOTS) return 0;
  Qov_Update();
  char name[24];
  Save_Game_File_Name(slot, name, sizeof name);
  std::vector<std::uint8_t>& image = Staging();
  // One byte over the image size: a longer file either reads in part (got differs from whole) or
  // reads SAVE_GAME_SIZE + 1 bytes, and the size check refuses both.
  image.assign(SAVE_GAME_SIZE + 1, 0);
  std::int64_t whole = -1;
  const std::int64_t got = Read_Game_File(name, image.data(), image.size(), &whole);
  // A failed read returns 0 without the invalid-file warning.
  if (got < 0) return 0;
  if (got != whole || !Save_Image_Is_Valid(image.data(), got)) {
    Invalid_Save_Warning(slot);
    return 0;
  }
  // The leaders' titles are read once the image has replaced the game: an
  // archive that cannot give them refuses the load before it does.
  if (screen_seg != nullptr && !Leader_Archive_Usable()) return 0;
  Qov_Update();
  const Const_Image im{image.data()};
  im.Get_Bytes(SAVE_OFS_DESCRIPTION, save_game_description[slot], SAVE_DESCRIPTION_LEN);
  save_game_description[slot][SAVE_DESCRIPTION_LEN - 1] = '\0';
  // Settings and seed are set aside rather than copied in. The seed is set only after
  // Set_Defaults, and the settings go through Copy_Over_Game_Universe_Settings.
  const auto stored_settings = im.Get<s_settings>(SAVE_OFS_SETTINGS);
  const auto stored_seed = im.Get<std::uint32_t>(SAVE_OFS_SEED);
  for (const Save_Field& f : Game_Fields()) im.Get_Bytes(f.offset, f.data, f.size);
  // Without the nebula screen segment the loaded nebulas are dropped.
  if (nebula_screen_seg == nullptr) NUM_NEBULAS = 0;
  Terminate_Loaded_Names();
  Qov_Update();

  // The defaults close the main screen's boxes; a loaded game keeps them as
  // they were saved.
  s_moveable_box boxes[NUM_MOVEABLE_BOXES];
  std::copy(std::begin(moveable_box), std::end(moveable_box), boxes);
  Set_Defaults();
  std::copy(std::begin(boxes), std::end(boxes), moveable_box);
  // A player saves from the map, which has offered the renaming of the home
  // star; the autosave of a new game is written before anyone saw the map.
  // The other players' offers are this game's, not the game's before the load.
  std::fill(std::begin(given_chance_to_rename_home_star),
            std::end(given_chance_to_rename_home_star), std::uint8_t{0});
  if (slot != AUTOSAVE_SLOT && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS) {
    given_chance_to_rename_home_star[PLAYER_NUM] = 1;
  }
  Set_Random_Seed(stored_seed);
  Cache_Player_Scientist_Anim();
  if (NUM_NEBULAS > 0) Load_Nebula_Pictures();
  Update_Ship_Icons_In_Between_Turns();
  Tell_Game_Loaded();
  Rebuild_WFI_List();
  Copy_Over_Game_Universe_Settings(&stored_settings);
  Confirm_Planet_And_Star_Index_Link("loading a game");
  Update_Star_Owners();
  Load_Leader_Titles();
  // A carried research amount becomes the player's research points, and the carry is cleared.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (player[p].research_carry != 0) {
      player[p].research_points = player[p].research_carry;
      player[p].research_carry = 0;
    }
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    // Every player's delayed order toward each empire in the game is set to 255.
    for (int j = 0; j < NUM_PLAYERS; ++j) player[p].delayed_order[j] = 255;
  }
  Release_All_Blocks(screen_seg);
  return 1;
}

std::uint8_t Check_Magic_Number(const char* file_name) {
  std::uint32_t magic = 0;
  // Only the first four bytes of the file are read.
  if (!Read_Game_File_At(file_name, 0, &magic, sizeof magic)) return 0;
  return Magic_Number_Ok(magic);
}

std::uint8_t Magic_Number_Ok(std::uint32_t value) {
  return value == SAVE_GAME_MAGIC ? 1 : 0;
}

std::int32_t Get_Star_Date_From_Save_File(const char* file_name) {
  std::int32_t date = 0;
  if (!Read_Game_File_At(file_name, SAVE_OFS_STARDATE, &date, sizeof date)) return 0;
  return date;
}

std::uint8_t Get_Game_Type_From_Saved_Game(int slot) {
  char name[24];
  Save_Game_File_Name(slot, name, sizeof name);
  std::uint8_t type = 255;
  // 255 when the file cannot be read.
  if (!Read_Game_File_At(name, SAVE_OFS_GAME_TYPE, &type, sizeof type)) return 255;
  return type;
}

// A missing file or a wrong magic number gets message 388 and a date of −1. A header that cannot
// be read leaves the slot's description and date as they were.
void Get_Saved_Game_Descriptions(std::int32_t* star_dates) {
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    char name[24];
    Save_Game_File_Name(slot, name, sizeof name);
    char* description = save_game_description[slot];
    if (!plat::fs::exists(name)) {
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "%s", Q_Message(388));
      star_dates[slot] = -1;
      continue;
    }
    // The header stops before the game type, so the description and the stardate must both lie
    // below SAVE_OFS_GAME_TYPE.
    std::uint8_t header[SAVE_OFS_GAME_TYPE];
    if (!Read_Game_File_At(name, 0, header, sizeof header)) continue;
    const Const_Image im{header};
    if (!Magic_Number_Ok(im.Get<std::uint32_t>(0))) {
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "%s", Q_Message(388));
      star_dates[slot] = -1;
      continue;
    }
    im.Get_Bytes(SAVE_OFS_DESCRIPTION, description, SAVE_DESCRIPTION_LEN);
    description[SAVE_DESCRIPTION_LEN - 1] = '\0';
    star_dates[slot] = im.Get<std::int32_t>(SAVE_OFS_STARDATE);
    // The autosave slot always shows "(Auto Save)", whatever description it stored.
    if (slot == AUTOSAVE_SLOT) {
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "(Auto Save)");
    } else if (description[0] == '\0') {
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "<< no description >>");
    }
  }
}

std::int16_t Get_Multi_Player_N_Humans() {
  std::int16_t n = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    // Only human players still in the game are counted.
    if (player[p].objective == OBJECTIVE_HUMAN && player[p].eliminated == 0) ++n;
  }
  return n;
}

// The autosave description follows the game type; an unknown type leaves it empty.
void Make_Autosave_File_Name() {
  char* description = save_game_description[AUTOSAVE_SLOT];
  switch (game_type) {
    case GAME_SINGLE:
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "%s Auto Save", "Single Player");
      break;
    case GAME_HOTSEAT:
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "%d Human, Hot Seat",
                    Get_Multi_Player_N_Humans());
      break;
    case GAME_NETWORK:
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "%d Human, Network",
                    Get_Multi_Player_N_Humans());
      break;
    case GAME_MODEM:
      std::snprintf(description, SAVE_DESCRIPTION_LEN, "Modem");
      break;
    default:
      description[0] = '\0';
      break;
  }
}

void Save_Jux_Custom_Player_Data() {}
int Read_Jux_Custom_Player_Data() {
  return 0;
}

namespace {
void Reset_Savegame() {
  // Empties every description and both buffers; a vector's clear() keeps its capacity.
  for (auto& d : save_game_description) std::memset(d, 0, sizeof d);
  Staging().clear();
  Live_Copy().clear();
}
// Registers the reset under the name "savegame".
Module_Reset_Registration reset_savegame("savegame", Reset_Savegame);
}  // namespace
