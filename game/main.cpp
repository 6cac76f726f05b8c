// astrarch: the game's entry. The start-up road lives in game/model.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("Astrarch\n");
  return 0;
}
