// The story's clips and the attackers' room. Popup clips play over the main
// screen in a frame (volumes saved and put back); full-screen clips play one
// after the other with the pointer hidden. The attackers' room shows the
// attackers from beyond with one of their taunts until a click.
#pragma once
#include <cstdint>

constexpr const char* ATTACKERS_ROOM_ARCHIVE = "ziroroom.LBX";
constexpr const char* ATTACKERS_TAUNT_ARCHIVE = "ziromsg.LBX";
constexpr int ATTACKERS_ROOM_POINTER = 0;  // with the room's palette
constexpr int ATTACKERS_ROOM_PICTURE = 1;
// Taunts: 200-byte records, entry language x 8 + group x 4 + variant.
constexpr int ATTACKERS_TAUNT_SIZE = 200;
constexpr int ATTACKERS_TAUNT_GROUPS = 2;  // 0 the first attack, 1 later ones
constexpr int ATTACKERS_TAUNT_VARIANTS = 4;
constexpr int ATTACKERS_ROOM_MESSAGE_SIZE = 210;

// The popup frame around a clip ("MAINPUPS.LBX").
constexpr const char* CLIP_FRAME_ARCHIVE = "MAINPUPS.LBX";
constexpr int CLIP_FRAME_ENTRY = 83;

// The clip archives of the popup clips.
constexpr const char* AMOEBA_CLIP = "AMEBAFIN.LBX";
constexpr const char* PLANET_DESTRUCTION_CLIP = "PLNTDFIN.LBX";
constexpr const char* DIMENSIONAL_PORTAL_CLIP = "DIMTVFIN.LBX";
// Open flag of the clips that sit higher on the screen.
constexpr std::uint32_t CLIP_FLAG_HIGH = 0x100000;
constexpr std::uint32_t CLIP_FLAG_WIN = 0x400;

// The taunt of the group (0 or 1) with a variant drawn (a display draw).
void Get_Zirodoz_Room_Message(int group, char* out, int size);
// The room's text of the last call.
const char* Zirodoz_Room_Message();
// The popup frame: the volumes saved (the music raised to the effects'
// volume) and the mini main screen with the frame drawn beneath the clip.
void Do_Cinematic_Popup_Setup();
void Do_Cinematic_Popup_Cleanup();
// Mode 3 fades the palette in, any other mode out.
void Smack_Fade(int mode);
// The current frame of the clip playing, at its place on the screen.
void Draw_Smack_Screen();
// 1 with a chance of 10 % (a display draw).
int Check_Show_Main_Zirodoz_Room_Screen();
