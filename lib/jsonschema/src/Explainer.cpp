/*
 * Builds the tree of reasons why a value fails a node. explain() makes one Explanation per failing
 * pair of node and value, and examineKeywords() sends each keyword that applies to the examine()
 * for its rule. These ask the evaluator first and call explain() again for a subschema that said
 * no. Evaluator and explainer share one budget and one dynamic scope, so both resolve dynamic
 * references alike; the explainer's memo lets several causes share a result.
 */
#include "Explainer.h"

#include <utility>
#include <vector>

#include "Closest.h"
#include "Reasons.h"

namespace jsonschema {
namespace {

// An explanation allocates, and takes about as long as this many checks.
constexpr std::size_t kStepsPerExplanation = 10;

}  // namespace

void Explainer::examine(const Assertion auto& rule, const Subject& subject) {
  const json::Value value = subject.value;
  if (rule.accepts(value)) return;
  if constexpr (std::same_as<decltype(rule), const Allowed&>) {
    subject.explanation.failExpectation(subject.keyword, {.values = {&rule}}, value);
  } else if constexpr (std::same_as<decltype(rule), const Required&>) {
    for (const std::string_view& name : rule.names) {
      if (!value[name].isMissing()) continue;
      subject.explanation.fail(subject.keyword, [&] { return reasons::missing(rule, name); });
    }
  } else {
    subject.explanation.fail(subject.keyword, [&rule, value] { return reasons::of(rule, value); });
  }
}

void Explainer::examine(const ChildRule auto& rule, const Subject& subject) {
  const json::Value value = subject.value;
  Explanation& explanation = subject.explanation;
  evaluator_.budget().spend(value.size());
  const auto visit = [&](const Node& schema, std::size_t at, std::string_view keyword) {
    const json::Value child = child_at(value, at);
    // A false schema has nothing to explain below the child, so the failure is put on the parent
    // under the keyword that forbids the child.
    if (schema.isFalse()) {
      explanation.fail(keyword, [=] { return reasons::forbidden_child(value, at); });
    } else if (!evaluator_.accepts(schema, child)) {
      explanation.addCause({Step::Kind::ToChild, at}, explain(schema, child));
    }
    // The answer is true even after a failure, so that the remaining children are examined too.
    // The evaluator's visitor returns the verdict instead.
    return true;
  };
  for_each_child(rule, subject.keyword, value, &explanation.evaluated, visit);
}

void Explainer::examine(const MemberNames& rule, const Subject& subject) {
  for (std::size_t at = 0; at < subject.value.size(); ++at) {
    const auto name = json::Value::borrowed(subject.value.members()[at].name);
    if (evaluator_.accepts(*rule.schema, name)) continue;
    subject.explanation.addCause({Step::Kind::ToName, at}, explain(*rule.schema, name));
  }
}

void Explainer::examine(const Contains& rule, const Subject& subject) {
  const std::size_t matches =
      evaluator_.countMatches(rule, subject.value, &subject.explanation.evaluated);
  if (rule.allows(matches)) return;
  // The keyword to blame depends on which limit was missed. With a minimum of 2 and 1 match it is
  // "minContains"; without a minimum, 0 matches blame "contains" itself; 3 matches against a
  // maximum of 2 pass the lower limit and blame "maxContains".
  std::string_view keyword = rule.minimum ? "minContains" : subject.keyword;
  if (matches >= rule.minimum.value_or(1)) keyword = "maxContains";
  subject.explanation.fail(keyword, [&rule, matches] { return reasons::of(rule, matches); });
}

void Explainer::examine(const Conjunct& rule, const Subject& subject) {
  if (rule.trigger && subject.value[*rule.trigger].isMissing()) return;
  if (rule.trigger && rule.schema->isFalse()) {
    subject.explanation.fail(subject.keyword, [&] { return reasons::forbidden(*rule.trigger); });
  } else {
    examineInPlace(*rule.schema, subject);
  }
}

void Explainer::examine(const Reference& rule, const Subject& subject) {
  examineInPlace(evaluator_.follow(rule), subject);
}

void Explainer::examine(const Alternatives& rule, const Subject& subject) {
  std::vector<std::size_t> matches;
  // Every branch is tried, even after a match: "oneOf" lists all that matched, and each match may
  // add evaluated positions.
  for (std::size_t at = 0; at < rule.branches.size(); ++at) {
    if (evaluator_.accepts(*rule.branches[at], subject.value, &subject.explanation.evaluated)) {
      matches.push_back(at);
    }
  }
  if (rule.isExclusive && matches.size() > 1) {
    subject.explanation.fail(subject.keyword, [=] { return reasons::ambiguous(matches); });
  }
  if (!matches.empty()) return;
  std::vector<Result> branches;
  for (const Node* branch : rule.branches) branches.push_back(explain(*branch, subject.value));
  explain_alternatives(subject.keyword, branches, subject.value, subject.explanation);
}

void Explainer::examine(const Negation& rule, const Subject& subject) {
  if (!evaluator_.accepts(*rule.schema, subject.value)) return;
  subject.explanation.fail(subject.keyword, [&] { return reasons::of(rule); });
}

void Explainer::examine(const Conditional& rule, const Subject& subject) {
  const bool holds =
      evaluator_.accepts(*rule.condition, subject.value, &subject.explanation.evaluated);
  // A condition that does not hold is no failure. It only selects the branch, and a missing branch
  // demands nothing.
  if (const Node* branch = holds ? rule.then : rule.otherwise) examineInPlace(*branch, subject);
}

void Explainer::examineInPlace(const Node& schema, const Subject& subject) {
  // On success the evaluator adds the positions to this explanation; on failure addCause() merges
  // those of the cause. Either way, "unevaluated" keywords that come later do not report the same
  // members again.
  if (evaluator_.accepts(schema, subject.value, &subject.explanation.evaluated)) return;
  subject.explanation.addCause({}, explain(schema, subject.value));
}

void Explainer::examineKeywords(const Node& node, json::Value value, Explanation& explanation) {
  const Types type = type_of(value);
  if ((node.types & type) == 0) {
    explanation.hasWrongType = true;
    if (node.isFalse()) return explanation.fail("false", reasons::nothing_allowed);
    // Examination goes on after a wrong type, since keywords such as "enum" apply to the value's
    // actual type as well.
    explanation.failExpectation("type", {node.types}, value);
  }
  const DynamicScope::Visit visit(evaluator_.scope(), node);
  for (const Keyword& keyword : node.keywords) {
    if ((keyword.appliesTo & type) == 0) continue;
    const Subject subject{keyword.name, value, explanation};
    std::visit([this, &subject](const auto& rule) { examine(rule, subject); }, keyword.rule);
  }
}

Explainer::Result Explainer::explain(const Node& node, json::Value value) {
  const DynamicScope::Id scope = evaluator_.scope().id();
  if (const Result* known = memo_.find(node, value, scope)) return *known;
  Budget& budget = evaluator_.budget();
  const std::size_t start = budget.work();
  // This is spent after the start was noted, so it counts towards the cost that decides whether
  // the result is stored.
  budget.spend(kStepsPerExplanation);
  auto explanation = std::make_shared<Explanation>();
  examineKeywords(node, value, *explanation);
  if (budget.writeOffIfCostly(start)) memo_.put(node, value, scope, explanation);
  return explanation;
}

}  // namespace jsonschema
