// The frame shared by the main screen's popups (officers, discoveries,
// planet choice, attack targets, colony attack, slider, tax rate, monster
// bribe): the popup is centred on its background picture, may grow out of
// the star it concerns, keeps the screen (and, two levels deep, the popup)
// underneath redrawn, stacks the field lists of nested popups and gives
// back everything it changed when it closes: fields, redraw callback, help
// list, pointer shapes, memory and refresh mode. Also the star special
// panel, the picture-and-text panel that tells what is special about a star.
#pragma once
#include <cstdint>

#include "engine/fields/fields.h"
#include "game/ui/field_kit.h"

// At most three popups of this family are open at once.
constexpr int POPUP_MAX_LEVELS = 3;
constexpr int POPUP_ANIMS = 38;
constexpr int POPUP_FIELDS = 26;
constexpr std::int16_t POPUP_NO_FIELD = -1000;
constexpr int POPUP_BUTTON_SOUND = 40;
constexpr int POPUP_HIDDEN_SOUND = 41;

// The popups' pictures.
extern const char* const MAINPUPS_ARCHIVE;  // "MAINPUPS.LBX"

// Font colours of the shadowed style-1 texts of most popups, of the special
// panel and the slider's message, and of the colony attack popup's title.
extern const std::uint8_t popup_text_colors[4];   // 159..162
extern const std::uint8_t popup_panel_colors[3];  // 110, 113, 115
extern const std::uint8_t popup_title_colors[3];  // 0, 17, 19

extern std::int16_t g_x, g_y;  // the popup's top-left corner
extern std::int16_t g_star_n;
extern std::int32_t sys_disp_star_handle;
extern std::uint8_t explode_flag;  // the next popup may grow out of its star
extern std::int16_t autofunction_ctr;
extern Auto_Function tamb_saved_autofunction, tamb_saved_autofunction2;
extern std::int16_t num_field_saves;
extern s_field_stats stats_array[POPUP_MAX_LEVELS];
extern std::uint8_t full_draw;  // the popup's whole picture is due
extern std::uint8_t no_flicker_between_mainpups_flag;
extern std::int16_t g_refresh_mode;
extern std::uint8_t* anims[POPUP_ANIMS];
extern std::int16_t mp_fields[POPUP_FIELDS];
extern std::int8_t g_special;
extern const char* g_msg_ptr;
extern std::int16_t g_player_n, g_officer;
extern std::int16_t last_scanned_field;

// Whether a popup can be shown: a screen to draw on, input that can come to
// answer it, and its archive.
bool Popup_Can_Show(const char* archive);
// The popup's pictures go to the UI kit's box memory: Popup_Mark_Pictures
// before the first load (the frame gives the memory back on closing), then
// Popup_Picture for each entry.
void Popup_Mark_Pictures();
std::uint8_t* Popup_Picture(const char* archive, int entry);
// The system display's frame, fetched through the archive cache at each use.
std::uint8_t* Popup_System_Frame();

// Opens a popup for the star (-1: the local player's home star) sized by
// the background picture; Do_Popup_Cleanup closes the innermost one.
void Do_Popup_Setup(int star_index, std::uint8_t* background);
void Do_Popup_Cleanup();
// Saves the field state and clears the fields for a nested list; a fourth
// level ends the program. Popping an empty stack does nothing.
void Tamb_Push_Fields();
void Tamb_Pop_Fields();
// Redraws the screen (and popup) underneath into the off page.
void Mainpups_Tested_Execute_Autofunction();
// Open popups of this family.
int Popup_Depth();

// The star special panel with its top-left at (x, y).
void Draw_System_Special_Popup(int x, int y, int special, int star_index);
void Clear_System_Special_Slots();
