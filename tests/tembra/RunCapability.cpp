#include <csignal>
#include <filesystem>
#include <iostream>

#include "errors/Errors.h"
#include "tembra/Capability.h"

// Runs the capability of a YAML file, without step handlers, for the end-to-end tests.
int main(int argc, char** argv) {
  std::signal(SIGPIPE, [](int) {});
  try {
    if (argc != 2) throw errors::InvalidArgumentError("usage: run_capability FILE");
    const std::filesystem::path file = argv[1];
    tembra::Capability(tembra::spec::TembraSpec::load(file), file.parent_path()).start();
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "Error: " << errors::describe(failure) << '\n';
    return 2;
  }
}
