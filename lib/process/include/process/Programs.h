#pragma once

#include <optional>
#include <string>

namespace process {

/// The executable file that a path names, or that PATH has under a bare name.
std::optional<std::string> find_program(const std::string& name);

}  // namespace process
