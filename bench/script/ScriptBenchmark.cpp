// A small script function on many values, a large one on a few, and what scripts cost a run that
// has none.

#include "harness/Bare.h"
#include "harness/Inputs.h"

namespace bench {
namespace {

const std::string kFunction =
    "(station) => station.depth > 0 ? [] : [{message: station.name + ' is dry', path: ['depth']}]";

/// Checks the report of a run over that many stations, every thousandth of which is dry.
Run lint_stations(const Command& command, int count) {
  std::string stations;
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
  for (int statement = 0; statement < 20'000; ++statement) body.append("  count++;\n");
  return body +
         "  return count === 20000 && value % 50 === 0 ? [{message: value + ' found'}] : [];\n}";
}

void measure_large_function() {
  const std::string function = large_function();
  write_file("large.js", "export default " + function);
  write_file("bare-large.js", "(" + function + ")(1)");
  write_file("large.yaml",
             "functionsDir: .\nfunctions: [large]\n"
             "rules: {large: {given: '$[*]', then: {function: large}}}");
  std::string values;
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
  const Run few = lint_stations(scripted, kScriptRuns);
  judge("script function, 50,000 against 10,000 calls: memory", many.peakBytes / few.peakBytes,
        1.2);
  judge_time("script function, 10,000 calls", time_both(bare("script", {"bare.js"}), scripted), 2);
  measure_large_function();

  const Files small{write_file("small.yaml", "name: s1\ndepth: 1\n")};
  write_file("plain.yaml", "rules: {wet: {given: $.depth, then: {function: truthy}}}");
  const Command plain = lint({"-v", "ruleset", "-r", "plain.yaml"}, small);
  require(run(plain).status == 0, "the report without scripts");
  judge_time("ruleset without scripts, one small file", time_both(bare("yaml", small), plain), 2.5);
}

}  // namespace bench
