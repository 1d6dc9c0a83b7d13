#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/SpecNode.h"

namespace tembra::spec {

/// One value of an operation's answer, and where it is taken from.
struct OutputParameterSpec {
  std::optional<std::string> name;
  std::optional<std::string> type;
  /// A JSONPath.
  std::optional<std::string> mapping;
  /// A constant or a template, in place of `mapping`.
  json::Tree value;
  std::optional<int> maxLength;
  /// The members of an object.
  std::vector<OutputParameterSpec> properties;
  /// The shape of each element of an array.
  std::shared_ptr<const OutputParameterSpec> items;

  static OutputParameterSpec read(const SpecNode& node);
};

}  // namespace tembra::spec
