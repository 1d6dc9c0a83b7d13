/*
 * Pairs the members or elements of a container with the schemas that govern them and hands each
 * pair to a visitor. The rules for members and items record in `evaluated` which positions they
 * covered, and the unevaluated rule reads that record, so it must run after them on the same
 * container. A visitor that returns false stops the walk at once, and the marks made so far
 * remain.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "Evaluated.h"
#include "Program.h"
#include "json/Value.h"

// Which schema a rule applies to which member or element. Each function calls
// `visit(schema, position, keyword)` until that returns false, and tells whether it never did.
// `evaluated` may be null, except for Unevaluated.
namespace jsonschema {

inline json::Value child_at(json::Value container, std::size_t position) {
  return container.isArray() ? container.elements()[position] : container.members()[position].value;
}

bool for_each_child(const Members& rule, std::string_view keyword, json::Value object,
                    Evaluated* evaluated, const auto& visit) {
  const auto members = object.members();
  for (std::size_t at = 0; at < members.size(); ++at) {
    const auto number = rule.names.find(members[at].name);
    if (number && !visit(*rule.named[*number], at, keyword)) return false;
    bool is_expected = number.has_value();
    // A member can match several patterns besides its own name, and the schema of each match is
    // visited.
    for (const auto& [matcher, schema] : rule.patterned) {
      if (!matcher->search(members[at].name)) continue;
      if (!visit(*schema, at, "patternProperties")) return false;
      is_expected = true;
    }
    if (is_expected) {
      if (evaluated != nullptr) evaluated->add(at);
    } else if (rule.additional != nullptr && !visit(*rule.additional, at, "additionalProperties")) {
      return false;
    }
  }
  // Members that went to `additional` were not marked one by one. Without such a schema the
  // unexpected ones stay unmarked, for an unevaluated rule to find.
  if (evaluated != nullptr && rule.additional != nullptr) evaluated->addAll();
  return true;
}

bool for_each_child(const Items& rule, std::string_view keyword, json::Value array,
                    Evaluated* evaluated, const auto& visit) {
  for (std::size_t at = 0; at < std::min(rule.leading.size(), array.size()); ++at) {
    if (!visit(*rule.leading[at], at, keyword)) return false;
    if (evaluated != nullptr) evaluated->add(at);
  }
  // Elements past the leading ones then stay unmarked.
  if (rule.rest == nullptr) return true;
  for (std::size_t at = rule.first; at < array.size(); ++at) {
    if (!visit(*rule.rest, at, keyword)) return false;
  }
  if (evaluated != nullptr) evaluated->addAll();
  return true;
}

bool for_each_child(const Unevaluated& rule, std::string_view keyword, json::Value container,
                    Evaluated* evaluated, const auto& visit) {
  for (std::size_t at = 0; at < container.size(); ++at) {
    if (!evaluated->contains(at) && !visit(*rule.schema, at, keyword)) return false;
  }
  evaluated->addAll();
  return true;
}

template <class Kind>
concept ChildRule =
    std::same_as<Kind, Members> || std::same_as<Kind, Items> || std::same_as<Kind, Unevaluated>;

}  // namespace jsonschema
