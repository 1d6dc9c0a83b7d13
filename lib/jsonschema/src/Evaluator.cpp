/*
 * Runs the compiled keywords of a node against a value and says whether they hold. What accepts()
 * cannot settle by type goes through evaluate() and allHold() to the check() for the rule, which
 * calls accepts() again for subschemas. The budget counts the work, the dynamic scope follows the
 * resources entered, and the memo keeps verdicts that were costly to reach. Positions for the
 * "unevaluated" keywords travel upwards in Evaluated sets, and a schema that fails hands up none.
 */
#include "Evaluator.h"

#include <algorithm>
#include <string>

#include "errors/Errors.h"

namespace jsonschema {
namespace {

[[noreturn]] void report_unresolved(const Link& link) {
  throw errors::RuntimeError("Cannot resolve the JSON Schema reference '" + std::string(link.text) +
                             "'" + (link.failure.empty() ? "" : ": " + link.failure));
}

}  // namespace

bool Evaluator::check(const Assertion auto& rule, json::Value value, Evaluated*) {
  if constexpr (std::same_as<decltype(rule), const Unique&>) budget_.spend(value.size());
  return rule.accepts(value);
}

bool Evaluator::check(const ChildRule auto& rule, json::Value value, Evaluated* evaluated) {
  budget_.spend(value.size());
  return for_each_child(rule, {}, value, evaluated, [&](const Node& schema, std::size_t at, auto) {
    return accepts(schema, child_at(value, at));
  });
}

bool Evaluator::check(const MemberNames& rule, json::Value value, Evaluated*) {
  budget_.spend(value.size());
  return std::ranges::all_of(value.members(), [&](const json::Member& member) {
    return accepts(*rule.schema, json::Value::borrowed(member.name));
  });
}

bool Evaluator::check(const Contains& rule, json::Value value, Evaluated* evaluated) {
  return rule.allows(countMatches(rule, value, evaluated));
}

bool Evaluator::check(const Conjunct& rule, json::Value value, Evaluated* evaluated) {
  if (rule.trigger && value[*rule.trigger].isMissing()) return true;
  return accepts(*rule.schema, value, evaluated);
}

bool Evaluator::check(const Reference& rule, json::Value value, Evaluated* evaluated) {
  return accepts(follow(rule), value, evaluated);
}

bool Evaluator::check(const Alternatives& rule, json::Value value, Evaluated* evaluated) {
  // "anyOf" may stop at its first match only if nobody wants positions, since further branches
  // that match can add theirs. "oneOf" has to go on in either case, until a second match fails it.
  bool has_match = false;
  for (const Node* branch : rule.branches) {
    if (!accepts(*branch, value, evaluated)) continue;
    if (rule.isExclusive && has_match) return false;
    if (!rule.isExclusive && evaluated == nullptr) return true;
    has_match = true;
  }
  return has_match;
}

bool Evaluator::check(const Negation& rule, json::Value value, Evaluated*) {
  // No set is passed on, so nothing that a negated schema dealt with counts as evaluated.
  return !accepts(*rule.schema, value);
}

bool Evaluator::check(const Conditional& rule, json::Value value, Evaluated* evaluated) {
  const Node* branch = accepts(*rule.condition, value, evaluated) ? rule.then : rule.otherwise;
  return branch == nullptr || accepts(*branch, value, evaluated);
}

bool Evaluator::holds(const Keyword& keyword, json::Value value, Evaluated* evaluated) {
  return std::visit(
      [this, value, evaluated](const auto& rule) { return check(rule, value, evaluated); },
      keyword.rule);
}

std::size_t Evaluator::countMatches(const Contains& rule, json::Value array, Evaluated* evaluated) {
  budget_.spend(array.size());
  std::size_t matches = 0;
  for (std::size_t at = 0; at < array.size(); ++at) {
    if (!accepts(*rule.schema, array.elements()[at])) continue;
    if (evaluated != nullptr && rule.evaluatesItems) evaluated->add(at);
    ++matches;
  }
  return matches;
}

const Node& Evaluator::follow(const Reference& reference) {
  const Link& link = *reference.link;
  if (link.target == nullptr) report_unresolved(link);
  budget_.checkStack(link.text);
  return link.anchor ? scope_.targetOf(link) : *link.target;
}

bool Evaluator::evaluate(const Node& node, json::Value value, Types type, Evaluated* evaluated) {
  // A tracked type has an "unevaluated" keyword in this node, which needs the positions even when
  // the caller does not.
  if (evaluated != nullptr || (node.tracked & type) != 0) {
    return evaluateTracking(node, value, type, evaluated);
  }
  if (const Verdict* known = memo_.find(node, value, scope_.id())) return known->isValid;
  const std::size_t start = budget_.work();
  const bool is_valid = allHold(node, value, type, nullptr);
  if (budget_.writeOffIfCostly(start)) memo_.put(node, value, scope_.id(), {is_valid, {}});
  return is_valid;
}

bool Evaluator::evaluateTracking(const Node& node, json::Value value, Types type,
                                 Evaluated* evaluated) {
  const auto deliver = [&](const Verdict& verdict) {
    if (verdict.isValid && evaluated != nullptr) evaluated->merge(*verdict.evaluated);
    return verdict.isValid;
  };
  const Verdict* known = memo_.find(node, value, scope_.id());
  // An entry stored by evaluate() has no positions and cannot serve here. The value is then judged
  // again, and a costly result replaces that entry.
  if (known != nullptr && known->evaluated) return deliver(*known);

  const std::size_t start = budget_.work();
  // The keywords write to a set of this node's own. Its "unevaluated" keywords thus see only what
  // this schema dealt with, not what the caller's set already holds, and a failure leaves the
  // caller's set untouched.
  Verdict verdict{false, Evaluated()};
  verdict.isValid = allHold(node, value, type, &*verdict.evaluated);
  if (budget_.writeOffIfCostly(start)) memo_.put(node, value, scope_.id(), verdict);
  return deliver(verdict);
}

bool Evaluator::allHold(const Node& node, json::Value value, Types type, Evaluated* evaluated) {
  budget_.spend(node.keywords.size());
  // The memo is keyed by the scope outside the node. The visit therefore starts after the lookup,
  // and it ends with this function, before the callers store the result.
  const DynamicScope::Visit visit(scope_, node);
  for (const Keyword& keyword : node.keywords) {
    if ((keyword.appliesTo & type) != 0 && !holds(keyword, value, evaluated)) return false;
  }
  return true;
}

}  // namespace jsonschema
