// The input chooses a script from a small grammar: loops of each kind, nested and made functions
// with long parameter text, generators, recursion and throws from deep down. The counter of every
// call must count no less than the slow reference, and reach the same verdict at the limit.

#include <string>
#include <vector>

#include "harness/Checks.h"
#include "harness/Target.h"
#include "script/Engine.h"

namespace {

/// Choices read from the input; past its end, each is the first.
class Choices {
 public:
  explicit Choices(std::string_view input) : input_(input) {}

  unsigned next(unsigned count) {
    // The position stays at the end, so every later choice is 0. That makes any script finite: one
    // statement to a block, and the plain increment as its kind.
    if (position_ == input_.size()) return 0;
    // One byte is spent on each choice: byte 20 with 16 kinds gives 4, the while loop. The cast
    // keeps bytes above 127 from turning into negative numbers.
    return static_cast<unsigned char>(input_[position_++]) % count;
  }

 private:
  std::string_view input_;
  std::size_t position_ = 0;
};

std::string quoted(std::string_view code) {
  std::string text = "'";
  for (const char character : code) {
    // Code may already contain quoted code, so backslashes are escaped as well as quotes; each
    // level of nesting then unwraps to exactly the level below. A line break becomes a space,
    // since a quoted literal cannot span lines.
    if (character == '\'' || character == '\\') text += '\\';
    text += character == '\n' ? ' ' : character;
  }
  return text + "'";
}

/// Writes one script. Each statement adds to the variable `total` of the code around it.
class Grammar {
 public:
  explicit Grammar(std::string_view input) : choices_(input) {}

  std::string script() {
    // Must come first: building the body is what fills helpers_, which are then written ahead of
    // the function that uses them.
    const std::string body = block("s", 0);
    std::string script;
    for (const std::string& helper : helpers_) script += helper + "\n";
    return script + "(v) => { let s = 0; " + body + " return s; }";
  }

 private:
  // Statements at depths 0 to 2 choose freely; from 3 on there are only increments. Passing this
  // value to block() therefore gives a body of one to three increments.
  static constexpr int kMaxDepth = 3;

  std::string bound() {
    // The larger bounds come near the limit of 1000000 statements alone, and smaller ones reach it
    // by nesting: 1000 within 1000 makes a million passes.
    static constexpr const char* kBounds[] = {"0",   "1",    "2",     "3",      "10",
                                              "100", "1000", "30000", "200000", "600000"};
    return kBounds[choices_.next(std::size(kBounds))];
  }

  std::string name(std::string_view prefix) {
    // One counter serves all prefixes, so no generated name occurs twice in a script, whatever the
    // nesting.
    return std::string(prefix) + std::to_string(names_++);
  }

  std::string block(const std::string& total, int depth) {
    std::string code;
    for (unsigned count = 1 + choices_.next(3); count > 0; --count) code += statement(total, depth);
    return code;
  }

  std::string statement(const std::string& total, int depth) {
    if (depth >= kMaxDepth) return total + "++; ";
    const std::string n = bound();
    // Drawn before the kind is, so the bytes of the nested block precede the byte that picks this
    // statement. Kinds that do not use it drop the text, but helpers it added stay in the script.
    const std::string inner = block(total, depth + 1);
    switch (choices_.next(16)) {
      case 0: return total + "++; ";
      case 1: {
        const std::string i = name("i");
        return "for (let " + i + " = 0; " + i + " < " + n + "; " + i + "++) { " + inner + "} ";
      }
      case 2: return "for (const " + name("x") + " of Array(" + n + ").fill(0)) { " + inner + "} ";
      case 3:
        return "for (const " + name("k") + " in Object.fromEntries(Array.from({length: " + n +
               "}, (_, j) => ['k' + j, j]))) { " + inner + "} ";
      case 4: {
        const std::string w = name("w");
        // Tests before it decrements, so 3 gives three passes and 0 none.
        return "let " + w + " = " + n + "; while (" + w + "-- > 0) { " + inner + "} ";
      }
      case 5: {
        const std::string d = name("d");
        // The body runs before the test, so a bound of 0 still gives one pass.
        return "let " + d + " = " + n + "; do { " + inner + "} while (--" + d + " > 0); ";
      }
      case 6: {
        const std::string i = name("i");
        // The loop has no condition of its own and ends only by the break in its body.
        return "for (let " + i + " = 0; ; " + i + "++) { if (" + i + " >= " + n + ") break; " +
               inner + "} ";
      }
      case 7: return "for (const " + name("x") + " of Array(" + n + ")) {} ";
      // Iterates without any loop statement in the script: the spread does the work.
      case 8: return total + " += [...Array(" + n + ")].length; ";
      case 9: {
        const std::string g = name("g");
        helpers_.push_back("function* " + g + "(n) { for (let j = 0; j < n; j++) yield j; }");
        const std::string outer = name("y");
        // Delegates twice, so a loop over it gets n + 2 items: those of the inner generator, then
        // 1 and 2.
        helpers_.push_back("function* " + outer + "(n) { yield* " + g + "(n); yield* [1, 2]; }");
        return "for (const " + name("x") + " of " + outer + "(" + n + ")) { " + inner + "} ";
      }
      case 10: {
        const std::string f = name("f");
        helpers_.push_back("function " + f + "(n) { let t = 0; " + block("t", depth + 1) +
                           "return t + n; }");
        return total + " += " + f + "(" + n + "); ";
      }
      case 11: {
        const std::string r = name("r");
        // The block's text is complete before the helper is stored, as for the other helpers. The
        // call is capped at 3000 levels, whatever the bound.
        helpers_.push_back("const " + r + " = (d) => { if (d <= 0) return 0; let u = 0; " +
                           block("u", kMaxDepth) + "return 1 + u + " + r + "(d - 1); };");
        return total + " += " + r + "(Math.min(" + n + ", 3000)); ";
      }
      case 12: {
        const std::string deep = name("deep");
        // The recursive call stands before the block, and the innermost call always throws. Every
        // frame is thus left by the exception, and the block after the call is never run.
        helpers_.push_back("function " + deep + "(d) { if (d === 0) throw new Error('bottom'); " +
                           deep + "(d - 1); let u = 0; " + block("u", kMaxDepth) + "}");
        return "try { " + deep + "(Math.min(" + n + ", 3000)); } catch (e) { " + total + "++; } ";
      }
      case 13: {
        const std::string body = "let t = 0; " + block("t", depth + 1) + "return t;";
        // A script expression that makes the parameter text when it runs: a comment of up to 36000
        // spaces, then the name n. The generated script itself stays short.
        const std::string parameters =
            "'/*' + ' '.repeat(" + std::to_string(4000 * choices_.next(10)) + ") + '*/ n'";
        return total + " += new Function(" + parameters + ", " + quoted(body) + ")(" + n + "); ";
      }
      case 14: {
        // The constructor of generator functions has no global name, so it is reached through an
        // instance. The generator yields once, so the spread adds 1.
        const std::string body = "let t = 0; " + block("t", depth + 1) + "yield t;";
        return total + " += [...new (function* () {}).constructor('n', " + quoted(body) + ")(" + n +
               ")].length; ";
      }
      default: {
        // The last expression, t, is the value that eval returns. Its `let t` is local to the
        // evaluated code and does not clash with a t around it.
        const std::string code = "let t = 0; " + block("t", depth + 1) + "t";
        return total + " += eval(" + quoted(code) + "); ";
      }
    }
  }

  Choices choices_;
  std::vector<std::string> helpers_;
  int names_ = 0;
};

bool exceeded(const script::Outcome& outcome) {
  // Compares the engine's whole message, so this text has to change along with the message or the
  // limit.
  return outcome.error == "Statement limit of 1000000 exceeded";
}

/// Time, memory and stack decide nothing about the count.
bool ran_out(const script::Outcome& outcome) {
  for (const std::string_view limit : {"Time limit", "Memory limit", "InternalError"}) {
    if (outcome.error.starts_with(limit)) return true;
  }
  return false;
}

}  // namespace

void fuzz::run(std::string_view input) {
  static const script::Engine engine;
  static const script::Engine reference(script::Counting::Reference);
  const script::Script script{"s", Grammar(input).script()};
  const script::Outcome expected = reference.call(script, {});
  const script::Outcome outcome = engine.call(script, {});
  // Has to precede the comparisons: a run cut short by such a limit says nothing about the verdict
  // that its counter would have reached.
  if (ran_out(expected) || ran_out(outcome)) return;
  fuzz::require(expected.statements.has_value(), "the reference counts every script it is given");
  fuzz::require(exceeded(outcome) == exceeded(expected),
                "the verdict at the limit is the reference's");
  // Both runs stopped at the limit, so there are no final counts to compare.
  if (exceeded(expected)) return;
  fuzz::require(outcome.statements.value_or(-1) >= *expected.statements,
                "the count is never below the reference's");
}
