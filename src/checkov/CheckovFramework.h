#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "text/Unicode.h"

namespace vostrela::checkov {

/// The kinds of file that the scanner can be told to expect.
enum class CheckovFramework { TERRAFORM, KUBERNETES, CLOUDFORMATION, DOCKERFILE, YAML };

inline constexpr std::array<std::string_view, 5> kFrameworkValues = {
    "terraform", "kubernetes", "cloudformation", "dockerfile", "yaml"};

/// The name on the scanner's command line.
constexpr std::string_view value(CheckovFramework framework) {
  return kFrameworkValues[static_cast<std::size_t>(framework)];
}

/// In any letter case.
inline std::optional<CheckovFramework> framework_named(std::string_view name) {
  for (std::size_t index = 0; index < kFrameworkValues.size(); ++index) {
    if (text::equals_ignoring_case(name, kFrameworkValues[index])) {
      return static_cast<CheckovFramework>(index);
    }
  }
  return std::nullopt;
}

}  // namespace vostrela::checkov
