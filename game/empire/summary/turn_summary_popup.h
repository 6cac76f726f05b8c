// The turn's messages of the local player as a paged list, and the turn
// summary popup (screen 40, Turn_Summary_Popup in the empire services).
#pragma once
#include <cstdint>

#include "game/ui/paged_list.h"

// One entry per message of the local player this turn, at most capacity and
// only messages of the table (0..99); each message takes one item line per
// line of its text, its first line printing the whole text.
void Init_Turn_Summary_List(s_list_header* list, s_list_entry* entries, int capacity,
                            int message_count, int font, int line_feed);
void Init_Turn_Summary_Popup_List(s_list_header* list, s_list_entry* entries, int capacity,
                                  int message_count);
// The popup's item printer: "^" and the message's text; nothing for an
// index outside the message table.
void Print_Turn_Summary_Popup_Message(int x, int y, int message);
void Draw_Turn_Summary_Popup();
// Shared with the info screen: the message last viewed, the selected entry
// and the range of the list's fields.
extern std::int16_t g_turn_message_ix;
extern s_list_entry* g_selected_msg_p;
extern std::int16_t g_first_list_field;
extern std::int16_t g_last_list_field;
