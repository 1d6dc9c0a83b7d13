#pragma once

#include <memory>
#include <optional>
#include <string>

#include "jsonstructure/Validation.h"

namespace jsonstructure {

/// A compiled schema. Copies share it, and any thread may use it.
class InstanceValidator {
 public:
  /// Takes any tree, also the missing value. Relative imports are read now, beside `file`.
  InstanceValidator(json::Tree schema, const Options& options,
                    const std::optional<std::string>& file = {});

  /// When faults leave the schema's meaning open, they are the findings of every instance.
  Findings validate(json::Value instance) const;

 private:
  struct State;

  std::shared_ptr<const State> state_;
};

}  // namespace jsonstructure
