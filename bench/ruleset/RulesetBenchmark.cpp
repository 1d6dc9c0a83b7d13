// The "ruleset" validator with twenty rules on OpenAPI descriptions, and a deep `extends`.

#include <map>

#include "harness/Inputs.h"
#include "json/Readers.h"

namespace bench {
namespace {

using Counts = std::map<std::string, std::size_t>;

// The report is asked for as JSON because require_findings reads it back as a tree.
Command lint_with_rules(const Files& files) {
  constexpr const char* kRules = VOSTRELA_SOURCE_DIR "/bench/ruleset/openapi-rules.yml";
  return lint({"-v", "ruleset", "-f", "json", "-r", kRules}, files);
}

// Each resource has the text "/{id}" once, in the key of its path. Searching from one past the
// last match keeps the loop moving.
std::size_t count_resources(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("/{id}", at + 1)) != std::string::npos;) ++count;
  return count;
}

/// Each resource has two operations, one of them with unsorted tags.
void require_findings(std::size_t resources, std::size_t files) {
  // Ten resources in one file give 6 missing descriptions, 4 ids in snake case and 10 unsorted tag
  // lists. Dividing before doubling matters: 11 resources also give 6 missing descriptions, not 7,
  // as both operations of a resource lack theirs together.
  Counts expected = {{"operation-description", resources / 3 * 2 * files},
                     {"operation-id-casing with range", resources / 5 * 2 * files},
                     {"operation-tags-sorted with range", resources * files}};
  // A code without findings never gets into the other map, so zeros would make the two differ.
  // With one resource, the first two counts are 0.
  std::erase_if(expected, [](const auto& count) { return count.second == 0; });

  const json::Tree report = json::read_json(Run::out());
  Counts found;
  for (const json::Value finding : report.root().elements()) {
    // The suffix makes the range part of the comparison: a finding that lacks an expected range,
    // or has an unexpected one, is counted under another key.
    ++found[finding["code"].text() + (finding["range"].isMissing() ? "" : " with range")];
  }
  require(found == expected, "the findings of the rules");
}

void measure_large_file(const Variant& format) {
  const std::string file = "large." + format.name;
  // The text lives only inside the lambda, so its memory is free before the child starts and does
  // not raise the measured peak.
  const std::size_t resources = [&] {
    const std::string text = openapi_text(format.layout, kLargeSize);
    write_file(file, text);
    return count_resources(text);
  }();
  const Command command = lint_with_rules({file});
  const Run first = run(command);
  require_findings(resources, 1);
  const std::string scenario = "ruleset, 10 MB " + format.label;
  judge_time(scenario, time_both(bare(format.name, {file}), command), format.timeRatio);
  judge_memory(scenario, first, file, format.memoryRatio);
}

void measure_small_files(const Variant& format) {
  const std::string text = openapi_text(format.layout, 1000);
  const Files files = write_small_files("." + format.name, [&](int) { return text; });
  const Command command = lint_with_rules(files);
  run(command);
  require_findings(count_resources(text), files.size());
  judge_time("ruleset, small " + format.label, time_both(bare(format.name, files), command), 4);
}

/// Each level extends the next twice, so that the bottom file is reached by 2^23 paths.
void measure_extends_ladder() {
  // The levels below 24 each double the paths, which makes 8,388,608 at the bottom. Following
  // every path would take far longer than the limit allows.
  constexpr int kLevels = 24;
  const std::string rule = "{rules: {named: {given: $, then: {field: name, function: truthy}}}}";
  for (int level = 1; level < kLevels; ++level) {
    const std::string next = std::to_string(level + 1) + ".yml";
    // Both names lead to the same file but are spelt differently, so comparing the spelling alone
    // would not show the repetition.
    write_file(std::to_string(level) + ".yml", "extends: [" + next + ", ./" + next + "]");
  }
  write_file(std::to_string(kLevels) + ".yml", rule);
  const std::string flat = write_file("flat.yml", rule);
  const Files unnamed = {write_file("unnamed.json", "{}")};
  const Files named = {write_file("named.json", R"({"name": "x"})")};

  // The rule stands only in the last file, so this finding shows that it is inherited through all
  // levels. The timed runs use a file that has the name.
  require(run(lint({"-v", "ruleset", "-r", "1.yml"}, unnamed)).status == 1 &&
              Run::out() == "WARN at $.name [named]: Value must be truthy\n\n1 issue(s) found.\n",
          "the finding of the inherited rule");
  const Timing timing = time_both(lint({"-v", "ruleset", "-r", flat}, named),
                                  lint({"-v", "ruleset", "-r", "1.yml"}, named));
  // Both commands apply the same rule to the same file, so the difference is the cost of resolving
  // the ladder.
  judge("ruleset, 24 levels that extend the next twice: extra ms",
        (timing.ours - timing.baseline) * 1e3, 100);
}

}  // namespace

void measure() {
  // The last two numbers are the limits for time against the bare parser and for peak memory
  // against the file's size. They apply to the large files; the small ones have a fixed limit of
  // 4.
  const Variant indented{"JSON", "json", Layout::IndentedJson, 6, 5};
  const Variant minified{"minified JSON", "json", Layout::MinifiedJson, 6, 5};
  const Variant yaml{"YAML", "yaml", Layout::Yaml, 3.5, 6};
  for (const Variant& format : {indented, minified, yaml}) measure_large_file(format);
  for (const Variant& format : {indented, yaml}) measure_small_files(format);
  measure_extends_ladder();
}

}  // namespace bench
