/*
 * Checks a value against one constraint rule, such as a bound, a length or a pattern. The rule's
 * keyword picks the check: first those that suit several kinds or test for the kind themselves,
 * then those of strings, arrays or objects by the kind of the value. A rule about another kind
 * falls through to a default that passes. Failures go through Evaluator::fail, which returns false
 * and builds the message only if it is wanted. Schemas for members and elements are run through
 * the evaluator again.
 */
#include "instance/Constraints.h"

#include "instance/Shapes.h"
#include "text/Utf8.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

bool check_const(const Rule& rule, const Place& at, Evaluator& run) {
  if (json::equivalent(rule.operand, at.value)) return true;
  return run.fail(at, rule.keyword->code,
                  [&] { return "Expected " + show(rule.operand) + ", found " + show(at.value); });
}

bool check_enum(const Rule& rule, const Place& at, Evaluator& run) {
  // The prepared set answers the question; the operand serves the message.
  if (rule.values->contains(at.value)) return true;
  return run.fail(at, rule.keyword->code, [&] {
    return "Expected one of " + show_all(rule.operand.elements()) + ", found " + show(at.value);
  });
}

/// `holds` judges how the value compares with the operand.
bool check_bound(const Rule& rule, bool (*holds)(std::partial_ordering), std::string_view relation,
                 const Place& at, Evaluator& run) {
  // A rule with a decimal operand reads the value's text as a decimal. Text that does not parse
  // passes, as does a value that is no number in the other branch.
  if (rule.decimal) {
    const auto number = Decimal::parse(at.value.asString());
    if (!number || holds(*number <=> *rule.decimal)) return true;
  } else if (!at.value.isNumber() || holds(json::compare_numbers(at.value, rule.operand))) {
    return true;
  }
  // With a minimum of 5, the value 3 compares as less, is_gteq refuses it, and the message reads
  // "3 must be at least 5".
  return run.fail(at, rule.keyword->code, [&] {
    return show(at.value) + " must be " + std::string(relation) + ' ' + show(rule.operand);
  });
}

bool check_multiple(const Rule& rule, const Place& at, Evaluator& run) {
  if (rule.decimal) {
    const auto number = Decimal::parse(at.value.asString());
    if (!number || number->isMultipleOf(*rule.decimal)) return true;
  } else if (!at.value.isNumber() || json::is_multiple_of(at.value, rule.operand)) {
    return true;
  }
  return run.fail(at, rule.keyword->code,
                  [&] { return show(at.value) + " must be a multiple of " + show(rule.operand); });
}

bool fail_count(std::string_view code, std::size_t count, std::size_t limit,
                std::string_view things, const Place& at, Evaluator& run) {
  // Callers come here with a count outside the limit, so one comparison tells the direction: 1
  // against 2 is "at least 2", 3 against 2 is "at most 2".
  return run.fail(at, code, [&] {
    return (count < limit ? "Expected at least " : "Expected at most ") + std::to_string(limit) +
           ' ' + std::string(things) + ", found " + std::to_string(count);
  });
}

bool check_at_least(const Rule& rule, std::size_t count, std::string_view things, const Place& at,
                    Evaluator& run) {
  return count >= rule.least || fail_count(rule.keyword->code, count, rule.least, things, at, run);
}

bool check_at_most(const Rule& rule, std::size_t count, std::string_view things, const Place& at,
                   Evaluator& run) {
  return count <= rule.most || fail_count(rule.keyword->code, count, rule.most, things, at, run);
}

bool check_string(const Rule& rule, const Place& at, Evaluator& run) {
  const std::string_view text = at.value.asString();
  switch (rule.keyword->check) {
    case Check::MinLength:
      return check_at_least(rule, text::count_characters(text), "character(s)", at, run);
    case Check::MaxLength:
      // UTF-8 has at least as many bytes as characters, so a text whose bytes fit needs no count.
      // With a limit of 5, four letters of two bytes are 8 bytes and get counted, then pass.
      return text.size() <= rule.most ||
             check_at_most(rule, text::count_characters(text), "character(s)", at, run);
    case Check::Pattern:
      // The evaluator's search ends the run if the matcher gives up, so a false here is a real
      // mismatch.
      if (run.search(rule.patterns.front(), text, at)) return true;
      return run.fail(at, rule.keyword->code, [&] {
        return show(at.value) + " does not match the pattern " + quote(rule.operand.asString());
      });
    case Check::Format:
      if (rule.format->accepts(text)) return true;
      return run.fail(at, rule.format->code, [&] {
        return show(at.value) + " is not valid as " + std::string(rule.format->name);
      });
    default: return true;
  }
}

bool check_contains(const Rule& rule, const Place& at, Evaluator& run) {
  std::size_t count = 0;
  for (std::size_t index = 0; index < at.value.size(); ++index) {
    // Quiet matches: an item that does not fit is no fault by itself.
    count += run.matches(*rule.schemas.front(), at.element(index));
  }
  constexpr std::string_view kThings = "item(s) matching 'contains'";
  // One rule carries both limits, so the code is chosen here and not taken from the keyword. An
  // empty array has a count of 0 and fails whenever least is above 0.
  if (count < rule.least) {
    return fail_count("INSTANCE_MIN_CONTAINS", count, rule.least, kThings, at, run);
  }
  return count <= rule.most ||
         fail_count("INSTANCE_MAX_CONTAINS", count, rule.most, kThings, at, run);
}

bool check_array(const Rule& rule, const Place& at, Evaluator& run) {
  switch (rule.keyword->check) {
    case Check::MinItems: return check_at_least(rule, at.value.size(), "item(s)", at, run);
    case Check::MaxItems: return check_at_most(rule, at.value.size(), "item(s)", at, run);
    // Shared with the set type, so a duplicate gets the same code in both.
    case Check::UniqueItems: return check_distinct(at, run);
    case Check::Contains: return check_contains(rule, at, run);
    default: return true;
  }
}

bool check_dependencies(const Rule& rule, const Place& at, Evaluator& run) {
  bool valid = true;
  for (const json::Member& dependency : rule.operand.members()) {
    // Requirements hold once the naming property is present. For {"a": ["b", "c"]}, the object
    // {"a": 1} gives two findings and {"b": 1} none.
    if (at.value[dependency.name].isMissing()) continue;
    for (const json::Value needed : dependency.value.elements()) {
      if (!at.value[needed.asString()].isMissing()) continue;
      valid = run.fail(at, rule.keyword->code, [&] {
        return "The property " + quote(dependency.name) + " requires " + quote(needed.asString());
      });
    }
  }
  return valid;
}

bool check_by_pattern(const Rule& rule, const Place& at, Evaluator& run) {
  bool valid = true;
  for (const json::Member& member : at.value.members()) {
    const Place place = at.member(member);
    // Patterns and schemas are parallel lists. A name that several patterns match must meet the
    // schema of each.
    for (std::size_t index = 0; index < rule.patterns.size(); ++index) {
      if (!run.search(rule.patterns[index], member.name, place)) continue;
      valid &= run.checkOnce(*rule.schemas[index], place);
    }
  }
  return valid;
}

bool check_names(const Rule& rule, const Place& at, Evaluator& run) {
  bool valid = true;
  for (const json::Member& member : at.value.members()) {
    // The name itself becomes the value to check, while the path still leads to its member. It is
    // borrowed from the instance, which must outlast the check.
    const Place name = at.member({member.name, json::Value::borrowed(member.name)});
    if (run.matches(*rule.schemas.front(), name)) continue;
    valid = run.fail(name, rule.keyword->code, [&] {
      return "The name " + quote(member.name) + " does not meet " + quote(rule.keyword->name);
    });
  }
  return valid;
}

bool check_has(const Rule& rule, const Place& at, Evaluator& run) {
  for (const json::Member& member : at.value.members()) {
    // One match is enough; an object without members has none and fails.
    if (run.matches(*rule.schemas.front(), at.member(member))) return true;
  }
  return run.fail(at, rule.keyword->code, [] { return "No member's value matches 'has'"; });
}

bool check_object(const Rule& rule, const Place& at, Evaluator& run) {
  switch (rule.keyword->check) {
    case Check::MinMembers: return check_at_least(rule, at.value.size(), "member(s)", at, run);
    case Check::MaxMembers: return check_at_most(rule, at.value.size(), "member(s)", at, run);
    case Check::DependentRequired: return check_dependencies(rule, at, run);
    case Check::PatternProperties:
    case Check::PatternKeys: return check_by_pattern(rule, at, run);
    case Check::MemberNames: return check_names(rule, at, run);
    case Check::Has: return check_has(rule, at, run);
    default: return true;
  }
}

}  // namespace

bool check_constraint(const Rule& rule, const Place& at, Evaluator& run) {
  switch (rule.keyword->check) {
    case Check::Const: return check_const(rule, at, run);
    case Check::Enum: return check_enum(rule, at, run);
    case Check::Minimum: return check_bound(rule, std::is_gteq, "at least", at, run);
    case Check::Maximum: return check_bound(rule, std::is_lteq, "at most", at, run);
    case Check::ExclusiveMinimum: return check_bound(rule, std::is_gt, "above", at, run);
    case Check::ExclusiveMaximum: return check_bound(rule, std::is_lt, "below", at, run);
    case Check::MultipleOf: return check_multiple(rule, at, run);
    default: break;
  }
  if (at.value.isString()) return check_string(rule, at, run);
  if (at.value.isArray()) return check_array(rule, at, run);
  // Numbers, booleans and null have no further checks and pass.
  return !at.value.isObject() || check_object(rule, at, run);
}

}  // namespace jsonstructure
