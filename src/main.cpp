#include <cstdio>
#include <cstring>

// Placeholder entry until the full-screen program lands: answers the version only.
int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "-V") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    std::puts("inkra 0.1.10");
  }
  return 0;
}
