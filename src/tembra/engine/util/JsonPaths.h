#pragma once

#include <string>
#include <string_view>

namespace tembra::engine {

/// Puts the names that hold blanks in brackets: "$.First Name" becomes "$['First Name']".
std::string fixJsonPathWithSpaces(std::string_view path);

}  // namespace tembra::engine
