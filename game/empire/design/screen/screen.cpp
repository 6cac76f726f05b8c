// The ship design screen (screen 3): the size buttons, the picture and its
// arrows, the name, the drive, armour, shield and computer blocks, the table
// of weapon mounts with their plus and minus buttons, the special systems,
// the cost and the space left; the boxes that replace a component open from
// here, and the design is saved into its slot or left.
#include "game/ui/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/terms.h"
#include "game/model/access/designs.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/ships/structure.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

namespace {

// Palette number loaded only when the screen is entered anew, not when it is drawn again after one
// of its boxes closes.
constexpr int kDesignPalette = 4;
// Count of entries reloaded from DESIGN_ARCHIVE into design_pictures; Draw_Screen_Picture and
// Design_Screen_Picture reject any entry outside 0..77.
constexpr int kPictures = 78;

// Entry numbers in design_pictures. PIC_SIZE and PIC_SIZE_DIM are bases: hull size h uses PIC_SIZE
// + h for its button and PIC_SIZE_DIM + h for its dimmed picture, so the two ranges sit six
// entries apart, one per row of kSizeRows.
enum : int {
  PIC_BACKGROUND = 0,
  PIC_LEFT = 1,
  PIC_RIGHT = 2,
  PIC_CLEAR = 3,
  PIC_CANCEL = 4,
  PIC_BUILD = 5,
  PIC_SIZE = 6,
  PIC_SIZE_DIM = 12,
  PIC_BUILD_DIM = 18,
  PIC_PLUS = 19,
  PIC_MINUS = 20,
  PIC_PLUS_DULL = 23,
  PIC_MINUS_DULL = 24,
};

// Top and bottom y of each hull size's row. A picture button uses only the top; a hidden field
// spans from kSizeX1, top, to kSizeX2, bottom.
constexpr int kSizeRows[NUM_HULL_SIZES][2] = {{54, 69},   {70, 84},   {85, 102},
                                              {103, 117}, {118, 132}, {133, 149}};
// Left and right x shared by every size row.
constexpr int kSizeX1 = 118, kSizeX2 = 227;
// Weapon row r starts at kWeaponY + kDesignRowStep * r, e.g. row 2 at 169 + 26 = 195; special rows
// start the same way from kSpecialY. The tables print their text one pixel below these tops.
constexpr int kWeaponY = 169, kDesignRowStep = 13, kSpecialY = 319;
// The weapon rows' count buttons: plus, minus, and their width.
constexpr int kPlusX = 19, kMinusX = 55, kCountButtonWidth = 14;
// The box the ship's picture is centred in.
constexpr int kPictureBoxX = 39, kPictureBoxY = 58, kPictureBoxWidth = 54, kPictureBoxHeight = 58;

// Pointers into screen_seg, set by Load_Design_Screen_Pictures and nulled when Design_Screen
// returns; every drawing helper here skips a null entry.
std::uint8_t* design_pictures[kPictures];

// Field numbers of the screen's controls, one per row where the control is per row.
// Add_Design_Buttons first sets every member to FIELD_NONE by walking the struct as a flat int16
// array, so each member must stay a std::int16_t. A member still at FIELD_NONE has no field, and
// the checks here treat any value <= 0 as no field.
struct s_design_fields {
  std::int16_t size[NUM_HULL_SIZES];
  std::int16_t plus[NUM_WEAPON_SLOTS], minus[NUM_WEAPON_SLOTS], weapon[NUM_WEAPON_SLOTS];
  std::int16_t special[MAX_DESIGN_SPECIALS];
  std::int16_t left, right, name, shield, computer, cancel, clear, build;
};
// Rebuilt by every call of Add_Design_Buttons.
s_design_fields design_fields;
// Slot being edited, taken from screen_data on entry. The name comparison and Keep_Design_Name use
// it, and the build button saves into it.
int design_slot = 0;
// Field under the mouse this frame, from Scan_Input. It lights rows, picks the hint row and feeds
// the auto-repeat of the count buttons.
int design_scanned_field = 0;
// The pulse runs 0, 1, 2, 3, then the step flips and it runs 2, 1, 0, -1, -2 before flipping
// again, so it stays within -2..3. It is added to the lit colours.
int pulse = 0, pulse_step = 1;

// A nonzero refit_ship means the screen designs a refit of an existing ship.
bool Refitting() {
  return refit_ship != 0;
}

// Entries out of range or not loaded are skipped quietly. The frame is set on the picture before
// each draw, since the same picture may be drawn at other frames elsewhere.
void Draw_Screen_Picture(int x, int y, int entry, int frame = 0) {
  if (entry < 0 || entry >= kPictures || design_pictures[entry] == nullptr) return;
  Set_Animation_Frame(design_pictures[entry], static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), design_pictures[entry]);
}

// Every entry is reloaded into screen_seg in turn after Allocate_First_Block on it, so the
// pointers are only good while screen_seg is not given to anything else.
void Load_Design_Screen_Pictures() {
  Allocate_First_Block(screen_seg, 1);
  for (int e = 0; e < kPictures; ++e)
    design_pictures[e] = Far_Reload_Next(DESIGN_ARCHIVE, e, screen_seg);
}

// Returns a static buffer: the next call overwrites it, so the caller must pass it on, as to
// Set_Font_Style, before calling again.
std::uint8_t* Qov_Colors(int first, int second) {
  static std::uint8_t colors[8];
  Get_Qov_Font_Colors(1, first, second, colors);
  return colors;
}

// The name field's cursor colours, from the name's ramp; the field keeps
// pointing at them while the screen is up.
Cursor_Colors name_cursor_colours{};

// The ramp goes into the file-level variable, not a local, because the input field keeps the
// returned pointer for as long as it exists.
const Cursor_Colors* Name_Cursor_Colours() {
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(1, 0x6F, 0x73, colors);
  name_cursor_colours = Cursor_Colors_From_Ramp(colors);
  return &name_cursor_colours;
}

// The lit style: colours 1..7 raised by the pulse (never below colour 0),
// with the spacing given (a negative one keeps the style's own). The pulse
// moves once a frame, with the screen's drawing, however many lit texts the
// frame prints.
void Set_Flashing_Colors(int style, int spacing) {
  // Colour 0 of the style is left as it is; only colours 1..7 take the pulse.
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(style, 0x6F, 0x73, colors);
  for (int i = 1; i < 8; ++i) {
    // E.g. colour 5 with pulse -2 becomes 3; colour 1 with pulse -2 gives -1 and is clamped to 0.
    const int c = colors[i] + pulse;
    colors[i] = static_cast<std::uint8_t>(c < 0 ? 0 : c);
  }
  Set_Font_Style(style, colors);
  if (spacing >= 0) Set_Font_Spacing(spacing);
}

// A lit text uses the pulsing colours of the other ramp and keeps the style's spacing; an unlit
// text takes the plain ramp.
void Design_Style(int style, bool lit = false) {
  if (lit) {
    Set_Flashing_Colors(style, -1);
    return;
  }
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(style, 0x96, 0x9A, colors);
  Set_Font_Style(style, colors);
}

// A size button that may not be used while a refit is designed says so.
void Print_Ship_Size_Error_Message(int hull) {
  // Only a button flagged SIZE_BUTTON_REFIT answers with the message; any other flag shows
  // nothing.
  if (add_size_button_flag[hull] == SIZE_BUTTON_REFIT)
    Message_Box(Q_Message(QS_SHIP_SIZE_UNAVAILABLE));
}

// The value goes to Format_Count_Message twice: once as the count the message is chosen by, and
// once as the argument for the conversions. The text is cut to 120 bytes.
void Print_Message(int x, int y, int message, const char* conversions, const char* builtin,
                   int value) {
  char text[120];
  Format_Count_Message(text, sizeof text, message, value, conversions, builtin, value);
  Print(x, y, text);
}

// Returns the index whose stored field equals field, or -1. Field numbers <= 0 never match, so no
// input (0) and rows left at FIELD_NONE never select a row. E.g. {5, FIELD_NONE, 9} with field 9
// gives 2.
int Row_Of(const std::int16_t* fields, int count, int field) {
  if (field <= 0) return -1;
  for (int r = 0; r < count; ++r) {
    if (fields[r] == field) return r;
  }
  return -1;
}

// Rebuilds the whole field list from the current design. It runs on entry and after each input
// other than none or the name field, so the buttons follow every edit.
void Add_Design_Buttons() {
  Clear_Fields();
  std::int16_t* all = &design_fields.size[0];
  // Every member is reset, so a control dropped since the last build cannot keep a stale field
  // number.
  for (std::size_t i = 0; i < sizeof design_fields / sizeof(std::int16_t); ++i) all[i] = FIELD_NONE;
  for (int h = 0; h < NUM_HULL_SIZES; ++h) {
    // Only flag 1 gives a real button tied to design_size with value h. Other sizes get a hidden
    // area over the same row, so a click still arrives and can show the refit message.
    if (add_size_button_flag[h] == 1) {
      design_fields.size[h] = static_cast<std::int16_t>(
          Add_Multi_Button_Field(kSizeX1, kSizeRows[h][0], "", design_pictures[PIC_SIZE + h],
                                 &design_size, h, "", SOUND_BUTTON_CLICK));
    } else {
      design_fields.size[h] = static_cast<std::int16_t>(Add_Hidden_Field(
          kSizeX1, kSizeRows[h][0], kSizeX2, kSizeRows[h][1], "", SOUND_BUTTON_CLICK));
    }
  }
  // With no weapon technology known, empty rows get no field at all and cannot open the weapon
  // box.
  const bool any_weapon = Replacement_Exists(APP_TYPE_WEAPON);
  for (int r = 0; r < NUM_WEAPON_SLOTS; ++r) {
    const s_design_mount& m = design.mount[r];
    const bool used = m.weapon > 0;
    if (!any_weapon && !used) continue;
    const int y = kWeaponY + kDesignRowStep * r;
    // A used mount's button that cannot act keeps its place as an inactive
    // area under its dull picture.
    if (used && m.count >= 2) {
      // Minus is offered only from a count of 2, so the count buttons never take a mount below one
      // weapon.
      design_fields.minus[r] = static_cast<std::int16_t>(
          Add_Button_Field(kMinusX, y, "", design_pictures[PIC_MINUS], "", SOUND_BUTTON_CLICK));
    } else if (used) {
      // The inactive area's number is not kept, so minus[r] stays FIELD_NONE and Draw_Down_Buttons
      // draws the dull picture there; the area covers x 55..68 and the row's 13 pixels.
      Add_Hidden_Field(kMinusX, y, kMinusX + kCountButtonWidth - 1, y + kDesignRowStep - 1, "", -1);
    }
    // Plus is offered only when Design_Weapon_Plus_Fits allows one more weapon in this mount.
    if (used && Design_Weapon_Plus_Fits(r)) {
      design_fields.plus[r] = static_cast<std::int16_t>(
          Add_Button_Field(kPlusX, y, "", design_pictures[PIC_PLUS], "", SOUND_BUTTON_CLICK));
    } else if (used) {
      Add_Hidden_Field(kPlusX, y, kPlusX + kCountButtonWidth - 1, y + kDesignRowStep - 1, "", -1);
    }
    // A used row's area starts at x 77, to the right of the count buttons and count; an empty row
    // spans 16..623, the whole width.
    design_fields.weapon[r] = static_cast<std::int16_t>(
        Add_Hidden_Field(used ? 77 : 16, y, used ? 556 : 623, y + 12, "", SOUND_BUTTON_CLICK));
  }
  // All MAX_DESIGN_SPECIALS rows get an area, empty or filled, but only when some special system
  // technology is known.
  if (Replacement_Exists(APP_TYPE_SPECIAL)) {
    for (int r = 0; r < MAX_DESIGN_SPECIALS; ++r) {
      const int y = kSpecialY + kDesignRowStep * r;
      design_fields.special[r] =
          static_cast<std::int16_t>(Add_Hidden_Field(17, y, 623, y + 13, "", SOUND_BUTTON_CLICK));
    }
  }
  // The arrows exist only when the hull's picture can change; otherwise left and right stay
  // FIELD_NONE.
  if (!Design_Picture_Fixed(design.hull)) {
    design_fields.left = static_cast<std::int16_t>(
        Add_Button_Field(17, 82, "", design_pictures[PIC_LEFT], "", SOUND_BUTTON_CLICK));
    design_fields.right = static_cast<std::int16_t>(
        Add_Button_Field(94, 82, "", design_pictures[PIC_RIGHT], "", SOUND_BUTTON_CLICK));
  }
  // The name's field, its line in the middle of the name's strip: 15
  // characters and their end in the 16-byte name.
  Set_Font_Style(3, Qov_Colors(0x6F, 0x73));
  // The font style must be set before this, since Get_Font_Height measures the current style. E.g.
  // with height 8: 17 + (44 - 17 + 1 - 8) / 2 = 27.
  constexpr int kNameX1 = 18, kNameX2 = 152, kNameY1 = 17, kNameY2 = 44;
  const int name_y = kNameY1 + (kNameY2 - kNameY1 + 1 - Get_Font_Height()) / 2;
  // The field edits design.name in place, at most SHIP_DESIGN_NAME_LEN - 1 characters, so the last
  // byte is left for the terminator.
  design_fields.name = static_cast<std::int16_t>(
      Add_Input_Field(kNameX1, name_y, kNameX2 - kNameX1, design.name, SHIP_DESIGN_NAME_LEN - 1, 0,
                      0, 0, Name_Cursor_Colours(), "", -1));
  // Shield and computer have clickable areas; drive and armour have none and cannot be changed on
  // this screen.
  design_fields.shield =
      static_cast<std::int16_t>(Add_Hidden_Field(437, 56, 627, 95, "", SOUND_BUTTON_CLICK));
  design_fields.computer =
      static_cast<std::int16_t>(Add_Hidden_Field(437, 97, 627, 123, "", SOUND_BUTTON_CLICK));
  // Cancel also answers the escape key, clear "L" and build "B".
  design_fields.cancel = static_cast<std::int16_t>(
      Add_Button_Field(461, 443, "", design_pictures[PIC_CANCEL], "\x1b", SOUND_BUTTON_CLICK));
  design_fields.clear = static_cast<std::int16_t>(
      Add_Button_Field(374, 443, "", design_pictures[PIC_CLEAR], "L", SOUND_BUTTON_CLICK));
  // Without this button, build stays FIELD_NONE and Draw_Down_Buttons covers its place with the
  // dimmed picture.
  if (Design_Can_Be_Built()) {
    design_fields.build = static_cast<std::int16_t>(
        Add_Button_Field(547, 443, "", design_pictures[PIC_BUILD], "B", SOUND_BUTTON_CLICK));
  }
  // A full-screen area added after all the others. Its number is not stored, so a click on it
  // matches no branch of Evaluate_Design_Input and only leads to a rebuild and redraw.
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

// ------------------------------------------------------------ drawing

Text_Frame Frame_Of(const Screen_Box& b, const char* name) {
  // The frame is kept as a local in each drawing block, so it lasts exactly while that block
  // prints.
  return Text_Frame(b.x1, b.y1, b.x2, b.y2, name);
}

}  // namespace

// Centres the picture in the picture box by half its header's ddx and ddy. E.g. with ddx 40 the x
// is 39 + 27 - 20 = 46.
void Draw_Design_Picture(std::uint8_t* picture) {
  if (picture == nullptr) return;
  const s_animation_header h = Picture_Header(picture);
  Draw_No_Glass(static_cast<std::int16_t>(kPictureBoxX + kPictureBoxWidth / 2 - h.ddx / 2),
                static_cast<std::int16_t>(kPictureBoxY + kPictureBoxHeight / 2 - h.ddy / 2),
                picture);
}

namespace {

// Covers, after the background, each place where Add_Design_Buttons left no working button with
// its dull or dimmed picture.
void Draw_Down_Buttons() {
  for (int r = 0; r < NUM_WEAPON_SLOTS; ++r) {
    if (design.mount[r].weapon <= 0) continue;
    const int y = kWeaponY + kDesignRowStep * r;
    if (design_fields.minus[r] <= 0) Draw_Screen_Picture(kMinusX, y, PIC_MINUS_DULL);
    if (design_fields.plus[r] <= 0) Draw_Screen_Picture(kPlusX, y, PIC_PLUS_DULL);
  }
  if (design_fields.build <= 0) Draw_Screen_Picture(544, 439, PIC_BUILD_DIM);
  for (int h = 0; h < NUM_HULL_SIZES; ++h) {
    // During a refit only the current hull's size is dimmed; otherwise every size whose flag is
    // not 1 is dimmed.
    const bool dim = Refitting() ? h == design.hull : add_size_button_flag[h] != 1;
    if (dim) Draw_Screen_Picture(kSizeX1, kSizeRows[h][0], PIC_SIZE_DIM + h);
  }
}

// Headings and fallback texts come from the message table. Each filled mount is then printed on
// its own row.
void Print_Weapon_Table() {
  Design_Style(1);
  constexpr struct {
    int x, message;
    const char* text;
  } kHeadings[] = {
      {83, QS_DESIGN_WEAPON_HEADING, "Weapon"}, {249, QS_DESIGN_DAMAGE_HEADING, "Damage"},
      {316, QS_DESIGN_ARCS_HEADING, "Arcs"},    {359, QS_DESIGN_COST, "Cost"},
      {414, QS_DESIGN_SPACE, "Space"},          {479, QS_DESIGN_MODS_HEADING, "Modifications"}};
  char text[120];
  for (const auto& h : kHeadings) {
    Format_Message(text, sizeof text, h.message, "", h.text);
    Print(h.x, 156, text);
  }
  // y moves on only for filled mounts. Mounts are kept packed from index 0, by Copy_Mounts and
  // Clear_Weapon_Slot, so printed row r lines up with field row r, and afterwards y is the first
  // empty row, where the hint goes.
  int y = 170;
  for (int r = 0; r < NUM_WEAPON_SLOTS; ++r) {
    const s_design_mount& m = design.mount[r];
    if (m.weapon <= 0) continue;
    Design_Style(1, Is_Field(design_scanned_field, design_fields.weapon[r]));
    Print_Integer_Right(49, y, m.count);
    // The weapon's name for the mount's count: the plural from two on.
    const char* name = Weapon_Count_Name(m.weapon, m.count);
    // Weapons that use racks show the rack size after the name, e.g. "Missile (3)".
    if (Weapon_Needs_Racks(m.weapon)) {
      std::snprintf(text, sizeof text, "%s (%d)", name, m.rack_size);
    } else {
      std::snprintf(text, sizeof text, "%s", name);
    }
    Print(85, y, text);
    Design_Weapon_Damage_String(design, r, text, sizeof text);
    Print_Centered(267, y, text);
    Weapon_Arc_String(m.arcs, text, sizeof text);
    Print_Centered(329, y, text);
    // Cost and space below 2 print as 1, so a part is never shown as costing 0.
    Print_Integer_Centered(377, y, m.cost < 2 ? 1 : m.cost);
    Print_Integer_Centered(436, y, m.space < 2 ? 1 : m.space);
    Weapon_Mod_String(m.modifications, text, sizeof text);
    Print_Centered(529, y, text);
    y += kDesignRowStep;
  }
  // A hint is printed only while the mouse is over an empty row.
  const int hovered = Row_Of(design_fields.weapon, NUM_WEAPON_SLOTS, design_scanned_field);
  if (hovered >= 0 && design.mount[hovered].weapon <= 0) {
    // The hint is lit when something fits. Otherwise it tells "nothing fits" from "no space" by
    // whether any printed space is left.
    const bool fits = Space_For_Weapon_Replacement();
    Design_Style(1, fits);
    if (fits) {
      Format_Message(text, sizeof text, QS_DESIGN_ADD_WEAPON_HINT, "",
                     "Click here to add a weapon.");
    } else if (printed_space_avail > 0) {
      Format_Message(text, sizeof text, QS_WEAPON_NO_FIT_HINT, "",
                     "No weapon fits the space left.");
    } else {
      Format_Message(text, sizeof text, QS_WEAPON_NO_SPACE_HINT, "",
                     "No space is left for weapons.");
    }
    Print_Centered(320, y, text);
  }
}

// Same layout as the weapon table. Special numbers outside 1..NUM_SPECIALS-1 are skipped, and a
// description holds one record plus its terminator.
void Print_Special_Table() {
  char text[120];
  Design_Style(1);
  Format_Message(text, sizeof text, QS_DESIGN_SPECIAL_HEADING, "", "Special system");
  Print(30, 306, text);
  Format_Message(text, sizeof text, QS_DESIGN_DESCRIPTION, "", "Description");
  Print(280, 306, text);
  int y = 320;
  for (int r = 0; r < MAX_DESIGN_SPECIALS; ++r) {
    const int s = design.special[r].special;
    if (s <= 0 || s >= NUM_SPECIALS) continue;
    Design_Style(1, Is_Field(design_scanned_field, design_fields.special[r]));
    Print(35, y, specials[s].name);
    char description[TECHDESC_RECORD_SIZE + 1] = {};
    Special_System_Description(s, description, sizeof description);
    Print(270, y, description);
    y += kDesignRowStep;
  }
  const int hovered = Row_Of(design_fields.special, MAX_DESIGN_SPECIALS, design_scanned_field);
  if (hovered >= 0 && design.special[hovered].special <= 0) {
    const bool fits = Space_For_System_Replacement();
    Design_Style(1, fits);
    if (fits) {
      Format_Message(text, sizeof text, QS_DESIGN_ADD_SPECIAL_HINT, "",
                     "Click here to add a special system.");
    } else if (printed_space_avail > 0) {
      Format_Message(text, sizeof text, QS_SPECIAL_NO_FIT_HINT, "",
                     "No special system fits the space left.");
    } else {
      Format_Message(text, sizeof text, QS_SPECIAL_NO_SPACE_HINT, "",
                     "No space is left for special systems.");
    }
    Print_Centered(320, y, text);
  }
}

// A scratch ship design is built from the template, with the player as its graphics set, only to
// get the combat bonuses that the computer block prints.
void Print_Current_Design() {
  s_ship_design scratch{};
  Build_Design_Template(design, &scratch);
  scratch.graphics_set = static_cast<std::uint8_t>(PLAYER_NUM);
  std::int16_t attack = 0, defense = 0, missile_defense = 0;
  Get_Design_Combat_Bonuses(&scratch, &attack, &defense, &missile_defense);
  char text[120];
  // Drive and armour.
  {
    const Text_Frame drive_box = Frame_Of(DESIGN_DRIVE_BOX, "the drive's box");
    Design_Style(2);
    // An out-of-range drive, and likewise armour, shield or computer below, falls back to row 0 of
    // its table.
    Print(236, 56, drives[design.drive >= 0 && design.drive < NUM_DRIVES ? design.drive : 0].name);
    Design_Style(1);
    Print_Message(251, 71, QS_DESIGN_FTL_SPEED, "%d", "Speed %d parsecs", design.ftl_speed);
    Print_Message(251, 86, QS_DESIGN_COMBAT_SPEED, "%d", "Combat speed %d",
                  Current_Design_Combat_Speed(design));
  }
  {
    const Text_Frame armor_box = Frame_Of(DESIGN_ARMOR_BOX, "the armour's box");
    Design_Style(2);
    Print(236, 107, armor[design.armor >= 0 && design.armor < NUM_ARMORS ? design.armor : 0].name);
    Design_Style(1);
    // Structure comes from the hull, the player and whether triple structure is fitted.
    Print_Message(251, 122, QS_DESIGN_STRUCTURE, "%d", "Structure %d",
                  Get_Structure(design.hull,
                                Current_Design_Has_Special_System(design, SPECIAL_TRIPLE_STRUCTURE),
                                PLAYER_NUM));
    Print_Message(251, 137, QS_DESIGN_ARMOR, "%d", "Armour %d",
                  Current_Design_Armor_Absorption(design));
  }
  // Shield and computer.
  {
    const Text_Frame shield_box = Frame_Of(DESIGN_SHIELD_BOX, "the shield's and computer's box");
    const bool over_shield = Is_Field(design_scanned_field, design_fields.shield);
    const int shield = design.shield >= 0 && design.shield < NUM_SHIELDS ? design.shield : 0;
    Design_Style(2, over_shield);
    if (shield > 0) {
      Print(437, 56, shields[shield].name);
      Design_Style(1, over_shield);
      Print_Message(453, 71, QS_DESIGN_SHIELD_STRENGTH, "%d", "Strength %d",
                    Shield_Strength(design));
      // The shield's own strength plus 3 with nebula shields, and the plural "s" unless it is 1:
      // strength 1 reads "1 point", with nebula shields "4 points".
      int absorption = shields[shield].strength;
      if (Current_Design_Has_Special_System(design, SPECIAL_NEBULA_SHIELDS)) absorption += 3;
      Format_Message(text, sizeof text, QS_DESIGN_SHIELD_ABSORPTION, "%d%s",
                     "Absorbs %d point%s a hit", absorption, absorption == 1 ? "" : "s");
      Print(453, 85, text);
    } else {
      Format_Message(text, sizeof text, QS_DESIGN_NO_SHIELD, "", "No shield");
      Print(437, 56, text);
      Design_Style(1, over_shield);
      Format_Message(text, sizeof text, QS_DESIGN_NO_SHIELD_STRENGTH, "", "Strength 0");
      Print(453, 71, text);
      Format_Message(text, sizeof text, QS_DESIGN_NO_SHIELD_ABSORPTION, "", "Absorbs nothing");
      Print(453, 85, text);
    }
    // Computer.
    const bool over_computer = Is_Field(design_scanned_field, design_fields.computer);
    const int computer =
        design.computer >= 0 && design.computer < NUM_COMPUTERS ? design.computer : 0;
    Design_Style(2, over_computer);
    Print(437, 97, computers[computer].name);
    Design_Style(1, over_computer);
    Print_Message(453, 112, QS_DESIGN_COMPUTER_VALUE, "%d", "Targeting %d",
                  computers[computer].attack_bonus);
    Format_Message(text, sizeof text, QS_DESIGN_ATTACK_BONUS, "", "Attack bonus");
    Print(437, 125, text);
    // Always signed: -3 gives "-3", 0 gives "+0", 2 gives "+2".
    std::snprintf(text, sizeof text, "%s%d", attack < 0 ? "-" : "+", attack < 0 ? -attack : attack);
    Print_Right(618, 125, text);
    Format_Message(text, sizeof text, QS_DESIGN_DEFENSE_BONUS, "", "Defence bonus");
    Print(437, 137, text);
    std::snprintf(text, sizeof text, "%d%%", defense);
    Print_Right(618, 137, text);
  }
  {
    const Text_Frame weapon_box = Frame_Of(DESIGN_WEAPON_BOX, "the weapons' box");
    Print_Weapon_Table();
  }
  {
    const Text_Frame special_box = Frame_Of(DESIGN_SPECIAL_BOX, "the special systems' box");
    Print_Special_Table();
  }
  // Picture and space.
  if (std::uint8_t* picture = Get_Ship_Picture_Seg(PLAYER_NUM, design.picture)) {
    Draw_Design_Picture(picture);
  }
  {
    const Text_Frame picture_box = Frame_Of(DESIGN_PICTURE_BOX, "the picture's box");
    Design_Style(1);
    Format_Message(text, sizeof text, QS_DESIGN_SPACE, "", "Space");
    Print(25, 129, text);
    // The picture box shows the hull's total space; the bottom line shows the space left.
    Print_Integer_Right(106, 129, design.space_available);
  }
  // Bottom line.
  Design_Style(2);
  Format_Message(text, sizeof text, QS_DESIGN_COST, "", "Cost");
  Print(24, 452, text);
  // During a refit this is the refit price, not printed_cost.
  Print_Integer_Right(135, 452, Printed_Design_Cost());
  Format_Message(text, sizeof text, QS_DESIGN_SPACE_LEFT, "", "Space left");
  Print(163, 452, text);
  Print_Integer_Right(352, 452, printed_space_avail);
}

// Runs each frame: whether the left button is held, and the plus or minus row under the mouse (or
// -1), go to Design_Auto_Repeat.
void Check_For_Auto_Repeat() {
  const bool held = (Mouse_Button() & 1) != 0;
  Design_Auto_Repeat(held, Row_Of(design_fields.plus, NUM_WEAPON_SLOTS, design_scanned_field),
                     Row_Of(design_fields.minus, NUM_WEAPON_SLOTS, design_scanned_field));
}

// ------------------------------------------------------------ input

void Help_Text_Of(const char* title, int application) {
  // Room for one application description.
  char text[1200];
  Get_Application_Description(text, sizeof text, application);
  Text_Box(title, text);
}

// Marking the help list dirty makes Update_Calculated_Design_Data rebuild it; the recalculation
// also puts printed cost and space back after the deductions made before the box.
void After_Box() {
  design.help_list_dirty = 1;
  Update_Calculated_Design_Data(PLAYER_NUM);
}

// The screen_data entry that brought the slot in carries the result out: 0 when left, 1 when
// saved. The screen goes back where it came from, or to the main screen when that would be the
// design screen itself.
void Leave(int saved) {
  screen_data[SCREEN_DATA_DESIGN_SLOT] = static_cast<std::int16_t>(saved);
  current_screen = return_screen != SCREEN_DESIGN ? return_screen : SCREEN_MAIN;
}

// One frame's input; true when the screen must be entered again (a box
// closed, or the screen was left).
bool Evaluate_Design_Input(int input) {
  // The flag is set once the edited name differs from the slot's stored name. It stays set until
  // entry or a size change resets it.
  if (changed_design_name == 0 &&
      std::strncmp(design.name, Design_Name(PLAYER_NUM, design_slot), SHIP_DESIGN_NAME_LEN) != 0) {
    changed_design_name = 1;
  }
  // Help on a row: its item's description.
  if (input < -1 && input > FIELD_NONE) {
    const int w = Row_Of(design_fields.weapon, NUM_WEAPON_SLOTS, -input);
    if (w >= 0 && design.mount[w].weapon > 0) {
      Help_Text_Of(weapons[design.mount[w].weapon].name,
                   weapons[design.mount[w].weapon].application);
      return false;
    }
    const int s = Row_Of(design_fields.special, MAX_DESIGN_SPECIALS, -input);
    if (s >= 0 && design.special[s].special > 0) {
      const int special = design.special[s].special;
      Help_Text_Of(specials[special].name, specials[special].application);
    }
    return false;
  }
  // Nothing is written to the slot.
  if (Is_Field(input, design_fields.cancel)) {
    Leave(0);
    return true;
  }
  if (Is_Field(input, design_fields.clear)) {
    design.help_list_dirty = 1;
    Clear_Design();
    return false;
  }
  // Saves the template into the player's slot before leaving with 1.
  if (Is_Field(input, design_fields.build)) {
    Update_Player_Design(design, PLAYER_NUM, design_slot);
    Leave(1);
    return true;
  }
  if (Is_Field(input, design_fields.computer)) {
    // The box opens only if some computer is known. Its current cost is taken off the printed cost
    // first, so the box prices the change without the part being replaced.
    if (Best_Computer(PLAYER_NUM) > 0) {
      printed_cost -= design.computer_cost;
      Generic_Replacement_Box(APP_TYPE_COMPUTER);
      After_Box();
      return true;
    }
    Warning_Box(Q_Message(QS_NO_COMPUTER));
    return false;
  }
  if (Is_Field(input, design_fields.shield)) {
    // A damper field blocks shields; Has_Damper_Field also zeroes the shield whenever the design
    // is recalculated.
    if (Current_Design_Has_Special_System(design, SPECIAL_DAMPER_FIELD)) {
      Warning_Box(Q_Message(QS_SHIELD_BLOCKED));
    } else if (Best_Ship_Shield(PLAYER_NUM) <= 0) {
      Warning_Box(Q_Message(QS_NO_SHIELD));
    } else {
      // Both the shield's cost and its space are given back to the printed figures before the box.
      printed_cost -= design.shield_cost;
      printed_space_avail += design.shield_space;
      Generic_Replacement_Box(APP_TYPE_SHIELD);
      After_Box();
      return true;
    }
    return false;
  }
  if (const int r = Row_Of(design_fields.weapon, NUM_WEAPON_SLOTS, input); r >= 0) {
    Clear_Mouse_Buffer();
    Set_Input_Delay(20);
    int mount = r;
    // A click on an empty row opens the first free mount instead: with mounts 0 and 1 filled, row
    // 3 opens mount 2. If every mount is filled the scan stops at the last one.
    if (design.mount[mount].weapon <= 0) {
      mount = 0;
      while (mount < NUM_WEAPON_SLOTS - 1 && design.mount[mount].weapon > 0) ++mount;
    }
    // The chosen mount's space and cost are freed in the printed figures (0 for an empty mount).
    printed_space_avail += design.mount[mount].space;
    printed_cost -= design.mount[mount].cost;
    Weapons_Replacement_Box(mount);
    After_Box();
    return true;
  }
  // Specials work as weapons do: an empty row opens the first free position.
  if (const int r = Row_Of(design_fields.special, MAX_DESIGN_SPECIALS, input); r >= 0) {
    Clear_Mouse_Buffer();
    Set_Input_Delay(20);
    int position = r;
    if (design.special[position].special <= 0) {
      position = 0;
      while (position < MAX_DESIGN_SPECIALS - 1 && design.special[position].special > 0) ++position;
    }
    printed_space_avail += design.special[position].space;
    printed_cost -= design.special[position].cost;
    Special_Systems_Box(position);
    After_Box();
    return true;
  }
  if (Is_Field(input, design_fields.left) || Is_Field(input, design_fields.right)) {
    // The left arrow steps the picture by -1, the right by +1.
    Design_Step_Picture(Is_Field(input, design_fields.left) ? -1 : 1);
    return false;
  }
  // The size buttons write design_size. The hull changes only when the new size differs and is
  // allowed, and it changes before Design_Default_Name can run below.
  if (design_size != design.hull && design_size >= 0 && design_size < NUM_HULL_SIZES &&
      add_size_button_flag[design_size] == 1) {
    Design_Set_Hull(design_size);
  }
  // Plus and minus return false, so the fields are rebuilt and the buttons follow the new count.
  if (const int r = Row_Of(design_fields.plus, NUM_WEAPON_SLOTS, input); r >= 0) {
    Design_Weapon_Plus(r);
    return false;
  }
  if (const int r = Row_Of(design_fields.minus, NUM_WEAPON_SLOTS, input); r >= 0) {
    Design_Weapon_Minus(r);
    return false;
  }
  // A size row in refit shows the message. An allowed size takes the default name, and the flag is
  // cleared so later typing is seen as a change again.
  if (const int h = Row_Of(design_fields.size, NUM_HULL_SIZES, input); h >= 0) {
    if (add_size_button_flag[h] == SIZE_BUTTON_REFIT) {
      Print_Ship_Size_Error_Message(h);
    } else if (add_size_button_flag[h] == 1) {
      Design_Default_Name();
      changed_design_name = 0;
    }
  }
  return false;
}

// The screen needs both pages' buffers, screen_seg, input, its archive and a player number in
// range.
bool Design_Screen_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(DESIGN_ARCHIVE) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

}  // namespace

// Null for entries out of range, and for every entry once the screen has returned.
std::uint8_t* Design_Screen_Picture(int entry) {
  return entry >= 0 && entry < kPictures ? design_pictures[entry] : nullptr;
}

namespace {

// The page as it stands, drawn into the current page.
void Draw_Design_Page() {
  // The whole 640x480 page is filled with colour 0 first, then the background, dull buttons and
  // texts are drawn over it in that order.
  Fill(0, 0, 639, 479, 0);
  Draw_Screen_Picture(0, 0, PIC_BACKGROUND);
  Draw_Down_Buttons();
  Print_Current_Design();
}

}  // namespace

// Also the auto function while the input loop runs. The pulse moves once per call, so once per
// frame.
void Draw_Design_Screen() {
  Play_Streaming_Music(MUSIC_SHIP_DESIGN, MUSIC_TRANSITION_NONE, 1);
  Draw_Design_Page();
  Check_For_Auto_Repeat();
  pulse += pulse_step;
  // The step flips at 3 and at -2, keeping the pulse within -2..3.
  if (pulse >= 3 || pulse <= -2) pulse_step = -pulse_step;
}

void Design_Screen() {
  // The slot must lie within the design slots, and the screen must be able to show.
  const int slot = screen_data[SCREEN_DATA_DESIGN_SLOT];
  if (!Design_Screen_Can_Show() || slot < 0 || slot >= NUM_DESIGN_SLOTS) {
    // A screen that cannot show resets its entry flags and leaves at once with 0.
    first_design_screen_call = 0;
    use_augmented_engines = 0;
    Leave(0);
    return;
  }
  design_slot = slot;
  pulse = 0;
  pulse_step = 1;
  // Set while the screen is up, so combat speeds include augmented engines; Update_Player_Design
  // clears it on save.
  use_augmented_engines = 1;
  Load_Design_Screen_Pictures();
  // Boxes end the input loop while current_screen stays SCREEN_DESIGN, so the screen is entered
  // again with the flag already 0. Only the first entry builds the template from the slot.
  const bool first_call = first_design_screen_call != 0;
  if (first_call) {
    Build_Initial_Design_Template(design, PLAYER_NUM, slot);
    // A refit design starts with total cost 0.
    if (Refitting()) design.total_cost = 0;
    printed_space_avail = design.space_available - design.space_used;
    printed_cost = design.total_cost;
    changed_design_name = 0;
    // Size flags depend on whether a refit is designed.
    Set_Size_Button_Flags(Refitting());
    first_design_screen_call = 0;
  } else {
    changed_design_name = 0;
  }
  // Matching design_size to the hull means no hull change is seen until a size button writes it.
  design_size = design.hull;
  design_repeat_counter = 0;
  design_scanned_field = 0;
  // Entered anew the screen fades in with its palette, the screen before it
  // fading out without this screen's buttons over it; back after one of its
  // boxes it is only drawn again.
  if (first_call) {
    Fast_Fade_Out();
    Load_Palette(kDesignPalette, 0, 255);
  }
  // The buttons need the template, so they are added only after it is built.
  Add_Design_Buttons();
  Load_Player_Ship_Palette(PLAYER_NUM);
  Set_Palette_Changes(0, 255);
  Set_Page_Off();
  Draw_Design_Screen();
  // The fade presents the drawn page: a page presented before it would be
  // wiped back to the black of the fade-out by the stencil refresh, and the
  // fade would show black.
  if (Get_Fade_Percent() != 0) {
    Fast_Fade_In();
  } else {
    Toggle_Pages();
  }
  Set_Mouse_List(mouse_list_arrow, 1);
  Set_Design_Screen_Help_List(design.n_mounts, design.n_specials);
  Assign_Auto_Function(Draw_Design_Screen, 1);
  // Each step scans the field under the mouse, then evaluates the input. The fields are rebuilt
  // except for no input or the name field, so the name field in use stays the same field while
  // typed into. The printed figures are then set back from the template.
  Run_Input_Loop(2, [&](int input) {
    design_scanned_field = Scan_Input();
    if (Evaluate_Design_Input(input)) return Loop_Step::kLeave;
    if (input != 0 && input != design_fields.name) Add_Design_Buttons();
    printed_space_avail = design.space_available - design.space_used;
    printed_cost = design.total_cost;
    Keep_Design_Name(design_slot);
    Set_Page_Off();
    Draw_Design_Screen();
    return Loop_Step::kPresent;
  });
  // current_screen changes only through Leave; a box ends the loop with it still SCREEN_DESIGN.
  if (current_screen != SCREEN_DESIGN) {
    // Each frame presented was wiped back to the black back page: the page
    // is drawn once more, so that the next screen's fade-out dims it rather
    // than black.
    Set_Page_Off();
    Draw_Design_Page();
    // Left for good (not for one of its boxes): the background music again.
    Play_Background_Music();
  }
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  // The pointers are dropped because screen_seg is used by other screens.
  for (auto& p : design_pictures) p = nullptr;
}
