#include <cstdio>

int main() {
  std::puts("KORVAN: the interactive mode is not built yet.");
  return 0;
}
