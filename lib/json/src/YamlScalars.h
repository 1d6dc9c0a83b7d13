#pragma once

#include "YamlParser.h"
#include "json/Builder.h"

namespace json {

/// Plain and untagged, or tagged with one of the types below.
bool is_typed_by_text(const YamlScalar& scalar);

/// The value of a scalar by the YAML 1.1 types null, bool, int and float. The one-letter booleans
/// and the base-60 numbers stay texts: "y" is mostly a coordinate and "22:22" a port mapping.
Value resolve_scalar(const YamlScalar& scalar, Builder& builder);

}  // namespace json
