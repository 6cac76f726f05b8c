// A labelled button of the empire screens' archives: two frames (gray, then
// yellow when pressed) in a gold edge, or one gray frame when dimmed.
#pragma once
#include <string>

#include "tools/standin/lbx_writer.h"

namespace standin {

Bytes Screen_Button(const std::string& label, int w, int h, bool dim = false);

}  // namespace standin
