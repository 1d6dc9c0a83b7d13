#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/Compare.h"
#include "json/ValueSet.h"
#include "regex/Pattern.h"
#include "schema/Definitions.h"
#include "text/StringSet.h"
#include "values/Decimal.h"
#include "values/Formats.h"

// A compiled schema. It views the trees that it was made from.
namespace jsonstructure {

struct Node;

/// One constraint keyword with its value, in whichever form its check needs.
struct Rule {
  const Keyword* keyword;
  json::Value operand;
  /// A count is in both; "contains" has its own two.
  std::size_t least = 0;
  std::size_t most = std::numeric_limits<std::size_t>::max();
  /// The operand, when it is a number in a string.
  std::optional<Decimal> decimal{};
  /// "if" has itself, "then" and "else"; the last two may be null.
  std::vector<const Node*> schemas{};
  std::vector<regex::Pattern> patterns{};
  /// Of an "enum"; shared, since inheritance copies rules.
  std::shared_ptr<const json::ValueSet> values{};
  const Format* format = nullptr;
};

struct Property {
  std::string_view name;
  const Node* schema;
  bool required = false;
};

/// Properties or choices, in the order of their declaration.
class Properties {
 public:
  /// False when the name is taken.
  bool add(std::string_view name, const Node* schema) {
    if (!names_.insert(name).isNew) return false;
    list_.push_back({name, schema});
    return true;
  }

  void require(std::string_view name) {
    if (const auto position = names_.find(name)) list_[*position].required = true;
  }

  const Property* find(std::string_view name) const {
    const auto position = names_.find(name);
    return position ? &list_[*position] : nullptr;
  }

  const std::vector<Property>& list() const { return list_; }

 private:
  std::vector<Property> list_;
  text::StringSet names_;
};

/// One schema object.
struct Node {
  const Type* type = &kNoType;
  std::vector<Rule> rules{};
  /// The one type of a reference, or those of a union.
  std::vector<const Node*> targets{};
  const Node* items = nullptr;

  Properties properties{};
  /// Sorted and distinct, once linked.
  std::vector<std::string_view> required{};
  /// Each is an array of arrays of names, of which exactly one must be met.
  std::vector<json::Value> requiredAlternatives{};
  /// For a map's values and for an object's additional properties.
  const Node* others = nullptr;
  /// Set when "additionalProperties" is given.
  std::optional<bool> allowsOthers{};
  /// A tuple's properties by position.
  std::vector<const Node*> positions{};
  std::optional<std::string_view> selector{};
  std::vector<Node*> bases{};

  json::Value source{};
  std::string path{};
  const Scope* scope = nullptr;
  /// Inside a composition, where a schema may tell only a part of what a type would have to.
  bool isPartial = false;

  bool is(Families families) const { return (type->family & families) != 0; }
  bool isAbstract() const { return source["abstract"].asBoolean(); }
};

struct Program {
  /// The definitions come first, in their order.
  std::deque<Node> nodes;
  const Node* root = nullptr;
  /// The add-ins by their names.
  std::map<std::string_view, std::vector<Node*>, std::less<>> offers;
};

}  // namespace jsonstructure
