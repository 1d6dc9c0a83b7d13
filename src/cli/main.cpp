#include <csignal>
#include <iostream>

#include "cli/VostrelaCli.h"

int main(int argc, char** argv) {
  // A reader that stops early ("| head") must not replace the exit code by a signal. Unlike
  // SIG_IGN, a handler is not passed on to child processes.
  std::signal(SIGPIPE, [](int) {});
  return vostrela::cli::VostrelaCli(std::cout, std::cerr).execute({argv + 1, argv + argc});
}
