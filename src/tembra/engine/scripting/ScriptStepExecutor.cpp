/*
 * Prepares a script step once and runs it on demand. The constructor checks the language and joins
 * the step's source with a wrapper that refuses promises, and execute sends that program with the
 * variables to a sandbox engine shared by all steps. Whether scripting is allowed is asked at each
 * execution, not at construction, so settings given later through setScriptingSpec still count.
 */
#include "tembra/engine/scripting/ScriptStepExecutor.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "errors/Errors.h"
#include "script/DefaultExport.h"
#include "script/Engine.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

// python and groovy are known names without an engine here, so the constructor can tell them from
// a misspelt language.
constexpr std::pair<std::string_view, std::string_view> LANGUAGE_ID_MAP[] = {
    {"javascript", "js"},
    {"js", "js"},
    {"python", "python"},
    {"groovy", "groovy"},
};

std::string_view engine_id_of(const std::string& language) {
  for (const auto& [name, id] : LANGUAGE_ID_MAP) {
    if (text::equals_ignoring_case(name, language)) return id;
  }
  throw errors::InvalidArgumentError("Unknown script language: " + language);
}

bool is_permitted_by_environment() {
  // A static local is initialised once, even if threads arrive together, so a later change of the
  // variable has no effect.
  static const bool SCRIPTING_PERMITTED = [] {
    const char* value = std::getenv("TEMBRA_SCRIPTING");
    // Only "false", in upper or lower case, forbids scripting; an unset variable or another value
    // permits it.
    return value == nullptr || !text::equals_ignoring_case(value, "false");
  }();
  return SCRIPTING_PERMITTED;
}

// A promise would pass for the answer `{}`, since promise callbacks never run: a step whose
// function is async, or that gives a promise or a thenable, fails. What this needs of the language
// is taken before the step's own code runs, which may change it. On the script's first line, so
// that its lines keep their numbers.
constexpr std::string_view kRefusingPromises =
    "(function (apply, getPrototypeOf, then, asyncs) {"
    " const refusal = 'A script step cannot be async: its function gives a promise';"
    " const isPromise = (value) => {"
    "  if (value === null || (typeof value !== 'object' && typeof value !== 'function')) {"
    "   return false; }"
    "  try { apply(then, value, []); return true; } catch (ignored) {}"
    "  return typeof value.then === 'function'; };"
    " return (step) => {"
    "  if (typeof step !== 'function') return step;"
    "  const kind = getPrototypeOf(step);"
    "  if (kind === asyncs[0] || kind === asyncs[1]) throw refusal;"
    "  return function (argument) {"
    "   const answer = apply(step, undefined, [argument]);"
    "   if (isPromise(answer)) throw refusal;"
    "   return answer; }; };"
    "})(Reflect.apply, Object.getPrototypeOf, Promise.prototype.then,"
    " [Object.getPrototypeOf(async function () {}), Object.getPrototypeOf(async function* () "
    "{})])(";

/// All steps share its worker processes.
const script::Engine& sandbox() {
  static const script::Engine engine;
  return engine;
}

}  // namespace

ScriptStepExecutor::ScriptStepExecutor(const spec::OperationStepScriptSpec& step) : step_(step) {
  if (engine_id_of(step.language) != "js") {
    throw errors::InvalidArgumentError("There is no engine for the script language " +
                                       step.language + "; use javascript");
  }
  auto program = script::wrap_default_export(step.source, "__step");
  if (!program) throw errors::InvalidArgumentError("The script has no \"export default\"");
  // The prefix ends in an open parenthesis: the wrapped source becomes its argument, and the
  // program's value is the guarded function. A default export that is no function passes through
  // unchanged, so that the engine can report it as NotCallable.
  program_ = std::string(kRefusingPromises) + *program + ")";
}

json::Tree ScriptStepExecutor::execute(json::Value variables) const {
  // Comes before the sandbox is touched, so a forbidden script starts nothing.
  requireScriptingPermitted(step_.language, scriptingSpec_);
  const script::Outcome outcome = sandbox().call({step_.name, program_}, variables);
  if (outcome.status == script::Status::Returned) return outcome.result;
  const bool is_callable = outcome.status != script::Status::NotCallable;
  throw errors::RuntimeError("Script '" + step_.name + "' failed: " +
                             (is_callable ? outcome.error : "its default export is no function"));
}

std::optional<std::string> ScriptStepExecutor::scriptingDisabledReason(
    const spec::ScriptingManagementSpec& spec) {
  // The environment is asked first, so its reason is the one given when both forbid scripting.
  if (!is_permitted_by_environment()) return "TEMBRA_SCRIPTING is false";
  if (!spec.enabled) return "the control server's scripting settings disable it";
  return std::nullopt;
}

void ScriptStepExecutor::requireScriptingPermitted(const std::string& language,
                                                   const spec::ScriptingManagementSpec& spec) {
  if (const auto reason = scriptingDisabledReason(spec)) {
    throw errors::RuntimeError("Scripting in " + language + " is not permitted: " + *reason);
  }
}

}  // namespace tembra::engine
