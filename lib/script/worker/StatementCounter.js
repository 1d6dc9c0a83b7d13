// Counts the statements that run in sandboxes, for StatementCounter.cpp. It runs in a global of its
// own, which no script can reach, and is called with the limit.
//
// SpiderMonkey counts how often each block of code runs, exactly, also for blocks cut short by a
// throw. A statement is a step start that does not lie before the one in front of it, which leaves
// out the update of a "for" loop but keeps its test. Each arrival at a loop's head begins a round,
// and a round in which no statement of the loop runs counts as one. Every round that runs one runs
// the first statement after the head that lies in the loop, so the rounds that run none are the
// arrivals less the runs of that statement; where the loop's place in the source cannot be had,
// each arrival counts, unless a statement follows the head directly.
//
// Counting the blocks makes the code slower, and reading the counts costs as much as the code that
// ran is long. A file whose scripts were all seen to have no loop in their code runs each statement
// at most once each time a script is entered, so its next calls count entries instead. Where that
// bound cannot be had (a script not seen yet, one with a loop, code that eval or Function makes) or
// is not enough, the call stops and runs again with its blocks counted. Which way is taken changes
// only the cost, never the verdict.
(limit) => {
  const reader = new Debugger();
  reader.collectCoverageInfo = true;
  const bounder = new Debugger();
  // The length of the instruction at a loop's head, which no other instruction of SpiderMonkey 102
  // has. The worker makes sure at its start that loops read so.
  const loopHeadLength = 6;
  const maxFiles = 256;
  // Entries after which counting blocks costs less than looking at each.
  const maxEntries = 20000;
  // Looking at a frame for the first time costs as much as the stack is deep, so only the newest
  // few are.
  const newestFrames = 32;

  // What the function constructors say they made: an async generator's is not "...Function".
  const makers = new Set(["Function", "GeneratorFunction", "AsyncFunction", "AsyncGenerator"]);
  const loopStatements = new Set([
    "ForStatement",
    "ForInStatement",
    "ForOfStatement",
    "WhileStatement",
    "DoWhileStatement",
  ]);
  // A spread anywhere else iterates.
  const objects = new Set(["ObjectExpression", "ObjectPattern"]);

  // Where the loops of a text are, in characters, and how a line and column become one.
  let texts = new Map();

  // What the scripts of a compiled file are like, by its text and their places in it.
  let files = new Map();
  // Whether the calls of a file may count entries, by a short key of its text: unknown until a call
  // with counted blocks has told. Two texts of one key cost only a call that runs again.
  let ways = new Map();
  // The state of one call. A fault anywhere leaves `broken` set, and the call fails.
  let call = null;

  const newCall = () => ({
    broken: false,
    stopped: false,
    // The call counts entries and gave up: it runs again with its blocks counted.
    again: false,
    counted: -1,
    key: null,
    bounded: false,
    // Counting blocks: the scripts to read, and whether all that ran may be bounded.
    read: [],
    // The most statements of a script that ran.
    longest: 0,
    loopFree: true,
    judged: false,
    // Counting entries: the statements of each script entered, and their bound so far.
    steps: new Map(),
    entries: 0,
    bound: 0,
    sources: new Map(),
    // For each running frame that was seen, the statements counted ahead in it and those below it.
    frames: new WeakMap(),
  });

  // The offsets of the statements, and their places.
  const stepsIn = (script, facts) => {
    const starts = script.getPossibleBreakpoints().filter((step) => step.isStepStart);
    starts.sort((a, b) => a.offset - b.offset);
    const steps = [];
    facts.places = [];
    let last = {lineNumber: 0, columnNumber: 0};
    for (const step of starts) {
      const advance = step.lineNumber - last.lineNumber || step.columnNumber - last.columnNumber;
      if (advance >= 0) {
        steps.push(step.offset);
        facts.places.push(step);
      }
      last = step;
    }
    return steps;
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
    described = {at, loops};
    if (texts.size === maxFiles) texts = new Map();
    texts.set(text, described);
    return described;
  };

  // For each loop head, the offset of the first statement after it that lies in its loop, or -1.
  // Each head, in the order of the code, takes the innermost loop still free around its place, or
  // a "do" whose body's first statement holds it, as the head of no loop inside comes before the
  // head of the "do". Some heads ("for" without a test, "do") may have the place of what came
  // before: such a head takes the next loop still free.
  const headsIn = (script, facts, coverage) => {
    // The text of code that Function makes holds only its body, though its places are those of
    // the whole.
    if (makers.has(script.source.introductionType)) return null;
    const described = describe(script.source.text);
    const start = script.sourceStart;
    const end = start + script.sourceLength;
    const children = script.getChildScripts().map((child) => ({
      start: child.sourceStart,
      end: child.sourceStart + child.sourceLength,
    }));
    const free = described.loops.filter(
      (loop) =>
        start <= loop.start &&
        loop.end <= end &&
        !children.some((child) => child.start <= loop.start && loop.end <= child.end),
    );
    const places = facts.places.map(({lineNumber, columnNumber}) =>
      described.at(lineNumber, columnNumber),
    );
    const heads = new Map();
    for (let index = 0; index + 1 < coverage.length; index++) {
      const {offset} = coverage[index];
      if (coverage[index + 1].offset - offset !== loopHeadLength) continue;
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
      if (taken < 0) return null;
      const [loop] = free.splice(taken, 1);
      let first = search(facts.steps, offset);
      while (first < places.length && (places[first] < loop.start || places[first] >= loop.end)) {
        first++;
      }
      // A statement in a loop inside may run more often than the loop's rounds.
      const nested =
        first < places.length &&
        described.loops.some(
          (other) =>
            other !== loop &&
            loop.start <= other.start &&
            other.end <= loop.end &&
            (other.start !== loop.start || other.end !== loop.end) &&
            other.start <= places[first] &&
            places[first] < other.end,
        );
      heads.set(offset, first < places.length && !nested ? facts.steps[first] : -1);
    }
    return free.length === 0 ? heads : null;
  };

  const fileFor = (text) => {
    let file = files.get(text);
    if (!file) {
      if (files.size === maxFiles) files = new Map();
      file = {places: new Map()};
      files.set(text, file);
    }
    return file;
  };

  const fileOf = (source) => {
    let file = call.sources.get(source);
    if (file !== undefined) return file;
    // Code that eval or Function compiles depends on where it runs, or on more than the text of its
    // source, which holds only a function's body.
    file = source.introductionType === undefined ? fileFor(source.text) : null;
    call.sources.set(source, file);
    return file;
  };

  // Facts that depend only on the script's code, found when first needed.
  const factsOf = (script) => {
    const file = fileOf(script.source);
    // Only the file's own script and a function can have the same place.
    const place = `${script.isFunction} ${script.sourceStart} ${script.sourceLength}`;
    let facts = file?.places.get(place);
    if (!facts) {
      facts = {steps: null, places: null, heads: undefined, loops: undefined, file};
      file?.places.set(place, facts);
    }
    return facts;
  };

  const stepsOf = (script, facts = factsOf(script)) => (facts.steps ??= stepsIn(script, facts));

  const exactly = (entry) => {
    const {script} = entry;
    const coverage = script.getOffsetsCoverage();
    if (coverage === null || !coverage.some(({count}) => count > 0)) return 0;
    // The functions of a script can run only once it has, and only then are they compiled.
    if (!entry.discovered) {
      entry.discovered = true;
      for (const child of script.getChildScripts()) call.read.push({script: child});
    }
    const facts = factsOf(script);
    const steps = stepsOf(script, facts);
    call.longest = Math.max(call.longest, steps.length);
    let total = 0;
    let step = 0;
    let loops = false;
    // The rounds of loops whose first statement comes later, by its offset.
    const waiting = new Map();
    for (let index = 0; index < coverage.length; index++) {
      const {offset, count} = coverage[index];
      // Counts in any other order would be missed.
      if (offset <= coverage[index - 1]?.offset) throw new Error("The counts are out of order");
      while (steps[step] < offset) step++;
      const next = coverage[index + 1]?.offset;
      if (steps[step] === offset) {
        total += count;
        const rounds = waiting.get(offset);
        if (rounds !== undefined) {
          total += Math.max(0, rounds - count);
          waiting.delete(offset);
        }
      } else if (next - offset === loopHeadLength) {
        loops = true;
        // A statement directly after the head begins every round.
        if (steps[step] === next) continue;
        if (facts.heads === undefined) facts.heads = guardedHeads(script, facts, coverage);
        const first = facts.heads?.get(offset) ?? -1;
        if (first < 0) total += count;
        else waiting.set(first, (waiting.get(first) ?? 0) + count);
      }
    }
    for (const rounds of waiting.values()) total += rounds;
    facts.loops = loops;
    if (loops || facts.file === null) call.loopFree = false;
    return total;
  };

  // A loop that cannot be placed in its source counts each arrival at its head.
  const guardedHeads = (script, facts, coverage) => {
    try {
      return headsIn(script, facts, coverage);
    } catch (fault) {
      return null;
    }
  };

  const count = () => {
    let total = 0;
    // Reading one may find more.
    for (let index = 0; index < call.read.length; index++) total += exactly(call.read[index]);
    return total;
  };

  // Unknown code may be seen in a call that counts its blocks; for anything else, that is no use.
  const giveUp = (unknown) => {
    call.again = true;
    if (unknown) ways.delete(call.key);
    else ways.set(call.key, false);
    // Ends the script, which can catch none of it.
    return null;
  };

  const entered = (frame) => {
    if (call.again) return null;
    const {script} = frame;
    let steps = call.steps.get(script);
    if (steps === undefined) {
      const facts = factsOf(script);
      if (facts.loops !== false) return giveUp(facts.loops === undefined && facts.file !== null);
      steps = stepsOf(script, facts).length;
      call.steps.set(script, steps);
    }
    // A generator counts each time it goes on, which is more than enough.
    call.bound += steps;
    if (++call.entries > maxEntries || call.bound > limit) return giveUp(false);
    return undefined;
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
  // at the same place are as they were. Below the newest few, each frame may have counted as many
  // as the longest script that ran.
  const countedAhead = () => {
    const unseen = [];
    let below = 0;
    for (let frame = reader.getNewestFrame(); frame; frame = frame.older) {
      const seen = call.frames.get(frame);
      if (seen?.offset === frame.offset) {
        below = seen.total;
        break;
      }
      if (unseen.push(frame) === newestFrames && frame.older) {
        below = Math.max(0, stackDepth() - newestFrames) * call.longest;
        break;
      }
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

  reader.onNewScript = guarded((script) => void call.read.push({script}));
  bounder.onEnterFrame = guarded(entered);
  reader.uncaughtExceptionHook = bounder.uncaughtExceptionHook = () => {
    if (call !== null) call.broken = true;
    return null;
  };

  return {
    // With the key of the file that is to run in it. Whether the call counts blocks.
    begin(sandbox, key) {
      // Nothing that a hook saw since the last call belongs to this one.
      call = null;
      return guarded(() => {
        call.key = key;
        call.bounded = ways.get(key) === true;
        (call.bounded ? bounder : reader).addDebuggee(sandbox);
        return !call.bounded;
      })();
    },
    // Sandboxes are not removed from the debuggers: that would discard the machine code of every
    // global, and a debugger holds its globals weakly.
    end() {
      // A call that ran to its end with its blocks counted tells whether the next may count
      // entries.
      if (call?.judged && !call.broken && !call.stopped && !ways.has(call.key)) {
        if (ways.size === maxFiles) ways = new Map();
        ways.set(call.key, call.loopFree);
      }
      call = null;
    },
    mayGoOn: guarded(() => {
      if (call.bounded) return !call.again;
      const total = count();
      if (total <= limit) return true;
      const counted = total - countedAhead();
      if (counted <= limit) return true;
      call.stopped = true;
      call.counted = counted;
      return false;
    }),
    // When nothing runs: "exceeded", "failed", "within", or "again" for a call that must run again.
    verdict() {
      if (call?.broken) return "failed";
      if (call?.stopped) return "exceeded";
      if (call?.again) return "again";
      const exceeded = guarded(() => {
        if (call.bounded) {
          call.counted = call.bound;
        } else {
          call.counted = count();
          call.judged = true;
        }
        return call.counted > limit;
      })();
      if (call.broken) return "failed";
      return exceeded ? "exceeded" : "within";
    },
    // After the verdict: the count that it, or the stop, was judged by; -1 when there was none.
    counted: () => call?.counted ?? -1,
  };
}
