// Planted by the link check's tests as an object of the computer players: it
// asks the battle screen's own rules whether a combatant is shown, through a
// declaration of its own that no service declares.
bool Ship_On_Screen(int slot);
bool Planted_Subsystem_Call();

bool Planted_Subsystem_Call() {
  return Ship_On_Screen(0);
}
