// Counts the statements that run in sandboxes, for StatementCounter.cpp. It runs in a global of its
// own, which no script can reach, and is called with the limit.
//
// SpiderMonkey counts how often each block of code runs, exactly, also for blocks cut short by a
// throw. A statement is a step start that does not lie before the one in front of it, which leaves
// out the update of a "for" loop but keeps its test. A round of a loop that runs no statement counts
// as one: it is a return to the loop's head that the first statement after the head did not see.
// Where the loop ends cannot be read, so a statement after it that runs as often as it returns is
// taken for its own; which can hide no more rounds than that statement counts.
//
// Reading the counts costs as much as the code is long, so a script with much text and no loop counts
// how often it is entered instead, as it runs each statement at most once each time; it is read only
// when that bound is not enough. Which way is taken changes only the cost, never the verdict.
(limit) => {
  const watcher = new Debugger();
  watcher.collectCoverageInfo = true;
  // Characters of source.
  const largeScript = 4000;
  // The length of the instruction at a loop's head, which no other instruction of SpiderMonkey 102
  // has. Taking another for one costs nothing: in straight code it has no returns.
  const loopHeadLength = 6;
  const maxFiles = 256;
  const newestFrames = 32;

  // What the scripts of a compiled file are like, by its text and their places in it.
  let files = new Map();
  // The state of one call. A fault anywhere leaves `broken` set, and the call fails.
  let call = null;

  const newCall = () => ({
    broken: false,
    stopped: false,
    counted: -1,
    small: [],
    large: new Map(),
    // Frames of large scripts without a loop that run.
    running: 0,
    sources: new Map(),
    // For each running frame that was seen, the statements counted ahead in it and those below it.
    frames: new WeakMap(),
  });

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

  const fileOf = (source) => {
    let file = call.sources.get(source);
    if (file !== undefined) return file;
    file = null;
    // Code that eval compiles depends on where it runs, not only on its text.
    if (source.introductionType === undefined) {
      const {text} = source;
      file = files.get(text);
      if (!file) {
        if (files.size === maxFiles) files = new Map();
        file = new Map();
        files.set(text, file);
      }
    }
    call.sources.set(source, file);
    return file;
  };

  // Facts that depend only on the script's code, found when first needed.
  const factsOf = (script) => {
    const file = fileOf(script.source);
    // Only the file's own script and a function can have the same place.
    const place = `${script.isFunction} ${script.sourceStart} ${script.sourceLength}`;
    let facts = file?.get(place);
    if (!facts) {
      facts = {steps: null, loops: undefined};
      file?.set(place, facts);
    }
    return facts;
  };

  const stepsOf = (script, facts = factsOf(script)) => (facts.steps ??= stepsIn(script));

  // What the text of a script must have for it to hold a loop, or an iteration without one.
  const mayLoop = /\b(?:for|while|do|yield)\b|\.\.\./;

  // Without one, the script has no loop. Its place may count UTF-8 bytes, its text UTF-16 units, of
  // which a character has at most three times fewer.
  const surelyLoopFree = (script) => {
    const {text} = script.source;
    const end = script.sourceStart + script.sourceLength;
    return !mayLoop.test(text.slice(Math.floor(script.sourceStart / 3), end));
  };

  // The functions of a script can run only once it has, and only then are they compiled.
  const discover = (entry) => {
    if (entry.discovered) return;
    entry.discovered = true;
    for (const child of entry.script.getChildScripts()) place(child);
  };

  // A script runs slowly while it has a breakpoint, so the one that sees a large script entered is
  // gone while it runs; meanwhile every frame that is entered is looked at, which costs as much.
  const arm = (entry) => {
    const handler = {
      hit: guarded((frame) => {
        entry.script.clearBreakpoint(handler);
        entry.armed = false;
        entry.entries++;
        discover(entry);
        if (entry.facts.loops !== false) return;
        if (call.running++ === 0) watcher.onEnterFrame = guarded(reentered);
        frame.onPop = guarded(() => {
          if (--call.running === 0) watcher.onEnterFrame = undefined;
          arm(entry);
        });
      }),
    };
    entry.script.setBreakpoint(0, handler);
    entry.armed = true;
  };

  const reentered = (frame) => {
    const entry = call.large.get(frame.script);
    if (entry !== undefined && !entry.armed) entry.entries++;
  };

  const place = (script) => {
    const entry = {script, facts: null, entries: 0, discovered: false, armed: false};
    if (script.sourceLength < largeScript) {
      call.small.push(entry);
      return;
    }
    entry.facts = factsOf(script);
    if (entry.facts.loops === undefined && surelyLoopFree(script)) entry.facts.loops = false;
    // Before it runs, so that it is seen from its first entry. Its functions cannot be larger than
    // itself.
    call.large.set(script, entry);
    arm(entry);
  };

  const exactly = (entry) => {
    const {script} = entry;
    const coverage = script.getOffsetsCoverage();
    if (coverage === null || !coverage.some(({count}) => count > 0)) return 0;
    discover(entry);
    const facts = (entry.facts ??= factsOf(script));
    const steps = stepsOf(script, facts);
    let total = 0;
    let step = 0;
    let loops = false;
    let before = 0;
    // The returns to loop heads since the last statement.
    const returns = [];
    for (let index = 0; index < coverage.length; index++) {
      const {offset, count} = coverage[index];
      // Counts in any other order would be missed.
      if (offset <= coverage[index - 1]?.offset) throw new Error("The counts are out of order");
      while (steps[step] < offset) step++;
      if (steps[step] === offset) {
        total += count;
        // The statement is the first of the loops before it as often as it runs, at most.
        let seen = count;
        while (returns.length > 0) {
          const back = returns.pop();
          if (back <= seen) seen -= back;
          else total += back;
        }
      } else if (coverage[index + 1]?.offset - offset === loopHeadLength) {
        loops = true;
        // What falls into the head from before is the loop's start, not a return.
        returns.push(Math.max(0, count - before));
      }
      before = count;
    }
    for (const back of returns) total += back;
    facts.loops = loops;
    return total;
  };

  const count = (bounded) => {
    let total = 0;
    // Reading one may find more.
    for (let index = 0; index < call.small.length; index++) total += exactly(call.small[index]);
    let bound = 0;
    for (const entry of call.large.values()) {
      if (entry.entries === 0) continue;
      if (bounded && entry.facts.loops === false) {
        bound += entry.entries * stepsOf(entry.script, entry.facts).length;
      } else total += exactly(entry);
    }
    if (total + bound <= limit || bound === 0) return total + bound;
    return count(false);
  };

  // The first index whose offset is at least `offset`.
  const search = (sorted, offset) => {
    let low = 0;
    let high = sorted.length;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (sorted[middle] < offset) low = middle + 1;
      else high = middle;
    }
    return low;
  };

  // A block counts as run when it is entered, so the statements after the place where a frame is
  // may have counted early; they run unless a throw cuts them short. Frames below one that was seen
  // at the same place are as they were. Looking at a frame for the first time costs as much as the
  // stack is deep, so only the newest few are looked at: deeper frames count as they are.
  const countedAhead = () => {
    const unseen = [];
    let below = 0;
    for (let frame = watcher.getNewestFrame(); frame; frame = frame.older) {
      const seen = call.frames.get(frame);
      if (seen?.offset === frame.offset) {
        below = seen.total;
        break;
      }
      if (unseen.push(frame) === newestFrames) break;
    }
    for (let index = unseen.length - 1; index >= 0; index--) {
      const frame = unseen[index];
      const steps = stepsOf(frame.script);
      below += steps.length - search(steps, frame.offset);
      call.frames.set(frame, {offset: frame.offset, total: below});
    }
    return below;
  };

  // Every fault of the counter is the call's failure.
  const guarded = (method) => (...values) => {
    if (call === null) call = newCall();
    if (call.broken) return undefined;
    call.broken = true;
    const answer = method(...values);
    call.broken = false;
    return answer;
  };

  watcher.onNewScript = guarded(place);
  watcher.uncaughtExceptionHook = () => {
    if (call !== null) call.broken = true;
    return null;
  };

  return {
    begin: guarded((sandbox) => void watcher.addDebuggee(sandbox)),
    // Sandboxes are not removed from the debugger: that would discard the machine code of every
    // global, and a debugger holds its globals weakly.
    end() {
      watcher.onEnterFrame = undefined;
      call = null;
    },
    mayGoOn: guarded(() => {
      const total = count(true);
      if (total <= limit) return true;
      const counted = total - countedAhead();
      if (counted <= limit) return true;
      call.stopped = true;
      call.counted = counted;
      return false;
    }),
    // When nothing runs: "exceeded", "failed" or "within". Without counting, when so few statements
    // can have run that the count cannot be above the limit.
    verdict(counting) {
      if (call?.broken) return "failed";
      if (call?.stopped) return "exceeded";
      const exceeded = guarded(() => {
        call.counted = counting ? count(true) : -1;
        return call.counted > limit;
      })();
      if (call.broken) return "failed";
      return exceeded ? "exceeded" : "within";
    },
    // After the verdict: the count that it, or the stop, was judged by; -1 when there was none.
    counted: () => call?.counted ?? -1,
  };
}
