// The "json-schema" validator on valid API descriptions.

#include "harness/Inputs.h"

namespace bench {
namespace {

// The schema is taken from the source tree, since the program runs in the scratch folder.
Command validate(const Files& files) {
  const std::string schema = VOSTRELA_SOURCE_DIR "/bench/jsonschema/api.schema.json";
  return lint({"-v", "json-schema", "--schema", schema}, files);
}

// A schema that looked at nothing would be fast too.
void require_a_deep_fault_to_be_found() {
  // A size of 1 gives a single resource, hence the "Station1" in the expected path.
  std::string text = openapi_text(Layout::Yaml, 1);
  // The paths use no integers, so the first match is the item type of "levels". Both texts have 13
  // characters.
  text.replace(text.find("type: integer"), 13, "type: integre");
  run(validate({write_file("faulty.yaml", text)}));
  require(Run::out().find("$.components.schemas.Station1.properties.levels.items.type: must be") !=
              std::string::npos,
          "the report of a faulty description");
}

void measure_large_file(const Variant& format) {
  // The text is a temporary that is freed before the first run. Kept alive, it would count towards
  // the child's peak and spoil the memory figure.
  const auto file = write_file("large." + format.name, openapi_text(format.layout, kLargeSize));
  const Run first = run(validate({file}));
  require(first.status == 0, "the report of " + file);
  const std::string scenario = "json-schema, 10 MB " + format.label;
  judge_time(scenario, time_both(bare(format.name, {file}), validate({file})), format.timeRatio);
  judge_memory(scenario, first, file, format.memoryRatio);
}

void measure_small_files(const Variant& format) {
  const std::string text = openapi_text(format.layout, 1);
  // The text is made once and shared, so the files differ in name alone.
  const Files files = write_small_files("." + format.name, [&](int) { return text; });
  require(run(validate(files)).status == 0, "the report of the small files");
  judge_time("json-schema, 2,000 small " + format.label + " files",
             time_both(bare(format.name, files), validate(files)), 4);
}

}  // namespace

void measure() {
  const Variant indented{"JSON", "json", Layout::IndentedJson, 3.5, 4};
  const Variant minified{"minified JSON", "json", Layout::MinifiedJson, 3.5, 4};
  const Variant yaml{"YAML", "yaml", Layout::Yaml, 1.9, 5};
  // Comes first, so that a validator that misses the fault ends the benchmark before anything is
  // timed.
  require_a_deep_fault_to_be_found();
  for (const Variant& format : {indented, minified, yaml}) measure_large_file(format);
  for (const Variant& format : {indented, yaml}) measure_small_files(format);
}

}  // namespace bench
