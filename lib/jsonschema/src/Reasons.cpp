/*
 * Puts broken rules into words for the messages of a validation. The overloads of `of` take a rule
 * and the value or count that broke it, state what was wanted and mostly end with what was found.
 * They expect a rule that has really failed; some read data that exists only in that case. The
 * helpers in the unnamed namespace keep wording, plurals and length alike across them.
 */
#include "Reasons.h"

#include <algorithm>
#include <vector>

#include "json/Writer.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace jsonschema {
namespace {

// Bounds each quoted value, so that a large instance or schema cannot swell a message.
constexpr std::size_t kMaxExcerpt = 120;
constexpr std::size_t kMaxListed = 25;

// The plural is formed by adding an "s", so the noun must be a regular one: 1 gives "1 item", 0
// gives "0 items".
std::string count_of(std::size_t count, std::string_view noun) {
  return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

// Begins with a comma because it is appended to a finished clause. Objects and arrays are named by
// kind alone, as their content would drown the message.
std::string found(json::Value value) {
  if (value.isMissing()) return ", found no value";
  if (value.isObject()) return ", found an object";
  return value.isArray() ? ", found an array" : ", found " + excerpt(value);
}

// Merges several lists of allowed values into one phrase. Values with the same excerpt are listed
// once. With lists of 20 and 10 distinct values, the second loop stops after 5, the 25 places are
// full, and the phrase ends in "and 5 more". Without any values the result is empty, which
// unexpected() relies on.
std::string list_values(const std::vector<const Allowed*>& lists) {
  std::vector<std::string> listed;
  std::size_t omitted = 0;
  for (const Allowed* list : lists) {
    const auto& values = list->values();
    std::size_t at = 0;
    for (; at < values.size() && listed.size() < kMaxListed; ++at) {
      std::string text = excerpt(values[at]);
      if (std::ranges::count(listed, text) == 0) listed.push_back(std::move(text));
    }
    omitted += values.size() - at;
  }
  return (listed.size() > 1 ? "one of " : "") + text::join(listed, ", ") +
         (omitted == 0 ? "" : " and " + std::to_string(omitted) + " more");
}

}  // namespace

std::string quote(std::string_view name) { return '\'' + std::string(name) + '\''; }

// A number is shown by its own text instead of going through the writer; other values are written
// as compact JSON.
std::string excerpt(json::Value value) {
  return text::abbreviate(value.isNumber() ? value.text() : json::write_compact(value),
                          kMaxExcerpt);
}

namespace reasons {

// An exclusive lower limit of 5 and the number 3 give "must be greater than 5, found 3".
std::string of(const Bound& rule, json::Value number) {
  const char* lower = rule.isExclusive ? "must be greater than " : "must be at least ";
  const char* upper = rule.isExclusive ? "must be less than " : "must be at most ";
  return (rule.side == Side::Lower ? lower : upper) + excerpt(rule.limit) + found(number);
}

std::string of(const MultipleOf& rule, json::Value number) {
  return "must be a multiple of " + excerpt(rule.divisor) + found(number);
}

std::string of(const Size& rule, json::Value value) {
  // Whatever is neither a string nor an array is taken for an object, so the rule must not be
  // reported for other types.
  const char* unit = value.isString() ? "character" : value.isArray() ? "item" : "member";
  return (rule.side == Side::Lower ? "must have at least " : "must have at most ") +
         count_of(rule.limit, unit) + ", found " + std::to_string(Size::of(value));
}

std::string of(const Match& rule, json::Value string) {
  return "must match the pattern " + quote(rule.matcher->source()) + found(string);
}

std::string of(const Content& rule, json::Value string) {
  const std::string content = rule.isJson ? "must be JSON text" : "must be data";
  return content + (rule.isBase64 ? " in Base64" : "") + found(string);
}

std::string of(const Unique&, json::Value array) {
  // The result is dereferenced unchecked, so the array must hold a duplicate, as it does when the
  // rule has failed.
  const auto [earlier, later] = *json::find_duplicate(array.elements());
  return "items must be unique, but [" + std::to_string(later) + "] equals [" +
         std::to_string(earlier) + "]";
}

std::string of(const Contains& rule, std::size_t matches) {
  // The default of 1 must stay the same as in Contains::allows(), or the message would name the
  // wrong limit.
  const std::size_t minimum = rule.minimum.value_or(1);
  // Call this only with a count that allows() refuses. When the minimum is met, the maximum must
  // then have been exceeded, so it is set and can be dereferenced.
  const std::string limit = matches < minimum ? "at least " + count_of(minimum, "item")
                                              : "at most " + count_of(*rule.maximum, "item");
  return "must contain " + limit + " matching " + excerpt(rule.schema->source) + ", found " +
         std::to_string(matches);
}

std::string of(const Negation& rule) {
  const Node& schema = *rule.schema;
  // An empty schema accepts everything, so its negation leaves nothing to allow, and quoting it
  // would not help the reader.
  if (schema.source.size() == 0) return nothing_allowed();
  return "must not match " + excerpt(schema.source);
}

// Joins the expected values and types into one phrase, with "or" only if both are present. When
// neither is left, no value could have passed, and the message says so without quoting the one
// found.
std::string unexpected(const Expectation& expected, json::Value value) {
  std::string wanted = list_values(expected.values);
  if (expected.types != 0) {
    wanted += (wanted.empty() ? "of type " : " or of type ") + describe_types(expected.types);
  }
  return wanted.empty() ? nothing_allowed() : "must be " + wanted + found(value);
}

std::string missing(const Required& rule, std::string_view name) {
  if (!rule.trigger) return "required member " + quote(name) + " is missing";
  return "member " + quote(name) + " is required when " + quote(*rule.trigger) + " is present";
}

std::string forbidden(std::string_view name) { return "member " + quote(name) + " is not allowed"; }

// The position counts members for an object and elements for an array. It must be in range, since
// the member is read to get its name.
std::string forbidden_child(json::Value container, std::size_t position) {
  if (container.isObject()) return forbidden(container.members()[position].name);
  return "item [" + std::to_string(position) + "] is not allowed";
}

std::string nothing_allowed() { return "no value is allowed here"; }

// Alternatives are counted from 1 in messages, while `closest` is an index: 0 is shown as number
// 1.
std::string no_alternative(std::size_t count, std::size_t closest) {
  return "matches none of the " + std::to_string(count) + " alternatives; the closest is number " +
         std::to_string(closest + 1);
}

// Indexes become numbers from 1 here too, so matches at 0 and 2 read "1, 3".
std::string ambiguous(std::span<const std::size_t> matches) {
  std::vector<std::string> numbers;
  for (const std::size_t at : matches) numbers.push_back(std::to_string(at + 1));
  return "must match exactly one alternative, but matches numbers " + text::join(numbers, ", ");
}

}  // namespace reasons
}  // namespace jsonschema
