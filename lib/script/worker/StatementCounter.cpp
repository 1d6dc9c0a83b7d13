#include "StatementCounter.h"

#include <js/Debug.h>

#include "script/Limits.h"

namespace script {
namespace {

// Breakpoints rather than onStep, which fires for every bytecode. A hook that returns null ends the
// script without running its catch and finally blocks.
constexpr std::string_view kCounterSource = R"js((sandbox, limit) => {
  const watcher = new Debugger(sandbox);
  const watchedLoops = new Map();
  let count = 0;
  const statement = {hit: () => (++count > limit ? null : undefined)};

  watcher.onEnterFrame = ({script}) => {
    if (count > limit) return null;
    if (watchedLoops.has(script)) return;
    watchedLoops.set(script, new Set());
    let last = {lineNumber: 0, columnNumber: 0};
    for (const step of script.getPossibleBreakpoints()) {
      if (!step.isStepStart) continue;
      // A step that lies before the last one is the update of a "for" loop, whose test counts.
      const advance = step.lineNumber - last.lineNumber || step.columnNumber - last.columnNumber;
      if (advance >= 0) script.setBreakpoint(step.offset, statement);
      last = step;
    }
  };

  return {
    watchCurrentLoop() {
      const frame = watcher.getNewestFrame();
      const offsets = watchedLoops.get(frame?.script);
      if (!offsets || offsets.has(frame.offset)) return;
      offsets.add(frame.offset);
      // Only a round without a statement counts, so other loops do not depend on being found.
      let seen;
      frame.script.setBreakpoint(frame.offset, {
        hit() {
          const resumption = seen === count ? statement.hit() : undefined;
          seen = count;
          return resumption;
        },
      });
    },
    isExceeded: () => count > limit,
    detach: () => watcher.removeAllDebuggees(),
  };
})js";

/// The value of kCounterSource. The first use sets the host up, and leaves it there.
void get_factory(JSContext* context, JS::HandleObject host, JS::MutableHandleValue factory) {
  check(JS_GetProperty(context, host, "makeCounter", factory));
  if (factory.isObject()) return;
  check(JS_DefineDebuggerObject(context, host));
  JS::SourceText<mozilla::Utf8Unit> source;
  check(source.init(context, kCounterSource.data(), kCounterSource.size(),
                    JS::SourceOwnership::Borrowed));
  check(JS::Evaluate(context, JS::CompileOptions(context), source, factory));
  check(JS_SetProperty(context, host, "makeCounter", factory));
}

}  // namespace

StatementCounter::StatementCounter(JSContext* context, JS::HandleObject host,
                                   JS::HandleObject sandbox)
    : context_(context), sandbox_(sandbox), counter_(context) {
  const JSAutoRealm realm(context, host);
  JS::RootedValue factory(context);
  get_factory(context, host, &factory);
  JS::RootedValueArray<2> arguments(context);
  arguments[0].setObject(*sandbox);
  arguments[1].setInt32(kMaxStatements);
  check(JS_WrapValue(context, arguments[0]));
  JS::RootedValue counter(context);
  check(JS::Call(context, JS::UndefinedHandleValue, factory, arguments, &counter));
  counter_ = &counter.toObject();
}

StatementCounter::~StatementCounter() { ask("detach"); }

void StatementCounter::watchCurrentLoop() {
  // Otherwise one of the counter's own hooks is running.
  if (JS::CurrentGlobalOrNull(context_) == sandbox_) ask("watchCurrentLoop");
}

bool StatementCounter::isExceeded() { return ask("isExceeded"); }

bool StatementCounter::ask(const char* method) {
  const JS::AutoSaveExceptionState saved(context_);
  const JSAutoRealm realm(context_, counter_);
  JS::RootedValue answer(context_);
  if (!JS::Call(context_, counter_, method, JS::HandleValueArray::empty(), &answer)) {
    JS_ClearPendingException(context_);
  }
  return answer.isTrue();
}

}  // namespace script
