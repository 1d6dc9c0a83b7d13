#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "json/Tree.h"

// JSON Structure: the core language with its validation, conditional composition and import
// extensions.
namespace jsonstructure {

struct Options {
  /// Whether "format" is asserted; otherwise it is an annotation.
  bool strictFormatValidation = false;
  bool allowImport = false;
  /// What an import finds by its key or by its "$id", before any file.
  std::map<std::string, json::Tree, std::less<>> externalSchemas{};
};

enum class Severity { Error, Warning };

struct Finding {
  Severity severity;
  /// Of the language's shared catalogue, such as INSTANCE_ENUM_MISMATCH.
  std::string code;
  std::string message;
  /// A JSON Pointer into the validated value.
  std::string path;

  bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

}  // namespace jsonstructure
