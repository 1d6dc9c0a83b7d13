#include "StatementCounter.h"

#include <js/Debug.h>
#include <js/SavedFrameAPI.h>

#include <functional>
#include <string>

#include "ReferenceCounterSource.h"
#include "StatementCounterSource.h"
#include "script/Limits.h"

namespace script {
namespace {

/// How many frames the stack has, scripts' and the counter's, at a cost of one step each.
bool stack_depth(JSContext* context, unsigned count, JS::Value* values) {
  const JS::CallArgs arguments = JS::CallArgsFromVp(count, values);
  JS::RootedObject frame(context);
  if (!JS::CaptureCurrentStack(context, &frame)) return false;
  double depth = 0;
  for (JS::RootedObject parent(context); frame; frame = parent) {
    ++depth;
    if (JS::GetSavedFrameParent(context, nullptr, frame, &parent) != JS::SavedFrameResult::Ok) {
      JS_ReportErrorASCII(context, "A frame of the stack cannot be read");
      return false;
    }
  }
  arguments.rval().setNumber(depth);
  return true;
}

/// The counter of the host. The first use sets it up, and leaves it there.
JSObject* get_counter(JSContext* context, JS::HandleObject host, bool reference) {
  const char* name = reference ? "reference" : "counter";
  const std::string_view text = reference ? kReferenceCounterSource : kCounterSource;
  JS::RootedValue counter(context);
  check(JS_GetProperty(context, host, name, &counter));
  if (counter.isObject()) return &counter.toObject();
  bool defined = false;
  check(JS_HasProperty(context, host, "Debugger", &defined));
  if (!defined) {
    check(JS_DefineDebuggerObject(context, host));
    check(JS_DefineFunction(context, host, "stackDepth", stack_depth, 0, 0));
    // Where the loops are, the source says.
    check(JS_InitReflectParse(context, host));
  }
  JS::SourceText<mozilla::Utf8Unit> source;
  check(source.init(context, text.data(), text.size(), JS::SourceOwnership::Borrowed));
  JS::RootedValue factory(context);
  JS::CompileOptions options(context);
  options.setFileAndLine(reference ? "ReferenceCounter.js" : "StatementCounter.js", 1);
  check(JS::Evaluate(context, options, source, &factory));
  JS::RootedValueArray<1> arguments(context);
  arguments[0].setInt32(kMaxStatements);
  check(JS::Call(context, JS::UndefinedHandleValue, factory, arguments, &counter));
  check(JS_SetProperty(context, host, name, counter));
  return &counter.toObject();
}

}  // namespace

StatementCounter::StatementCounter(JSContext* context, JS::HandleObject host,
                                   JS::HandleObject sandbox, std::string_view source,
                                   bool reference)
    : context_(context), counter_(context) {
  const JSAutoRealm realm(context, host);
  counter_ = get_counter(context, host, reference);
  JS::RootedValueArray<2> arguments(context);
  arguments[0].setObject(*sandbox);
  check(JS_WrapValue(context, arguments[0]));
  // Far cheaper than the whole text, which the counter finds again where it matters.
  const std::string key =
      std::to_string(std::hash<std::string_view>{}(source)) + " " + std::to_string(source.size());
  arguments[1].setString(new_string(context, key));
  JS::RootedValue answer(context);
  failed_ = !JS::Call(context, counter_, "begin", arguments, &answer);
  if (failed_) JS_ClearPendingException(context);
  countsBlocks_ = failed_ || !answer.isFalse();
}

StatementCounter::~StatementCounter() {
  JS::RootedValue ignored(context_);
  ask("end", &ignored);
}

bool StatementCounter::mayGoOn() {
  JS::RootedValue answer(context_);
  return ask("mayGoOn", &answer) && answer.isTrue();
}

StatementCounter::Verdict StatementCounter::verdict() {
  JS::RootedValue answer(context_);
  if (!ask("verdict", &answer) || !answer.isString()) {
    return Verdict::Failed;
  }
  const JS::RootedString text(context_, answer.toString());
  bool within = false;
  bool exceeded = false;
  bool again = false;
  if (!JS_StringEqualsLiteral(context_, text, "within", &within) ||
      !JS_StringEqualsLiteral(context_, text, "exceeded", &exceeded) ||
      !JS_StringEqualsLiteral(context_, text, "again", &again)) {
    JS_ClearPendingException(context_);
    return Verdict::Failed;
  }
  if (failed_) return Verdict::Failed;
  if (within) return Verdict::Within;
  if (exceeded) return Verdict::Exceeded;
  return again ? Verdict::Again : Verdict::Failed;
}

std::optional<std::int64_t> StatementCounter::counted() {
  JS::RootedValue answer(context_);
  if (!ask("counted", &answer) || !answer.isNumber() || answer.toNumber() < 0) return std::nullopt;
  return static_cast<std::int64_t>(answer.toNumber());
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
