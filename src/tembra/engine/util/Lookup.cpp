/*
 * Filters an array found among the variables down to the entries whose member equals the wanted
 * value, and returns copies in a new tree, in source order with duplicates kept.
 */
#include "tembra/engine/util/Lookup.h"

#include <vector>

#include "errors/Errors.h"
#include "json/Builder.h"
#include "json/Compare.h"
#include "tembra/engine/util/Mustache.h"

namespace tembra::engine {
namespace {

bool is_plain(json::Value value) {
  return value.isString() || value.isNumber() || value.isBoolean();
}

// Tables and XML have only texts, so 7 also finds "7".
bool matches(json::Value value, json::Value wanted) {
  // An entry without the member never matches, even when null is wanted.
  if (value.isMissing()) return false;
  // Text is compared only when exactly one side is a string; two numbers or two strings go to the
  // JSON comparison.
  if (is_plain(value) && is_plain(wanted) && value.isString() != wanted.isString()) {
    return value.text() == wanted.text();
  }
  return json::equivalent(value, wanted);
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
  for (const json::Value entry : source.elements()) {
    if (matches(mustache::find(entry, step.member), wanted)) found.push_back(builder.copy(entry));
  }
  return builder.finish(builder.array(found));
}

}  // namespace tembra::engine
