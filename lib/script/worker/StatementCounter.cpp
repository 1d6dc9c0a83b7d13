/*
 * Drives a counter written in JavaScript that lives as an object in the host global. The
 * constructor fetches or builds that object and calls its "begin" with the sandbox. Later
 * questions go through ask, which enters the counter's realm and calls a method by name; the
 * destructor sends "end" the same way. A failed call sets failed_, which is not reset afterwards,
 * so verdict cannot report Within after a fault.
 */
#include "StatementCounter.h"

#include <js/Debug.h>

#include "ReferenceCounterSource.h"
#include "StatementCounterSource.h"
#include "script/Limits.h"

namespace script {
namespace {

/// The counter of the host. The first use sets it up, and leaves it there.
JSObject* get_counter(JSContext* context, JS::HandleObject host, bool reference) {
  // The two kinds are kept under different names, so one host can hold both.
  const char* name = reference ? "reference" : "counter";
  const std::string_view text = reference ? kReferenceCounterSource : kCounterSource;
  JS::RootedValue counter(context);
  check(JS_GetProperty(context, host, name, &counter));
  if (counter.isObject()) return &counter.toObject();
  bool defined = false;
  // The other kind of counter may have defined it already.
  check(JS_HasProperty(context, host, "Debugger", &defined));
  if (!defined) check(JS_DefineDebuggerObject(context, host));
  // The reference reads where the loops are from the source.
  if (reference) check(JS_InitReflectParse(context, host));
  JS::SourceText<mozilla::Utf8Unit> source;
  check(source.init(context, text.data(), text.size(), JS::SourceOwnership::Borrowed));
  JS::RootedValue factory(context);
  JS::CompileOptions options(context);
  options.setFileAndLine(reference ? "ReferenceCounter.js" : "StatementCounter.js", 1);
  // The source evaluates to a function, which takes the limit and returns the counter object.
  check(JS::Evaluate(context, options, source, &factory));
  JS::RootedValueArray<1> arguments(context);
  arguments[0].setInt32(kMaxStatements);
  check(JS::Call(context, JS::UndefinedHandleValue, factory, arguments, &counter));
  check(JS_SetProperty(context, host, name, counter));
  return &counter.toObject();
}

}  // namespace

StatementCounter::StatementCounter(JSContext* context, JS::HandleObject host,
                                   JS::HandleObject sandbox, bool reference)
    : context_(context), counter_(context) {
  const JSAutoRealm realm(context, host);
  counter_ = get_counter(context, host, reference);
  JS::RootedValueArray<1> arguments(context);
  arguments[0].setObject(*sandbox);
  // The sandbox is in another compartment, so code in the host's realm may hold it only through a
  // wrapper.
  check(JS_WrapValue(context, arguments[0]));
  JS::RootedValue ignored(context);
  // A fault here does not throw: it is remembered, and verdict then answers Failed.
  failed_ = !JS::Call(context, counter_, "begin", arguments, &ignored);
  if (failed_) JS_ClearPendingException(context);
}

StatementCounter::~StatementCounter() {
  JS::RootedValue ignored(context_);
  ask("end", &ignored);
}

bool StatementCounter::mayGoOn() {
  JS::RootedValue answer(context_);
  // A failed call counts as no, and so does an answer other than true itself.
  return ask("mayGoOn", &answer) && answer.isTrue();
}

StatementCounter::Verdict StatementCounter::verdict(bool counting) {
  JS::RootedValue answer(context_);
  const JS::RootedValue argument(context_, JS::BooleanValue(counting));
  if (!ask("verdict", &answer, JS::HandleValueArray(argument)) || !answer.isString()) {
    return Verdict::Failed;
  }
  const JS::RootedString text(context_, answer.toString());
  bool within = false;
  bool exceeded = false;
  if (!JS_StringEqualsLiteral(context_, text, "within", &within) ||
      !JS_StringEqualsLiteral(context_, text, "exceeded", &exceeded)) {
    JS_ClearPendingException(context_);
    return Verdict::Failed;
  }
  // Even "within" is refused once a call has failed, and an unknown word is a failure too.
  if (failed_ || (!within && !exceeded)) return Verdict::Failed;
  return within ? Verdict::Within : Verdict::Exceeded;
}

std::optional<std::int64_t> StatementCounter::counted() {
  JS::RootedValue answer(context_);
  if (!ask("counted", &answer) || !answer.isNumber() || answer.toNumber() < 0) return std::nullopt;
  return static_cast<std::int64_t>(answer.toNumber());
}

bool StatementCounter::ask(const char* method, JS::MutableHandleValue answer,
                           JS::HandleValueArray arguments) {
  // An exception that the script left pending is set aside during the call and put back on return,
  // so clearing the counter's own below does not lose it.
  const JS::AutoSaveExceptionState saved(context_);
  const JSAutoRealm realm(context_, counter_);
  if (JS::Call(context_, counter_, method, arguments, answer)) return true;
  JS_ClearPendingException(context_);
  failed_ = true;
  return false;
}

}  // namespace script
