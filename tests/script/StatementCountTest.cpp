// Holds the counter of every call against the slow reference: over each shape, the count is never
// below the reference's, and the verdict at the limit is the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Outcomes.h"
#include "json/Readers.h"
#include "script/Engine.h"
#include "support/Helpers.h"

namespace script {
namespace {

// One script, its argument and how often to call it. The name serves only the failure messages, so
// a renamed shape checks the same thing.
struct Shape {
  std::string name;
  // In the shapes and forms here the last expression is a function, which receives the argument as
  // `v` or `value`; whatever precedes it runs as the script loads.
  std::string source;
  // JSON text for `read_json`, not script code, so the keys of an object need their quotes.
  std::string argument = "null";
  /// How often the counter of every call is asked, for a verdict that may depend on timing.
  int calls = 1;
};

// Compares the whole error text and ignores the status. A script that fails to load, or throws an
// error of its own, thus counts as not exceeded, and the comparison of `describe` has to catch a
// difference there.
bool exceeded(const Outcome& outcome) { return outcome.error == kOutOfStatements; }

// Runs one script in two engines and compares them. The reference's count sets the lower bound,
// its verdict at the limit has to be matched exactly, and below the limit the results must agree
// as well. The engines belong to the fixture, so all shapes of one test run in the same pair, one
// after another.
class StatementCountTest : public testing::Test {
 protected:
  /// The reference's count of the shape, which also the checks need.
  std::int64_t expectHeldToAccount(const Shape& shape) const {
    const json::Tree argument = json::read_json(shape.argument);
    const Script script{"s", shape.source};
    const Outcome expected = reference.call(script, argument.root());
    // An EXPECT, since the ASSERT macros return without a value and would not compile in a
    // function that returns a count. After this failure the count goes on as 0.
    EXPECT_TRUE(expected.statements.has_value()) << shape.name << ": " << describe(expected);
    const std::int64_t counted = expected.statements.value_or(0);
    for (int call = 0; call < shape.calls; ++call) {
      const Outcome outcome = engine.call(script, argument.root());
      // Holds in both directions: a call that the reference lets finish must not be stopped, and
      // one that it stops must not finish.
      EXPECT_EQ(exceeded(outcome), exceeded(expected))
          << shape.name << ": " << describe(outcome) << " against " << describe(expected);
      // Once either side is past the limit there is no finished result to compare. If only one
      // side is, the line above has already failed.
      if (exceeded(outcome) || exceeded(expected)) continue;
      EXPECT_EQ(describe(outcome), describe(expected)) << shape.name;
      // A higher count passes, a lower one does not. The -1 stands for a missing count, so that it
      // fails even where the reference counts 0.
      EXPECT_GE(outcome.statements.value_or(-1), counted)
          << shape.name << ": the reference counts " << counted;
    }
    return counted;
  }

  // For lists whose counts nobody needs; a test that checks the count itself passes a single shape
  // to the other overload.
  void expectHeldToAccount(const std::vector<Shape>& shapes) const {
    for (const Shape& shape : shapes) expectHeldToAccount(shape);
  }

  Engine engine;
  Engine reference{Counting::Reference};
};

/// A function that runs `statements` statements on each call and has no loop, made long by a
/// branch that never runs.
std::string long_function(const std::string& name, int statements, int lines) {
  // Three statements are fixed: this declaration, the `if` and the `return`. A smaller number than
  // 3 therefore still gives three.
  std::string source = "const " + name + " = (code) => {\n  const reasons = [];\n";
  // The scripts here pass numbers, so the branch is skipped and the `lines` pushes inside lengthen
  // the text without running.
  source += "  if (typeof code !== 'number') {\n";
  for (int line = 0; line < lines; ++line) {
    source += "    reasons.push('reason " + std::to_string(line) + " of " + name + "');\n";
  }
  source += "  }\n";
  // Starts at 3 for the fixed statements: `long_function("check", 2000, 150)` gets 1997
  // increments, and 2000 statements run on each call.
  for (int statement = 3; statement < statements; ++statement) source += "  code++;\n";
  return source + "  return reasons.length + code;\n};\n";
}

// The shapes that once slipped past the limit, failed within it, or were miscounted.
TEST_F(StatementCountTest, HoldsTheShapesThatOnceSlippedByToAccount) {
  // The first shape runs these hundred assignments in 10500 rounds: 1,050,000 statements, just
  // past the limit, with no call or inner loop among them.
  const std::string hundred = support::repeat("x=1; ", 100);
  const std::string pad = "/*" + std::string(4000, ' ') + "*/";
  // Only the last array holds an element, so the twenty inner loops are entered in each outer
  // round but go round just once each, at the very end. With 45000 values that makes 900,000 loops
  // entered for 20 rounds.
  const std::string empty_loops =
      "(v) => { const n = v.n; const arr = Array.from({length: n}, (_, k) => k === n - 1 ? [1] : "
      "[]); let i = 0; do { const x = arr[i]; " +
      support::repeat("for (const y of x) {} ", 20) + "} while (++i < n); return i; }";
  // These follow the recursive call, which throws, so none of them runs and `t` stays 0. Counting
  // them on entry to the function would add 2500 times 500, or 1,250,000, and stop a script that
  // is within the limit.
  const std::string increments = support::repeat("t++; ", 500);
  const std::string spread_rounds =
      "(v) => { let s = 0; let d = v.n; do { s += [...Array(2)].length } while (--d > 0); return s "
      "}";
  // The list holds shapes on both sides of the limit. The two made functions increment `c` two
  // million times and have to be stopped, while the long helper runs three statements for each of
  // 20000 values, about 60000, and has to finish. A counter that is merely generous would fail the
  // second kind, one that is merely cheap the first.
  expectHeldToAccount({
      {"a million statements in a fraction of a millisecond",
       "(v) => { let x = 0; for (let i = 0; i < 10500; i++) { " + hundred +
           "} return [{message: 'done'}]; }",
       "null", 20},
      {"a made function of long text",
       "const pad = \" \".repeat(4000); const count = new Function(\"count = (n) => { let c = 0; "
       "for (let i = 0; i < n; i++) c++; return c; /*\" + pad + \"*/ }\", \"return count\")();"
       "(value) => [{message: 'counted to ' + count(value.n)}]",
       R"({"n": 2000000})"},
      {"a made function of long parameters",
       "const params = '/*' + ' '.repeat(30000) + '*/'; const body = 'return function (n) { let "
       "c = 0; for (let i = 0; i < n; i++) { c++; } return c; /*' + ' '.repeat(4000) + '*/ };';"
       "(value) => [{message: 'counted to ' + new Function(params, body)()(value.n)}]",
       R"({"n": 2000000})"},
      {"loops whose rounds run no statement, one after another", empty_loops, R"({"n": 45000})"},
      {"loops whose rounds run no statement, on a few values", empty_loops, R"({"n": 1000})"},
      {"a throw from deep down after a long built-in",
       "let t = 0; const rec = (d) => { if (d === 0) { new Array(2e6).fill(0).map(String).sort();"
       " throw new Error('bottom'); } rec(d - 1); " +
           increments +
           "}; (v) => { try { rec(v.depth); } catch (e) { return [{message: 'gave up after ' + t}];"
           " } return []; }",
       R"({"depth": 2500})"},
      {"a long helper without a loop on many values",
       long_function("describe", 3, 900) +
           "(v) => Array.from({length: v.n}, (_, i) => i).map(describe).length",
       R"({"n": 20000})"},
      {"a long exported function without a loop",
       long_function("check", 2000, 150) + "(v) => check(v)", "7"},
      {"eval of the same code again",
       "(v) => { let s = 0; for (let i = 0; i < v.n; i++) s += eval('let t = 0; t++; t'); return "
       "s }",
       R"({"n": 3000})"},
      {"a file of many small helpers",
       support::numbered("const h", " = (x) => x + 1;\n", 600) +
           "(v) => [h0(v), h1(v), h599(v), h300(v)]",
       "1"},
  });
  // Found by the fuzz target: a loop whose first statement is in a loop inside it, where that
  // statement runs more often than the loop's rounds.
  const std::string nested_first =
      "(v) => { let s = 0; for (let r = 0; r < v.n; r++) for (const y of [0]) do { s++ } while (s "
      "% "
      "2); return s }";
  // In each outer round `s` goes from even to odd and on to even, so `s++` runs twice: 260,000
  // times in all. That alone is far below the limit, and the count exceeds a million only if the
  // loops around it add enough to make about eight a round.
  EXPECT_GT(expectHeldToAccount({"a loop whose first statement is in a loop inside it",
                                 nested_first, R"({"n": 130000})"}),
            1'000'000);
  // Found by the fuzz target: each round runs five, three of them steps of the spread.
  EXPECT_LE(
      expectHeldToAccount({"a spread in a loop, just within", spread_rounds, R"({"n": 199999})"}),
      1'000'000);
  // At five a round, 199999 rounds make 999,995 and 200001 make 1,000,005. The few statements
  // outside the loop fit into the gap below the limit, so a count that is off by one a round would
  // tip the first shape over or leave the second within.
  EXPECT_GT(
      expectHeldToAccount({"a spread in a loop, just past", spread_rounds, R"({"n": 200001})"}),
      1'000'000);
}

/// A shape of each form, on `v.n` values: a few, and so many that it goes past the limit.
struct Form {
  std::string name;
  std::string source;
  // Has to stay within the limit in the reference's count.
  int few;
  // Has to go past the limit, so it depends on what one value costs in the form: the cheaper a
  // value, the larger this number. It must differ from `few`, as the check tells the two apart by
  // value.
  int many;
};

// Takes over the engines and the comparison of its base and adds a check on the sizes: each form
// is run on both of its numbers, and these must lie on different sides of the limit.
class StatementFormsTest : public StatementCountTest {
 protected:
  void expectFormsHeldToAccount(const std::vector<Form>& forms) const {
    for (const Form& form : forms) {
      for (const int values : {form.few, form.many}) {
        const std::string argument = "{\"n\": " + std::to_string(values) + "}";
        // The braces build a `Shape` with the default of one call, which selects the overload that
        // returns the count.
        const std::int64_t counted = expectHeldToAccount(
            {form.name + " on " + std::to_string(values), form.source, argument});
        // Guards the forms themselves. Without it, a form whose larger number stays within the
        // limit would still pass, as both engines would agree without ever reaching it.
        EXPECT_EQ(counted > 1'000'000, values == form.many) << form.name << " on " << values;
      }
    }
  }
};

// Here built-ins run the loop and the script has only the callback. An arrow function such as `(x,
// i) => i` has no statement in its text, yet 1,100,000 runs must go past the limit, so running an
// expression body counts too. The bound function needs just 600,000 values, since each runs the
// arrow and the function behind it, and the sort fewer still, since it compares each value many
// times.
TEST_F(StatementFormsTest, HoldsCallbacksOfBuiltInsToAccount) {
  expectFormsHeldToAccount({
      {"map", "(v) => Array(v.n).fill(0).map((x, i) => i).length", 3000, 1100000},
      {"reduce", "(v) => Array(v.n).fill(1).reduce((a, b) => a + b, 0)", 3000, 1100000},
      {"sort",
       "(v) => Array.from({length: v.n}, (_, i) => (i * 7919) % 1009).sort((a, b) => { const d = a "
       "- b; return d; })[0]",
       1000, 100000},
      {"replace", "(v) => 'a'.repeat(v.n).replace(/a/g, () => 'b').length", 3000, 1100000},
      {"a reviver", "(v) => JSON.parse(JSON.stringify(Array(v.n).fill(0)), (k, x) => x).length",
       3000, 1100000},
      {"toJSON", "(v) => JSON.stringify(Array(v.n).fill({toJSON() { return 1; }})).length", 3000,
       1100000},
      {"valueOf", "(v) => Array(v.n).fill({valueOf() { return 1; }}).map(Number).length", 3000,
       1100000},
      {"a bound function",
       "(v) => { const f = function () { return this.x; }.bind({x: 1}); "
       "return Array(v.n).fill(0).map(() => f()).length }",
       3000, 600000},
  });
}

// The larger numbers show what a value costs: 340,000 pass a million only at three a value,
// 260,000 at four and 520,000 at two. The forms that divide `v.n` by 100 spread the same total
// over rounds of 100 keys or over 100 arrays. Their numbers must be multiples of 100 where they
// size an array, because `Array` throws a RangeError on a fractional length.
TEST_F(StatementFormsTest, HoldsGettersTrapsAndIteratorsToAccount) {
  expectFormsHeldToAccount({
      {"a getter",
       "(v) => { const o = {get x() { return 1; }}; return Array.from({length: v.n}, "
       "() => o.x).length }",
       3000, 600000},
      {"a Proxy trap",
       "(v) => { const p = new Proxy({}, {get: (t, k) => k}); "
       "return Array.from({length: v.n}, (_, i) => p[i]).length }",
       3000, 600000},
      {"an iterator",
       "(v) => Array.from({[Symbol.iterator]() { let i = 0; "
       "return {next: () => ({done: i++ >= v.n, value: i})}; }}).length",
       3000, 1100000},
      {"a generator",
       "function* g(n) { for (let i = 0; i < n; i++) yield i; }\n"
       "(v) => { let s = 0; for (const x of g(v.n)) s += x; return s }",
       1000, 340000},
      {"yield*",
       "function* inner(n) { for (let i = 0; i < n; i++) yield i; }\n"
       "function* outer(n) { yield* inner(n); }\n(v) => [...outer(v.n)].length",
       1000, 260000},
      {"yield* over an array",
       "function* h(a) { yield* a; }\n"
       "(v) => [...h(Array(v.n).fill(0))].length",
       3000, 520000},
      {"spread",
       "(v) => { let s = 0; for (let r = 0; r < 100; r++) s += [...Array(v.n / 100)]"
       ".length; return s }",
       3000, 1100000},
      {"a rest element",
       "(v) => { let s = 0; for (let r = 0; r < 100; r++) { const [a, ...rest] "
       "= Array(v.n / 100); s += rest.length; } return s }",
       3000, 1100000},
      {"for-in",
       "(v) => { const o = {}; for (let i = 0; i < 100; i++) o['k' + i] = i; let s = 0; "
       "for (let r = 0; r < v.n / 100; r++) for (const k in o) {} return s }",
       3000, 1100000},
  });
}

// The constructors of generators and async functions are no globals, so the scripts reach them
// through `.constructor` of a literal. A generator runs nothing until it is asked for a value,
// hence the `.next()`. The async bodies await nothing inside their loops, so these run to the end
// within the call.
TEST_F(StatementFormsTest, HoldsMadeCodeToAccount) {
  // A script expression, not a parameter list in itself. It adds a first parameter `a` with a long
  // comment after its default, which is why the calls pass `(0, v.n)`: the 0 goes to `a` and the
  // number of rounds to `n`.
  const std::string long_parameters = "'a = 0 /*' + ' '.repeat(30000) + '*/'";
  expectFormsHeldToAccount({
      {"eval", "(v) => eval('let s = 0; for (let i = 0; i < ' + v.n + '; i++) s++; s')", 3000,
       600000},
      {"Function",
       "(v) => new Function('n', 'let s = 0; for (let i = 0; i < n; i++) s++; "
       "return s')(v.n)",
       3000, 600000},
      {"a made function of long parameters",
       "(v) => new Function(" + long_parameters +
           ", 'n', 'let s = 0; while (n-- > 0) {} return "
           "s')(0, v.n)",
       3000, 1100000},
      {"GeneratorFunction",
       "(v) => [...new (function* () {}).constructor('n', 'while (n-- > 0) "
       "yield n')(v.n)].length",
       3000, 600000},
      {"AsyncFunction",
       "(v) => { let s = 0; new (async function () {}).constructor('n', "
       "'for (const x of Array(n)) {}')(v.n); return s }",
       3000, 1100000},
      {"AsyncGeneratorFunction",
       "(v) => { new (async function* () {}).constructor('n', "
       "'for (;;) { if (n-- === 0) return; n++; n--; }')(v.n).next(); return 1 }",
       3000, 350000},
      // Each step of a loop in made code counts, also one that runs a statement.
      {"a made for-of",
       "(v) => new Function('n', 'let s = 0; for (const x of Array(n)) { s++; } return s')(v.n)",
       3000, 600000},
      {"an async generator made of long parameters",
       "(v) => { new (async function* () {}).constructor(" + long_parameters +
           ", 'n', 'let s = 0; for (const x of Array(n)) { s++; } return s')(0, v.n).next(); "
           "return 1 }",
       3000, 600000},
  });
}

// `with` is a syntax error in strict code, so this form also needs scripts to load as sloppy code.
// The recursion makes 1001 calls for each thousand of `v.n`: 3003 for the small number and
// 1,101,100 for the large. The empty loops go up, down and up again, about three times 400,000
// rounds.
TEST_F(StatementFormsTest, HoldsEachKindOfStatementToAccount) {
  expectFormsHeldToAccount({
      {"with",
       "(v) => { const o = {s: 0}; with (o) { for (let i = 0; i < v.n; i++) s++; } "
       "return o.s }",
       3000, 600000},
      {"loops whose heads have the place of a loop inside",
       "(v) => { let s = v.n; do { for (;;) { for (;;) { break; } break; } } while (s-- > 0); do { "
       "for (let i = 0; i < 2; i++) { s; } } while (s++ < v.n); return s }",
       1000, 300000},
      {"labels",
       "(v) => { let s = 0; outer: for (let i = 0; i < v.n / 10; i++) { for (let j = 0; "
       "; j++) { if (j === 3) continue outer; s++; } } return s }",
       3000, 1100000},
      {"a static block",
       "(v) => { let s = 0; class C { static { for (let i = 0; i < v.n; i++) "
       "s++; } } return s }",
       3000, 600000},
      {"recursion",
       "const r = (d) => d === 0 ? 0 : 1 + r(d - 1);\n"
       "(v) => { let s = 0; for (let i = 0; i < v.n / 1000; i++) s += r(1000); return s }",
       3000, 1100000},
      {"empty loops",
       "(v) => { let i = 0; while (i++ < v.n); do ; while (i-- > 0); for (;;) "
       "{ if (i++ > v.n) break; } return i }",
       3000, 400000},
      {"a throw from deep down",
       "const r = (d) => { if (d === 0) throw new Error('bottom'); "
       "r(d - 1); return 0; };\n(v) => { let s = 0; for (let i = 0; i < v.n / 1000; i++) "
       "{ try { r(1000); } catch (e) { s++; } } return s }",
       3000, 1100000},
  });
}

}  // namespace
}  // namespace script
