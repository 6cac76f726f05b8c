// The UI kit's box archives: "warning.lbx", "confirm.lbx", "textbox.lbx"
// and the help archive "HELP.LBX".
#pragma once
#include <string>

namespace standin {

void Write_Ui_Box_Archives(const std::string& outdir);

}  // namespace standin
