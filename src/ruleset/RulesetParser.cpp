/*
 * Turns ruleset YAML into a Ruleset by walking the parsed tree from the root down, with no state
 * kept between calls. The overload for a file reads its text and calls the one for text, which
 * hands the root to parseNode; from there one helper per section does the work. An override is
 * read by the same helpers as the root, so both accept the same forms. A root, rule or action that
 * is not an object throws, while entries of the wrong kind in a list of strings or of overrides
 * are dropped.
 */
#include "ruleset/RulesetParser.h"

#include <utility>

#include "io/Files.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "ruleset/RulesetParseException.h"

namespace vostrela::ruleset {
namespace {

using json::Value;

// An absent key and an explicit null both give nothing.
std::optional<std::string> optional_text(Value value) {
  if (value.isMissing() || value.isNull()) return std::nullopt;
  return value.text();
}

// The test for emptiness is needed because front() on an empty sequence is undefined. Callers can
// index or read the default Value without a check of their own.
Value first_item(Value list) { return list.elements().empty() ? Value() : list.elements().front(); }

Texts parse_string_list(Value list) {
  Texts texts;
  for (const Value item : list.elements()) {
    if (item.isString()) texts.push_back(item.text());
  }
  return texts;
}

// Only an absent key gives nullopt; an empty list stays a list, so an override that says nothing
// about formats differs from one that lists none.
std::optional<Texts> parse_formats(Value formats) {
  if (formats.isMissing()) return std::nullopt;
  return parse_string_list(formats);
}

// Accepts one text or a list. In a list, an entry is a text or a pair whose first element is the
// reference: [a, [b, off]] gives a and b, and the second element of the pair is not read.
Texts parse_extends(Value extends) {
  if (extends.isString()) return {extends.text()};
  Texts references;
  for (const Value item : extends.elements()) {
    if (item.isString()) references.push_back(item.text());
    if (item.elements().size() == 2) references.push_back(first_item(item).text());
  }
  return references;
}

// A lone text becomes a list of one. Unlike parse_string_list, this keeps elements that are not
// strings, by their text().
Texts parse_given(Value given) {
  if (given.isString()) return {given.text()};
  Texts expressions;
  for (const Value item : given.elements()) expressions.push_back(item.text());
  return expressions;
}

// Takes one expression per alias: the text itself, or the first `given` of the first target. For
// {targets: [{given: [x, y]}, {given: z}]} that is x. An alias that yields no expression gets no
// entry.
Aliases parse_aliases(Value table) {
  Aliases aliases;
  for (const auto& [name, alias] : table.members()) {
    Texts given = parse_given(alias.isString() ? alias : first_item(alias["targets"])["given"]);
    if (!given.empty()) aliases.emplace(name, std::move(given.front()));
  }
  return aliases;
}

std::string parse_severity(Value severity) {
  // YAML 1.1 reads a plain "off" as false.
  if (severity == Value::boolean(false)) return "off";
  // An absent or null severity becomes "warn"; other texts are kept as written, without a check.
  return optional_text(severity).value_or("warn");
}

// Recommended is the default: only false, 0 and the text "false", with or without spaces around
// it, turn it off.
bool parse_recommended(Value recommended) {
  return recommended != Value::boolean(false) && recommended != Value::integer(0) &&
         text::trim(recommended.asString()) != "false";
}

// A null option is refused here, where the name of the rule is still at hand for the message. The
// rest is copied into a tree of its own, because the rule outlives the tree that was parsed.
json::Tree parse_options(std::string_view rule, Value options) {
  for (const auto& [name, value] : options.members()) {
    if (!value.isNull()) continue;
    throw RulesetParseException("Function option '" + std::string(name) + "' of rule '" +
                                std::string(rule) + "' must not be null");
  }
  return options.members().empty() ? json::Tree() : json::copy_tree(options);
}

RuleAction parse_action(std::string_view rule, Value action) {
  if (!action.isObject()) throw RulesetParseException("Rule action must be an object");
  const Value function = action["function"];
  // A null `field` counts as absent, whereas `function` is left unnamed only when its key is
  // missing.
  return {
      .field = optional_text(action["field"]),
      .functionName = function.isMissing() ? std::nullopt : std::optional(function.text()),
      .functionOptions = parse_options(rule, action["functionOptions"]),
  };
}

// One action may stand without a list. Elements of a list are not filtered, so one that is not an
// object throws in parse_action.
std::vector<RuleAction> parse_then(std::string_view rule, Value then) {
  if (then.isObject()) return {parse_action(rule, then)};
  std::vector<RuleAction> actions;
  for (const Value action : then.elements()) actions.push_back(parse_action(rule, action));
  return actions;
}

Rule parse_rule(const std::string& name, Value rule) {
  if (!rule.isObject()) throw RulesetParseException("Rule '" + name + "' must be an object");
  return {
      .name = name,
      .message = optional_text(rule["message"]),
      .description = optional_text(rule["description"]),
      .severity = parse_severity(rule["severity"]),
      .recommended = parse_recommended(rule["recommended"]),
      .formats = parse_formats(rule["formats"]),
      .documentationUrl = optional_text(rule["documentationUrl"]),
      .given = parse_given(rule["given"]),
      .then = parse_then(name, rule["then"]),
  };
}

Rules parse_rules(Value table) {
  Rules rules;
  for (const auto& [name, rule] : table.members()) {
    rules.emplace(name, parse_rule(std::string(name), rule));
  }
  return rules;
}

// Rules in an override get the same defaults as those of the root: one without a severity arrives
// as "warn", and nothing in the result tells that the key was absent.
RulesetOverride parse_override(Value item) {
  return {
      .files = parse_string_list(item["files"]),
      .rules = parse_rules(item["rules"]),
      .aliases = parse_aliases(item["aliases"]),
      .formats = parse_formats(item["formats"]),
  };
}

Overrides parse_overrides(Value list) {
  Overrides overrides;
  for (const Value item : list.elements()) {
    if (item.isObject()) overrides.push_back(parse_override(item));
  }
  return overrides;
}

}  // namespace

Ruleset RulesetParser::parse(const std::string& yaml) const {
  try {
    // The tree is a named local so that it lives until parseNode has read its values.
    const json::Tree tree = json::read_yaml(yaml);
    return parseNode(tree.root());
  } catch (const json::ParseError&) {
    // Only syntax errors are wrapped; a RulesetParseException from parseNode passes through both
    // overloads unchanged, without the file name.
    throw errors::IoError("Failed to parse ruleset YAML", std::current_exception());
  }
}

Ruleset RulesetParser::parse(const std::filesystem::path& file) const {
  try {
    return parse(io::read_utf8_file(file));
  } catch (const errors::IoError& error) {
    // A syntax error arrives already wrapped by the other overload, so its cause is handed on and
    // the wrapper is dropped. An IoError without a cause becomes the cause itself.
    throw errors::IoError("Failed to read ruleset: " + file.string(),
                          error.cause() ? error.cause() : std::current_exception());
  }
}

Ruleset RulesetParser::parseNode(Value root) const {
  if (!root.isObject()) throw RulesetParseException("Ruleset must be a YAML object");
  return {
      .extendsRefs = parse_extends(root["extends"]),
      .aliases = parse_aliases(root["aliases"]),
      .overrides = parse_overrides(root["overrides"]),
      .formats = parse_string_list(root["formats"]),
      .functionsDir = optional_text(root["functionsDir"]),
      .functions = parse_string_list(root["functions"]),
      .rules = parse_rules(root["rules"]),
      .documentationUrl = optional_text(root["documentationUrl"]),
  };
}

}  // namespace vostrela::ruleset
