// Linked with every object of the engine libraries and nothing of the game:
// an engine call into the game leaves an undefined symbol and fails the link.
int main() {
  return 0;
}
