// The UI kit's box archives: "warning.lbx", "confirm.lbx", "textbox.lbx"
// and the help archive "HELP.LBX".
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct s_help_entry;

namespace standin {

// Help records written by an area of the game (the applications, the
// research panel): the filler runs on the record of each number below the
// count when the archive is made and may overwrite its title and body.
using Help_Filler = std::function<void(int record, s_help_entry& entry)>;
struct HelpRecordRegistration {
  explicit HelpRecordRegistration(Help_Filler filler);
};

// The records the game's screens name lie below HELP_GAME_RECORDS; the
// info screen's reference topics follow them, so that no screen's help is
// also a topic of the reference.
constexpr int HELP_GAME_RECORDS = 710;
constexpr int HELP_REFERENCE_RECORDS = 50;
constexpr int HELP_RECORDS = HELP_GAME_RECORDS + HELP_REFERENCE_RECORDS;

// The numbers of the help records that more than one area writes (each
// record is meant for one thing only).
std::vector<int> Help_Records_Written_Twice();

// Help records written as they stand, a title and a text each; the list
// lives as long as the program.
struct Help_Text {
  int record;
  const char* title;
  const char* body;
};
struct HelpTextsRegistration {
  template <std::size_t N>
  explicit HelpTextsRegistration(const Help_Text (&texts)[N]) : HelpTextsRegistration(texts, N) {}
  HelpTextsRegistration(const Help_Text* texts, std::size_t count);
};

// Entries of the help archive after the records (the topic lists), in the
// order registered.
using Help_Entries_Maker = std::function<std::vector<std::vector<std::uint8_t>>()>;
struct HelpEntriesRegistration {
  explicit HelpEntriesRegistration(Help_Entries_Maker maker);
};

void Write_Ui_Box_Archives(const std::string& outdir);

// Whether a help record holds the stop-gap text the archive gives a record
// no area wrote.
bool Is_Help_Stopgap(int record, const s_help_entry& entry);

}  // namespace standin
