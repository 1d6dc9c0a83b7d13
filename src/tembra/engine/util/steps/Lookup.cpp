#include "tembra/engine/util/steps/Lookup.h"

#include <vector>

#include "errors/Errors.h"
#include "json/Builder.h"
#include "json/Compare.h"
#include "tembra/engine/util/templates/Mustache.h"

namespace tembra::engine {
namespace {

bool is_plain(json::Value value) {
  return value.isString() || value.isNumber() || value.isBoolean();
}

// Tables and XML have only texts, so 7 also finds "7".
bool matches(json::Value value, json::Value wanted) {
  if (value.isMissing()) return false;
  if (is_plain(value) && is_plain(wanted) && value.isString() != wanted.isString()) {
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
  for (const json::Value entry : source.elements()) {
    const json::Value value = mustache::find(entry, step.member);
    if (is_constant ? matches_constant(value, step) : matches(value, wanted)) {
      found.push_back(builder.copy(entry));
    }
  }
  return builder.finish(builder.array(found));
}

}  // namespace tembra::engine
