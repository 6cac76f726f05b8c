// The UI kit's box archives: "warning.lbx", "confirm.lbx", "textbox.lbx"
// and the help archive "HELP.LBX".
#pragma once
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

// Entries of the help archive after the records (the topic lists), in the
// order registered.
using Help_Entries_Maker = std::function<std::vector<std::vector<std::uint8_t>>()>;
struct HelpEntriesRegistration {
  explicit HelpEntriesRegistration(Help_Entries_Maker maker);
};

void Write_Ui_Box_Archives(const std::string& outdir);

}  // namespace standin
