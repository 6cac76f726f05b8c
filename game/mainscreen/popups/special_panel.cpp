// The panel that tells what is remarkable about a star: a frame, a picture
// (the guarding monster's when a monster guards the star), a name and a
// description.
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/model/rules/utilities.h"
#include "game/model/star.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/ui/paragraph.h"

namespace {

// The size of the panel's own block, allocated once by Panel_Block.
constexpr std::int32_t PANEL_MEMORY = 120000;
constexpr int PANEL_FRAME_ENTRY = 0;
// Special k uses picture entry 4 + k. For example, special 3 uses entry 7.
constexpr int FIRST_SPECIAL_ENTRY = 4;
// A monster's picture is entry 15 plus the monster index that Star_To_Monster gives for the star.
constexpr int FIRST_MONSTER_ENTRY = 15;
constexpr int DESCRIPTION_ENTRY = 0;
constexpr int DESCRIPTION_SIZE = 600;
constexpr int NUM_PANEL_SPECIALS = 12;

std::uint8_t* panel_block;
std::uint8_t* panel_frame;
std::uint8_t* panel_picture;
// The picture entry now loaded into panel_picture; -1 means none, so the first Load_Panel always
// loads.
std::int16_t panel_picture_entry = -1;
// One byte more than the largest record, so the text always ends with a terminator.
char panel_description[DESCRIPTION_SIZE + 1];
// The special whose description panel_description holds; -1 means none is loaded.
std::int16_t panel_description_special = -1;

// The panel's own memory: its pictures stay loaded while popups come and go.
std::uint8_t* Panel_Block() {
  if (panel_block == nullptr) panel_block = Allocate_Space(PANEL_MEMORY);
  return panel_block;
}

// A monster-guarded star takes its picture from the monster entries. Every other special takes it
// from the special entries.
int Picture_Entry(int special, int star_index) {
  if (special == STAR_SPECIAL_MONSTER) return FIRST_MONSTER_ENTRY + Star_To_Monster(star_index);
  return FIRST_SPECIAL_ENTRY + special;
}

void Load_Panel(int special, int star_index) {
  const int entry = Picture_Entry(special, star_index);
  // The frame and the picture are reloaded together. Far_Reload comes first and Far_Reload_Next
  // follows it on the same block, so a change of picture reloads the frame as well.
  if (panel_frame == nullptr || panel_picture_entry != entry) {
    panel_frame = Far_Reload(MAINPUPS_ARCHIVE, PANEL_FRAME_ENTRY, Panel_Block());
    panel_picture = Far_Reload_Next(MAINPUPS_ARCHIVE, entry, Panel_Block());
    panel_picture_entry = static_cast<std::int16_t>(entry);
  }
  if (panel_description_special != special) {
    // The buffer is zeroed first, so a missing archive or record leaves an empty description.
    std::memset(panel_description, 0, sizeof panel_description);
    const char* archive = Z_Strings(ZS_MAIN_TEXT_ARCHIVE);
    if (Archive_Exists(archive) &&
        Get_Farload_Data_Record_Count(archive, DESCRIPTION_ENTRY) > special) {
      Farload_Data_Static(archive, DESCRIPTION_ENTRY, panel_description,
                          static_cast<std::uint32_t>(special), 1, DESCRIPTION_SIZE);
      // Ends the text even when the record fills all 600 bytes.
      panel_description[DESCRIPTION_SIZE] = 0;
    }
    panel_description_special = static_cast<std::int16_t>(special);
    // g_msg_ptr points at the description whenever a new one is loaded.
    g_msg_ptr = panel_description;
  }
}

}  // namespace

// Forgets the loaded pictures and the cache keys so the next panel loads everything again. The
// allocated block is kept.
void Clear_System_Special_Slots() {
  panel_frame = panel_picture = nullptr;
  panel_picture_entry = panel_description_special = -1;
  g_msg_ptr = nullptr;
}

void Draw_System_Special_Popup(int x, int y, int special, int star_index) {
  // Only specials 1 to 11 have a panel; 0 and anything out of range draw nothing.
  if (special <= 0 || special >= NUM_PANEL_SPECIALS || !Popup_Can_Show(MAINPUPS_ARCHIVE)) return;
  Load_Panel(special, star_index);
  if (panel_frame == nullptr) return;
  const s_animation_header h = Picture_Header(panel_frame);
  Set_Page_Off();
  // The frame's width and height from its header size a colour-0 fill 3 pixels inside the frame.
  // The fill goes down before the frame is drawn over it.
  Fill(static_cast<std::int16_t>(x + 3), static_cast<std::int16_t>(y + 3),
       static_cast<std::int16_t>(x + h.ddx - 3), static_cast<std::int16_t>(y + h.ddy - 3), 0);
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), panel_frame);
  if (panel_picture != nullptr) {
    // The picture sits 4 pixels inside the frame's top-left corner.
    Draw(static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 4), panel_picture);
  }
  Set_Popup_Panel_Font(1);
  const char* title = planet_special_string[special];
  Print_Centered(x + 222, y + 10, title != nullptr ? title : "");
  Print_Formatted_Paragraph(x + 120, y + 23, 205, panel_description, JUSTIFY_CENTER);
}

namespace {
// Drops the block pointer, the picture pointers and the description text.
void Reset_Special_Panel() {
  panel_block = nullptr;
  panel_frame = panel_picture = nullptr;
  std::memset(panel_description, 0, sizeof panel_description);
}
Module_Reset_Registration reset_special_panel("special panel", Reset_Special_Panel);
const Initial_Values initial_special_panel{panel_picture_entry, panel_description_special};
}  // namespace
