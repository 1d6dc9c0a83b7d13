#include "StatementCounter.h"

#include <js/Debug.h>

#include "Guards.h"
#include "script/Limits.h"

namespace script {
namespace {

// A statement is a step start that does not lie before the one in front of it, which leaves out
// the update of a "for" loop but keeps its test. A hook that throws ends the process (see
// Guards.cpp), and a script stopped from an interrupt or by a hook's null runs none of its catch
// and finally blocks. Sandboxes are not removed from the debugger: that would discard the machine
// code of every global, and a debugger holds its globals weakly.
constexpr std::string_view kCounterSource = R"js((limit, way) => {
  const exact = way !== "bounded";
  const watcher = new Debugger();
  watcher.collectCoverageInfo = exact;
  const loopWord = /\b(?:for|while|do)\b/;
  let scripts = new Map();
  let bound = 0;
  let loopFreeBound = 0;
  // Reading every script needs no hook on entering a function, which costs more than a small file.
  const readsAll = way === "all";
  let mustRead = readsAll;
  let gaveUp = false;
  // Top-level scripts whose functions are not yet among the scripts.
  let roots = [];
  // Rounds of a loop that has no statement, which counts each of them as one.
  let idleRounds = 0;
  let sighting = null;

  // What the scripts of a compiled file are like, by its text and their places in it.
  let files = new Map();
  const maxFiles = 256;

  const stepsIn = (script) => {
    const starts = script.getPossibleBreakpoints().filter((step) => step.isStepStart);
    starts.sort((a, b) => a.offset - b.offset);
    const steps = [];
    let last = {lineNumber: 0, columnNumber: 0};
    for (const step of starts) {
      const advance = step.lineNumber - last.lineNumber || step.columnNumber - last.columnNumber;
      if (advance >= 0) steps.push(step.offset);
      last = step;
    }
    return steps;
  };

  // Whether the text of the script itself, without its functions, has a loop.
  const hasLoops = (script, text) => {
    if (text.length < script.sourceStart + script.sourceLength) return true;
    const children = script.getChildScripts().sort((a, b) => a.sourceStart - b.sourceStart);
    let start = script.sourceStart;
    for (const child of children) {
      if (loopWord.test(text.slice(start, child.sourceStart))) return true;
      start = Math.max(start, child.sourceStart + child.sourceLength);
    }
    return loopWord.test(text.slice(start, script.sourceStart + script.sourceLength));
  };

  // The text of each source and what is known of its scripts, for one call.
  let sources = new Map();

  const fileOf = (source) => {
    let known = sources.get(source);
    if (known) return known;
    const {text, introductionType} = source;
    let file = null;
    // Code that eval compiles depends on where it runs, not only on its text.
    if (introductionType === undefined) {
      file = files.get(text);
      if (!file) {
        if (files.size === maxFiles) files = new Map();
        files.set(text, (file = new Map()));
      }
    }
    sources.set(source, (known = {text, file}));
    return known;
  };

  const describe = (script) => {
    const {text, file} = fileOf(script.source);
    if (!file) return {steps: stepsIn(script), loops: hasLoops(script, text)};
    // Only the file's own script and a function can have the same place.
    const place = `${script.isFunction} ${script.sourceStart} ${script.sourceLength}`;
    let known = file.get(place);
    if (!known) file.set(place, (known = {steps: stepsIn(script), loops: hasLoops(script, text)}));
    return known;
  };

  const infoOf = (script) => {
    let info = scripts.get(script);
    if (!info) scripts.set(script, (info = {...describe(script), coverage: null}));
    return info;
  };

  const stepsOf = (script) => infoOf(script).steps;

  // The first index whose offset is at least `offset`.
  const search = (sorted, offset, key = (item) => item) => {
    let low = 0;
    let high = sorted.length;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (key(sorted[middle]) < offset) low = middle + 1;
      else high = middle;
    }
    return low;
  };

  // A block counts as run when it is entered, so statements of running frames may count early.
  const countIn = (script, info) => {
    const {steps} = info;
    info.coverage = script.getOffsetsCoverage() ?? [];
    let total = 0;
    let index = 0;
    for (const {offset, count} of info.coverage) {
      while (steps[index] < offset) index++;
      if (steps[index] === offset) total += count;
    }
    return total;
  };

  const findAll = () => {
    while (roots.length > 0) {
      const script = roots.pop();
      infoOf(script);
      roots.push(...script.getChildScripts());
    }
  };

  const count = () => {
    findAll();
    let total = 0;
    for (const [script, info] of scripts) total += countIn(script, info);
    return total;
  };

  // Counts only where there are loops, so it is not below the count.
  const estimate = () => {
    if (readsAll) return count();
    let total = loopFreeBound;
    for (const [script, info] of scripts) {
      if (info.loops) total += countIn(script, info);
    }
    return total;
  };

  const watchIdleLoop = (total) => {
    const frame = watcher.getNewestFrame();
    if (!frame) return;
    const {coverage} = infoOf(frame.script);
    const entry = coverage?.[search(coverage, frame.offset, (item) => item.offset)];
    const rounds = entry?.offset === frame.offset ? entry.count : 0;
    const same = sighting?.script === frame.script && sighting.offset === frame.offset;
    if (same && sighting.total === total) idleRounds += rounds - sighting.rounds;
    sighting = {script: frame.script, offset: frame.offset, rounds, total};
  };

  const notYetRun = () => {
    let pending = 0;
    for (let frame = watcher.getNewestFrame(); frame; frame = frame.older) {
      const steps = stepsOf(frame.script);
      pending += steps.length - search(steps, frame.offset);
    }
    return pending;
  };

  if (readsAll) {
    watcher.onNewScript = (script) => void roots.push(script);
    // Like the other hook, it cannot run where the stack has run out, and then ends the process.
    watcher.onExceptionUnwind = () => undefined;
  } else watcher.onEnterFrame = ({script}) => {
    if (gaveUp) return null;
    const info = infoOf(script);
    // Without a loop, each statement runs at most once until the frame is entered again.
    bound += info.steps.length;
    if (!info.loops) loopFreeBound += info.steps.length;
    if (!info.loops && bound <= limit) return undefined;
    if (exact) mustRead = true;
    else gaveUp = true;
    return exact ? undefined : null;
  };

  return {
    begin(sandbox) {
      watcher.addDebuggee(sandbox);
    },
    end() {
      scripts = new Map();
      sources = new Map();
      roots = [];
      bound = loopFreeBound = idleRounds = 0;
      mustRead = readsAll;
      gaveUp = false;
      sighting = null;
    },
    gaveUp: () => gaveUp,
    mayGoOn() {
      if (!mustRead) return true;
      const estimated = estimate();
      watchIdleLoop(estimated);
      if (estimated + idleRounds <= limit) return true;
      const total = count() + idleRounds;
      // Walking the stack costs more than reading.
      return total <= limit || total - notYetRun() <= limit;
    },
    isExceeded: () => mustRead && estimate() + idleRounds > limit && count() + idleRounds > limit,
  };
})js";

/// The counter of the host for that way of counting. The first use sets it up, and leaves it there.
void get_counter(JSContext* context, JS::HandleObject host, Counting counting,
                 JS::MutableHandleValue counter) {
  static constexpr const char* kWays[] = {"bounded", "entered", "all"};
  const char* way = kWays[static_cast<int>(counting)];
  const std::string name = std::string(way) + "Counter";
  check(JS_GetProperty(context, host, name.c_str(), counter));
  if (counter.isObject()) return;
  JS::RootedValue factory(context);
  check(JS_GetProperty(context, host, "makeCounter", &factory));
  if (!factory.isObject()) {
    check(JS_DefineDebuggerObject(context, host));
    JS::SourceText<mozilla::Utf8Unit> source;
    check(source.init(context, kCounterSource.data(), kCounterSource.size(),
                      JS::SourceOwnership::Borrowed));
    check(JS::Evaluate(context, JS::CompileOptions(context), source, &factory));
    check(JS_SetProperty(context, host, "makeCounter", factory));
  }
  JS::RootedValueArray<2> arguments(context);
  arguments[0].setInt32(kMaxStatements);
  arguments[1].setString(new_string(context, way));
  check(JS::Call(context, JS::UndefinedHandleValue, factory, arguments, counter));
  check(JS_SetProperty(context, host, name.c_str(), counter));
}

}  // namespace

StatementCounter::StatementCounter(JSContext* context, JS::HandleObject host,
                                   JS::HandleObject sandbox, Counting counting)
    : context_(context), counter_(context) {
  const JSAutoRealm realm(context, host);
  JS::RootedValue counter(context);
  get_counter(context, host, counting, &counter);
  counter_ = &counter.toObject();
  JS::RootedValueArray<1> arguments(context);
  arguments[0].setObject(*sandbox);
  check(JS_WrapValue(context, arguments[0]));
  JS::RootedValue ignored(context);
  check(JS::Call(context, counter_, "begin", arguments, &ignored));
}

StatementCounter::~StatementCounter() { ask("end"); }

bool StatementCounter::mayGoOn() {
  const StackReserve reserve(context_);
  return ask("mayGoOn");
}

bool StatementCounter::isExceeded() { return ask("isExceeded"); }

bool StatementCounter::gaveUp() { return ask("gaveUp"); }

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
