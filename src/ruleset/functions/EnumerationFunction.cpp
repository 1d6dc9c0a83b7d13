/*
 * Accepts a value whose text form is in a set that prepare builds from the options, so a check is
 * a lookup and not a walk through the list.
 */
#include "ruleset/functions/EnumerationFunction.h"

#include "ruleset/functions/Arguments.h"
#include "text/StringSet.h"

namespace vostrela::ruleset::functions {

EnumerationFunction::Test EnumerationFunction::prepare(json::Value options) const {
  const json::Value values = options["values"];
  text::StringSet allowed;
  // Entries are stored as text, so the number 1 also allows the text "1".
  for (const json::Value entry : values.elements()) allowed.insert(option_text(entry));

  // has_values tells an absent list from an empty one, which have different messages.
  return [has_values = values.isArray(), allowed](json::Value value) -> Messages {
    if (is_nullish(value)) return {"Value must not be null"};
    if (!has_values) return {"Enumeration function requires a 'values' option"};
    if (allowed.size() == 0) return {"Value is not in the allowed list"};
    const std::string text = value.text();
    if (allowed.find(text)) return {};
    return {"Value \"" + text + "\" is not in the allowed list"};
  };
}

}  // namespace vostrela::ruleset::functions
