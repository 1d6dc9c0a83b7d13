#include "Closest.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "Children.h"
#include "Reasons.h"

namespace jsonschema {
namespace {

bool fails_on_tag(const Explanation& branch, std::optional<std::size_t> position) {
  return branch.wrongTag && branch.wrongTag->position == position;
}

/// The position of the member whose constant rules out the most branches.
std::optional<std::size_t> find_discriminator(Branches branches) {
  std::map<std::size_t, std::size_t> counts;
  for (const auto& branch : branches) {
    if (branch->wrongTag && branch->wrongTag->isConstant()) ++counts[branch->wrongTag->position];
  }
  if (counts.empty()) return std::nullopt;
  return std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; })
      ->first;
}

std::size_t find_closest(Branches branches) {
  const auto discriminator = find_discriminator(branches);
  // The weightiest sign of a wrong branch comes first.
  const auto distance = [&](const auto& branch) {
    const auto known_children = static_cast<std::ptrdiff_t>(branch->evaluated.countExpected());
    return std::tuple(branch->hasWrongType, !branch->expected.isEmpty(), known_children == 0,
                      fails_on_tag(*branch, discriminator), -known_children,
                      branch->wrongTag.has_value(), -static_cast<std::ptrdiff_t>(branch->depth),
                      branch->weight);
  };
  return std::ranges::min_element(branches, {}, distance) - branches.begin();
}

/// What the branches would accept in place of the wrong tag, if it tells them apart.
std::optional<Expectation> merge_tags(Branches branches, const WrongTag& tag) {
  Expectation merged;
  for (const auto& branch : branches) {
    if (fails_on_tag(*branch, tag.position)) merged.merge(branch->wrongTag->expected);
  }
  const auto is_own = [&](const Allowed* list) {
    return std::ranges::any_of(tag.expected.values, [&](const Allowed* own) {
      return own == list || own->values() == list->values();
    });
  };
  if (std::ranges::all_of(merged.values, is_own)) return std::nullopt;
  return merged;
}

}  // namespace

void explain_alternatives(std::string_view keyword, Branches branches, json::Value value,
                          Explanation& explanation) {
  if (branches.empty()) return explanation.fail(keyword, reasons::nothing_allowed);
  const std::size_t number = find_closest(branches);
  const Explanation& closest = *branches[number];
  explanation.mentionsAlternatives = true;

  // Where a type or a listed value is at fault, those of all branches are of interest.
  if (!closest.expected.isEmpty()) {
    Expectation expected;
    for (const auto& branch : branches) expected.merge(branch->expected);
    explanation.hasWrongType |= closest.hasWrongType;
    explanation.evaluated.addAll();
    return explanation.failExpectation(keyword, expected, value);
  }
  if (const auto expected =
          closest.wrongTag ? merge_tags(branches, *closest.wrongTag) : std::nullopt) {
    const std::size_t position = closest.wrongTag->position;
    auto tag = std::make_shared<Explanation>();
    tag->failExpectation(keyword, *expected, child_at(value, position));
    for (const auto& branch : branches) explanation.evaluated.merge(branch->evaluated);
    return explanation.addCause({Step::Kind::ToChild, position}, std::move(tag));
  }

  // Only the innermost choice is mentioned, or each fault would drag a chain of these along.
  if (!closest.mentionsAlternatives && branches.size() > 1) {
    const auto reason = [count = branches.size(), number] {
      return reasons::no_alternative(count, number);
    };
    explanation.entries.emplace_back(Failure{keyword, reason});
  }
  explanation.addCause({}, branches[number]);
}

}  // namespace jsonschema
