/*
 * Finishes a program whose nodes have been read: it copies add-ins into the types they extend,
 * then bases into the types derived from them, and looks for cycles. link runs these steps in that
 * order, since the later ones work on what the earlier ones merged. Linker changes the nodes in
 * place and recurses into bases first; its two Walk members keep separate records of visited
 * nodes, so a node is completed once however many types extend it. Findings go to the shared
 * Problems, and the work goes on after an error.
 */
#include "schema/Linker.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "schema/ShapeReader.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

// Many types on one wide base take memory in proportion to the product.
constexpr std::size_t kMaxInheritedEntries = 5'000'000;

/// The state of a depth-first walk, which reports where it meets itself or goes too deep.
class Walk {
 public:
  Walk(std::string_view cycle_code, std::string_view links, Problems& problems)
      : cycleCode_(cycle_code), links_(links), problems_(problems) {}

  /// Calls `action` unless the node was visited before.
  void visit(const Node& node, const auto& action) {
    // An entry is false while its node is on the current path and true once it has been left, so
    // false means a cycle and true a mere second route. The reference survives the insertions made
    // by `action`, because unordered_map does not move its elements on a rehash.
    const auto [entry, is_new] = finished_.try_emplace(&node, false);
    bool& finished = entry->second;
    if (!is_new) {
      if (finished) return;
      return problems_.block(cycleCode_, node.path,
                             quote('#' + node.path) + " leads back to itself through " + links_);
    }
    // The 201st nested node is reported and its action skipped, which ends the recursion there.
    if (++depth_ <= kMaxChainLength) {
      action();
    } else {
      problems_.block(
          "SCHEMA_MAX_DEPTH_EXCEEDED", node.path,
          "A chain of " + links_ + " is longer than " + std::to_string(kMaxChainLength));
    }
    --depth_;
    finished = true;
  }

 private:
  std::string_view cycleCode_;
  std::string links_;
  Problems& problems_;
  std::unordered_map<const Node*, bool> finished_;
  std::size_t depth_ = 0;
};

/// What the node has already stays.
void merge(Node& node, const Node& base) {
  // Inserting a vector's own range into itself, as `required` would be below, is undefined
  // behaviour.
  if (&node == &base) return;
  for (const Property& property : base.properties.list()) {
    node.properties.add(property.name, property.schema);
  }
  node.required.insert(node.required.end(), base.required.begin(), base.required.end());
  for (const json::Value alternatives : base.requiredAlternatives) {
    if (std::ranges::count(node.requiredAlternatives, alternatives) > 0) continue;
    node.requiredAlternatives.push_back(alternatives);
  }
  // Tests whether the flag was given, not whether it is true: a node that says false keeps it, and
  // one that says nothing takes flag and schema together.
  if (!node.allowsOthers) {
    node.allowsOthers = base.allowsOthers;
    node.others = base.others;
  }
  if (node.positions.empty()) node.positions = base.positions;
  // The node's own rule stands instead of the base's, even if it is looser: a minimum of 0 here
  // beats a minimum of 5 in the base.
  for (const Rule& rule : base.rules) {
    if (std::ranges::count(node.rules, rule.keyword, &Rule::keyword) > 0) continue;
    node.rules.push_back(rule);
  }
}

class Linker {
 public:
  explicit Linker(Problems& problems)
      : problems_(problems),
        bases_("SCHEMA_EXTENDS_CIRCULAR", "'$extends'", problems),
        references_("SCHEMA_REF_CIRCULAR", "references", problems) {}

  void complete(Node& node) {
    bases_.visit(node, [&] {
      // Bases go first, because required names and tuple positions are also looked up among the
      // inherited properties.
      for (Node* base : node.bases) inherit(node, *base);
      completeRequired(node);
      if (node.is(kTuple)) completeTuple(node);
    });
  }

  /// A cycle that never moves on to a part of the value would be followed for ever.
  void checkReferences(const Node& node) {
    references_.visit(node, [&] {
      for (const Node* target : node.targets) checkReferences(*target);
      if (node.selector) {
        for (const Property& choice : node.properties.list()) checkReferences(*choice.schema);
      }
      for (const Rule& rule : node.rules) {
        if (rule.keyword->extension != Extension::Composition) continue;
        for (const Node* branch : rule.schemas) {
          if (branch != nullptr) checkReferences(*branch);
        }
      }
    });
  }

 private:
  void inherit(Node& node, Node& base) {
    const std::string path = path_below(node.path, "$extends");
    if (!base.is(kObject | kTuple)) {
      return problems_.block("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE", path,
                             "The base " + quote('#' + base.path) + " is no object or tuple");
    }
    // The base must be complete before it is copied, or what it inherits itself would be lost. If
    // it is on the current path, this call reports the cycle.
    complete(base);
    // A choice's base only tells what its choices have in common.
    if (node.is(kChoice) || &node == &base) return;

    // The total runs over the whole link and is checked before copying: 1000 types on a base of
    // 5000 properties, none required, just reach the limit, and one more is refused.
    inheritedEntries_ += base.properties.list().size() + base.required.size();
    if (inheritedEntries_ > kMaxInheritedEntries) {
      return problems_.block("SCHEMA_MAX_DEPTH_EXCEEDED", path,
                             "Too many properties are inherited");
    }
    for (const json::Member& own : node.source["properties"].members()) {
      const Property* inherited = base.properties.find(own.name);
      // One schema on both sides is no redefinition: an add-in's properties were merged into the
      // type it extends, and return here when the add-in inherits from that type.
      if (inherited == nullptr || inherited->schema == node.properties.find(own.name)->schema) {
        continue;
      }
      problems_.block("SCHEMA_NAME_INVALID", node.properties.find(own.name)->schema->path,
                      "The property " + quote(own.name) + " is inherited and cannot be redefined");
    }
    merge(node, base);
  }

  void completeRequired(Node& node) {
    if (!node.is(kObject | kTuple | kUntyped)) return;
    std::ranges::sort(node.required);
    node.required.erase(std::ranges::unique(node.required).begin(), node.required.end());
    for (const std::string_view name : node.required) node.properties.require(name);

    // With composition, the properties may be declared in another of the schemas.
    if (node.isPartial || is_composed(node.source)) return;
    // Goes by the source, so a name is reported at the type that lists it and not again at derived
    // types.
    for (const json::Value& entry : node.source["required"].elements()) {
      for (const json::Value name : one_or_many(entry)) {
        if (!name.isString() || node.properties.find(name.asString()) != nullptr) continue;
        problems_.add("SCHEMA_REQUIRED_PROPERTY_NOT_DEFINED", path_below(node.path, "required"),
                      "The required property " + quote(name.asString()) + " is not defined");
      }
    }
  }

  void completeTuple(Node& node) {
    const json::Value order = node.source["tuple"];
    if (is_array_of_names(order)) {
      node.positions.clear();
      // An order of its own replaces the inherited one. An unknown name leaves a null, which fails
      // the test below.
      for (const json::Value name : order.elements()) {
        const Property* property = node.properties.find(name.asString());
        node.positions.push_back(property != nullptr ? property->schema : nullptr);
      }
    } else if (!order.isMissing() || node.bases.empty() || node.isAbstract()) {
      return;  // reported already, or left to the types that extend it
    }
    // All three tests are needed: for properties a and b, ["a", "x"] has a null, and only the
    // duplicate test catches ["a", "a"]. A type that inherits the order of a and b and adds c
    // without an order of its own fails on size, 2 against 3.
    const bool names_each_once = node.positions.size() == node.properties.list().size() &&
                                 std::ranges::count(node.positions, nullptr) == 0 &&
                                 !json::find_duplicate(order.elements());
    if (names_each_once) return;
    problems_.block("SCHEMA_TUPLE_MISSING_DEFINITION", path_below(node.path, "tuple"),
                    "'tuple' must name each of the properties once, and nothing else");
  }

  Problems& problems_;
  Walk bases_;
  Walk references_;
  std::size_t inheritedEntries_ = 0;
};

}  // namespace

void link(Program& program, std::span<const std::string_view> add_ins, Problems& problems) {
  // Before inheritance, so that the types derived from an extended one get the additions too.
  for (const std::string_view name : add_ins) {
    for (Node* add_in : program.offers[name]) {
      for (Node* extended : add_in->bases) merge(*extended, *add_in);
    }
  }
  Linker linker(problems);
  for (Node& node : program.nodes) linker.complete(node);
  for (const Node& node : program.nodes) linker.checkReferences(node);
}

}  // namespace jsonstructure
