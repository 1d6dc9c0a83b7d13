#include "Budget.h"

#include <string>

#include "errors/Errors.h"

namespace jsonschema {
namespace {

constexpr std::size_t kStepsPerValue = 2000;

std::size_t count_values(json::Value value) {
  std::size_t count = 1;
  for (const json::Value element : value.elements()) count += count_values(element);
  for (const json::Member& member : value.members()) count += count_values(member.value);
  return count;
}

}  // namespace

// The instance is measured only now, as few validations get this far.
void Budget::extendOrGiveUp() {
  limit_ = kBaseSteps + kStepsPerValue * count_values(instance_);
  if (spent_ <= limit_) return;
  throw errors::RuntimeError("JSON Schema validation was given up after " + std::to_string(limit_) +
                             " steps: the schema is too expensive for this document");
}

void Budget::reportLoop(std::string_view reference) {
  throw errors::RuntimeError("JSON Schema references loop or nest too deeply at '" +
                             std::string(reference) + "'");
}

}  // namespace jsonschema
