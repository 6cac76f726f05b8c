// While one lives, a right click on a help region shows the help box as the
// game does (the headless runs otherwise only note the record).
#pragma once
#include "engine/fields/fields.h"
#include "game/ui/boxes.h"

namespace testenv {

struct Help_Boxes_Shown {
  Draw_Help_Entry_Hook kept = draw_help_entry_hook;
  Help_Boxes_Shown() { draw_help_entry_hook = Draw_Help_Entry; }
  ~Help_Boxes_Shown() { draw_help_entry_hook = kept; }
  Help_Boxes_Shown(const Help_Boxes_Shown&) = delete;
  Help_Boxes_Shown& operator=(const Help_Boxes_Shown&) = delete;
};

}  // namespace testenv
