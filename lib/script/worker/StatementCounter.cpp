#include "StatementCounter.h"

#include <js/Debug.h>

#include "StatementCounterSource.h"
#include "script/Limits.h"

namespace script {
namespace {

/// The counter of the host. The first use sets it up, and leaves it there.
JSObject* get_counter(JSContext* context, JS::HandleObject host) {
  JS::RootedValue counter(context);
  check(JS_GetProperty(context, host, "counter", &counter));
  if (counter.isObject()) return &counter.toObject();
  check(JS_DefineDebuggerObject(context, host));
  JS::SourceText<mozilla::Utf8Unit> source;
  check(source.init(context, kCounterSource.data(), kCounterSource.size(),
                    JS::SourceOwnership::Borrowed));
  JS::RootedValue factory(context);
  JS::CompileOptions options(context);
  options.setFileAndLine("StatementCounter.js", 1);
  check(JS::Evaluate(context, options, source, &factory));
  JS::RootedValueArray<1> arguments(context);
  arguments[0].setInt32(kMaxStatements);
  check(JS::Call(context, JS::UndefinedHandleValue, factory, arguments, &counter));
  check(JS_SetProperty(context, host, "counter", counter));
  return &counter.toObject();
}

}  // namespace

StatementCounter::StatementCounter(JSContext* context, JS::HandleObject host,
                                   JS::HandleObject sandbox)
    : context_(context), counter_(context) {
  const JSAutoRealm realm(context, host);
  counter_ = get_counter(context, host);
  JS::RootedValueArray<1> arguments(context);
  arguments[0].setObject(*sandbox);
  check(JS_WrapValue(context, arguments[0]));
  JS::RootedValue ignored(context);
  failed_ = !JS::Call(context, counter_, "begin", arguments, &ignored);
  if (failed_) JS_ClearPendingException(context);
}

StatementCounter::~StatementCounter() {
  JS::RootedValue ignored(context_);
  ask("end", &ignored);
}

bool StatementCounter::mayGoOn() {
  JS::RootedValue answer(context_);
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
  if (failed_ || (!within && !exceeded)) return Verdict::Failed;
  return within ? Verdict::Within : Verdict::Exceeded;
}

bool StatementCounter::ask(const char* method, JS::MutableHandleValue answer,
                           JS::HandleValueArray arguments) {
  const JS::AutoSaveExceptionState saved(context_);
  const JSAutoRealm realm(context_, counter_);
  if (JS::Call(context_, counter_, method, arguments, answer)) return true;
  JS_ClearPendingException(context_);
  failed_ = true;
  return false;
}

}  // namespace script
