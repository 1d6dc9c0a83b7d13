// The first lookup and 5,000 more, against a parse of the same text in memory.

#include "harness/Bare.h"
#include "harness/Inputs.h"
#include "spi/JacksonSourceMap.h"

namespace bench {
namespace {

std::vector<std::string> scattered_paths() {
  std::vector<std::string> paths{"$"};
  for (int index = 0; index < 1250; ++index) {
    // 7919 shares no factor with 2000, so the 1,250 indexes give 1,250 different stations between
    // 1 and 2000, in a scattered order: 1, 1920, 1839 and so on. With four paths each and the
    // root, that makes 5,001 lookups.
    const std::string number = std::to_string(1 + index * 7919 % 2000);
    for (const char* rest : {"get.operationId", "get.parameters[0].schema.enum[2]", "put"}) {
      paths.push_back("$.paths./stations-" + number + "/{id}." + rest);
    }
    paths.push_back("$.components.schemas.Station" + number + ".properties.depth.description");
  }
  return paths;
}

void measure_layout(const std::string& label, Layout layout, double ratio) {
  const bool is_yaml = layout == Layout::Yaml;
  const auto text = std::make_shared<const std::string>(openapi_text(layout, kLargeSize));
  const auto paths = scattered_paths();
  const auto look_up = [&] {
    // A new map is made on every call, so each timed round includes the cost of the first lookup.
    const auto map = vostrela::spi::JacksonSourceMap::forContent(text, is_yaml ? "yaml" : "json");
    for (const std::string& path : paths) require(map->resolve(path).has_value(), "every lookup");
  };
  const auto parse = [&] { require(is_yaml ? parse_yaml(*text) : parse_json(*text), "the parse"); };

  // The peak is reset after the text is built, and the lookups run before any parse, so that
  // neither raises the mark. Added memory is given per byte of text: 15 MB for a text of 10 MB is
  // 1.5.
  reset_own_peak();
  const double before = own_status_bytes("VmRSS:");
  look_up();
  const double added = own_status_bytes("VmHWM:") - before;
  judge_time("source map, 10 MB " + label, time_both(parse, look_up), ratio);
  judge("source map, 10 MB " + label + ": added memory", added / text->size(), 1.5);
}

}  // namespace

void measure() {
  measure_layout("JSON", Layout::IndentedJson, 3);
  measure_layout("minified JSON", Layout::MinifiedJson, 3);
  measure_layout("YAML", Layout::Yaml, 1.3);
}

}  // namespace bench
