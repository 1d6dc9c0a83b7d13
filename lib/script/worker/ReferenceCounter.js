// Counts the statements that run in sandboxes slowly and plainly, for tests that hold
// StatementCounter.js against it; it answers as that does. A breakpoint at each statement of each
// script counts it, and the one that goes past the limit ends the script at once.
(limit) => {
  const watcher = new Debugger();
  let call = null;

  const newCall = () => ({broken: false, stopped: false, counted: 0});

  // A statement is a step start that does not lie before the one in front of it.
  const statementsIn = (script) => {
    const starts = script.getPossibleBreakpoints().filter((step) => step.isStepStart);
    starts.sort((a, b) => a.offset - b.offset);
    const statements = [];
    let last = {lineNumber: 0, columnNumber: 0};
    for (const step of starts) {
      const advance = step.lineNumber - last.lineNumber || step.columnNumber - last.columnNumber;
      if (advance >= 0) statements.push(step.offset);
      last = step;
    }
    return statements;
  };

  const statement = {
    hit() {
      if (call.broken || ++call.counted <= limit) return undefined;
      call.stopped = true;
      return null;
    },
  };

  const watch = (script) => {
    for (const offset of statementsIn(script)) script.setBreakpoint(offset, statement);
    for (const child of script.getChildScripts()) watch(child);
  };

  watcher.onNewScript = (script) => {
    call ??= newCall();
    try {
      watch(script);
    } catch (fault) {
      call.broken = true;
    }
  };
  watcher.uncaughtExceptionHook = () => {
    if (call !== null) call.broken = true;
    return null;
  };

  return {
    begin(sandbox) {
      call = newCall();
      watcher.addDebuggee(sandbox);
    },
    end() {
      call = null;
    },
    mayGoOn: () => !call.broken && !call.stopped,
    verdict() {
      if (call.broken) return "failed";
      return call.stopped ? "exceeded" : "within";
    },
    counted: () => call.counted,
  };
}
