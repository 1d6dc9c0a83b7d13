#pragma once

#include <string>
#include <string_view>

#include "checkov/CheckovFramework.h"

namespace vostrela::checkov {

/// Chooses the framework for a file by its name and, for YAML, by its content. Never fails.
class FrameworkDetector {
 public:
  static CheckovFramework detect(const std::string& path);
  static CheckovFramework detectFromContent(const std::string& path);
  static CheckovFramework detectFromContentString(std::string_view text);
};

}  // namespace vostrela::checkov
