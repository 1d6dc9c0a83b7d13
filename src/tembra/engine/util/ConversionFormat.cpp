/*
 * Maps each conversion format to its display name and media type through one table, which the
 * enum's value indexes in both directions.
 */
#include "tembra/engine/util/ConversionFormat.h"

#include <array>
#include <cstddef>

#include "text/Unicode.h"

namespace tembra::engine {
namespace {

struct Names {
  std::string_view display;
  std::string_view mediaType;
};

// Must keep the order of the enum, since its value is the index: YAML is 2 and finds the third
// row. A row out of place would give a wrong name without an error.
constexpr std::array<Names, 10> kNames{{
    {"json", "application/json"},
    {"xml", "application/xml"},
    {"yaml", "application/yaml"},
    {"csv", "text/csv"},
    {"tsv", "text/tab-separated-values"},
    {"psv", "text/plain"},
    {"html", "text/html"},
    {"markdown", "text/markdown"},
    {"protobuf", "application/x-protobuf"},
    {"avro", "avro/binary"},
}};

}  // namespace

std::string_view display(ConversionFormat format) {
  return kNames[static_cast<std::size_t>(format)].display;
}

std::string_view media_type_of(ConversionFormat format) {
  return kNames[static_cast<std::size_t>(format)].mediaType;
}

std::optional<ConversionFormat> fromDisplay(std::string_view name) {
  for (std::size_t index = 0; index < kNames.size(); ++index) {
    if (text::equals_ignoring_case(name, kNames[index].display)) return ConversionFormat(index);
  }
  return std::nullopt;
}

}  // namespace tembra::engine
