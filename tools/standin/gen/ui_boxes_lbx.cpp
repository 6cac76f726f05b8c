// Registers the UI kit's box archives and the help archive.
#include "tools/standin/registry.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

// Enters Write_Ui_Box_Archives in the generator list under the name "ui boxes".
GeneratorRegistration ui_boxes_generator("ui boxes", 40, Write_Ui_Box_Archives);

// Lists the files this generator writes: each entry gives the archive name, two numbers, its kind
// and a description naming the routine that reads it; HELP.LBX alone holds records rather than
// pictures.
ManifestRegistration ui_boxes_manifest({
    {"warning.lbx", 0, 0, Kind::Picture, "animated warning frame, 7 frames (Message_Box)"},
    {"confirm.lbx", 0, 2, Kind::Picture,
     "confirmation frame, yes and no buttons (Confirmation_Box)"},
    {"textbox.lbx", 0, 3, Kind::Picture, "text box top, middle, bottom and OK mark (Text_Box)"},
    {"HELP.LBX", 0, 0, Kind::Records, "help records of 1403 bytes (Draw_Help_Entry)"},
    {"turnsum.lbx", 0, 3, Kind::Picture,
     "turn summary background, up, down and OK buttons (Turn_Summary_Popup)"},
    {"inbox.lbx", 0, 1, Kind::Picture, "input box frame and OK button (Input_Box_Popup)"},
});

}  // namespace
}  // namespace standin
