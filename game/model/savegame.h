// Saved games: ten slot files "SAVE1.GAM" .. "SAVE10.GAM" of 208,000 bytes,
// a raw dump of the game records in a fixed order. Slot 9 ("SAVE10.GAM") is
// the autosave slot.
#pragma once
#include <cstdint>

// Declared whole in game/model/queries/invariants.h.
enum class Invariant_Scope;

constexpr int NUM_SAVE_SLOTS = 10;
constexpr int AUTOSAVE_SLOT = 9;
constexpr std::int32_t SAVE_GAME_SIZE = 208000;
constexpr std::uint32_t SAVE_GAME_MAGIC = 224;
constexpr int SAVE_DESCRIPTION_LEN = 37;

// File offsets of the blocks of a saved game.
constexpr std::int32_t SAVE_OFS_DESCRIPTION = 4;
constexpr std::int32_t SAVE_OFS_STARDATE = 41;
constexpr std::int32_t SAVE_OFS_GAME_TYPE = 45;
constexpr std::int32_t SAVE_OFS_SETTINGS = 46;
constexpr std::int32_t SAVE_OFS_SEED = 599;
constexpr std::int32_t SAVE_OFS_NUM_COLONIES = 603;
constexpr std::int32_t SAVE_OFS_COLONIES = 605;
constexpr std::int32_t SAVE_OFS_PLANET_COUNT = 90855;
constexpr std::int32_t SAVE_OFS_PLANETS = 90857;
constexpr std::int32_t SAVE_OFS_NUM_STARS = 96977;
constexpr std::int32_t SAVE_OFS_STARS = 96979;
constexpr std::int32_t SAVE_OFS_LEADERS = 105115;
constexpr std::int32_t SAVE_OFS_NUM_PLAYERS = 109068;
constexpr std::int32_t SAVE_OFS_PLAYERS = 109070;
constexpr std::int32_t SAVE_OFS_NUM_SHIPS = 139094;
constexpr std::int32_t SAVE_OFS_SHIPS = 139096;
constexpr std::int32_t SAVE_OFS_MOVEABLE_BOXES = 203596;
constexpr std::int32_t SAVE_OFS_BOX_ORDER = 203736;
constexpr std::int32_t SAVE_OFS_PLAYER_NUM = 203746;
constexpr std::int32_t SAVE_OFS_MAX_MAP_SCALE = 203748;
constexpr std::int32_t SAVE_OFS_MAX_ZOOM_COUNT = 203750;
constexpr std::int32_t SAVE_OFS_STAR_BG_INDEX = 203752;
constexpr std::int32_t SAVE_OFS_MAP_MAX_X = 203753;
constexpr std::int32_t SAVE_OFS_MAP_MAX_Y = 203755;
constexpr std::int32_t SAVE_OFS_FLEET_ICON_BUTTON_COUNT = 203757;
constexpr std::int32_t SAVE_OFS_NEBULAS = 203759;
constexpr std::int32_t SAVE_OFS_NUM_NEBULAS = 203779;
constexpr std::int32_t SAVE_OFS_DARO = 203780;
constexpr std::int32_t SAVE_OFS_N_REPORTS = 203792;
constexpr std::int32_t SAVE_OFS_REPORTS = 203794;
constexpr std::int32_t SAVE_OFS_DONE_PLAYER_REPORTS = 204744;
constexpr std::int32_t SAVE_OFS_INTERESTING = 204745;
constexpr std::int32_t SAVE_OFS_DONE_COLONIZE_CHECK = 204753;
constexpr std::int32_t SAVE_OFS_EVENTS = 204762;
constexpr std::int32_t SAVE_OFS_MSGS = 205086;
constexpr std::int32_t SAVE_OFS_FIRST_MSG = 206886;
constexpr std::int32_t SAVE_OFS_MAX_MSGS = 206894;
constexpr std::int32_t SAVE_OFS_N_MSGS = 206902;
constexpr std::int32_t SAVE_OFS_DISPLAYED_MSGS = 206910;
constexpr std::int32_t SAVE_OFS_DISPLAYED_GNN = 206911;
constexpr std::int32_t SAVE_OFS_COUNCIL_FLAG = 206912;
constexpr std::int32_t SAVE_OFS_NEXT_COUNCIL = 206914;
constexpr std::int32_t SAVE_OFS_ZIRODOZ_RESOURCES = 206916;
constexpr std::int32_t SAVE_OFS_ZIRODOZ_CHANCE = 206918;
constexpr std::int32_t SAVE_OFS_DISALLOW_SAVES = 206920;
constexpr std::int32_t SAVE_OFS_LAST_EVENT_YEAR = 206922;
constexpr std::int32_t SAVE_OFS_EVENT_DELAY = 206926;
constexpr std::int32_t SAVE_OFS_ZIRODOZS = 206928;
constexpr std::int32_t SAVE_OFS_CUR_MAP_SCALE = 206994;
constexpr std::int32_t SAVE_OFS_CUR_MAP_X = 206996;
constexpr std::int32_t SAVE_OFS_CUR_MAP_Y = 206998;
constexpr std::int32_t SAVE_OFS_ZIRODOZ_PURCHASES = 207000;
constexpr std::int32_t SAVE_OFS_RESERVED = 207002;

// Descriptions of the ten slots, shown by the load and save popups.
extern char save_game_description[NUM_SAVE_SLOTS][SAVE_DESCRIPTION_LEN];

// Writes slot 0..9 (a larger number writes slot 9's description). The file
// is written under a temporary name and renamed once complete; a failure is
// reported in a message box and leaves the slot as it was. 1 when saved.
std::uint8_t Save_Game(int slot);
// Loads slot 0..9: 1 when loaded, 0 when the file is missing or invalid (the
// live game is then untouched).
std::uint8_t Load_Game(int slot);
// Fills the ten descriptions and the caller's ten star dates (-1 empty).
void Get_Saved_Game_Descriptions(std::int32_t* star_dates);
std::uint8_t Check_Magic_Number(const char* file_name);
std::uint8_t Magic_Number_Ok(std::uint32_t value);
std::int32_t Get_Star_Date_From_Save_File(const char* file_name);
std::uint8_t Get_Game_Type_From_Saved_Game(int slot);
void Make_Autosave_File_Name();
std::int16_t Get_Multi_Player_N_Humans();
void Save_Jux_Custom_Player_Data();
int Read_Jux_Custom_Player_Data();

// The name of slot 0..9 ("SAVE<slot + 1>.GAM").
void Save_Game_File_Name(int slot, char* out, int out_size);

// Builds the 208,000-byte image of the live game (as Save_Game writes it).
void Build_Save_Image(std::uint8_t* image, const char* description);
// The image of the game itself, as the rules read it: Build_Save_Image less
// what belongs to the session or the view (the slot's description, the
// settings other than the galaxy parameters, the movable boxes, the map's
// view and background, the stars' twinkle and the info screen's buttons).
// Equal before a save, after it and after loading it.
void Build_Game_Image(std::uint8_t* image);
// Puts an image this process built back into the live game: the game's
// blocks, the settings and the seed, nothing else (no checks, no screens).
// For putting back a state the process itself left, not for a saved file.
void Restore_Game_Image(const std::uint8_t* image);
// Checks an image: size, magic, counts and the indexes that loops follow,
// then every invariant of the rules (game/model/queries/invariants.h) over
// the game it holds, the live game left as it was. True when the image may
// be loaded: a game the program wrote between turns always may.
bool Save_Image_Is_Valid(const std::uint8_t* image, std::int64_t size);
// Checks an image of the live game with some records changed (another
// machine's records of a battle, taken in the middle of a turn): its counts
// and indexes as Save_Image_Is_Valid checks them, and no invariant of the
// scope broken that the live game keeps. What the live game itself breaks
// while a turn is under way is not the changed records' doing.
// An invariant named in `settles_later` (null-terminated, may be null) is
// one the turn settles further on, and is not held against the records.
bool Changed_Image_Is_Valid(const std::uint8_t* image, std::int64_t size, Invariant_Scope scope,
                            const char* const* settles_later = nullptr);
// The first half of Save_Image_Is_Valid: size, magic, counts, the indexes
// that loops follow and the places on the map, without the rules'
// invariants. For a caller that has just checked those over the live game
// whose image this is (the image puts back exactly that game).
bool Save_Image_Records_Are_Sound(const std::uint8_t* image, std::int64_t size);
// Whether Save_Image_Is_Valid holds an image to the rules' invariants (on for
// every load). Returns the setting it replaces. Only tests whose fixture holds
// a partial game on purpose turn it off, for their own scope.
bool Set_Load_Checks_Invariants(bool on);
// What the last image Save_Image_Is_Valid refused broke ("" when it passed).
const char* Save_Image_Fault();
// Every name read from outside (a file or a peer) ends within its field.
void Terminate_Loaded_Names();
