#pragma once

#include <optional>
#include <string>

#include "jsonstructure/Validation.h"

namespace jsonstructure {

/// Every fault of a schema document. Relative imports are read beside `file`.
Findings validate_schema(json::Value schema, const Options& options,
                         const std::optional<std::string>& file = {});

}  // namespace jsonstructure
