// Planted by the link check's tests as an object of the UI kit: it removes a
// ship through the main screen's rules, which the UI kit may not call.
void Kill_Ship(int ship_index);
void Planted_Ui_Kit_Call();

void Planted_Ui_Kit_Call() {
  Kill_Ship(0);
}
