// The build-queue popup's loop: opening on the colony of screen_data, its
// fields, the evaluation of a click (adding, deleting, moving and repeating
// entries, OK, cancel, buy, refit, design, another colony) and leaving for
// the screen it came from.
#include "game/empire/queuepopup/queue_popup.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/terms.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Set on each opening from return_screen, unless the popup comes back from the design screen or
// return_screen names the popup itself. Back_Screen reads it and falls back to SCREEN_MAIN when it
// names the popup.
std::int16_t colony_bldg_saved_screen;
// Request_Design sets it. On the way back, Build_Queue_Popup then keeps the working queue and mode
// instead of reloading them, and the first Evaluate_Input clears it.
std::uint8_t return_to_build_popup_from_custom_design;
// Refit sets it when a ship is refitted to an existing design slot without leaving the popup. The
// next Evaluate_Input clears it and queues the refitted ship.
std::uint8_t hacky_speed_refitted_ship_flag;
// The product under the pointer, or -1 for none; Evaluate_Input recomputes it on every pass.
std::int16_t scanned_prod;
// Field ids indexed by the BQ_ roles. An entry stays FIELD_NONE when its field is not made, as
// BQ_UNUSED never is.
std::int16_t bq_fields[BQ_FIELDS];
// One hidden field per queue slot, indexed like current_item.
std::int16_t queue_fields[COLONY_QUEUE_LEN];

namespace {

// The default row step; Build_List_Row_Step returns it unchanged for an empty list.
constexpr int kQueueRowHeight = 19;
// Column lengths handed to Build_List_Row_Step for the building list and the military list.
constexpr int kBuildingColumn = 469;
constexpr int kMilitaryColumn = 308;
// Technology fields a refit needs.
constexpr int kRefitFieldA = 22;
constexpr int kRefitFieldB = 23;
// Refit requires both technology fields to hold exactly this value.
constexpr int kFieldKnown = 3;

// Field ids parallel to building_indexes and military_indexes, one per row shown.
std::int16_t building_fields[MAX_BUILD_LIST];
std::int16_t military_fields[MAX_BUILD_LIST];
// The auto-build radio button writes here. Add_Queue_Fields reloads it from colony_auto_building,
// and each nonzero input copies it back as 0 or 1.
std::int16_t auto_building_value = 0;
// The design and repeat buttons stay pressed while their mode lasts.
std::int16_t design_pressed = 0, repeat_pressed = 0;
// Set by Leave_For; the input loop checks it right after each evaluation and stops.
bool queue_leaving = false;

// The pointers of the two modes: the next click picks a design slot, or
// marks the next product to repeat.
s_mouse_list mouse_list_pick_design[1] = {{2, 0, 0, 0, 639, 479}};
s_mouse_list mouse_list_repeat[1] = {{20, 0, 0, 0, 639, 479}};
// The mode whose pointer is currently set, so that the pointer list changes only when the mode
// does.
int shown_mode = BLDG_MODE_NORMAL;

// Updates the pressed flags on every call, because the locked design and repeat buttons draw from
// them. The pointer is swapped only when bldg_field_mode differs from the mode last shown.
void Show_Modes() {
  design_pressed = bldg_field_mode == BLDG_MODE_PICK_DESIGN ? 1 : 0;
  repeat_pressed = bldg_field_mode == BLDG_MODE_REPEAT ? 1 : 0;
  if (bldg_field_mode == shown_mode) return;
  shown_mode = bldg_field_mode;
  if (shown_mode == BLDG_MODE_PICK_DESIGN) {
    Set_Mouse_List(mouse_list_pick_design, 1);
  } else if (shown_mode == BLDG_MODE_REPEAT) {
    Set_Mouse_List(mouse_list_repeat, 1);
  } else {
    Set_Mouse_List(mouse_list_arrow, 1);
  }
}

// No field of the popup's lists is made yet.
void Forget_Queue_Fields() {
  std::fill(std::begin(bq_fields), std::end(bq_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(queue_fields), std::end(queue_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(building_fields), std::end(building_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(military_fields), std::end(military_fields), std::int16_t{FIELD_NONE});
}

// Registered below as a module reset, so a new game starts with no saved screen, no pending design
// return or refit, and no fields.
void Reset_Queue_Popup() {
  colony_bldg_saved_screen = SCREEN_MAIN;
  return_to_build_popup_from_custom_design = 0;
  hacky_speed_refitted_ship_flag = 0;
  scanned_prod = -1;
  Forget_Queue_Fields();
}
Module_Reset_Registration build_queue_popup_reset("build-queue popup", Reset_Queue_Popup);

bool Popup_Colony_Valid() {
  return colony_handle >= 0 && colony_handle < MAX_COLONIES && colony[colony_handle].owner >= 0;
}

// Sets the arrow pointer before the box, so the message is not answered with the design or repeat
// pointer.
void Tell_Z(int z_string) {
  Set_Mouse_List(mouse_list_arrow, 1);
  Message_Box(Z_Strings(z_string));
}

// The head entry has been bought; the click handlers then refuse to delete or move slot 0, or its
// repeat marker in slot 1.
bool Bought_Head() {
  return Popup_Colony_Valid() && colony[colony_handle].production_bought != 0;
}

bool Strategic_Combat() {
  return settings.strategic_combat != 0;
}

// Clears every field and rebuilds them all from the current list counts. Row i of a list spans y
// 20+step*i to 20+step*(i+1)-1; for example, step 19 puts row 2 at y 58..76. Queue slots are fixed
// at 20 pixels apart from y 329.
void Add_Queue_Fields() {
  Clear_Fields();
  // Wiping the id arrays first leaves roles that are not rebuilt this time, such as refit and
  // design in strategic combat, at FIELD_NONE rather than stale ids.
  Forget_Queue_Fields();
  const int building_step = Build_List_Row_Step(n_building_indexes, kBuildingColumn);
  for (int i = 0; i < n_building_indexes && i < MAX_BUILD_LIST; ++i) {
    const int y = 20 + building_step * i;
    building_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(13, y, 184, y + building_step - 1, "", SOUND_WINDOW_CLICK));
  }
  const int military_step = Build_List_Row_Step(n_military_indexes, kMilitaryColumn);
  for (int i = 0; i < n_military_indexes && i < MAX_BUILD_LIST; ++i) {
    const int y = 20 + military_step * i;
    military_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(485, y, 623, y + military_step - 1, "", SOUND_WINDOW_CLICK));
  }
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    queue_fields[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(207, 329 + 20 * i, 458, 350 + 20 * i, "", SOUND_WINDOW_CLICK));
  }
  bq_fields[BQ_CANCEL] = static_cast<std::int16_t>(
      Add_Button_Field(493, 447, "", build_anims[1], "", SOUND_BUTTON_CLICK));
  bq_fields[BQ_OK] = static_cast<std::int16_t>(
      Add_Button_Field(560, 447, "", build_anims[3], "", SOUND_BUTTON_CLICK));
  bq_fields[BQ_CANCEL_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL)));
  bq_fields[BQ_PREVIOUS_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_PREVIOUS)));
  bq_fields[BQ_NEXT_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_NEXT)));
  bq_fields[BQ_BUY_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_BOMB)));
  // Reseeding from the colony's flag makes the radio button show the committed setting after every
  // rebuild.
  auto_building_value = colony_auto_building;
  bq_fields[BQ_AUTO_BUILD] = static_cast<std::int16_t>(Add_Radio_Button_Field(
      490, 342, "", build_anims[2], &auto_building_value, "", SOUND_WINDOW_CLICK));
  if (!Strategic_Combat()) {
    bq_fields[BQ_REFIT] = static_cast<std::int16_t>(Add_Button_Field(
        492, 379, "", build_anims[4], Z_Strings(ZS_KEY_DECLINE), SOUND_BUTTON_CLICK));
    bq_fields[BQ_DESIGN] = static_cast<std::int16_t>(
        Add_Locked_Button_Field(561, 379, "", build_anims[5], &design_pressed,
                                Z_Strings(ZS_KEY_DESIGN), SOUND_BUTTON_CLICK));
  }
  bq_fields[BQ_REPEAT] = static_cast<std::int16_t>(Add_Locked_Button_Field(
      503, 411, "", build_anims[6], &repeat_pressed, "e", SOUND_BUTTON_CLICK));
  // Brings the pressed flags of the new locked buttons in line with the current mode.
  Show_Modes();
}

// The list again after an input (its rows and buttons may have changed).
void Update_Fields() {
  // Called after each nonzero input, because adding or deleting entries can change the rows and
  // the list steps.
  Add_Queue_Fields();
}

void Leave_For(int screen) {
  queue_leaving = true;
  current_screen = static_cast<std::int16_t>(screen);
}

// The screen the popup came from. Back from the design screen, return_screen
// still names this popup: it then names the screen gone back to as well, so
// that that screen takes itself for re-entered from a sub-screen and its own
// way back leads on to where it was opened from, not here again.
int Back_Screen() {
  // Only when return_screen names the popup is it rewritten, from the saved screen or SCREEN_MAIN
  // if that is the popup too.
  if (return_screen != SCREEN_BUILD_QUEUE) return return_screen;
  const int back =
      colony_bldg_saved_screen != SCREEN_BUILD_QUEUE ? colony_bldg_saved_screen : SCREEN_MAIN;
  return_screen = static_cast<std::int16_t>(back);
  return back;
}

void Leave_Back() {
  Leave_For(Back_Screen());
}

// Stores the auto-build flag in the colony before leaving. It also marks the trip so that, on
// return, the working queue and refit state are handled by Build_Queue_Popup and Evaluate_Input
// rather than reloaded. return_screen is pointed at the popup so the design screen comes back
// here.
void Request_Design(int slot) {
  colony[colony_handle].autobuild = colony_auto_building;
  return_to_build_popup_from_custom_design = 1;
  first_design_screen_call = 1;
  screen_data[SCREEN_DATA_DESIGN_SLOT] = static_cast<std::int16_t>(slot);
  bldg_field_mode = BLDG_MODE_NORMAL;
  return_screen = SCREEN_BUILD_QUEUE;
  Leave_For(SCREEN_DESIGN);
}

// Whether the working copy's entry i is a ship being refitted that the
// stored queue does not hold.
bool Uncommitted_Refit(int i) {
  // Non-ship products and ships not in SHIP_REFIT status return false. A refitting ship counts
  // only if its code is found in no slot of the colony's stored queue.
  const s_colony& c = colony[colony_handle];
  const int code = current_item[i];
  if (!Is_Ship_Record_Product(code)) return false;
  if (ship[Product_Ship(code)].status != SHIP_REFIT) return false;
  for (int k = 0; k < COLONY_QUEUE_LEN; ++k)
    if (c.queue[k] == code) return false;
  return true;
}

// The first cancel only drops a selected entry or an active mode; only a cancel with neither
// leaves the popup. Leaving removes ships and goes back without writing the working queue.
void Cancel() {
  if (active_prod != NO_ACTIVE_PROD || bldg_field_mode != BLDG_MODE_NORMAL) {
    active_prod = NO_ACTIVE_PROD;
    bldg_field_mode = BLDG_MODE_NORMAL;
    return;
  }
  // Each refit not yet committed asks on its own; a no keeps the popup.
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (!Uncommitted_Refit(i)) continue;
    Set_Mouse_List(mouse_list_arrow, 1);
    if (!Confirmation_Box(Z_Strings(ZS_ASK_CANCEL_REFIT))) return;
  }
  Remove_Ships(false);
  Leave_Back();
}

// The return value of Ask_Remove_Endless_Products is ignored: if the player declines one entry,
// the remaining endless entries stay and OK still finishes.
void Ok() {
  bldg_field_mode = BLDG_MODE_NORMAL;
  colony[colony_handle].autobuild = colony_auto_building;
  Ask_Remove_Endless_Products();
  Do_Exit_Screen_Cleanup();
  Leave_Back();
}

// Opens the two refit popups only when the colony owner holds both required tech fields. A ship
// index outside 0..MAX_SHIPS-1 means no ship was chosen. A design-slot refit stays in the popup
// and flags the ship for the next Evaluate_Input. A new-design refit copies the ship's design into
// the scratch slot and opens the design screen on it.
void Refit() {
  const int owner = colony[colony_handle].owner;
  if (owner < 0 || owner >= MAX_PLAYERS || player[owner].tech_field[kRefitFieldA] != kFieldKnown ||
      player[owner].tech_field[kRefitFieldB] != kFieldKnown) {
    Tell_Z(ZS_REFIT_NEEDS_TECH);
    return;
  }
  bldg_field_mode = BLDG_MODE_NORMAL;
  const int s = Colony_Refit_Popup();
  if (s < 0 || s >= MAX_SHIPS) return;
  const int result = Colony_Refit2_Popup(s);
  if (result == REFIT_TO_DESIGN_SLOT) {
    refit_ship = 1;
    hacky_speed_refitted_ship_flag = 1;
    screen_data[SCREEN_DATA_DESIGN_SLOT] = 1;
    refitting_ship_n = static_cast<std::int16_t>(s);
  } else if (result == REFIT_TO_NEW_DESIGN) {
    refitting_ship_n = static_cast<std::int16_t>(s);
    player[owner].design[SCRATCH_DESIGN_SLOT] = ship[s].design;
    refit_ship = 1;
    Request_Design(SCRATCH_DESIGN_SLOT);
  }
}

// Saves the auto-build flag and runs the exit cleanup before stepping, because reopening reloads
// the working queue. screen_data receives the next colony's star and orbit, which is where
// Screen_Data_Colony finds it. If no other valid colony is returned, the popup simply reopens on
// the same one.
void Step_Colony(bool backwards) {
  bldg_field_mode = BLDG_MODE_NORMAL;
  colony[colony_handle].autobuild = colony_auto_building;
  Do_Exit_Screen_Cleanup();
  const int next = Get_Next_Colony(colony_handle, backwards);
  if (next != colony_handle && next >= 0 && next < MAX_COLONIES) {
    const int p = colony[next].planet;
    screen_data[0] = planet[p].star;
    screen_data[1] = planet[p].orbit;
    Set_Colony_Screen_To_New_Colony(next);
  }
  Leave_For(SCREEN_BUILD_QUEUE);
}

// Toggles a building: one not in the queue is added, and its first queued slot is deleted
// otherwise. A bought head is refused and the selection dropped. Deleting the selected slot clears
// the selection.
void Building_Clicked(int i) {
  const std::int16_t code = building_indexes[i];
  const int at = First_Prod_Queue_Slot(code);
  if (at < 0) {
    if (Add_To_Queue(code) == 0) Tell_Z(ZS_QUEUE_REFUSED);
    return;
  }
  if (at == 0 && Bought_Head()) {
    Tell_Z(ZS_ALREADY_BOUGHT);
    active_prod = NO_ACTIVE_PROD;
    return;
  }
  Delete_From_Queue(at);
  if (active_prod == ACTIVE_PROD_BASE + at) active_prod = NO_ACTIVE_PROD;
}

// Separator and label rows do nothing. For a colony base the array is recalculated and the row
// re-read, since the list can change. A base is refused once the queued bases reach the star's
// uncolonized worlds; with 2 free worlds and 2 bases queued, a third is refused.
void Military_Clicked(int i) {
  std::int16_t code = military_indexes[i];
  if (code == PRODUCT_SEPARATOR || code == PRODUCT_REFIT_LABEL) return;
  if (code == BUILDING_COLONY_BASE) {
    Calculate_Military_Array();
    if (i >= n_military_indexes) return;
    code = military_indexes[i];
    if (code == BUILDING_COLONY_BASE &&
        N_Prods_In_Queue(code) >= Star_N_Uncolonized_Worlds(star_handle)) {
      Tell_Z(ZS_NO_FREE_WORLDS);
      return;
    }
  }
  // Only design-slot products open the designer in pick mode; any other product is queued as
  // usual.
  if (bldg_field_mode == BLDG_MODE_PICK_DESIGN && Is_Design_Slot_Product(code)) {
    Request_Design(Product_Design_Slot(code));
    return;
  }
  if (Add_To_Queue(code) == 0) Tell_Z(ZS_QUEUE_REFUSED);
}

// Whether p is a or the repeat partner of a.
bool Same_Pair(int a, int p) {
  if (p == a) return true;
  if (p == a + 1 && current_item[p] == PRODUCT_REPEAT) return true;
  return p == a - 1 && current_item[a] == PRODUCT_REPEAT;
}

// A two-click protocol. The first click selects a non-empty slot as ACTIVE_PROD_BASE + p. The
// second click deletes it if the same slot or its repeat partner is clicked, moves it before
// another filled slot, or moves it to the last filled slot if an empty slot is clicked.
void Queue_Clicked(int p) {
  if (active_prod == NO_ACTIVE_PROD) {
    if (current_item[p] == PRODUCT_EMPTY) return;
    if (p == 0 && Bought_Head()) {
      Tell_Z(ZS_ALREADY_BOUGHT);
      return;
    }
    active_prod = static_cast<std::int16_t>(ACTIVE_PROD_BASE + p);
    return;
  }
  const int a = active_prod - ACTIVE_PROD_BASE;
  if (Same_Pair(a, p)) {
    if (Bought_Head() && (a == 0 || (a == 1 && current_item[1] == PRODUCT_REPEAT))) {
      Tell_Z(ZS_ALREADY_BOUGHT);
    } else {
      Delete_From_Queue(a);
    }
  } else if (Bought_Head() && (a == 0 || p == 0)) {
    Tell_Z(ZS_ALREADY_BOUGHT);
  } else if (current_item[p] != PRODUCT_EMPTY) {
    Insert_Before_Queue_Slot(a, p);
    Defragment_Queue();
  } else {
    // An empty place: to the end of the queue.
    const int last = std::max(0, Get_First_Empty_Queue_Slot() - 1);
    if (last != a) Insert_Before_Queue_Slot(a, last);
    Defragment_Queue();
  }
  // Every second click ends the selection and the mode, including a refused one.
  active_prod = NO_ACTIVE_PROD;
  bldg_field_mode = BLDG_MODE_NORMAL;
}

// The popup's own input evaluation; the screen's namespace keeps it apart
// from the other screens' in a batch.
namespace build_queue_popup {

// The hover scans run in order, so a queue slot under the pointer overrides the lists. Return
// handling from the design screen or a refit runs before the zero-input check, so it happens on
// the first frame back even without a click. The ship is queued only when a design slot was
// recorded and refit_ship is set.
void Evaluate_Input(int input, int hovered) {
  scanned_prod = -1;
  for (int i = 0; i < n_building_indexes; ++i)
    if (Is_Field(hovered, building_fields[i])) scanned_prod = building_indexes[i];
  for (int i = 0; i < n_military_indexes; ++i)
    if (Is_Field(hovered, military_fields[i])) scanned_prod = military_indexes[i];
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i)
    if (Is_Field(hovered, queue_fields[i]) && current_item[i] != PRODUCT_EMPTY)
      scanned_prod = current_item[i];
  if (hacky_speed_refitted_ship_flag != 0 || return_to_build_popup_from_custom_design != 0) {
    hacky_speed_refitted_ship_flag = 0;
    return_to_build_popup_from_custom_design = 0;
    bldg_field_mode = BLDG_MODE_NORMAL;
    if (screen_data[SCREEN_DATA_DESIGN_SLOT] != 0 && refit_ship != 0) Add_Refited_Ship_To_Queue();
    refit_ship = 0;
  }
  if (input == 0) return;
  // Copied before dispatch, so OK, the colony step and design requests store the radio's current
  // value.
  colony_auto_building = static_cast<std::uint8_t>(auto_building_value != 0 ? 1 : 0);
  if (Is_Field(input, bq_fields[BQ_OK])) {
    Ok();
  } else if (Is_Field(input, bq_fields[BQ_CANCEL]) || Is_Field(input, bq_fields[BQ_CANCEL_KEY])) {
    Cancel();
  } else if (Is_Field(input, bq_fields[BQ_DESIGN])) {
    bldg_field_mode =
        bldg_field_mode == BLDG_MODE_PICK_DESIGN ? BLDG_MODE_NORMAL : BLDG_MODE_PICK_DESIGN;
  } else if (Is_Field(input, bq_fields[BQ_REPEAT])) {
    bldg_field_mode = bldg_field_mode == BLDG_MODE_REPEAT ? BLDG_MODE_NORMAL : BLDG_MODE_REPEAT;
  } else if (Is_Field(input, bq_fields[BQ_REFIT])) {
    Refit();
  } else if (Is_Field(input, bq_fields[BQ_BUY_KEY])) {
    // Runs the cleanup before buying, then reloads the working copy so the popup shows the queue
    // after the purchase. The mouse buffer is cleared and input is delayed, so the same press is
    // not taken twice.
    Do_Exit_Screen_Cleanup();
    Tested_Colony_Buys_Outright(colony_handle, false);
    Load_Working_Queue();
    Clear_Mouse_Buffer();
    Set_Input_Delay(3);
  } else if (Is_Field(input, bq_fields[BQ_PREVIOUS_KEY]) ||
             Is_Field(input, bq_fields[BQ_NEXT_KEY])) {
    // The previous key steps backwards; otherwise this is the next key.
    Step_Colony(Is_Field(input, bq_fields[BQ_PREVIOUS_KEY]));
  } else {
    for (int i = 0; i < n_building_indexes; ++i) {
      if (Is_Field(input, building_fields[i])) {
        Building_Clicked(i);
        return;
      }
    }
    for (int i = 0; i < n_military_indexes; ++i) {
      if (Is_Field(input, military_fields[i])) {
        Military_Clicked(i);
        return;
      }
    }
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
      if (Is_Field(input, queue_fields[i])) {
        Queue_Clicked(i);
        return;
      }
    }
  }
}

}  // namespace build_queue_popup

}  // namespace

// An empty or negative count skips the squeeze and yields 19.
int Build_List_Row_Step(int count, int column) {
  if (count <= 0) return kQueueRowHeight;
  return Calculate_Squish_Step(0, column, count, kQueueRowHeight);
}

int Screen_Data_Colony() {
  const int s = screen_data[0], orbit = screen_data[1];
  // The star is checked against both NUM_STARS and MAX_STARS, and the orbit against NUM_ORBITS,
  // before any array is indexed.
  if (s < 0 || s >= NUM_STARS || s >= MAX_STARS || orbit < 0 || orbit >= NUM_ORBITS) return -1;
  const int p = star[s].planet[orbit];
  if (p < 0 || p >= MAX_PLANETS) return -1;
  const int c = planet[p].colony;
  return c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0 ? c : -1;
}

bool Ask_Remove_Endless_Products() {
  // Each round removes one entry, and there are at most COLONY_QUEUE_LEN rounds. Each round
  // rescans from the front for the first endless entry with a filled slot behind it, skipping its
  // own repeat marker. For example, {H, REPEAT, B} finds slot 0, because slot 2 is filled.
  for (int guard = 0; guard < COLONY_QUEUE_LEN; ++guard) {
    int found = -1;
    for (int i = 0; i + 1 < COLONY_QUEUE_LEN && found < 0; ++i) {
      const int code = current_item[i];
      const bool endless =
          code == PRODUCT_DEFAULT_HEAD || code == PRODUCT_HOUSING || code == PRODUCT_REPEAT;
      // Something behind it other than its own marker.
      int behind = i + 1;
      if (behind < COLONY_QUEUE_LEN && current_item[behind] == PRODUCT_REPEAT) ++behind;
      if (endless && behind < COLONY_QUEUE_LEN && current_item[behind] != PRODUCT_EMPTY) found = i;
    }
    if (found < 0) return true;
    // A nonzero build-queue option removes the entry without asking.
    if (settings.option_build_queue == 0) {
      char name[60];
      // The name is copied into its own 60-byte buffer, truncated if longer, and then passed twice
      // to the checked format string.
      std::snprintf(name, sizeof name, "%s", Selection_Name(current_item[found]));
      char text[300];
      std::snprintf(text, sizeof text,
                    Checked_Format(Z_Strings(ZS_ASK_REMOVE_ENDLESS), "%s%s", "%s: %s?"), name,
                    name);
      Set_Mouse_List(mouse_list_arrow, 1);
      if (!Confirmation_Box(text)) return false;
    }
    // The marker alone goes; a -2 or -3 goes with any marker behind it.
    Squish_Out_Queue_Slot(found);
  }
  return true;
}

// Falls back to Back_Screen when the colony is invalid, the buffers are missing or no input can
// come. Otherwise it seeds the random generator with the colony index for the popup's lifetime and
// restores the seed at the end. The build and military arrays must be computed before
// Add_Queue_Fields, which sizes its rows from their counts.
void Build_Queue_Popup() {
  const int c = Screen_Data_Colony();
  if (c < 0 || off_page_buffer == nullptr || screen_seg == nullptr || !Input_Can_Come()) {
    current_screen = static_cast<std::int16_t>(Back_Screen());
    return;
  }
  const std::uint32_t saved_seed = Get_Random_Seed();
  Set_Random_Seed(static_cast<std::uint32_t>(c));
  Set_Colony_Globals(c);
  const int owner = colony[c].owner;
  if (Strategic_Combat() && owner >= 0 && owner < MAX_PLAYERS)
    Load_Doom_Star_Ship_Design(owner, &player[owner].design[SCRATCH_DESIGN_SLOT]);
  const bool from_design = return_to_build_popup_from_custom_design != 0;
  // A return from the design screen keeps the saved screen from the first opening.
  if (!from_design && return_screen != SCREEN_BUILD_QUEUE) colony_bldg_saved_screen = return_screen;
  if (colony_bldg_saved_screen == SCREEN_BUILD_QUEUE) colony_bldg_saved_screen = SCREEN_MAIN;
  Allocate_First_Block(screen_seg, 1);
  Load_Build_Anims();
  Allocate_Help_Buffer();
  // The pane's building pictures stand up from this bitmap.
  building_buffer =
      Allocate_Next_Block(screen_seg, Get_Bitmap_Size(BUILDING_BUFFER_SIZE, BUILDING_BUFFER_SIZE));
  // The colony stands behind the popup: its landscape, roads and buildings.
  Load_Colony_Screen_Seg();
  Load_Road_List_Anims();
  Make_Bldg_Array_For_Colony(c, BOARD_FULL);
  Set_Building_Queue_Screen_Help_List();
  // After a design trip, the working copy and the mode are kept, since Request_Design already
  // reset the mode.
  if (!from_design) {
    Load_Working_Queue();
    bldg_field_mode = BLDG_MODE_NORMAL;
  }
  Calculate_Building_Array();
  Calculate_Military_Array();
  queue_leaving = false;
  // Resetting shown_mode here means Show_Modes in Add_Queue_Fields sets a mode pointer only when
  // the popup opens in a non-normal mode.
  shown_mode = BLDG_MODE_NORMAL;
  Add_Queue_Fields();
  // With a fade, the popup is drawn first and the fade-in presents it; without one, a page flip
  // does.
  const bool fade = Fast_Fade_Out_Needed_For_Colony_Palette() != 0;
  if (fade) Fast_Fade_Out();
  Load_Palette(COLONY_SCREEN_PALETTE, 0, 255);
  if (C_Anims[CA_LANDSCAPE] != nullptr) Draw_Palette(C_Anims[CA_LANDSCAPE]);
  Set_Build_Queue_Palette();
  Set_Palette_Changes(0, 255);
  Assign_Auto_Function(Draw_Build_Queue_Popup, 1);
  // Its buttons and the boxes over it keep inside the popup.
  const Text_Frame popup(BQ_POPUP_BOX.x1, BQ_POPUP_BOX.y1, BQ_POPUP_BOX.x2, BQ_POPUP_BOX.y2,
                         "the build-queue popup");
  // The whole popup is drawn before it shows: faded in, the fade presents
  // this page (a page presented before it would be wiped back to the black
  // of the fade-out, so that the lists came only once the fade had ended).
  Draw_Build_Queue_Popup();
  if (fade) {
    Fast_Fade_In();
  } else {
    Toggle_Pages();
  }
  if (!queue_leaving) {
    // Each step scans the hover, evaluates the input and stops once a leave was requested.
    // Otherwise it recalculates the colony and the military list, rebuilds fields only after an
    // input, refreshes the mode pointer and redraws.
    Run_Input_Loop(1, [&](int input) {
      const int hovered = Scan_Input();
      build_queue_popup::Evaluate_Input(input, hovered);
      if (queue_leaving) return Loop_Step::kLeave;
      Colony_Calculation(colony_handle);
      Calculate_Military_Array();
      if (input != 0) Update_Fields();
      Show_Modes();
      Draw_Build_Queue_Popup();
      return Loop_Step::kPresent;
    });
  }
  if (current_screen == SCREEN_DESIGN) {
    // Each frame presented was wiped back to the colony's page on the back
    // page: the popup is drawn once more with its buttons, so that the
    // design screen's fade-out dims the popup the player left rather than
    // the colony.
    Draw_Build_Queue_Popup();
    Draw_Visible_Fields();
  }
  // Fields, pointer, help list and auto function are torn down on every exit path after setup,
  // including a departure for the design screen.
  Clear_Fields();
  Set_Mouse_List(mouse_list_arrow, 1);
  Deactivate_Help_List();
  Deactivate_Auto_Function();
  Set_Random_Seed(saved_seed);
}
