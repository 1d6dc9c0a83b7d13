#include "tembra/engine/util/steps/Lookup.h"

#include <string>
#include <string_view>
#include <vector>

#include "errors/Errors.h"
#include "json/Builder.h"
#include "json/Compare.h"
#include "json/Readers.h"
#include "tembra/engine/util/templates/Mustache.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

bool is_plain(json::Value value) {
  return value.isString() || value.isNumber() || value.isBoolean();
}

/// The number that a text is written as in JSON, or the missing value.
json::Tree number_in(json::Value text) {
  const std::string_view written = text.asString();
  const bool may_be = !written.empty() && (written[0] == '-' || text::is_digit(written[0])) &&
                      text::is_digit(written.back());
  if (!may_be) return {};
  try {
    json::Tree number = json::read_whole_json(std::string(written));
    return number.root().isNumber() ? std::move(number) : json::Tree();
  } catch (const json::ParseError&) {
    return {};
  }
}

// Tables and XML have only texts, so 7 also finds "7". A text that fills a template finds the
// numbers of its value: theirs is the engine's own spelling, in which 1e3 is "1000.0".
bool matches(json::Value value, json::Value wanted, json::Value wanted_number) {
  if (value.isMissing()) return false;
  if (is_plain(value) && is_plain(wanted) && value.isString() != wanted.isString()) {
    if (value.isNumber() && wanted_number.isNumber()) {
      return json::compare_numbers(value, wanted_number) == 0 || value.text() == wanted.text();
    }
    return value.text() == wanted.text();
  }
  return json::equivalent(value, wanted);
}

// A number is compared by its value: its text is the engine's own spelling, 1e3 becomes "1000.0".
bool matches_constant(json::Value value, const spec::OperationStepLookupSpec& step) {
  if (value.isString()) return value == step.value.root();
  return step.constant == spec::OperationStepLookupSpec::Constant::Number && value.isNumber() &&
         json::compare_numbers(value, step.number.root()) == 0;
}

}  // namespace

json::Tree look_up(const spec::OperationStepLookupSpec& step, json::Value variables,
                   json::Value wanted) {
  const json::Value source = mustache::find(variables, step.source);
  if (!source.isArray() && !source.isNull()) {
    throw errors::RuntimeError("Lookup '" + step.name + "': " + step.source + " is not an array");
  }
  json::Builder builder;
  std::vector<json::Value> found;
  const bool is_constant = step.constant != spec::OperationStepLookupSpec::Constant::None;
  const json::Tree wanted_number = wanted.isString() ? number_in(wanted) : json::Tree();
  for (const json::Value entry : source.elements()) {
    const json::Value value = mustache::find(entry, step.member);
    if (is_constant ? matches_constant(value, step)
                    : matches(value, wanted, wanted_number.root())) {
      found.push_back(builder.copy(entry));
    }
  }
  return builder.finish(builder.array(found));
}

}  // namespace tembra::engine
