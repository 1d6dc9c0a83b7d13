/*
 * Collects failures and causes and keeps the summary fields up to date as each is added, so the
 * tree need not be walked again for them. A cause must be complete when it is added, because its
 * depth, weight, height and expectations are copied upwards at that moment.
 */
#include "Explanation.h"

#include <algorithm>
#include <utility>

#include "Reasons.h"
#include "errors/Errors.h"

namespace jsonschema {
namespace {

// Reporting and freeing recurse, and shared causes can chain further than evaluation nests.
constexpr std::size_t kMaxHeight = 10'000;

// More than any message lists.
constexpr std::size_t kMaxValueLists = 1000;

}  // namespace

void Expectation::merge(const Expectation& other) {
  types |= other.types;
  for (const Allowed* list : other.values) {
    if (values.size() < kMaxValueLists) values.push_back(list);
  }
}

bool WrongTag::isConstant() const {
  return std::ranges::all_of(expected.values,
                             [](const Allowed* list) { return list->values().size() == 1; });
}

void Explanation::fail(std::string_view keyword, std::function<std::string()> reason) {
  entries.emplace_back(Failure{keyword, std::move(reason)});
  depth = 0;
  weight += keyword == "type" ? 1.5 : 1;
}

void Explanation::failExpectation(std::string_view keyword, const Expectation& wanted,
                                  json::Value value) {
  fail(keyword, [=] { return reasons::unexpected(wanted, value); });
  // Listed values say more than a type.
  if (expected.values.empty()) expected = wanted;
}

void Explanation::addCause(Step step, std::shared_ptr<const Explanation> cause) {
  std::optional<WrongTag> tag;
  // Only a cause that judged this same value can pass on its positions and expectation. Those of a
  // child or a name refer to another value.
  if (step.kind == Step::Kind::Stay) {
    evaluated.merge(cause->evaluated);
    hasWrongType |= cause->hasWrongType;
    if (expected.isEmpty()) expected = cause->expected;
    tag = cause->wrongTag;
  } else if (step.kind == Step::Kind::ToChild && !cause->expected.values.empty()) {
    tag = {step.position, cause->expected};
  }
  // The first tag stays unless a later one is constant and it is not: a member limited to "x"
  // replaces one that may be "a" or "b".
  if (tag && (!wrongTag || (tag->isConstant() && !wrongTag->isConstant()))) wrongTag = tag;

  mentionsAlternatives |= cause->mentionsAlternatives;
  // A failure directly in a child has depth 0 there and 1 here. Names and subschemas applied in
  // place add no level.
  depth = std::min(depth, cause->depth + (step.kind == Step::Kind::ToChild ? 1 : 0));
  weight += cause->weight;
  height = std::max(height, cause->height + 1);
  if (height > kMaxHeight) throw errors::RuntimeError("JSON Schema references nest too deeply");
  entries.emplace_back(Cause{step, std::move(cause)});
}

}  // namespace jsonschema
