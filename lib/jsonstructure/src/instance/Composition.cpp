/*
 * Applies the rules that combine schemas on one value. Alternatives, counts and conditions are
 * judged quietly through matches, so their inner faults give no findings; 'anyOf', 'oneOf' and
 * 'not' report one of their own instead. The schemas of 'allOf' and the chosen branch of a
 * condition must hold, so they go through checkOnce, which reports their faults in detail.
 */
#include "instance/Composition.h"

#include "values/Wording.h"

namespace jsonstructure {
namespace {

bool check_all_of(const Rule& rule, const Place& at, Evaluator& run) {
  bool valid = true;
  // No early exit, so the faults of several schemas are reported together.
  for (const Node* schema : rule.schemas) valid &= run.checkOnce(*schema, at);
  return valid;
}

bool check_any_of(const Rule& rule, const Place& at, Evaluator& run) {
  for (const Node* schema : rule.schemas) {
    if (run.matches(*schema, at)) return true;
  }
  return run.fail(at, rule.keyword->code,
                  [&] { return "No schema of 'anyOf' matches " + show(at.value); });
}

bool check_one_of(const Rule& rule, const Place& at, Evaluator& run) {
  std::size_t count = 0;
  // Counts on past a second match because the message gives the number.
  for (const Node* schema : rule.schemas) count += run.matches(*schema, at);
  if (count == 1) return true;
  return run.fail(at, rule.keyword->code, [&] {
    return "Exactly one schema of 'oneOf' must match " + show(at.value) + ", but " +
           std::to_string(count) + " do";
  });
}

bool check_not(const Rule& rule, const Place& at, Evaluator& run) {
  if (!run.matches(*rule.schemas.front(), at)) return true;
  return run.fail(at, rule.keyword->code,
                  [&] { return "The schema of 'not' must not match " + show(at.value); });
}

bool check_condition(const Rule& rule, const Place& at, Evaluator& run) {
  // Index 0 holds the condition, 1 the schema for a match, 2 the one for no match; a null branch
  // passes.
  const Node* consequence = rule.schemas[run.matches(*rule.schemas[0], at) ? 1 : 2];
  return consequence == nullptr || run.checkOnce(*consequence, at);
}

}  // namespace

bool check_composition(const Rule& rule, const Place& at, Evaluator& run) {
  switch (rule.keyword->check) {
    case Check::AllOf: return check_all_of(rule, at, run);
    case Check::AnyOf: return check_any_of(rule, at, run);
    case Check::OneOf: return check_one_of(rule, at, run);
    case Check::Not: return check_not(rule, at, run);
    case Check::If: return check_condition(rule, at, run);
    default: return true;
  }
}

}  // namespace jsonstructure
