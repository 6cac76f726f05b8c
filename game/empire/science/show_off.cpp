// The three ways into the science room: the applications of a field just
// researched (inside the research panel's choice), a technology the local
// player's spies stole, and the technologies captured with a colony; each
// with its caption and the room of the player's scientists, spies or
// troopers.
#include <cstdio>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/fields/fields.h"
#include "engine/mouse/mouse.h"
#include "game/empire/research/tech_panel.h"
#include "game/empire/science/science_room.h"
#include "game/empire/terms.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"

namespace {

constexpr int kCaptionSize = 256;

// The field whose applications are shown: the one being researched, or,
// once it is complete (the field is then cleared), the chosen
// application's.
int Researched_Field(const s_player& pl) {
  if (pl.research_field != 0) return pl.research_field;
  if (pl.research_breakthrough == 0) return 0;
  const int a = pl.research_app;
  if (a <= 0 || a >= NUM_TECH_APPLICATIONS) return 0;
  const int f = technology_applications[a].field;
  return f > 0 && f < NUM_TECH_FIELDS ? f : 0;
}

// The room wrapped as the stolen, captured and scientists' presentations
// are: its own memory and animation buffer, the pointer and music back
// after.
void Wrapped_Room(const char* room, int count, const std::int16_t* items, int words,
                  const char* caption) {
  Push_Block(screen_seg);
  Set_File_Animation_Buffer(Allocate_Next_Block(screen_seg, ROOM_ANIMATION_BUFFER));
  Science_Room(room, count, items, words, caption);
  Reset_File_Animation_Buffer();
  Pop_Block(screen_seg);
  Daro_Reset_Mouse_Picture();
  Play_Background_Music();
}

bool Room_Can_Show() {
  return Empire_Screen_Can_Show(SCIENCE_ARCHIVE) && Empire_Screen_Can_Show(DARO_TEXT_ARCHIVE);
}

}  // namespace

void Show_Off_Researched_Tech(int player_index) {
  const s_player& pl = player[player_index];
  const int field = Researched_Field(pl);
  std::int16_t items[MAX_FIELD_APPLICATIONS];
  int n = 0;
  if (field != 0) {
    for (int a : technology_fields[field].applications) {
      if (a > 0 && a < NUM_TECH_APPLICATIONS && pl.tech_app[a] == 3) {
        items[n++] = static_cast<std::int16_t>(a);
      }
    }
  }
  if (n == 0) {
    Clear_Fields();
    Fast_Fade_Out();
    return;
  }
  char caption[kCaptionSize];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_CAPTION_RESEARCHED, caption, sizeof caption);
  Decode_Text_Field(caption, field, sizeof caption);
  char room[20];
  std::snprintf(room, sizeof room, "SR_R%x_SC.LBX", static_cast<unsigned>(pl.race & 0xFF));
  Science_Room(room, n, items, n, caption);
}

void Show_Off_Stolen_Tech(int application, int victim, int mode) {
  Log_Service_Call("Show_Off_Stolen_Tech", {application, victim, mode});
  if (!Room_Can_Show() || application <= 0 || application >= NUM_TECH_APPLICATIONS) return;
  char caption[kCaptionSize];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_CAPTION_STOLEN, caption, sizeof caption);
  Decode_Text_Tech_And_Other_Name(caption, PLAYER_NUM, application, victim, sizeof caption);
  const std::int16_t item = static_cast<std::int16_t>(application);
  Wrapped_Room(Cache_Player_Spy_Anim(), 1, &item, 1, caption);
}

void Show_Off_Captured_Tech(const std::int16_t* applications, int count, int planet_index) {
  Log_Service_Call("Show_Off_Captured_Tech", {count, planet_index});
  if (!Room_Can_Show() || applications == nullptr || count <= 0) return;
  const int s = planet_index >= 0 && planet_index < planet_count ? planet[planet_index].star : -1;
  char caption[kCaptionSize];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_CAPTION_CAPTURED, caption, sizeof caption);
  Decode_Text_System(caption, s, sizeof caption);
  Wrapped_Room(Cache_Player_Trooper_Anim(), count, applications, count, caption);
}

void Scientist_With_Tech(int player_index, int application) {
  if (!Room_Can_Show() || player_index < 0 || player_index >= MAX_PLAYERS) return;
  char caption[kCaptionSize];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_CAPTION_SCIENTIST, caption, sizeof caption);
  Decode_Text_Name_And_Tech(caption, PLAYER_NUM, application, sizeof caption);
  const std::int16_t item = static_cast<std::int16_t>(application);
  Wrapped_Room(Cache_Other_Scientist_Anim(player_index), 1, &item, 1, caption);
}
