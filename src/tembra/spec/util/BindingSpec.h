#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tembra/spec/SectionEntry.h"

namespace tembra::spec {

/// Values that the document takes from outside, such as credentials.
struct BindingSpec : SectionEntry {
  std::vector<std::string> keys;
  /// A YAML or JSON file; without one, the values come from the ExecutionContext.
  std::optional<std::string> file;
};

struct BindingSpecDeserializer {
  static std::shared_ptr<BindingSpec> read(const SpecNode& node) {
    auto binding = std::make_shared<BindingSpec>();
    binding->readEntry(node);
    binding->keys = node["keys"].texts();
    binding->file = node["file"].path();
    return binding;
  }
};

}  // namespace tembra::spec
