#pragma once

#include <cstddef>

#include "Budget.h"
#include "Children.h"
#include "DynamicScope.h"
#include "Evaluated.h"
#include "Memo.h"
#include "Program.h"

namespace jsonschema {

/// Decides validity within one instance. It stops at the first failure and builds no text.
///
/// Where `evaluated` is not null, it gains the positions that a successful schema dealt with.
class Evaluator {
 public:
  explicit Evaluator(json::Value instance) : budget_(instance) {}

  bool accepts(const Node& node, json::Value value, Evaluated* evaluated = nullptr) {
    const Types type = type_of(value);
    if ((node.types & type) == 0) return false;
    return (node.constrained & type) == 0 || evaluate(node, value, type, evaluated);
  }

  std::size_t countMatches(const Contains& rule, json::Value array, Evaluated* evaluated);

  /// Throws RuntimeError for a reference that is unresolved or one too many on the stack.
  const Node& follow(const Reference& reference);

  Budget& budget() { return budget_; }
  DynamicScope& scope() { return scope_; }

 private:
  struct Verdict {
    bool isValid;
    std::optional<Evaluated> evaluated;
  };

  bool evaluate(const Node& node, json::Value value, Types type, Evaluated* evaluated);
  bool evaluateTracking(const Node& node, json::Value value, Types type, Evaluated* evaluated);
  bool allHold(const Node& node, json::Value value, Types type, Evaluated* evaluated);
  bool holds(const Keyword& keyword, json::Value value, Evaluated* evaluated);

  bool check(const Assertion auto& rule, json::Value value, Evaluated*);
  bool check(const ChildRule auto& rule, json::Value value, Evaluated* evaluated);
  bool check(const MemberNames& rule, json::Value value, Evaluated*);
  bool check(const Contains& rule, json::Value value, Evaluated* evaluated);
  bool check(const Conjunct& rule, json::Value value, Evaluated* evaluated);
  bool check(const Reference& rule, json::Value value, Evaluated* evaluated);
  bool check(const Alternatives& rule, json::Value value, Evaluated* evaluated);
  bool check(const Negation& rule, json::Value value, Evaluated*);
  bool check(const Conditional& rule, json::Value value, Evaluated* evaluated);

  Budget budget_;
  DynamicScope scope_;
  Memo<Verdict> memo_;
};

}  // namespace jsonschema
