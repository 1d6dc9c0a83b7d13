/*
 * Runs JavaScript through the engine and compares each outcome with one line of text: the result
 * as JSON, or the stage that failed, `load` or `call`, and the reason. A call evaluates the file,
 * calls the function it ends in, and hands back the value from a child process. The tests pin down
 * the conversion of values, the isolation between runs, and the limits on statements, time,
 * memory, stack and result size. Many exact numbers here rest on a budget of 1,000,000 statements,
 * shared by loading and calling.
 */
#include "script/Engine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "Outcomes.h"
#include "io/Files.h"
#include "json/Readers.h"
#include "script/Limits.h"
#include "support/Helpers.h"

namespace script {
namespace {

const std::string kOutOfTime = "Time limit of " + std::to_string(kMaxSeconds) + " seconds exceeded";

// A loop, which has a call counted rather than bounded.
const std::string kLongLoop = "for (let i = 0; i < 200000; i++) {}";

// `waitpid` gives -1 when there is no child and 0 when one is still running. A child that has
// ended but was not waited for counts as present, and is reaped by asking.
bool has_children() { return ::waitpid(-1, nullptr, WNOHANG) != -1; }

// GoogleTest makes a new fixture for each test, so each test starts with its own engine, while the
// calls inside one test share it.
class EngineTest : public testing::Test {
 protected:
  using Cases = std::initializer_list<std::pair<std::string, std::string>>;

  // The argument is JSON text, and the empty default reaches the script as null. Messages cite the
  // script by the name given here, as in `(s:2)`.
  std::string call(const std::string& source, const std::string& argument = "") const {
    const json::Tree tree = json::read_json(argument);
    return describe(engine.call({"s", source}, tree.root()));
  }

  // The parentheses make a result such as `{length: 1}` an object literal instead of a function
  // body. Members a and b are the ones asked for.
  std::string records(const std::string& result) const {
    return describe(engine.callForRecords({"s", "() => (" + result + ")"}, {}, {"a", "b"}));
  }

  // An initializer_list does not own its elements. The cases written in a call live until that
  // call ends, which is long enough here, but the list must not be stored.
  void expectCalls(Cases cases) const {
    for (const auto& [source, expected] : cases) EXPECT_EQ(call(source), expected) << source;
  }

  Engine engine;
};

TEST_F(EngineTest, HandsJsonInAndOut) {
  // This is the deepest nesting that the JSON reader accepts, and it has to survive the way in and
  // out.
  const std::string deep = support::nested("[", "]", json::kMaxNesting);
  const std::string large = '"' + support::repeat("é", 1'000'000) + '"';
  for (const std::string& text :
       {std::string(R"({"__proto__":{"a":[1,2.5,null]},"😀":"\u0000\\ud800"})"), deep, large}) {
    // EXPECT_TRUE and the cut to 80 characters keep a failure from printing megabytes of text.
    EXPECT_TRUE(call("x => x", text) == text) << text.substr(0, 80);
  }
  // `'é😀'` has three UTF-16 units, so the slice cuts the emoji in half, and the lone half comes
  // out as U+FFFD. A function without a return value gives null.
  expectCalls({
      {"x => x === null", "true"},
      {"() => {}", "null"},
      {"() => ({a: undefined, b: NaN, c: new Date(0)})",
       R"({"b":null,"c":"1970-01-01T00:00:00.000Z"})"},
      {"() => 'é😀'.slice(0, 2)", "\"é\uFFFD\""},
      {"() => /(?<y>\\d+)\\p{L}/u.exec('12é')?.groups.y ?? 0n", R"("12")"},
  });
}

// Line numbers are those of the script's own text, so whatever surrounds it must not shift them. A
// thrown text is cut to 2000 characters, and a result of 40 million characters is refused.
TEST_F(EngineTest, TellsWhereAndWhyAScriptFailed) {
  expectCalls({
      {"\n(", "load: SyntaxError: expected expression, got end of script (s:2)"},
      {"throw 'early'", "load: early"},
      {"({})", "not callable"},
      {"() => {\n\nthrow new RangeError('é') }", "call: RangeError: é (s:3)"},
      {"() => { throw Object.create(null) }", "call: The script threw a value that has no text"},
      {"() => { throw 'x'.repeat(1e6) }", "call: " + support::repeat("x", 2000)},
      {"() => { const a = []; return a[0] = a }", "call: TypeError: cyclic object value"},
      {"() => 'x'.repeat(4e7)", "call: The result is larger than 32 MB"},
  });
  // The script adds one level to the deepest input allowed, so the result can no longer be read.
  // Only the start is compared, as the rest gives the details.
  EXPECT_TRUE(call("x => [x]", support::nested("[", "]", json::kMaxNesting))
                  .starts_with("call: Cannot read the result: "));
}

TEST_F(EngineTest, ReadsRecordsWithoutTouchingOtherMembers) {
  // A value that is not an array gives no records, and elements without an `a` are dropped, even
  // `{b: 1}`. The getter c would throw if it were read. Inherited members count, `toJSON` is not
  // called, and a list is followed one level deep: the inner `[1]` becomes `{}`. The element limit
  // covers nested lists too, since 2000 lists of 2000 make 4,000,000. A getter's failure or
  // endless loop during the reading is reported as one of the call.
  const Cases cases = {
      {"{length: 1, 0: {a: 1}}", "[]"},
      {"[null, 'a', {b: 1}, , {a: undefined}, {b: true, a: 'x', get c() { throw 1 }}]",
       R"([{"a":null},{"a":"x","b":true}])"},
      {"new Proxy([Object.create({a: 1.5})], {})", R"([{"a":1.5}])"},
      {"[{a: {toJSON: () => 1}, b: [[1], 1n, Symbol(), NaN, undefined, 'x']}, {a: []}]",
       R"([{"a":{},"b":[{},{},{},"Infinity",null,"x"]},{"a":[]}])"},
      {"[{get a() { throw 'late' }}]", "call: late"},
      {"[{get a() { while (true) {} }}]", "call: " + kOutOfStatements},
      {"new Array(4e9)", "call: The result has more than 1000000 elements"},
      {"Array(2000).fill({a: Array(2000)})", "call: The result has more than 1000000 elements"},
      {"Array(100).fill({a: 'x'.repeat(1e6)})", "call: The result is larger than 32 MB"},
  };
  for (const auto& [result, expected] : cases) EXPECT_EQ(records(result), expected) << result;
}

TEST_F(EngineTest, OffersNothingButTheLanguage) {
  // `Function('return this')()` yields the global object itself, so nothing can hide behind a
  // local name. The list is checked again after a long loop, because whatever counting brings in
  // must stay out of reach too.
  const std::string reachable =
      "['Debugger', 'WebAssembly', 'SharedArrayBuffer', 'makeCounter', 'console', 'print', 'load',"
      " 'require', 'os', 'fetch', 'setTimeout'].filter(name => name in Function('return this')())";
  // Work queued behind a promise does not run: r is still 0 on return, and the loop after `await`
  // would otherwise exhaust the statements.
  expectCalls({
      {"() => " + reachable, "[]"},
      {"() => { " + kLongLoop + " return " + reachable + " }", "[]"},
      {"() => { let r = 0; import('/etc/passwd').then(() => r = 1, () => r = 2); return r }", "0"},
      {"async () => { await 1; while (true) {} }", "{}"},
  });
}

TEST_F(EngineTest, ShowsNoRunWhatAnotherDid) {
  // The script first notes what it finds and then marks the global object, a built-in prototype,
  // the last regular expression match and its own argument. Any trace left by the previous run
  // would show in the next result. The long loop in the middle has that run counted, so both ways
  // are covered. JSON shows the undefined `[].mark` as null.
  const std::string meddle =
      "const seen = [typeof mark, [].mark, RegExp.$1, x.length];"
      "globalThis.mark = Array.prototype.mark = 1; /(a)/.test('a'); x.push(0);";
  for (const std::string& pause : {std::string(), kLongLoop, std::string()}) {
    EXPECT_EQ(call("x => { " + meddle + pause + " return seen }", "[]"),
              R"(["undefined",null,"",0])");
  }
}

TEST_F(EngineTest, CountsEachStatementAndEachLoopTest) {
  // A round costs two, the loop test and the statement. Five more go to the file's final
  // expression, `let n`, `let i`, the last test and `return`: 499,990 rounds make 999,985, and
  // 500,000 make 1,000,005.
  const auto rounds = [](const std::string& count) {
    return "let n = 0; for (let i = 0; i < " + count + "; i++) { n += Math.abs(1); }";
  };
  // The third case spends 600,000 at load and as many in the call, neither of which is too much
  // alone. In the last one the regular expression works through 200,001 characters without adding
  // statements.
  expectCalls({
      {"() => { " + rounds("499990") + " return n }", "499990"},
      {"() => { " + rounds("500000") + " return n }", "call: " + kOutOfStatements},
      {rounds("300000") + "() => { " + rounds("300000") + " }", "call: " + kOutOfStatements},
      {rounds("500000") + "() => 1", "load: " + kOutOfStatements},
      {"() => { " + kLongLoop + " return /^(a|b)*c/.test('ab'.repeat(1e5) + 'c') }", "true"},
  });
}

// Large functions once failed on their size, and the exact limit on a block cut short by a throw.
TEST_F(EngineTest, CountsExactlyWhateverTheSizeOfTheFunction) {
  const auto increments = [](int count) { return support::repeat("a++;\n", count); };
  // The counts meet the limit closely: 20,000 increments, 489,997 rounds of two and five
  // statements around them make 999,999. One more round makes 1,000,001.
  const auto large = [&](int statements, const std::string& rounds) {
    return "() => { let a = 0;\n" + increments(statements) + "for (let i = 0; i < " + rounds +
           "; i++) { a++; }\nreturn a; }";
  };
  // A round counts the loop test, `n++` and `throw`, but not the three increments that are never
  // reached. With five statements around them, 333,331 rounds make 999,998 and 333,332 make
  // 1,000,001.
  const auto throwing = [](const std::string& rounds) {
    return "() => { let n = 0; for (let i = 0; i < " + rounds +
           "; i++) { try { n++; throw 0; n++; n++; n++; } catch (e) {} } return n }";
  };
  // Padding once changed the way a file was counted.
  const std::string padding = "/*" + std::string(3000, ' ') + "*/";
  expectCalls({
      {large(20'000, "50000"), "70000"},
      {"() => { let a = 0;\n" + increments(36'000) + "return a; }", "36000"},
      {large(20'000, "489997"), "509997"},
      {large(20'000, "489998"), "call: " + kOutOfStatements},
      {throwing("333331"), "333331"},
      {throwing("333332"), "call: " + kOutOfStatements},
      {padding + throwing("333331"), "333331"},
      {padding + throwing("333332"), "call: " + kOutOfStatements},
      {padding + "for (let i = 0; i < 500000; i++) {} () => 1", "load: " + kOutOfStatements},
      {"() => { let a = 0;\n" + increments(20'000) + "for (;;) {} }", "call: " + kOutOfStatements},
      {"() => { let n = 0; Array(400000).fill().map(() => n++); return n }", "400000"},
      {"() => { let n = 0; Array(1100000).fill().map(() => n++); return n }",
       "call: " + kOutOfStatements},
  });

  // The increments run at load, and the function adds its argument, so the last call gives 20,049.
  // Fifty calls of one file also cover the way later calls are counted.
  const Script top_level{"s", "let a = 0;\n" + increments(20'000) + "x => a + x"};
  for (int value = 0; value < 50; ++value) {
    const json::Tree argument = json::read_json(std::to_string(value));
    EXPECT_EQ(describe(engine.call(top_level, argument.root())), std::to_string(20'000 + value));
  }
}

// Each of these once passed past the limit, or failed within it, by what a file's text says or by
// how briefly a loop ran.
TEST_F(EngineTest, CountsWhateverTheFileSaysAndHoweverBrieflyItRuns) {
  const std::string french = support::repeat(
      "// Vérifie que chaque valeur est sûre — règle « sécurité » : fiabilité.\n", 3);
  const std::string padding = "/*" + std::string(3000, ' ') + "*/";
  // These loops have empty bodies, but each element taken still counts: 300 passes over 10,000
  // elements come to 3,000,000.
  const std::string idle =
      "const a = Array(10000); let r = 0;"
      "for (let k = 0; k < 300; k++) { for (const x of a) {} r += a.length; }";
  // Whether the thousand increments run depends on the argument. With 1 the function returns at
  // once, so 1200 calls are cheap; with 0 they cost over 1,200,000. Counting by the size of the
  // function would confuse the two.
  const std::string helper =
      "const h = (x) => { if (x) return 0;\n" + support::repeat("x++;\n", 1000) + "};\n";
  // Each call runs a thousand statements.
  const std::string recursive =
      "let n = 0; const g = (x) => { if (x > 0) g(x - 1); else return n;\n" +
      support::repeat("n++;\n", 1000) + "return n / 1000 };\n";
  const std::string limit = "call: " + kOutOfStatements;
  // An empty function runs no statement, so 6,500,000 calls of it pass, and the word `for` in a
  // comment changes nothing. The last case starts its endless loop 9000 calls deep.
  expectCalls({
      {french +
           "const countTo = (n) => { let i = 0; for (; i < n; i++); return i };\n"
           "() => countTo(2e7)" +
           padding,
       limit},
      {"() => { " + idle + " }", limit},
      {padding + "() => { " + idle + " }", limit},
      {idle + "\n() => 1", "load: " + kOutOfStatements},
      {"() => { const a = Array(600000); for (const x of a) {} for (const x of a) {} }", limit},
      {"() => { const a = Array(400000); for (const x of a) {} for (const x of a) {} return 1 }",
       "1"},
      {"() => { for (let i = 0; ; i++) {} }", limit},
      {"() => { eval('[' + '() => 0,'.repeat(100000) + ']'); for (;;) {} }", limit},
      {helper + "() => Array(1200).fill(1).map(h).length", "1200"},
      {helper + "() => Array(1200).fill(0).map(h).length", limit},
      {recursive + "() => g(900)", "900"},
      {recursive + "() => g(1100)", limit},
      {recursive + "() => [g(500), g(300), g(100)].join()", R"("500,800,900")"},
      {recursive + "() => [g(500), g(300), g(300)].join()", limit},
      {"() => Array(6500000).fill(0).forEach(() => {})", "null"},
      {"// for\n() => Array(6500000).fill(0).forEach(() => {})", "null"},
      {"let a = 0; function f(n) { if (n > 0) f(n - 1); else for (;;) { a = 'x'.indexOf('b') } }\n"
       "() => f(9000)",
       limit},
  });
}

// Each of these once passed past the limit or failed within it: a loop too fast for a clock, code
// that Function makes, rounds that run no statement, and statements counted ahead deep in the
// stack.
TEST_F(EngineTest, CountsOnlyWhatRuns) {
  const std::string limit = "call: " + kOutOfStatements;
  // The body alone comes to 10,500 times 100, or 1,050,000 statements. Twenty attempts show that
  // the verdict does not depend on how quickly the loop happens to run.
  const std::string fast = "() => { let x = 0; for (let i = 0; i < 10500; i++) { " +
                           support::repeat("x = 1; ", 100) + "} return x }";
  for (int round = 0; round < 20; ++round) EXPECT_EQ(call(fast), limit) << "call " << round;

  const std::string pad = "/*" + std::string(30000, ' ') + "*/";
  // This text is placed between single quotes in the scripts below, so it must not contain any
  // itself.
  const std::string body = "let c = 0; for (let i = 0; i < n; i++) c++; return c; " + pad;
  // Each round has twenty loops over an empty list. Their bodies never run, yet the loops
  // themselves count, so 45,000 rounds are too many while 20,000 pass.
  const auto idle = [](const std::string& rounds) {
    return "() => { const n = " + rounds +
           "; const a = Array(n).fill([]); let i = 0;"
           " do { const x = a[i]; " +
           support::repeat("for (const y of x) {} ", 20) + "} while (++i < n); return i }";
  };
  // Every level has 500 increments after its inner call, which the error from the bottom skips, so
  // t stays 0. Counting them ahead would charge 2500 times 500, or 1,250,000, for statements that
  // did not run.
  const std::string deep =
      "let t = 0; const rec = (d) => { if (d === 0) {"
      " Array(3e5).fill(0).map(String).sort(); throw new Error('bottom') }"
      " rec(d - 1); " +
      support::repeat("t++; ", 500) +
      "};"
      "() => { try { rec(2500) } catch (e) { return t } }";
  const std::string reasons =
      support::repeat("    reasons.push('the code is not a number');\n", 900);
  // Every code is a number, so the 900 pushes are skipped. An element costs one statement for `(_,
  // i) => i` and three in `describe`, and 240,000 elements come to about 960,000.
  const std::string large =
      "const describe = (code) => { const reasons = [];\n"
      "  if (typeof code !== 'number') {\n" +
      reasons +
      "  }\n"
      "  return reasons.length };\n"
      "(n) => Array.from({length: n}, (_, i) => i).map(describe).length";
  // Besides `Function`, the constructors of generator and async functions are reached through
  // their prototypes, since they have no global name.
  expectCalls({
      {"() => Function('n', '" + body + "')(2e6)", limit},
      {"() => Function('" + pad + "', 'return (n) => { " + body + " }')()(2e6)", limit},
      {"() => Object.getPrototypeOf(function* () {}).constructor('n', '" + body +
           " yield c')(2e6).next().value",
       limit},
      {"() => { Object.getPrototypeOf(async () => {}).constructor('n', '" + body + "')(2e6) }",
       limit},
      {idle("45000"), limit},
      {idle("20000"), "20000"},
      {deep, "0"},
  });
  EXPECT_EQ(call(large, "240000"), "240000");
}

// A file whose scripts were seen to have no loop counts how often they are entered. Where that
// cannot tell, the call runs again with its blocks counted.
TEST_F(EngineTest, CountsTheSameWhicheverWayItCounts) {
  const std::string loop = "let c = 0; for (let i = 0; i < n; i++) c++; return c";
  const std::string helper =
      "const h = (x) => { if (x) return 0;\n" + support::repeat("x++;\n", 1000) + "};\n";
  const std::string limit = "call: " + kOutOfStatements;
  // The order of the calls matters. Calls with 0 leave the loop unused at first, and the large
  // argument then makes a file loop that had shown none. After a refusal the same file must still
  // answer 0, and must accept 400,000 rounds, which cost about 800,000.
  const std::initializer_list<std::pair<std::string, std::vector<std::pair<int, std::string>>>>
      files = {
          {"const loopy = (n) => { " + loop + " }; (n) => n ? loopy(n) : 0",
           {{0, "0"}, {0, "0"}, {600000, limit}, {0, "0"}, {400000, "400000"}, {0, "0"}}},
          {"(n) => n ? Function('n', '" + loop + "')(n) : 0",
           {{0, "0"}, {0, "0"}, {600000, limit}}},
          {"(n) => n ? eval('let c = 0; for (let i = 0; i < n; i++) c++; c') : 0",
           {{0, "0"}, {0, "0"}, {600000, limit}}},
          {helper + "(n) => Array(n).fill(1).map(h).length",
           {{1, "1"}, {1200, "1200"}, {1200, "1200"}, {500000, limit}}},
          {"function* g(n) { let i = 0; while (i < n) yield i++ } (n) => n && [...g(n)].length",
           {{0, "0"}, {0, "0"}, {400000, limit}}},
      };
  for (const auto& [source, calls] : files) {
    for (const auto& [argument, expected] : calls) {
      EXPECT_EQ(call(source, std::to_string(argument)), expected) << source << " of " << argument;
    }
  }
}

TEST_F(EngineTest, StopsEndlessLoopsWhateverTheyCatch) {
  EXPECT_EQ(call("for (;;) {}"), "load: " + kOutOfStatements);
  // Stopping must not be an exception that the script can handle: `finally { continue }` would
  // swallow one. The last body loops in `toString`, which runs while the thrown value is being
  // turned into a message.
  for (const std::string body : {
           "for (;;) try { while (true) {} } catch (e) {} finally { continue }",
           "eval('for (;;);')",
           "new Promise(() => { while (true) {} }); return 1",
           "throw {toString() { while (true) {} }}",
       }) {
    EXPECT_EQ(call("() => { " + body + " }"), "call: " + kOutOfStatements) << body;
  }
}

TEST_F(EngineTest, StopsRunawayRecursion) {
  EXPECT_EQ(call("function f(n = 10000) { return n && 1 + f(n - 1) }; () => f()"), "10000");
  // Built by `reduce`, this nests 100,000 lists without any recursion in the script. It is the
  // built-in code of `JSON.stringify` and `String` that then runs out of stack.
  const std::string deep = "Array(100000).fill(0).reduce((a) => [a], [])";
  // The error ends the call even where the script catches it, so `caught` and `left` are not
  // returned. In the async case it would otherwise vanish into a rejected promise and give `{}`.
  for (const std::string& source : std::initializer_list<std::string>{
           "(function f() { return f() })",
           "(function f() { try { f() } catch (e) { f() } })",
           "() => ({get a() { return this.a }}).a",
           "const f = (n) => f(n + 1); () => { try { f(0) } catch (e) { return 'caught' } }",
           "() => { try { JSON.stringify(" + deep + ") } catch (e) { return 'caught' } }",
           "() => { try { String(" + deep + ") } finally { return 'left' } }",
           "const f = (n) => f(n + 1); async () => f(0)",
       }) {
    const std::string outcome = call(source);
    EXPECT_TRUE(outcome.starts_with("call: InternalError: too much recursion")) << source;
  }
  EXPECT_EQ(call("const f = (n) => f(n + 1); try { f(0) } catch (e) {} () => 1"),
            "load: InternalError: too much recursion");
}

// The pattern backtracks exponentially and the search compares long runs of equal letters, both
// inside a single statement, so the statement count cannot stop them and the clock must. Each runs
// in its own thread, so the waits overlap.
TEST_F(EngineTest, StopsWhatRunsNoStatementsInTime) {
  std::vector<std::jthread> threads;
  for (const std::string source : {
           "() => /(a+)+$/.test('a'.repeat(60) + 'b')",
           "() => 'a'.repeat(1e7).lastIndexOf('a'.repeat(1e5) + 'b')",
       }) {
    threads.emplace_back([this, source] {
      // A server's threads may have signals blocked.
      sigset_t all;
      ::sigfillset(&all);
      ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
      // With all signals blocked in this thread, the limit cannot rely on one being delivered
      // here. The second call shows that the thread can go on using the engine after a timeout.
      expectCalls({{source, "call: " + kOutOfTime}, {"() => 1", "1"}});
    });
  }
}

// Exceeding the limit ends the call even inside `try`. The text with `€` needs two bytes per unit,
// about 2 GB once `indexOf` has it in one piece. The 500 MB array fits alone, but running it twice
// would need 1 GB if the first, kept on the global object, survived its call.
TEST_F(EngineTest, GivesEachCallTheSameBoundedMemory) {
  const std::string exceeded = "call: Memory limit of 768 MB exceeded";
  const std::string large = "() => (globalThis.kept = new Uint8Array(5e8)).length";
  expectCalls({
      {"() => { try { new Uint8Array(2e9).fill(1) } catch (e) {} }", exceeded},
      {"() => { for (const all = []; ;) all.push(new Uint8Array(1e7)) }", exceeded},
      {"() => 'é€'.repeat(5e8).indexOf('x')", exceeded},
      {large, "500000000"},
      {large, "500000000"},
  });
}

// Each thread sends its own number, so an answer delivered to the wrong thread would be noticed.
TEST_F(EngineTest, ServesManyShortLivedThreads) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 40; ++thread) {
    threads.emplace_back([this, number = std::to_string(thread)] {
      for (int round = 0; round < 20; ++round) EXPECT_EQ(call("x => x", number), number);
    });
  }
}

TEST_F(EngineTest, ReplacesAWorkerThatWasKilledWhileIdle) {
  ASSERT_EQ(call("() => 1"), "1");
  // The file lists children of the calling thread, so the worker has to be started from this
  // thread, which the call above ensures. `stoi` reads the first entry.
  const pid_t worker = std::stoi(io::read_file("/proc/thread-self/children"));
  ::kill(worker, SIGKILL);
  // WNOWAIT waits until the worker has ended but leaves its exit status in place, so the engine
  // can still collect its own child.
  siginfo_t ended{};
  ::waitid(P_PID, static_cast<id_t>(worker), &ended, WEXITED | WNOWAIT);
  EXPECT_EQ(call("() => 2"), "2");
}

// The counts that the documentation gives. Further calls of a file may count how often its scripts
// are entered instead, which is never less, and comes to the same verdict.
TEST_F(EngineTest, CountsAsDocumentedInEveryCall) {
  // A counting loop costs two per round and three besides, so ten rounds make 23, whether the body
  // is empty or holds one statement. A `for...of` costs one per round plus its body's statements.
  // In the last case `const f`, the file's final expression, the call, the `if` and the `return`
  // make 5; the 5000 increments do not run.
  const Cases cases = {
      {"() => { for (let i = 0; i < 10; i++) { Math.abs(i) } }", "null 23"},
      {"() => { for (let i = 0; i < 10; i++) {} }", "null 23"},
      {"() => { for (const x of []) {} }", "null 3"},
      {"() => { for (const x of [1, 2]) { Math.abs(x) } }", "null 5"},
      {"() => { let n = 0; for (const x of [1, 2, 3]) { if (x > 1) continue; n++ } }", "null 10"},
      {"() => Function('for (const x of [1, 2]) { Math.abs(x) }')()", "null 8"},
      {"() => { for (const x in {a: 1, b: 2}) {} }", "null 5"},
      {"() => { let n = 0; do { n++ } while (n < 3) }", "null 8"},
      {"() => { let n = 0; for (;;) { if (n++ === 2) break } }", "null 6"},
      {"() => [...[1, 2, 3]].length", "3 6"},
      {"() => { const [a, ...b] = [1, 2, 3] }", "null 5"},
      {"function* g() { yield* [1, 2] } () => [...g()].length", "2 9"},
      {"() => { let n = 0; try { n++; throw n; n++ } catch (e) { n = e } return n }", "1 6"},
      {"(n) => { const f = (x) => x; return [1, 2].map(f).length }", "2 5"},
      {"const f = (x) => { if (x) return 1;\n" + support::repeat("x++;\n", 5000) + "};\n() => f(1)",
       "1 5"},
  };
  for (const auto& [source, expected] : cases) {
    const Outcome first = engine.call({"s", source}, {});
    EXPECT_EQ(describe(first) + " " + std::to_string(first.statements.value_or(-1)), expected)
        << source;
    for (int round = 1; round < 3; ++round) {
      const Outcome next = engine.call({"s", source}, {});
      EXPECT_EQ(describe(next), describe(first)) << source;
      // The two defaults differ on purpose: a later outcome without a count gives -1 and fails
      // even against a first count of 0.
      EXPECT_GE(next.statements.value_or(-1), first.statements.value_or(0)) << source;
    }
  }
}

// What the tests of the counter stand on: the reference's count, and the one it stops at.
TEST(Engine, CountsByTheReferenceWhenAsked) {
  const Engine reference(Counting::Reference);
  const auto statements = [&](const std::string& source) {
    const Outcome outcome = reference.call({"s", source}, {});
    return describe(outcome) + " " + std::to_string(outcome.statements.value_or(-1));
  };
  // Loading counts `let`, `a++` and the final expression, and the call adds two more, which makes
  // 5.
  EXPECT_EQ(statements("let a = 1; a++; (n) => { a++; return a }"), "3 5");
  EXPECT_EQ(statements("() => { for (let i = 0; i < 10; i++) { Math.abs(i) } }"), "null 23");
  EXPECT_EQ(statements("() => { for (const x of []) {} }"), "null 3");
  // The reference stops at the first statement beyond the limit, hence 1000001.
  EXPECT_EQ(statements("() => { for (;;) Math.abs(1) }"), "call: " + kOutOfStatements + " 1000001");
}

// The engine lives in the inner block so that its destructor runs before the last check. That
// destructor must also wait for the process, as one that has merely ended would still be found.
// The test uses no fixture, whose own engine could add a child.
TEST(Engine, HasAProcessOnlyFromItsFirstCallToItsEnd) {
  {
    const Engine engine;
    EXPECT_FALSE(has_children());
    engine.call({"s", "() => 1"}, {});
    EXPECT_TRUE(has_children());
  }
  EXPECT_FALSE(has_children());
}

}  // namespace
}  // namespace script
