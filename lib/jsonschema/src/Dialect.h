#pragma once

#include <optional>
#include <string_view>

#include "json/Tree.h"
#include "jsonschema/Schema.h"

namespace jsonschema {

/// Which keywords a schema resource has, and what they mean.
struct Dialect {
  Draft draft;
  bool hasApplicators = true;
  bool hasUnevaluated = true;
  bool hasValidation = true;

  /// Before 2019-09, everything beside a "$ref" is ignored.
  bool referenceStandsAlone() const { return draft < Draft::Draft2019; }
};

/// The draft whose meta-schema the URI names, in http or https and with or without "#".
std::optional<Draft> draft_named_by(std::string_view uri);

/// The dialect that a meta-schema of someone's own defines. Throws SchemaError when it requires an
/// unknown vocabulary.
Dialect dialect_defined_by(json::Value meta_schema, Draft fallback);

std::optional<json::Tree> built_in_meta_schema(std::string_view uri);

}  // namespace jsonschema
