#pragma once

#include <memory>
#include <string_view>

#include "Children.h"
#include "Evaluator.h"
#include "Explanation.h"
#include "Memo.h"
#include "Program.h"

namespace jsonschema {

/// Finds all that is wrong with a value. It leaves every decision to the evaluator and descends
/// only where that says no, so the valid parts of a document cost no more than before.
class Explainer {
 public:
  using Result = std::shared_ptr<const Explanation>;

  explicit Explainer(Evaluator& evaluator) : evaluator_(evaluator) {}

  /// For a value that the node does not accept.
  Result explain(const Node& node, json::Value value);

 private:
  /// One keyword at one value.
  struct Subject {
    std::string_view keyword;
    json::Value value;
    Explanation& explanation;
  };

  void examineKeywords(const Node& node, json::Value value, Explanation& explanation);
  void examine(const Assertion auto& rule, const Subject& subject);
  void examine(const ChildRule auto& rule, const Subject& subject);
  void examine(const MemberNames& rule, const Subject& subject);
  void examine(const Contains& rule, const Subject& subject);
  void examine(const Conjunct& rule, const Subject& subject);
  void examine(const Reference& rule, const Subject& subject);
  void examine(const Alternatives& rule, const Subject& subject);
  void examine(const Negation& rule, const Subject& subject);
  void examine(const Conditional& rule, const Subject& subject);
  void examineInPlace(const Node& schema, const Subject& subject);

  Evaluator& evaluator_;
  Memo<Result> memo_;
};

}  // namespace jsonschema
