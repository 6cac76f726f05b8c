// What the leaders screen's buttons do to the leaders: hiring an offer,
// posting to a ship or a star with the turns to arrive, taking a leader off
// its post, dismissal, finding where a leader is, and the colonies
// recomputed on closing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/init/reset.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/model/queries/star_queries.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/leaders/officers_screen.h"
#include "game/ui/boxes.h"
#include "game/ui/text.h"

std::int16_t officer_button_mode;
// One pointer entry covering the whole 640 x 480 screen; Set_Officer_Button_Mode installs it only
// while the hire mode is active.
s_mouse_list mouse_list_who[1] = {{2, 0, 0, 0, 639, 479}};
// The leader the screen has selected, -1 for none. It is cleared after a hire attempt, a refused
// hire and the dismissal of that leader.
std::int16_t officer_selected;
std::int16_t officer_scanned;
// The leaders shown in the screen's rows, in leader-index order, padded with -1.
// Build_Captain_Id_List fills it, and n_fltscrn_officers holds its count.
std::int16_t officer_id_list[NUM_LEADERS];
std::int16_t n_fltscrn_officers;
// Where each leader was posted when compared later: Check_For_Colony_Calculation_Update recomputes
// the colony of a star whose leader has left it. -1 for no star or ship.
std::int16_t officers_original_star_id[NUM_LEADERS];
std::int16_t officers_original_ship_id[NUM_LEADERS];
// One skill-help record per row; -1000 marks an unused field.
s_officer_skill_help officer_skill_help[OFFICER_ROWS];
std::int16_t officer_big_icon_selected;
std::uint8_t officer_screen_return_screen;

namespace {

// The time-out placed in global_var for timed boxes, except at difficulty 0, where 0 is given.
constexpr int kTimedTicks = 15;
// Buffer size for every formatted message on this screen.
constexpr int kText = 300;

// Guards every use of PLAYER_NUM as an index into player[] and the stars' colony_leader[].
bool Human_Valid() {
  return PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

// Maps the screen type to the leader kind it lists: 0 gives ship officers, any other value gives
// colony leaders.
std::uint8_t Kind_Shown() {
  return officer_scrn_type == 0 ? LEADER_SHIP_OFFICER : LEADER_COLONY_LEADER;
}

// The leader's post is freed (ship officer field or star leader byte).
void Free_Post(int leader) {
  s_leader& l = leaders[leader];
  // A negative location means there is no post. The post is cleared only while it still names this
  // leader, so a post already given to someone else keeps its holder.
  if (l.location < 0 || !Human_Valid()) return;
  if (l.kind == LEADER_COLONY_LEADER) {
    if (Valid_Star(l.location) && star[l.location].colony_leader[PLAYER_NUM] == leader) {
      star[l.location].colony_leader[PLAYER_NUM] = -1;
    }
  } else if (Valid_Ship(l.location) && ship[l.location].officer == leader) {
    ship[l.location].officer = -1;
  }
}

void Leave_Mode() {
  Set_Officer_Button_Mode(OFFICER_MODE_NORMAL);
}

// Registered below for the module reset. It writes the button mode directly instead of calling
// Set_Officer_Button_Mode, so the pointer list is left unchanged.
void Reset_Officers_Screen() {
  officer_button_mode = OFFICER_MODE_NORMAL;
  officer_selected = officer_scanned = -1;
  std::fill(std::begin(officer_id_list), std::end(officer_id_list), std::int16_t{-1});
  n_fltscrn_officers = 0;
  std::fill(std::begin(officers_original_star_id), std::end(officers_original_star_id),
            std::int16_t{-1});
  std::fill(std::begin(officers_original_ship_id), std::end(officers_original_ship_id),
            std::int16_t{-1});
  for (s_officer_skill_help& h : officer_skill_help) {
    std::fill(std::begin(h.field), std::end(h.field), std::int16_t{-1000});
    std::fill(std::begin(h.row), std::end(h.row), std::int16_t{-1000});
  }
  officer_big_icon_selected = -1;
}

Module_Reset_Registration reset_officers_screen("leaders screen", Reset_Officers_Screen);

}  // namespace

bool Is_Fleet_Officer_Screen() {
  return officer_scrn_type == 0;
}

// Writes the leader's name with its epithet, truncated to size. An invalid leader gives an empty
// string, and a size of 0 or less leaves out untouched.
void Officer_Name_With_Epithet(int leader, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (!Valid_Leader(leader)) return;
  std::snprintf(out, static_cast<std::size_t>(size), "%s", Leader_Name(leader, true));
}

// Lists the local human's living, in-play leaders of the shown kind, including offered ones. The
// list stops at OFFICER_ROWS even when more leaders qualify, so later leader indices are dropped.
void Build_Captain_Id_List() {
  std::fill(std::begin(officer_id_list), std::end(officer_id_list), std::int16_t{-1});
  n_fltscrn_officers = 0;
  if (!Human_Valid()) return;
  for (int l = 0; l < NUM_LEADERS && n_fltscrn_officers < OFFICER_ROWS; ++l) {
    const s_leader& r = leaders[l];
    if (r.owner != PLAYER_NUM || r.kind != Kind_Shown()) continue;
    if (r.status == LEADER_STATUS_DEAD || r.status == LEADER_STATUS_NOT_IN_PLAY) continue;
    officer_id_list[n_fltscrn_officers++] = static_cast<std::int16_t>(l);
  }
}

// True as soon as one offered leader of the shown kind belongs to the local human.
bool Leaders_In_Hiring_Pool() {
  if (!Human_Valid()) return false;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& r = leaders[l];
    if (r.owner == PLAYER_NUM && r.kind == Kind_Shown() && r.status == LEADER_STATUS_OFFERED) {
      return true;
    }
  }
  return false;
}

void Set_Officer_Button_Mode(int mode) {
  officer_button_mode = static_cast<std::int16_t>(mode);
  // Any mode other than hire restores the arrow pointer.
  Set_Mouse_List(mode == OFFICER_MODE_HIRE ? mouse_list_who : mouse_list_arrow, 1);
}

// Shows a message box and returns the confirmation's answer. A titled timed box shows nothing and
// returns -1. Any type not handled here is shown as a plain message. The full redraw flag is set
// afterwards, because the box covered the screen.
int Officer_Screen_User_Box(const char* text, int type) {
  std::int16_t redraw = 0;
  int answer = -1;
  switch (type) {
    case USER_BOX_CONFIRM:
    case USER_BOX_WARNING:
      answer = User_Box(&redraw, text, type);
      break;
    case USER_BOX_TIMED:
      global_var = settings.difficulty == 0 ? 0 : kTimedTicks;
      answer = User_Box(&redraw, text, type);
      break;
    case USER_BOX_TIMED_TITLED:
      // This screen has no titled timed box: nothing is shown.
      break;
    default:
      answer = User_Box(&redraw, text, USER_BOX_MESSAGE);
      break;
  }
  FULL_DRAW_SCREEN_FLAG = 1;
  return answer;
}

void Officer_Screen_Text_Box(const char* title, const char* text) {
  Text_Box(title, text);
  FULL_DRAW_SCREEN_FLAG = 1;
}

// The checks run in order: the leader must still be offered to this human, then the treasury must
// cover the cost. For example, 90 BC against a cost of 100 refuses with a message. Only then does
// the hiring popup ask. On yes the leader is hired, the mode is left and the rows are rebuilt.
bool Do_Hire_Officer(int leader) {
  if (!Valid_Leader(leader) || !Human_Valid()) return false;
  char name[80];
  Officer_Name_With_Epithet(leader, name, sizeof name);
  char text[kText];
  const int cost = Officer_Cost(PLAYER_NUM, leader);
  if (leaders[leader].status != LEADER_STATUS_OFFERED || leaders[leader].owner != PLAYER_NUM) {
    Format_Message(text, sizeof text, QS_LEADER_ALREADY_HIRED, "%s", "%s already serves you.",
                   name);
    Officer_Screen_User_Box(text, USER_BOX_MESSAGE);
    officer_selected = -1;
    return false;
  }
  if (player[PLAYER_NUM].treasury < cost) {
    Format_Message(text, sizeof text, QS_LEADER_TOO_DEAR, "%d%s%d",
                   "You have %d BC, and %s asks for %d BC.",
                   static_cast<int>(player[PLAYER_NUM].treasury), name, cost);
    Officer_Screen_User_Box(text, USER_BOX_MESSAGE);
    officer_selected = -1;
    return false;
  }
  const int upkeep = Officer_Maintenance(PLAYER_NUM, leader);
  // An upkeep of exactly 1 uses the question without the per-turn amount.
  if (upkeep == 1) {
    Format_Message(text, sizeof text, QS_ASK_HIRE_LEADER, "%s%d", "Hire %s for %d BC?", name, cost);
  } else {
    Format_Message(text, sizeof text, QS_ASK_HIRE_LEADER_UPKEEP, "%s%d%d",
                   "Hire %s for %d BC and %d BC a turn?", name, cost, upkeep);
  }
  const bool yes = Hire_Officer_Popup(PLAYER_NUM, leader, text);
  FULL_DRAW_SCREEN_FLAG = 1;
  if (!yes) return false;
  Hire_Officer(PLAYER_NUM, leader);
  Leave_Mode();
  officer_selected = -1;
  Build_Captain_Id_List();
  return true;
}

// For a ship officer the target is a ship index, which must belong to the local human; for a
// colony leader it is a star index. The player confirms the send, then confirms a second time if
// another leader of theirs holds or is travelling to the post. The assignment is then made with
// the turns to arrive.
bool Assign_Captain(int leader, int target) {
  if (!Valid_Leader(leader) || !Human_Valid()) return false;
  const bool officer = leaders[leader].kind == LEADER_SHIP_OFFICER;
  if (officer ? !Valid_Ship(target) : !Valid_Star(target)) return false;
  char text[kText];
  const char* target_name = officer ? ship[target].design.name : star[target].name;
  char name_copy[40];
  std::snprintf(name_copy, sizeof name_copy, "%s", Leader_Name(leader, false));
  if (officer && ship[target].owner != PLAYER_NUM) {
    Format_Message(text, sizeof text, QS_LEADER_NOT_AVAILABLE, "%s", "%s is not available.",
                   name_copy);
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
    return false;
  }
  // A positive ETA asks with the turn count; zero or less uses the plain send question.
  const int turns = officer ? Get_Ship_Leader_ETA(PLAYER_NUM, leader, target)
                            : Get_Star_Leader_ETA(PLAYER_NUM, leader, target);
  if (turns > 0) {
    // A language may name the leader before the turns.
    char form[kText];
    const char* loaded = Count_Form(Q_Message(QS_ASK_SEND_LEADER_TURNS), turns, form, sizeof form);
    const char* name_first = Q_Message_Language_Order(QS_ASK_SEND_LEADER_TURNS);
    // When the language supplies its own argument order and the loaded form accepts these
    // conversions, that form is used directly. Otherwise Format_Count_Message picks the singular
    // or plural text from the count.
    if (name_first != nullptr && Takes_Conversions(loaded, name_first)) {
      std::snprintf(text, sizeof text, loaded, name_copy, turns, target_name);
    } else {
      Format_Count_Message(text, sizeof text, QS_ASK_SEND_LEADER_TURNS, turns, "%d%s%s",
                           "In %d turn %s can reach %s.|In %d turns %s can reach %s.", turns,
                           name_copy, target_name);
    }
  } else {
    Format_Message(text, sizeof text, QS_ASK_SEND_LEADER, "%s%s", "Send %s to %s?", name_copy,
                   target_name);
  }
  if (Officer_Screen_User_Box(text, USER_BOX_CONFIRM) != 1) return false;
  const int holder = officer ? ship[target].officer : star[target].colony_leader[PLAYER_NUM];
  if (Valid_Leader(holder) && holder != leader && leaders[holder].owner == PLAYER_NUM) {
    char holder_name[80];
    Officer_Name_With_Epithet(holder, holder_name, sizeof holder_name);
    if (leaders[holder].eta == 0) {
      Format_Message(text, sizeof text, QS_ASK_REPLACE_LEADER, "%s",
                     "%s is already posted there. Replace?", holder_name, target_name);
    } else {
      Format_Message(text, sizeof text, QS_ASK_REPLACE_TRAVELLING, "%s%s",
                     "%s is on the way to %s. Replace?", holder_name, target_name);
    }
    if (Officer_Screen_User_Box(text, USER_BOX_CONFIRM) != 1) return false;
  }
  if (officer) {
    Assign_Leader_To_Ship(&player[PLAYER_NUM], &leaders[leader], &ship[target], turns);
  } else {
    Assign_Leader_To_Star(&player[PLAYER_NUM], &leaders[leader], &star[target], turns);
  }
  return true;
}

// An offered leader cannot be taken off a post and gets a warning. Any other leader loses its post
// and goes to limbo with no location.
bool Move_Officer_To_Limbo(int leader) {
  if (!Valid_Leader(leader) || !Human_Valid()) return false;
  s_leader& l = leaders[leader];
  if (l.status == LEADER_STATUS_OFFERED) {
    char text[kText];
    Format_Message(text, sizeof text, QS_OFFER_NOT_IN_POOL, "%s", "%s is only offered: hire first.",
                   l.name);
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
    return false;
  }
  Free_Post(leader);
  l.status = LEADER_STATUS_LIMBO;
  l.location = -1;
  Leave_Mode();
  return true;
}

// Frees the post first, so the ship or star no longer names the leader when Deassign_Officer runs.
// The rows are then rebuilt without the leader.
bool Dismiss_Officer(int leader) {
  if (!Valid_Leader(leader) || !Human_Valid()) return false;
  Free_Post(leader);
  Deassign_Officer(leader);
  if (officer_selected == leader) officer_selected = -1;
  Build_Captain_Id_List();
  Leave_Mode();
  return true;
}

// For a leader with no valid post, a warning tells whether it waits in the pool or has no post. A
// colony leader selects its star, and the timed notice appears only when the displayed star
// changes. A ship officer reports a refit or absence from the map, or else makes its stack the
// small ship stack, scrolled to the first row.
void Find_Selected_Leader(int leader) {
  if (!Valid_Leader(leader)) return;
  const s_leader& l = leaders[leader];
  char text[kText];
  const bool officer = l.kind == LEADER_SHIP_OFFICER;
  const bool placed = officer ? Valid_Ship(l.location) : Valid_Star(l.location);
  if (!placed) {
    if (l.status == LEADER_STATUS_POOL) {
      Format_Message(text, sizeof text, QS_LEADER_IN_POOL, "%s", "%s waits in your pool.", l.name);
    } else {
      Format_Message(text, sizeof text, QS_LEADER_HAS_NO_POST, "%s", "%s has no post.", l.name);
    }
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
    return;
  }
  if (!officer) {
    officer_star_chosen = l.location;
    if (officer_star_displayed != l.location) {
      officer_star_displayed = l.location;
      Format_Message(text, sizeof text, QS_LEADER_AT_STAR, "%s", "%s", star[l.location].name);
      Officer_Screen_User_Box(text, USER_BOX_TIMED);
    }
    return;
  }
  const s_ship& s = ship[l.location];
  if (s.status == SHIP_REFIT) {
    const int at = s.location;
    Format_Message(text, sizeof text, QS_OFFICER_ON_REFIT, "%s%s%s",
                   "%s is aboard %s, being refitted at %s.", l.name, s.design.name,
                   Valid_Star(at) ? star[at].name : "");
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
    return;
  }
  const int stack = Stack_Holding_Ship(l.location);
  if (stack < 0) {
    Format_Message(text, sizeof text, QS_LEADER_SHIP_AWAY, "%s",
                   "%s is aboard a ship away from the map.", l.name);
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
    return;
  }
  small_ship_stack_ptr = static_cast<std::int16_t>(stack);
  big_icon_first_row = 0;
  Format_Message(text, sizeof text, QS_LEADER_SHIP, "%s", "%s", s.design.name);
  Officer_Screen_User_Box(text, USER_BOX_TIMED);
}

// Recomputes the old star's colony for each of the human's colony leaders that is now back in the
// pool and away from the star recorded for it. For example, a leader recorded at star 12 and now
// in the pool causes star 12 to be recalculated.
void Check_For_Colony_Calculation_Update() {
  if (!Human_Valid()) return;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& r = leaders[l];
    if (r.kind != LEADER_COLONY_LEADER || r.owner != PLAYER_NUM) continue;
    const int was = officers_original_star_id[l];
    if (r.location == was || r.status != LEADER_STATUS_POOL) continue;
    if (Valid_Star(was)) Star_Colony_Calculation(was, PLAYER_NUM);
  }
}
