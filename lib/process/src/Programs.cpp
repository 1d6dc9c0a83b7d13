/*
 * Finds the executable that a command name stands for: a name with a slash is taken as a path,
 * others are tried in the folders of PATH in order.
 */
#include "process/Programs.h"

#include <unistd.h>

#include <cstdlib>

#include "io/Files.h"
#include "text/Unicode.h"

namespace process {
namespace {

bool is_executable(const std::string& path) {
  return io::is_regular_file(path) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> find_program(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    return is_executable(name) ? std::optional(name) : std::nullopt;
  }
  const char* search_path = std::getenv("PATH");
  for (const auto folder : text::split(search_path ? search_path : "/bin:/usr/bin", ':')) {
    // An empty entry in PATH means the current folder.
    std::string path = std::string(folder.empty() ? "." : folder) + '/' + name;
    if (is_executable(path)) return path;
  }
  return std::nullopt;
}

}  // namespace process
