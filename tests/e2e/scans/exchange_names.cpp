// The racing account of the scan and storage tests: swaps two names (renameat2 RENAME_EXCHANGE) again
// and again until it is killed, so that a name is a directory at one moment and a link the next.
#include <fcntl.h>
#include <stdio.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: exchange-names PATH PATH\n");
    return 2;
  }
  for (;;) {
    if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
      std::perror("renameat2");
      return 1;
    }
  }
}
