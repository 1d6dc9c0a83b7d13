// A small script function on many values, a large one on a few, long ones without loops against an
// earlier vostrela, and what scripts cost a run that has none.

#include <cstdio>
#include <filesystem>

#include "harness/Bare.h"
#include "harness/Inputs.h"

namespace bench {
namespace {

// A depth above 0 gives no issue. Depth 0 gives one, so station s1000 yields the message "s1000 is
// dry".
const std::string kFunction =
    "(station) => station.depth > 0 ? [] : [{message: station.name + ' is dry', path: ['depth']}]";

/// Checks the report of a run over that many stations, every thousandth of which is dry.
Run lint_stations(const Command& command, int count) {
  std::string stations;
  // The depth is the number modulo 1000, so 10,000 stations hold ten dry ones: 0, 1000 and so on
  // to 9000. The checks below need a count that is a multiple of 1000 and at least 2000: 1,500
  // stations would have two dry ones while the division gives 1, and 1,000 stations would have no
  // s1000.
  for (int number = 0; number < count; ++number) {
    stations.append(number == 0 ? "[" : ",").append(R"({"name":"s)").append(std::to_string(number));
    stations.append(R"(","depth":)").append(std::to_string(number % 1000)).append("}");
  }
  write_file("stations.json", stations + "]");
  const Run result = run(command);
  require(Run::out().ends_with(std::to_string(count / 1000) + " issue(s) found.\n") &&
              Run::out().find("s1000 is dry") != std::string::npos && Run::err().empty(),
          "the report of the script function");
  return result;
}

/// Of 20,000 statements; it finds every fiftieth value.
std::string large_function() {
  std::string body = "(value) => {\n  let count = 0;\n";
  // The number of statements must equal the count compared in the returned text. If the two
  // differ, the function reports nothing for any value.
  for (int statement = 0; statement < 20'000; ++statement) body.append("  count++;\n");
  return body +
         "  return count === 20000 && value % 50 === 0 ? [{message: value + ' found'}] : [];\n}";
}

void measure_large_function() {
  const std::string function = large_function();
  write_file("large.js", "export default " + function);
  // The bare engine only evaluates a text and has no caller for an export, so this version calls
  // the function itself. The value 1 is no multiple of 50 and gives an empty list.
  write_file("bare-large.js", "(" + function + ")(1)");
  write_file("large.yaml",
             "functionsDir: .\nfunctions: [large]\n"
             "rules: {large: {given: '$[*]', then: {function: large}}}");
  std::string values;
  // The values run from 0 up. The two expected findings are 0 and 50, which holds while
  // kLargeScriptRuns is from 51 to 100.
  for (int value = 0; value < kLargeScriptRuns; ++value) {
    values.append(value == 0 ? "[" : ",").append(std::to_string(value));
  }
  write_file("values.json", values + "]");
  const Command large = lint({"-v", "ruleset", "-r", "large.yaml"}, {"values.json"});
  require(run(large).status == 1 && Run::out().ends_with("2 issue(s) found.\n") &&
              Run::out().find("50 found") != std::string::npos && Run::err().empty(),
          "the report of the large script function");
  judge_time("script function of 20,000 statements, 100 calls",
             time_both(bare("large_script", {"bare-large.js"}), large), 3);
}

/// A function of no loop, made long by a branch that never runs: `lines` reasons in it.
std::string branching_function(int lines, const std::string& result) {
  // The callers pass numbers, so the branch is skipped and `reasons` stays empty, yet its text
  // still has to be compiled. The `result` expression is placed after the branch and may use
  // `reasons`.
  std::string function = "(code) => {\n  const reasons = [];\n  if (typeof code !== 'number') {\n";
  for (int line = 0; line < lines; ++line) {
    function.append("    reasons.push('the code ").append(std::to_string(line));
    function.append(" is not a number, which the table of reasons cannot describe');\n");
  }
  return function + "  }\n  return " + result + ";\n}";
}

/// Writes the rule that runs the function of `name` over the values that `given` selects.
Command write_rule(const std::string& name, const std::string& source, const std::string& given,
                   const std::string& values, const std::string& binary = VOSTRELA_BINARY) {
  write_file(name + ".js", source);
  write_file(name + ".yaml", "functionsDir: .\nfunctions: [" + name + "]\nrules: {" + name +
                                 ": {given: '" + given + "', then: {function: " + name + "}}}");
  write_file(name + ".json", values);
  Command command = lint({"-v", "ruleset", "-r", name + ".yaml"}, {name + ".json"});
  // The first word of a command is the program, so the same arguments can run either binary.
  command[0] = binary;
  return command;
}

std::string numbers(int count) {
  std::string values = "[";
  for (int value = 0; value < count; ++value) values.append(value == 0 ? "" : ",").append("1");
  return values + "]";
}

/// Against the vostrela of VOSTRELA_EARLIER_BINARY, in time and, when asked, in memory.
void judge_against_earlier(const std::string& scenario, const std::string& name,
                           const std::string& source, const std::string& given,
                           const std::string& values, const std::string& finding,
                           bool memory = false) {
  if (!std::filesystem::exists(VOSTRELA_EARLIER_BINARY)) {
    std::printf("| %-56s | skipped: no %s |\n", scenario.c_str(), VOSTRELA_EARLIER_BINARY);
    return;
  }
  // Both calls write the same files with the same content, so the two commands differ in the
  // binary alone.
  const Command earlier = write_rule(name, source, given, values, VOSTRELA_EARLIER_BINARY);
  const Command ours = write_rule(name, source, given, values);
  const Run theirs = run(earlier);
  // Our run comes second because the checks below read Run::out(), which is not tied to `mine` but
  // holds what the latest run wrote.
  const Run mine = run(ours);
  require(mine.status == 1 && Run::out().find(finding) != std::string::npos &&
              Run::out().find("execution failed") == std::string::npos,
          "the report of the " + scenario);
  // The timed runs are new ones. The two runs above only serve the check of the report and the
  // memory peaks.
  judge_time(scenario, time_both([&] { run(earlier); }, [&] { run(ours); }), 1.3);
  if (memory) {
    judge(scenario + ": memory", mine.peakBytes / theirs.peakBytes, 1.3,
          std::to_string(static_cast<int>(mine.peakBytes / 1e6)) + " / " +
              std::to_string(static_cast<int>(theirs.peakBytes / 1e6)) + " MB");
  }
}

/// Long functions without a loop, entered many times, against the earlier vostrela.
void measure_long_functions() {
  judge_against_earlier(
      "script of 14 kB without a loop, 9,000 calls", "long",
      "export default " + branching_function(190, "[{message: 'long ' + reasons.length}]"), "$[*]",
      numbers(9000), "long 0", true);
  // The input is always 1, so h1 gives 1 + 1 = 2 and h599 gives 2 + 599 = 601, the number in the
  // expected finding. Only two of the 600 helpers are ever called.
  std::string helpers;
  for (int helper = 0; helper < 600; ++helper) {
    helpers.append("const h").append(std::to_string(helper)).append(" = (x) => x + ");
    helpers.append(std::to_string(helper)).append(";\n");
  }
  judge_against_earlier("script of 600 small helpers, 5,000 calls", "helpers",
                        helpers + "export default (v) => [{message: 'helped ' + h599(h1(v))}];",
                        "$[*]", numbers(5000), "helped 601", true);
  const std::string helper =
      "const describe = " + branching_function(900, "reasons.length") + ";\n";
  // Here `$` selects the whole object, so the exported function is called once and enters the
  // helper 240,000 times through map. Each element is a number, so the long branch is skipped, and
  // the length of the mapped array is the number reported.
  judge_against_earlier(
      "script helper of 61 kB, 240,000 entries in one call", "entered",
      helper +
          "export default (v) => [{message: 'described ' + Array.from({length: v.n}, (_, i) "
          "=> i).map(describe).length}];",
      "$", R"({"n": 240000})", "described 240000");
}

}  // namespace

void measure() {
  write_file("wet.js", "export default " + kFunction);
  write_file("bare.js", "(" + kFunction + ")({name: 's1', depth: 1})");
  write_file("scripted.yaml",
             "functionsDir: .\nfunctions: [wet]\n"
             "rules: {wet: {given: '$[*]', then: {function: wet}}}");
  const Command scripted = lint({"-v", "ruleset", "-r", "scripted.yaml"}, {"stations.json"});

  // The peak is that of the largest process, which is the script engine's.
  const Run many = lint_stations(scripted, 5 * kScriptRuns);
  // lint_stations overwrites stations.json, so the smaller count has to come last: the timing
  // below runs the same command again and reads the file as this call left it.
  const Run few = lint_stations(scripted, kScriptRuns);
  judge("script function, 50,000 against 10,000 calls: memory", many.peakBytes / few.peakBytes,
        1.2);
  judge_time("script function, 10,000 calls", time_both(bare("script", {"bare.js"}), scripted), 2);
  measure_large_function();
  measure_long_functions();

  const Files small{write_file("small.yaml", "name: s1\ndepth: 1\n")};
  // The depth in small.yaml is 1, which is truthy, so the rule finds nothing and the status is 0.
  write_file("plain.yaml", "rules: {wet: {given: $.depth, then: {function: truthy}}}");
  const Command plain = lint({"-v", "ruleset", "-r", "plain.yaml"}, small);
  require(run(plain).status == 0, "the report without scripts");
  judge_time("ruleset without scripts, one small file", time_both(bare("yaml", small), plain), 2.5);
}

}  // namespace bench
