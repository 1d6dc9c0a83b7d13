/*
 * Grants more steps and results to counters that ran below zero, in proportion to the document,
 * and throws when that does not lift them back.
 */
#include "Budget.h"

#include <utility>

#include "Program.h"
#include "jsonpath/Errors.h"

namespace jsonpath {

void Budget::extend() {
  // The exchange lets the tree be measured once; later calls go straight to the checks.
  if (!std::exchange(isExtended_, true)) allowFor(root_);
  if (stepsLeft_ < 0) fail("takes too many steps on this document");
  if (resultsLeft_ < 0) fail("selects the same values too many times in this document");
}

void Budget::allowFor(json::Value value) {
  constexpr std::int64_t kStepsPerValue = 200;
  constexpr std::int64_t kResultsPerValue = 2;
  // A string of 1600 bytes earns 200 * (1 + 100) = 20200 steps.
  stepsLeft_ += kStepsPerValue * (1 + std::ssize(value.asString()) / kBytesPerStep);
  resultsLeft_ += kResultsPerValue;
  for (const json::Value element : value.elements()) allowFor(element);
  for (const json::Member& member : value.members()) allowFor(member.value);
}

void Budget::fail(std::string_view problem) const {
  throw LimitError(describe_query(query_) + ' ' + std::string(problem));
}

}  // namespace jsonpath
