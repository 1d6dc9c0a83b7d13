/*
 * Translates between the type names of a schema and sets of type bits, both ways over one table.
 */
#include "Types.h"

#include <utility>
#include <vector>

#include "text/Unicode.h"

namespace jsonschema {
namespace {

constexpr std::pair<std::string_view, Types> kNames[] = {
    {"string", kStrings},
    {"number", kNumbers},
    {"integer", kIntegers},
    {"boolean", bit_of(json::Kind::Boolean)},
    {"object", kObjects},
    {"array", kArrays},
    {"null", bit_of(json::Kind::Null)},
};

}  // namespace

std::optional<Types> types_named(std::string_view name, Draft draft) {
  // The table holds the draft 4 meaning, under which 1.0 is no integer.
  if (name == "integer" && draft != Draft::Draft4) return kIntegers | kWholeDecimals;
  for (const auto& [known, types] : kNames) {
    if (name == known) return types;
  }
  return std::nullopt;
}

std::string describe_types(Types types) {
  std::vector<std::string_view> names;
  for (const auto& [name, named] : kNames) {
    // A name needs its whole set among the bits left. "number" comes first and takes the integer
    // bits, so "integer" is not listed beside it.
    if ((types & named) != named) continue;
    names.push_back(name);
    types &= ~named;
  }
  return text::join(names, " or ");
}

}  // namespace jsonschema
