// Planted by the link check's tests as an object of the model: a rule that
// redraws the main screen's stars through a declaration of its own, which
// no service declares.
void Draw_Stars();
void Planted_Model_Call();

void Planted_Model_Call() {
  Draw_Stars();
}
