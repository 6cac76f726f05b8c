// The galactic news: at the start of the human's turn every event slot that
// has something to report is told on the news screen (the studio, an opening
// line before the turn's first item and a transition before each further
// one, the event's picture and its text) or, with event reports switched
// off, in the main screen's small text box. The texts are templates of the
// language's event archive whose control bytes stand for names and numbers.
#pragma once
#include <cstdint>

constexpr const char* EVENTS_ARCHIVE = "EVENTS.LBX";
// Pictures of "EVENTS.LBX".
constexpr int EVENTS_POINTER = 0;  // with the screen's palette
constexpr int EVENTS_STUDIO = 1;
constexpr int EVENTS_PICTURE_FIRST = 2;  // + event kind

// The event texts: one 300-byte record per entry, entry group x 4 + variant.
constexpr int EVENT_MESSAGE_SIZE = 300;
constexpr int EVENT_VARIANTS = 4;
constexpr int EVENT_GROUP_OPENING = 0;
constexpr int EVENT_GROUP_TRANSITION = 1;
constexpr int EVENT_GROUP_FIRST_KIND = 2;  // + event kind
constexpr int EVENT_GROUPS = 38;
// The galactic status's group, followed by the ranking of the empires.
constexpr int EVENT_GROUP_STATUS = 33;
// Texts of "toktext2.lbx": the words before a foreign empire's name and
// those for the human's own.
constexpr int TOK2_FOREIGN_EMPIRE = 61;
constexpr int TOK2_OWN_EMPIRE = 62;

// Control bytes of an event template.
enum : std::uint8_t {
  EVENT_CODE_PLANET = 0x80,  // the colony's planet
  EVENT_CODE_FIRST_NUMBER = 0x81,
  EVENT_CODE_SECOND_NUMBER = 0x82,
  EVENT_CODE_FIRST_PLURAL = 0x83,  // "s" (English only)
  EVENT_CODE_SECOND_PLURAL = 0x84,
  EVENT_CODE_RACE = 0x85,  // the player's race
  EVENT_CODE_FIELD = 0x86,
  EVENT_CODE_FIRST_NUMBER_FIELD = 0x87,
  EVENT_CODE_SECOND_LEADER = 0x88,  // the second player's leader
  EVENT_CODE_LEADER = 0x89,
  EVENT_CODE_THIRD_RACE = 0x8A,
  EVENT_CODE_STAR = 0x8B,
  EVENT_CODE_MINERALS = 0x8C,  // the mineral class of the first number
  EVENT_CODE_APPLICATION_1 = 0x8D,
  EVENT_CODE_APPLICATION_2 = 0x8E,
  EVENT_CODE_FOREIGN = 0x8F,  // the player: nothing for the human
  EVENT_CODE_WHOSE = 0x90,    // the player: the human's own words, else the race
  EVENT_CODE_THIRD_FOREIGN = 0x91,
  EVENT_CODE_THIRD_WHOSE = 0x92,
  EVENT_CODE_LAST = 0x92,
};

// What a template names (-1 or 0 when not given).
struct s_event_message_params {
  int colony = -1;
  int first_number = 0;
  int second_number = 0;
  int player = -1;
  int field = -1;
  int second_player = -1;
  int leader = -1;
  int third_player = -1;
  int star = -1;
  int application_1 = -1;
  int application_2 = -1;
};

// How a slot is reported: the variant of its group (-1 nothing) and what
// its text names.
struct s_event_report {
  int variant = -1;
  s_event_message_params params;
};

// Items reported this turn (0 before the first).
extern std::uint8_t current_event;

// The event archive of the language in force.
const char* Event_Message_Archive();
// The report of slot kind in its present state. Draws of the variant are
// the display's own: the game's random state is put back.
s_event_report Event_Report(int kind);
// The template with its control bytes replaced: reads at most
// EVENT_MESSAGE_SIZE bytes of it and writes at most size bytes (cut,
// always terminated). A name that is out of range inserts nothing.
void Expand_Event_Message(const char* text, const s_event_message_params& params, char* out,
                          int size);
// The galactic status's ranking of the empires still in by the measure
// (0 buildings, 1 population, 2 known technology, 3 fleet), largest first,
// at most six, three to a line, the columns from first_column on; appended
// to out within size bytes.
void Append_Event_Ranking(int measure, int first_column, char* out, int size);
// Entry group x 4 + variant of the language's archive, expanded into out
// (EVENT_MESSAGE_SIZE bytes or more); the status group gets its ranking.
// Nothing (an empty text) for an entry outside the archive.
void Get_Event_Message(int group, int variant, const s_event_message_params& params, char* out,
                       int size, int first_column);

// The news screen after the turn's last item (nothing when it is not up).
void Close_Event_Screen();
bool Event_Screen_Up();
// The news screen's frame (its auto function).
void Draw_Event_Screen();
// The text of the last item (on the screen or in the box).
const char* Event_Screen_Message();
