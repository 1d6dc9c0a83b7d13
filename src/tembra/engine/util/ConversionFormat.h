#pragma once

#include <optional>
#include <string_view>

namespace tembra::engine {

/// The formats from which the answer of a consumed API is converted to JSON.
enum class ConversionFormat { JSON, XML, YAML, CSV, TSV, PSV, HTML, MARKDOWN, PROTOBUF, AVRO };

std::string_view display(ConversionFormat format);

std::string_view media_type_of(ConversionFormat format);

/// Ignores letter case.
std::optional<ConversionFormat> fromDisplay(std::string_view name);

}  // namespace tembra::engine
