// The diplomacy screen: the human (the listener) and another empire's
// ambassador in his room, the ambassador's statement printed under him and
// the human's menus as list fields at the left. The conversation a computer
// begins (its pending message or sneak-attack statement, and the human's
// answer) and the one the human opens from the races screen both run here.
// Without a screen to draw on or input to answer, the conversation is held
// without pictures and the human gives the neutral answers.
#pragma once
#include <cstdint>

#include "game/diplomacy/screen/statement.h"
#include "game/diplomacy/screen/texts.h"
#include "game/model/player.h"

constexpr const char* DIPLOMAT_ARCHIVE = "DIPLOMAT.LBX";
// Pictures of "DIPLOMAT.LBX": the race's hand pointer, then per race its
// room and its ambassador's animation.
constexpr int DIPLOMAT_HAND = 0;  // + race
constexpr int DIPLOMAT_HANDS = NUM_STOCK_RACES;
constexpr int DIPLOMAT_ROOM = DIPLOMAT_HAND + DIPLOMAT_HANDS;  // + 2 x race
constexpr int DIPLOMAT_AMBASSADOR = DIPLOMAT_ROOM + 1;         // + 2 x race
constexpr int DIPLOMAT_RACES = NUM_RACES;
constexpr int DIPLOMAT_ENTRIES = DIPLOMAT_ROOM + 2 * DIPLOMAT_RACES;

// The screen's palette, and the colour of the title (the ambassador's name)
// by his empire's banner colour 0..7.
constexpr int DIPLOMACY_PALETTE = 8;
constexpr std::uint8_t DIPLOMACY_TITLE_COLORS[8] = {243, 240, 253, 227, 245, 235, 244, 241};

// What the human may do.
constexpr std::uint8_t AMBASSADOR_ONLY_SPEAKS = 0;
constexpr std::uint8_t AMBASSADOR_TALKS = 1;
constexpr std::uint8_t AMBASSADOR_AWAITS_ANSWER = 2;
// Statements of 1000 and more are answers of the network's conversations,
// never drawn.
constexpr int RESPONSE_NETWORK_FIRST = 1000;
// The statement is a text of the screen's own (Diplomacy_Set_Text).
constexpr int RESPONSE_TEXT = -2;

extern std::uint8_t current_ambassador;
// Who hears the ambassador: the human at the screen, or his hot-seat partner
// while he answers before the first one's ambassador.
extern std::uint8_t diplomacy_listener;
extern std::uint8_t ambassador_option;
extern std::int16_t response_message;
extern std::int16_t old_response_message;
extern char diplomacy_message[STATEMENT_TEXT_SIZE];
extern std::int16_t diplomacy_current_music;
extern std::int16_t diplomacy_good_music;
extern std::int16_t diplomacy_bad_music;

// The conversation's pictures and input may be shown now.
bool Diplomacy_Screen_Can_Show();
// The entry decision: the statement the ambassador opens with and what the
// human may do (the two are written to response_message and
// ambassador_option).
void Diplomacy_Entry_Decision(int human, int ambassador);
// Sets up the pointer, texts, music themes and pictures of the ambassador;
// draws the room and lets his animation play in.
void Diplomacy_Fade_In();
// The screen's draw function, also the one of the network talk's synch mode
// and of the ambassador's coming in.
void Draw_Diplomacy_Screen();
void Draw_Diplomacy_Synch_Mode();
void Draw_Diplomacy_Fade_In_Screen();
// The ambassador's animation from its first frame (the coming in skipped)
// or its second, drawn once when the animations are off.
void Setup_Ambassador_Pic(bool skipped);
// The frame the ambassador's animation stands at.
int Diplomacy_Ambassador_Frame();
// The race theme (good) or the general theme becomes the music played.
void Start_Diplomacy_Music(bool good);
// Shows a text of the screen's own in the statement's place.
void Diplomacy_Set_Text(const char* text);
// The current statement until the human clicks or presses a key.
void Diplomacy_Display_Response();
// A list of lines under a prompt at the menu's place: at most 8 lines; with
// cancel the cancel text follows as a last line, without it the last line
// given refuses. The chosen line's index, or -1 for Escape, cancel or the
// refusing line. Enable flags may be null (all enabled).
int Diplomacy_Generic_List(int count, const char (*lines)[DIPLOMACY_TEXT_SIZE], bool with_cancel,
                           const char* prompt, const std::int8_t* enabled = nullptr);
// A list field of lines at the menu's place: the chosen line or -1. With
// help entries (one a line, -1 none) each line explains itself on a right
// click and the rest of the screen with the screen's help; without them the
// whole screen shows full_help.
// The list's title stands at top (the menu's place unless given).
constexpr int DIPLOMACY_MENU_Y = 118;
int Diplomacy_Menu(const char* title, int count, const char* const* lines,
                   const std::int8_t* enabled, const std::int16_t* help,
                   int full_help = HELP_DIPLOMACY_SCREEN, int top = DIPLOMACY_MENU_Y);
// The font of the screen's texts in its normal or special colours.
void Set_Diplomacy_Text_Font(bool special);
// The statement (built anew when it changed), the title and the music of
// the statement: what every page of the conversation shows.
void Draw_Diplomacy_Words();
// The ambassador's room again on the back page, in its palette (after the
// star-system picker).
void Diplomacy_Show_Room();
// The help regions of a menu's lines (one font height each, below the
// title) and the whole screen's region after them; none while a human
// ambassador at another machine is shown.
void Setup_Diplomacy_Help(int count, const std::int16_t* help);
void Setup_Full_Screen_Diplomacy_Help(int help);
// Closes the screen: music, draw function, fields, memory.
void Diplomacy_Close();
