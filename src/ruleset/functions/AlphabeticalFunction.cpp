/*
 * Checks the order of an array's elements or an object's member names, and reports at most one
 * message, which does not say where the order breaks. evaluate sorts out the kinds; check_array
 * turns elements into text keys first, while member names are compared directly. Equal neighbours
 * pass.
 */
#include "ruleset/functions/AlphabeticalFunction.h"

#include <algorithm>
#include <span>
#include <vector>

#include "json/Writer.h"
#include "ruleset/functions/Arguments.h"
#include "text/Utf8.h"

namespace vostrela::ruleset::functions {
namespace {

// Compares UTF-16 code units, so "Zeta" comes before "alpha": Z is 0x5A and a is 0x61.
bool comes_before(std::string_view left, std::string_view right) {
  return text::compare_utf16(left, right) < 0;
}

Messages check_array(std::span<const json::Value> elements,
                     const std::optional<std::string>& keyed_by) {
  // Returns before `keyedBy` is looked up, so a lone element without that field passes.
  if (elements.size() < 2) return {};
  std::vector<std::string> keys;
  keys.reserve(elements.size());
  for (const json::Value element : elements) {
    const json::Value key = keyed_by ? element[*keyed_by] : element;
    if (keyed_by && !key.isString()) return {"Array element missing field '" + *keyed_by + "'"};
    // Only elements compared by themselves can be something other than strings here. Their compact
    // JSON is compared as text, so 10 sorts before 9.
    keys.push_back(key.isString() ? key.text() : json::write_compact(key));
  }
  if (std::ranges::is_sorted(keys, comes_before)) return {};
  return {"Values are not in alphabetical order"};
}

}  // namespace

Messages AlphabeticalFunction::evaluate(json::Value value, json::Value options) const {
  if (is_nullish(value)) return {"Value must not be null for alphabetical check"};
  if (value.isArray()) return check_array(value.elements(), string_option(options, "keyedBy"));
  if (!value.isObject()) return {"Value must be an array or object for alphabetical check"};
  if (std::ranges::is_sorted(value.members(), comes_before, &json::Member::name)) return {};
  return {"Object keys are not in alphabetical order"};
}

}  // namespace vostrela::ruleset::functions
