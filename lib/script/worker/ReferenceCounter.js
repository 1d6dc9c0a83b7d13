// Counts the statements that run in sandboxes slowly and plainly, for tests that hold
// StatementCounter.js against it; it answers as that does. A breakpoint at each statement of each
// script counts it, and the one that goes past the limit ends the script at once.
//
// A breakpoint at each loop head sees each round of the loop begin, its last test included. A round
// counts as one when no statement of the loop runs in it, in its own frame, before the next round
// or the loop is left: which statements are the loop's own, the loop's place in the parsed source
// says. Heads are the instructions of six bytes; each must be matched to a loop of the source, or
// the call fails.
(limit) => {
  const watcher = new Debugger();
  // Far more than the longest instruction.
  const pastTheEnd = 32;
  const loopHeadLength = 6;
  const loopStatements = new Set([
    "ForStatement",
    "ForInStatement",
    "ForOfStatement",
    "WhileStatement",
    "DoWhileStatement",
  ]);
  // A spread anywhere else iterates.
  const objects = new Set(["ObjectExpression", "ObjectPattern"]);

  let call = null;
  const newCall = () => ({
    broken: false,
    stopped: false,
    counted: 0,
    frames: new WeakMap(),
    // Made functions that have not been entered yet.
    unread: new Set(),
    // The rounds of frames that may be suspended.
    suspendable: [],
  });

  // What a compiled text is like, by its text: its lines, its loops and the facts of its scripts.
  let texts = new Map();

  // The texts that functions were made of, by their sources.
  const made = new WeakMap();
  const makers = new Set(["Function", "GeneratorFunction", "AsyncFunction", "AsyncGenerator"]);

  const textOf = (script) => {
    const {source} = script;
    if (!makers.has(source.introductionType)) return source.text;
    // Such a source holds only the body of the function, but its places are those of the whole
    // text, which the function tells once it is entered.
    const text = made.get(source);
    if (text === undefined) throw new Error("A made function was not read");
    return text;
  };

  const loopsIn = (node, parent, loops) => {
    if (node === null || typeof node !== "object") return;
    if (Array.isArray(node)) {
      for (const item of node) loopsIn(item, parent, loops);
      return;
    }
    if (
      loopStatements.has(node.type) ||
      (node.type === "SpreadExpression" && !objects.has(parent?.type)) ||
      (node.type === "YieldExpression" && node.delegate)
    ) {
      // The rest of a pattern is taken where the pattern begins.
      const {loc} = parent?.type === "ArrayPattern" ? parent : node;
      // The head of a "do" may have a place in the first statement of its body.
      const {body} = node;
      const first = node.type === "DoWhileStatement" ? (body.body?.[0] ?? body).loc : null;
      loops.push({type: node.type, loc, first});
    }
    for (const key of Object.keys(node)) if (key !== "loc") loopsIn(node[key], node, loops);
  };

  const describe = (text) => {
    let described = texts.get(text);
    if (described !== undefined) return described;
    const lineStarts = [0, 0];
    for (let index = text.indexOf("\n"); index >= 0; index = text.indexOf("\n", index + 1)) {
      lineStarts.push(index + 1);
    }
    const at = (line, column) => lineStarts[line] + column;
    const loops = [];
    loopsIn(Reflect.parse(text), null, loops);
    for (const loop of loops) {
      loop.start = at(loop.loc.start.line, loop.loc.start.column);
      loop.end = at(loop.loc.end.line, loop.loc.end.column);
      if (loop.first !== null) {
        loop.first = {
          start: at(loop.first.start.line, loop.first.start.column),
          end: at(loop.first.end.line, loop.first.end.column),
        };
      }
    }
    described = {at, loops, scripts: new Map()};
    if (texts.size === 256) texts = new Map();
    texts.set(text, described);
    return described;
  };

  // A statement is a step start that does not lie before the one in front of it.
  const statementsIn = (script, at) => {
    const starts = script.getPossibleBreakpoints().filter((step) => step.isStepStart);
    starts.sort((a, b) => a.offset - b.offset);
    const statements = [];
    let last = {lineNumber: 0, columnNumber: 0};
    for (const step of starts) {
      const advance = step.lineNumber - last.lineNumber || step.columnNumber - last.columnNumber;
      if (advance >= 0) {
        statements.push({offset: step.offset, at: at(step.lineNumber, step.columnNumber)});
      }
      last = step;
    }
    return statements;
  };

  const instructionsIn = (script) => {
    const offsets = [];
    for (let offset = 0, missing = 0; missing < pastTheEnd; offset++) {
      try {
        script.getOffsetMetadata(offset);
        offsets.push(offset);
        missing = 0;
      } catch (notAnInstruction) {
        missing++;
      }
    }
    return offsets;
  };

  // Each head, in the order of the code, takes the innermost loop still free around its place, or
  // a "do" whose body's first statement holds it, as the head of no loop inside comes before the
  // head of the "do". Some heads ("for" without a test, "do") may have the place of what came
  // before: such a head takes the next loop still free.
  const headsIn = (script, described, inner) => {
    const start = script.sourceStart;
    const end = start + script.sourceLength;
    const free = described.loops.filter(
      (loop) =>
        start <= loop.start &&
        loop.end <= end &&
        !inner.some((other) => other.start <= loop.start && loop.end <= other.end),
    );
    const offsets = instructionsIn(script);
    const heads = [];
    for (let index = 0; index + 1 < offsets.length; index++) {
      const offset = offsets[index];
      if (offsets[index + 1] - offset !== loopHeadLength) continue;
      const {lineNumber, columnNumber} = script.getOffsetMetadata(offset);
      const place = described.at(lineNumber, columnNumber);
      const within = (span) => span !== null && span.start <= place && place < span.end;
      let taken = free.findIndex((loop) => within(loop.first));
      if (taken < 0) {
        free.forEach((loop, candidate) => {
          if (!within(loop)) return;
          if (taken < 0 || loop.start >= free[taken].start) taken = candidate;
        });
      }
      if (taken < 0) {
        free.forEach((loop, candidate) => {
          if (loop.start < place) return;
          if (taken < 0 || loop.start < free[taken].start) taken = candidate;
        });
      }
      if (taken < 0) throw new Error("A loop head has no loop");
      const [loop] = free.splice(taken, 1);
      heads.push({offset, start: loop.start, end: loop.end});
    }
    if (free.length > 0) throw new Error("A loop has no head");
    return heads;
  };

  // A loop belongs to the innermost script around it, which need not be among the script's
  // descendants (a class's static blocks are not its constructor's), and may have the same place as
  // one of its ancestors.
  const factsOf = (script, all, parents) => {
    const described = describe(textOf(script));
    const place = `${script.isFunction} ${script.sourceStart} ${script.sourceLength}`;
    let facts = described.scripts.get(place);
    if (facts === undefined) {
      const start = script.sourceStart;
      const end = start + script.sourceLength;
      const outer = new Set();
      for (let above = script; above !== undefined; above = parents.get(above)) outer.add(above);
      const inner = all
        .filter((other) => !outer.has(other))
        .map((other) => ({start: other.sourceStart, end: other.sourceStart + other.sourceLength}))
        .filter((other) => start <= other.start && other.end <= end);
      facts = {
        statements: statementsIn(script, described.at),
        heads: headsIn(script, described, inner),
      };
      described.scripts.set(place, facts);
    }
    return facts;
  };

  // Every fault of the counter ends the script, and the call fails.
  const guarded = (method) => (value) => {
    if (call.broken) return null;
    try {
      return method(value);
    } catch (fault) {
      call.broken = true;
      return null;
    }
  };

  const count = () => {
    if (call.stopped) return null;
    if (++call.counted <= limit) return undefined;
    call.stopped = true;
    return null;
  };

  const inside = (round, place) => round.start <= place && place < round.end;

  // A round that has ended without a statement of its loop counts.
  const close = (rounds, round) => {
    rounds.delete(round.head);
    return round.ran ? undefined : count();
  };

  const closeAll = (rounds) => {
    let stop;
    for (const round of rounds.values()) stop ??= close(rounds, round);
    return stop;
  };

  const roundsOf = (frame) => {
    let rounds = call.frames.get(frame);
    if (rounds !== undefined) return rounds;
    rounds = new Map();
    call.frames.set(frame, rounds);
    const {script} = frame;
    // A generator that yields, or a function that awaits, has not left its loops, and may never
    // come back to them: its rounds are closed when the call ends.
    if (script.isGeneratorFunction || script.isAsyncFunction) call.suspendable.push(rounds);
    else frame.onPop = guarded(() => closeAll(rounds));
    return rounds;
  };

  const statementAt = (place) =>
    guarded((frame) => {
      const rounds = call.frames.get(frame);
      if (rounds !== undefined) {
        for (const round of rounds.values()) {
          if (inside(round, place)) round.ran = true;
          else if (close(rounds, round) === null) return null;
        }
      }
      return count();
    });

  const headOf = (head) =>
    guarded((frame) => {
      const rounds = roundsOf(frame);
      for (const round of rounds.values()) {
        // A loop around this one goes on; another was left, or this one's round has ended.
        if (round.head !== head && inside(round, head.start) && head.end <= round.end) continue;
        if (close(rounds, round) === null) return null;
      }
      rounds.set(head, {head, ran: false, start: head.start, end: head.end});
      return undefined;
    });

  const scriptsFrom = (script, all, parents) => {
    all.push(script);
    for (const child of script.getChildScripts()) {
      parents.set(child, script);
      scriptsFrom(child, all, parents);
    }
  };

  // The breakpoints of each root script and its own, to set again.
  const watched = new WeakMap();

  const watch = (root) => {
    const all = [];
    const parents = new Map();
    scriptsFrom(root, all, parents);
    const breakpoints = [];
    for (const script of all) {
      const {statements, heads} = factsOf(script, all, parents);
      for (const {offset, at} of statements) {
        breakpoints.push({script, offset, hit: statementAt(at)});
      }
      // In made code, and in a loop whose first statement lies in a loop inside it, each step of a
      // loop counts, unless a statement begins it.
      const isMade = makers.has(script.source.introductionType);
      const {loops} = isMade ? {loops: []} : describe(textOf(script));
      for (const head of heads) {
        const begun = statements.some(({offset}) => offset === head.offset + loopHeadLength);
        const first = statements.find(
          ({offset, at}) => offset >= head.offset && head.start <= at && at < head.end,
        );
        const isNested = (loop) =>
          head.start <= loop.start &&
          loop.end <= head.end &&
          (loop.start !== head.start || loop.end !== head.end) &&
          loop.start <= first.at &&
          first.at < loop.end;
        const stepsCount = isMade || (first !== undefined && loops.some(isNested));
        const hit = !stepsCount ? headOf(head) : guarded(() => (begun ? undefined : count()));
        breakpoints.push({script, offset: head.offset, hit});
      }
    }
    watched.set(root, breakpoints);
    for (const breakpoint of breakpoints) {
      breakpoint.script.setBreakpoint(breakpoint.offset, breakpoint);
    }
  };

  const watchAgain = (root) => {
    const breakpoints = watched.get(root);
    if (breakpoints === undefined) return watch(root);
    const bare = new Set();
    for (const {script} of breakpoints) {
      if (!bare.has(script) && script.getBreakpoints().length === 0) bare.add(script);
    }
    for (const {script, offset, hit} of breakpoints) {
      if (bare.has(script)) script.setBreakpoint(offset, {hit});
    }
    return undefined;
  };

  const toText = Function.prototype.call.bind(Function.prototype.toString);

  // A made function is watched from its first entry, before it has run anything. Code that eval
  // makes loses its breakpoints when it ends, but may run again without being new.
  const enter = guarded((frame) => {
    const {script} = frame;
    if (call.unread.delete(script)) {
      made.set(script.source, toText(frame.callee.unsafeDereference()));
      if (script.sourceLength !== made.get(script.source).length) {
        throw new Error("A made function's text is not what was compiled");
      }
      watch(script);
    } else if (frame.type === "eval") watchAgain(script);
    return undefined;
  });

  watcher.onNewScript = (script) => {
    call ??= newCall();
    const {source} = script;
    if (makers.has(source.introductionType) && !made.has(source)) call.unread.add(script);
    else guarded(watch)(script);
  };
  watcher.uncaughtExceptionHook = () => {
    if (call !== null) call.broken = true;
    return null;
  };

  return {
    begin(sandbox) {
      call = newCall();
      watcher.addDebuggee(sandbox);
      watcher.onEnterFrame = enter;
    },
    end() {
      watcher.onEnterFrame = undefined;
      call = null;
    },
    mayGoOn: () => !call.broken && !call.stopped,
    verdict() {
      if (!call.stopped) for (const rounds of call.suspendable) guarded(closeAll)(rounds);
      if (call.broken) return "failed";
      return call.stopped ? "exceeded" : "within";
    },
    counted: () => call.counted,
  };
}
