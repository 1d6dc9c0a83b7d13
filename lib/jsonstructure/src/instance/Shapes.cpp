/*
 * Checks the structure of compound values: members, elements, tuples and choices. A nested value
 * is handed back to the evaluator as a Place that points to its parent, so the parent Place must
 * outlive the checks below it. Loops over nested values report fault after fault in a normal run
 * and stop at the first one when the evaluator wants just a verdict. Choices pick one schema, by
 * the sole member's name or by a selector property.
 */
#include "instance/Shapes.h"

#include <algorithm>

#include "json/Writer.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

bool matches_a_pattern(const Node& node, const Place& member, Evaluator& run) {
  for (const Rule& rule : node.rules) {
    if (rule.keyword->check != Check::PatternProperties) continue;
    for (const regex::Pattern& pattern : rule.patterns) {
      if (run.search(pattern, member.name, member)) return true;
    }
  }
  return false;
}

bool check_other_member(const Node& node, const Place& member, Evaluator& run) {
  // Without a schema for other members, anything but an explicit false lets them through.
  if (node.others == nullptr && node.allowsOthers != false) return true;
  const std::string_view* selector = member.parent->selector;
  // The selector of an inline choice and names that match a pattern are not additional; the
  // pattern rule judges its members itself.
  if ((selector && *selector == member.name) || matches_a_pattern(node, member, run)) return true;
  if (node.others != nullptr) return run.check(*node.others, member);
  return run.fail(member, "INSTANCE_ADDITIONAL_PROPERTY_NOT_ALLOWED",
                  [&] { return "The property " + quote(member.name) + " is not allowed"; });
}

bool check_required(const Node& node, const Place& at, Evaluator& run) {
  bool valid = true;
  for (const std::string_view name : node.required) {
    if (!at.value[name].isMissing()) continue;
    valid = run.fail(at, "INSTANCE_REQUIRED_PROPERTY_MISSING",
                     [&] { return "The required property " + quote(name) + " is missing"; });
  }
  return valid;
}

bool check_alternatives(json::Value alternatives, const Place& at, Evaluator& run) {
  const auto is_present = [&](json::Value name) { return !at.value[name.asString()].isMissing(); };
  // A set counts as met when all its names are present. For [["a"], ["b", "c"]], an object with a
  // and b meets one set and passes; one with a, b and c meets two and fails.
  const auto met = std::ranges::count_if(alternatives.elements(), [&](json::Value names) {
    return std::ranges::all_of(names.elements(), is_present);
  });
  if (met == 1) return true;
  return run.fail(
      at, met == 0 ? "INSTANCE_REQUIRED_PROPERTY_MISSING" : "INSTANCE_ONE_OF_INVALID_COUNT", [&] {
        return "Exactly one of the property sets " + json::write_compact(alternatives) +
               " is required, found " + std::to_string(met);
      });
}

bool fail_unknown_choice(const Node& node, std::string_view name, const Place& at, Evaluator& run) {
  return run.fail(at, "INSTANCE_CHOICE_UNKNOWN", [&] {
    std::vector<json::Value> names;
    for (const Property& choice : node.properties.list()) {
      names.push_back(json::Value::borrowed(choice.name));
    }
    return quote(name) + " is none of the choices " + show_all(names);
  });
}

bool check_inline_choice(const Node& node, const Place& at, Evaluator& run) {
  // A reference, not a copy: the address goes into the Place below and into the key of kept
  // verdicts, so it must be that of the node's own string and stay the same from call to call.
  const std::string_view& selector = *node.selector;
  const Place selection = at.member({selector, at.value[selector]});
  if (selection.value.isMissing()) {
    return run.fail(at, "INSTANCE_CHOICE_SELECTOR_MISSING",
                    [&] { return "The selector property " + quote(selector) + " is missing"; });
  }
  if (!selection.value.isString()) {
    return run.fail(selection, "INSTANCE_CHOICE_SELECTOR_NOT_STRING", [&] {
      return "Expected the name of a choice, found " + show(selection.value);
    });
  }
  const Property* choice = node.properties.find(selection.value.asString());
  if (choice == nullptr)
    return fail_unknown_choice(node, selection.value.asString(), selection, run);
  // Value, parent and name stay the same, so paths do not change; the selector tells
  // check_other_member which member to let pass.
  Place selected = at;
  selected.selector = &selector;
  return run.check(*choice->schema, selected);
}

}  // namespace

bool check_members(const Node& node, const Place& at, Evaluator& run) {
  const Property* expected = node.properties.list().data();
  const Property* const end = expected + node.properties.list().size();
  std::size_t required = 0;
  bool valid = true;
  for (const json::Member& member : at.value.members()) {
    // Members mostly come in the order of their declaration, which spares the search.
    const bool is_expected = expected != end && expected->name == member.name;
    // With a, b, c declared and a, c, b present, a is met directly, while c and b are searched
    // for.
    const Property* property = is_expected ? expected : node.properties.find(member.name);
    const Place place = at.member(member);
    if (property != nullptr) {
      // Relies on find returning a pointer into the same list.
      expected = property + 1;
      required += property->required;
      valid &= run.check(*property->schema, place);
    } else {
      valid &= check_other_member(node, place, run);
    }
    if (!valid && !run.wantsEveryFault()) return false;
  }
  // Equal counts mean that the required members were met on the way, so no lookup is needed. A
  // required name without a declared property is not counted, which leads to the full check.
  if (required != node.required.size()) valid &= check_required(node, at, run);
  for (const json::Value alternatives : node.requiredAlternatives) {
    valid &= check_alternatives(alternatives, at, run);
  }
  return valid;
}

bool check_elements(const Node& node, const Place& at, Evaluator& run) {
  bool valid = true;
  for (std::size_t index = 0; node.items != nullptr && index < at.value.size(); ++index) {
    valid &= run.check(*node.items, at.element(index));
    if (!valid && !run.wantsEveryFault()) return false;
  }
  // check_distinct stands first so that a fault in an item does not hide a duplicate. It also runs
  // for a set without an item schema, where the loop is skipped.
  return (!node.is(kSet) || check_distinct(at, run)) && valid;
}

bool check_distinct(const Place& at, Evaluator& run) {
  // For [1, 2, 1] the pair is 0 and 2, the earlier index first.
  const auto duplicate = json::find_duplicate(at.value.elements());
  if (!duplicate) return true;
  return run.fail(at, "INSTANCE_SET_DUPLICATE", [&] {
    return "The item at index " + std::to_string(duplicate->second) + " repeats the one at index " +
           std::to_string(duplicate->first);
  });
}

bool check_tuple(const Node& node, const Place& at, Evaluator& run) {
  // Must come before the loop, which pairs positions and items by index.
  if (at.value.size() != node.positions.size()) {
    return run.fail(at, "INSTANCE_TUPLE_LENGTH_MISMATCH", [&] {
      return "Expected a tuple of " + std::to_string(node.positions.size()) + " items, found " +
             std::to_string(at.value.size());
    });
  }
  bool valid = true;
  for (std::size_t index = 0; index < node.positions.size(); ++index) {
    valid &= run.check(*node.positions[index], at.element(index));
    if (!valid && !run.wantsEveryFault()) return false;
  }
  return valid;
}

bool check_choice(const Node& node, const Place& at, Evaluator& run) {
  if (node.selector) return check_inline_choice(node, at, run);
  // {"a": 1} picks the choice a and checks 1 against its schema. The size test also guards front()
  // below, which needs a member.
  if (const std::size_t size = at.value.size(); size != 1) {
    return run.fail(
        at, size == 0 ? "INSTANCE_CHOICE_NO_MATCH" : "INSTANCE_CHOICE_MULTIPLE_MATCHES",
        [&] { return "Expected one member that names a choice, found " + std::to_string(size); });
  }
  const Place member = at.member(at.value.members().front());
  const Property* choice = node.properties.find(member.name);
  if (choice == nullptr) return fail_unknown_choice(node, member.name, at, run);
  return run.check(*choice->schema, member);
}

}  // namespace jsonstructure
