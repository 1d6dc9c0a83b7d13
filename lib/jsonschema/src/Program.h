#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Assertions.h"
#include "Matcher.h"
#include "Types.h"
#include "json/Tree.h"
#include "text/StringSet.h"

// What a schema is compiled into: a graph of nodes, each a list of rules.
namespace jsonschema {

struct Node;

/// The nodes of one resource's dynamic anchors.
using DynamicAnchors = std::map<std::string, const Node*, std::less<>>;

/// "properties", "patternProperties" and "additionalProperties".
struct Members {
  text::StringSet names;
  std::vector<const Node*> named;  // by the number of the name
  std::vector<std::pair<const Matcher*, const Node*>> patterned;
  const Node* additional = nullptr;
};

struct MemberNames {
  const Node* schema;
};

/// A schema for each of the first elements, or one for all elements from `first` on.
struct Items {
  std::vector<const Node*> leading{};
  const Node* rest = nullptr;
  std::size_t first = 0;
};

struct Contains {
  const Node* schema;
  std::optional<std::size_t> minimum;
  std::optional<std::size_t> maximum;
  bool evaluatesItems;

  bool allows(std::size_t matches) const {
    return matches >= minimum.value_or(1) && matches <= maximum.value_or(matches);
  }
};

/// A schema for the same value: one of "allOf", or one that depends on the member `trigger`.
struct Conjunct {
  const Node* schema;
  std::optional<std::string_view> trigger{};
};

/// What a reference leads to.
struct Link {
  std::string_view text;
  /// Null when it could not be resolved, which is an error only once validation gets here.
  const Node* target = nullptr;
  std::string failure{};
  /// The dynamic anchor whose outermost bearer replaces the target.
  std::optional<std::string> anchor{};
};

struct Reference {
  const Link* link;
};

/// "anyOf" and "oneOf".
struct Alternatives {
  std::vector<const Node*> branches;
  bool isExclusive;
};

struct Negation {
  const Node* schema;
};

/// A missing branch is null.
struct Conditional {
  const Node* condition;
  const Node* then;
  const Node* otherwise;
};

struct Unevaluated {
  const Node* schema;
};

using Rule = std::variant<Allowed, Bound, MultipleOf, Size, Match, Content, Unique, Required,
                          Members, MemberNames, Items, Contains, Conjunct, Reference, Alternatives,
                          Negation, Conditional, Unevaluated>;

template <class Kind>
concept Assertion = requires(const Kind& rule, json::Value value) {
  rule.accepts(value);
};

struct Keyword {
  std::string_view name;
  Types appliesTo;
  Rule rule;
};

/// One schema.
struct Node {
  /// None for the schema `false`.
  Types types = kAllTypes;
  /// The types that any keyword applies to.
  Types constrained = 0;
  /// The types for which the last keywords are Unevaluated ones.
  Types tracked = 0;
  /// Cheap ones first, so that a wrong alternative is left early.
  std::vector<Keyword> keywords;
  /// Those of its resource; null when that has none.
  const DynamicAnchors* anchors = nullptr;
  json::Value source;

  bool isFalse() const { return types == 0; }
};

/// Owns all that the nodes point to.
struct Program {
  const Node* root = nullptr;
  std::deque<Node> nodes;
  std::deque<Link> links;
  std::deque<DynamicAnchors> anchors;
  std::map<std::string_view, Matcher> matchers;
  std::vector<json::Tree> documents;
};

}  // namespace jsonschema
