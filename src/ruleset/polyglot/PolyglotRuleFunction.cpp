/*
 * Runs a script on a value and turns what it returns into violations. The source is wrapped so
 * that its default export becomes the script's value, the engine calls that, and the returned
 * records are read into messages and paths. A script that cannot be loaded or called at all is
 * only logged and gives no violations, whereas one that fails during the call or returns malformed
 * records gives a single violation that tells of the failure.
 */
#include "ruleset/polyglot/PolyglotRuleFunction.h"

#include <cmath>
#include <cstdint>

#include "errors/Errors.h"
#include "logging/Logger.h"
#include "script/DefaultExport.h"

namespace vostrela::ruleset::polyglot {
namespace {

constexpr logging::Logger kLogger("io.vostrela.ruleset.polyglot.PolyglotRuleFunction");

constexpr std::string_view kEcmaScript = "js";

// The range is checked before the cast, which is undefined for a double that does not fit. -2^63
// fits and 2^63 does not, hence the differing comparisons. NaN fails the first test, as it equals
// nothing, and the infinities fail the range tests.
std::int64_t to_index(double number) {
  if (number != std::trunc(number) || number < -0x1p63 || number >= 0x1p63) {
    throw errors::InvalidArgumentError("An index in a violation's path is not an integer");
  }
  return static_cast<std::int64_t>(number);
}

}  // namespace

// Each violation yields one message, empty if it has none, so the number of messages still tells
// the number of violations.
Messages PolyglotRuleFunction::evaluate(json::Value value, json::Value options) const {
  Messages messages;
  for (const Violation& violation : evaluateViolations(value, options)) {
    messages.push_back(violation.message.value_or(""));
  }
  return messages;
}

Violations PolyglotRuleFunction::evaluateViolations(json::Value value, json::Value) const {
  const script::Outcome outcome = run(value);
  switch (outcome.status) {
    case script::Status::LoadFailed:
      kLogger.warn("Failed to load function '" + name_ + "': " + outcome.error);
      return {};
    case script::Status::NotCallable:
      kLogger.warn("Script for function '" + name_ + "' did not produce an executable value");
      return {};
    case script::Status::CallFailed: return executionFailed(outcome.error);
    case script::Status::Returned: break;
  }
  // One malformed record discards the whole result: the violations already read from it give way
  // to the single failure.
  try {
    return extractViolations(outcome.result.root());
  } catch (const errors::InvalidArgumentError& failure) {
    return executionFailed(failure.what());
  }
}

// Source in another language comes back unchanged; `run` turns such languages away before it gets
// here.
std::string PolyglotRuleFunction::wrapSource(std::string_view source, std::string_view language) {
  if (language != kEcmaScript) return std::string(source);
  std::optional<std::string> wrapped = script::wrap_default_export(source, "__vostrelaFn");
  if (!wrapped) {
    throw errors::InvalidArgumentError(
        "JS rule function source must contain 'export default' — missing in provided source");
  }
  return std::move(*wrapped);
}

// A null message is allowed and leaves the violation's message unset.
Violations PolyglotRuleFunction::extractViolations(json::Value result) {
  Violations violations;
  for (const json::Value element : result.elements()) {
    const json::Value message = element["message"];
    if (!message.isString() && !message.isNull()) {
      throw errors::InvalidArgumentError("A violation's message is not a string");
    }
    Violation& violation = violations.emplace_back();
    if (message.isString()) violation.message = message.asString();
    violation.path = extractPath(element["path"]);
  }
  return violations;
}

// Takes a path that is a string as it is, and joins a list of steps: "servers", 0, "url" becomes
// servers[0].url. The dot is left out while the text is empty, and steps that are neither numbers
// nor strings are skipped.
std::optional<std::string> PolyglotRuleFunction::extractPath(json::Value path) {
  std::string text(path.asString());
  for (const json::Value step : path.elements()) {
    if (step.isNumber()) {
      text.append("[").append(std::to_string(to_index(step.asDouble()))).append("]");
    } else if (step.isString()) {
      text.append(text.empty() ? "" : ".").append(step.asString());
    }
  }
  if (text.empty()) return std::nullopt;
  return text;
}

// The try block spans the whole body, so an unsupported language and a source without a default
// export both come out as LoadFailed rather than as an exception.
script::Outcome PolyglotRuleFunction::run(json::Value value) const try {
  if (language_ != kEcmaScript) {
    throw errors::InvalidArgumentError("There is no engine for the language '" + language_ + "'");
  }
  return engine_->callForRecords({name_ + ".wrapped", wrapSource(source_, language_)}, value,
                                 {"message", "path"});
} catch (const errors::InvalidArgumentError& failure) {
  return {.status = script::Status::LoadFailed, .error = failure.what()};
}

Violations PolyglotRuleFunction::executionFailed(const std::string& error) const {
  kLogger.warn("Error executing polyglot function '" + name_ + "': " + error);
  return {{.message = "Function '" + name_ + "' execution failed: " + error}};
}

}  // namespace vostrela::ruleset::polyglot
