#pragma once

#include <optional>
#include <string>

#include "tembra/spec/SpecNode.h"

namespace tembra::spec {

/// One parameter of an exposed or a consumed operation.
struct InputParameterSpec {
  std::string name;
  /// A JSON Schema type; without one, any value will do.
  std::optional<std::string> type;
  std::optional<std::string> description;
  std::optional<std::string> pattern;
  /// Where the value travels over HTTP: "path", "query", "header" or "body".
  std::optional<std::string> in;
  bool required = false;
  /// Consumed operations only: a template for the value that is sent when the step gives none.
  json::Tree value;
  /// The same with each scalar as written: a path, query or header takes `0123` as it stands.
  json::Tree writtenValue;

  static InputParameterSpec read(const SpecNode& node);
};

}  // namespace tembra::spec
