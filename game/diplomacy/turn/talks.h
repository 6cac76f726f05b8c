// A computer empire's message to a human and what the human's answer does:
// treaties, wars, gifts and demands carried out.
#pragma once

// Carries out the gift or demand that the giver's record names for the
// receiver (the first of tribute, technology, money and star that is set).
void Npc_Give_Gift(int giver, int receiver);
// The computer is pleased that the human gave in: relation up, offences
// forgiven both ways.
void Accepted_Npc_Demand_Resolution(int human, int computer);
// What a message that only informs does once the human has read it.
void Npc_Message_Read(int empire, int human, int message);
// What the human's answer (0 accepted, 1 refused, -1 left) to the
// interactive message does; the statement the ambassador says then (0 none).
int Npc_Message_Answered(int empire, int human, int message, int answer);
// The conversation without its pictures: the message (the sneak-attack
// statement with sneak 1), the human's answer through the service boundary
// and its effects.
void Npc_Conversation(int empire, int sneak);
// Every pending message of the other empires to the local human, then
// cleared: the plain round, for a local game without ignored empires. The
// turn reports run their own round instead, which also skips the empires
// the human ignores and, in a network or modem game, first clears each
// interactive message with the other machines; nothing calls this one.
void Npc_Display_Diplomacy_Messages();
// Takes the human's next queued answer (Queue_Human_Answer); false when
// none is queued.
bool Take_Queued_Human_Answer(int* answer);
