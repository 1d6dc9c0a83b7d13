/*
 * Runs compiled schema nodes over an instance and collects findings. check judges the type, then
 * the node's rules, which call back into the evaluator for nested schemas. matches turns findings
 * off through quiet_, so trying an alternative yields just a verdict. Depth, steps, kept verdicts
 * and reported faults last for one run; the depth and pattern limits throw GivenUp, which ends it
 * with a last finding.
 */
#include "instance/Evaluator.h"

#include <bit>
#include <vector>

#include "instance/Composition.h"
#include "instance/Constraints.h"
#include "instance/Shapes.h"
#include "json/Readers.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

// Enough for the deepest tree with a reference and a union on each of its levels.
constexpr std::size_t kMaxDepth = 3 * json::kMaxNesting;
// Alternatives that lead to the same schemas take exponential time unless verdicts are kept.
// Keeping only the costly ones spares an ordinary document the bookkeeping.
constexpr std::size_t kCostlySteps = 100;

/// Thrown when no verdict can be reached.
struct GivenUp {
  Finding finding;
};

// Kept out of line so that building the finding takes no stack in check, which recurses deeply.
[[noreturn, gnu::noinline]] void give_up_on_depth(const Place& at) {
  throw GivenUp{{Severity::Error, "INSTANCE_MAX_DEPTH_EXCEEDED",
                 "Validation stopped at " + std::to_string(kMaxDepth) + " nested schemas",
                 at.path()}};
}

std::string describe(const Type& type) {
  const std::string name(type.name);
  return type.hint.empty() ? name : name + " (" + std::string(type.hint) + ")";
}

}  // namespace

std::string Place::path() const {
  std::vector<const Place*> way;
  // Steps are gathered from the value up to the root and then written in reverse. The root has no
  // parent and adds nothing, so its path is empty.
  for (const Place* place = this; place->parent != nullptr; place = place->parent) {
    way.push_back(place);
  }
  std::string pointer;
  for (; !way.empty(); way.pop_back()) {
    const Place& step = *way.back();
    json::append_to_pointer(pointer,
                            step.parent->value.isArray() ? std::to_string(step.index) : step.name);
  }
  return pointer;
}

Findings Evaluator::evaluate(const Node& root, json::Value instance) {
  Evaluator evaluator;
  try {
    evaluator.check(root, {instance});
  } catch (GivenUp& given_up) {
    // Pushed directly: the throw may have left quiet_ set, and fail would then drop the finding.
    // Earlier findings stay.
    evaluator.findings_.push_back(std::move(given_up.finding));
  }
  return std::move(evaluator.findings_);
}

bool Evaluator::check(const Node& node, const Place& at) {
  ++steps_;
  // On a value of the wrong type the rules are not run, so it gives one finding here.
  if (const char* code = node.type->fault(at.value)) {
    return fail(at, code,
                [&] { return "Expected " + describe(*node.type) + ", found " + show(at.value); });
  }
  const bool is_primitive = node.is(kPrimitive);
  // Returns before the depth is counted, so a plain value costs one step and no more.
  if (is_primitive && node.rules.empty()) return true;

  if (++depth_ > kMaxDepth) give_up_on_depth(at);
  bool valid = is_primitive || checkType(node, at);
  for (const Rule& rule : node.rules) {
    if (!valid && quiet_) break;
    valid &= rule.keyword->extension == Extension::Composition ? check_composition(rule, at, *this)
                                                               : check_constraint(rule, at, *this);
  }
  --depth_;
  return valid;
}

bool Evaluator::checkType(const Node& node, const Place& at) {
  switch (node.type->family) {
    case kReference: return check(*node.targets.front(), at);
    case kUnion: return checkUnion(node, at);
    case kTuple: return check_tuple(node, at, *this);
    case kChoice: return check_choice(node, at, *this);
    default:
      if (at.value.isObject()) return check_members(node, at, *this);
      return check_elements(node, at, *this);
  }
}

bool Evaluator::checkUnion(const Node& node, const Place& at) {
  for (const Node* target : node.targets) {
    if (matches(*target, at)) return true;
  }
  return fail(at, "INSTANCE_TYPE_MISMATCH", [&] {
    std::vector<json::Value> names;
    for (const json::Value member : node.source["type"].elements()) {
      names.push_back(member.isObject() ? member["$ref"] : member);
    }
    return "Expected one of the types " + show_all(names) + ", found " + show(at.value);
  });
}

bool Evaluator::matches(const Node& node, const Place& at) {
  const auto words = std::bit_cast<std::array<std::uintptr_t, 2>>(at.value);
  // The selector belongs to the question because it exempts one member from the ban on additional
  // ones, which can change the verdict.
  const Question question = {std::bit_cast<std::uintptr_t>(&node),
                             std::bit_cast<std::uintptr_t>(at.selector), words[0], words[1]};
  // A primitive without rules takes one step, so its verdict is not among the costly ones and the
  // lookup is spared.
  if (!node.is(kPrimitive) || !node.rules.empty()) {
    if (const auto known = costlyVerdicts_.find(question); known != costlyVerdicts_.end()) {
      ++steps_;
      return known->second;
    }
  }
  const bool was_quiet = std::exchange(quiet_, true);
  const std::size_t steps_before = steps_;
  const bool valid = check(node, at);
  // Restores the earlier value instead of false, since calls of matches nest.
  quiet_ = was_quiet;
  // An inner question of 150 steps is kept and then counts as 1, so an outer one that asks it
  // twice may stay below the limit itself.
  if (steps_ - steps_before > kCostlySteps) {
    costlyVerdicts_.emplace(question, valid);
    steps_ = steps_before + 1;  // what it costs from now on
  }
  return valid;
}

bool Evaluator::checkOnce(const Node& node, const Place& at) {
  if (matches(node, at)) return true;
  // The quiet run comes first; a second one reports the faults. Several ways to the same node and
  // path report them once, yet the answer is false each time.
  if (!quiet_ && reported_.emplace(&node, at.path()).second) check(node, at);
  return false;
}

bool Evaluator::search(const regex::Pattern& pattern, std::string_view text, const Place& at) {
  try {
    return pattern.search(text);
  } catch (const regex::LimitError& limit) {
    throw GivenUp{{Severity::Error, "INSTANCE_PATTERN_INVALID",
                   std::string("Validation stopped: ") + limit.what(), at.path()}};
  }
}

}  // namespace jsonstructure
