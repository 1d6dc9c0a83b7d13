// The "json-structure" validator on large valid instances.

#include <sstream>

#include "harness/Inputs.h"

namespace bench {
namespace {

// The size must be above 0, because the opening bracket comes with record 0. Adding the number to
// 10,000,000 keeps eight digits, so that the last group of the id has twelve: record 5 ends in
// "446610000005".
std::string stations_of_size(std::size_t size) {
  std::ostringstream out;
  for (int number = 0; static_cast<std::size_t>(out.tellp()) < size; ++number) {
    out << (number == 0 ? "[" : ",") << R"(
  {
    "id": "550e8400-e29b-41d4-a716-4466)"
        << 10'000'000 + number << R"(",
    "serial": "900719925)"
        << number << R"(",
    "installed": "2024-02-29T09:30:00Z",
    "name": "station-)"
        << number << R"(",
    "state": "active",
    "page": "https://example.com/stations/)"
        << number << R"(?view=tides",
    "depth": )"
        << number % 1000 << R"(.25,
    "tags": ["coast", "north", "hourly"],
    "position": ["69.6492", "18.9553"],
    "notes": {"team": "ops", "visits": 3, "backup": null},
    "power": {"solar": 120}
  })";
  }
  return std::move(out).str() + "\n]\n";
}

// The objects share their kind and differ in number, so a set may hold them all. The count must be
// at least 1, or the opening bracket is missing.
std::string distinct_objects(int count) {
  std::string text;
  for (int number = 0; number < count; ++number) {
    text += number == 0 ? "[" : ",";
    text += R"({"kind": "pier", "number": )" + std::to_string(number) + "}";
  }
  return text + "]";
}

// Hands the command back once its report has proved to be empty, so that a call can stand directly
// where a command to time is expected.
Command checked_lint(const std::string& schema, const std::string& file) {
  const Command command = lint({"-v", "json-structure", "-s", schema}, {file});
  require(run(command).status == 0 && Run::out() == "No issues found.\n", "the report of " + file);
  return command;
}

}  // namespace

void measure() {
  const std::string stations = write_file("stations.json", stations_of_size(kLargeSize));
  const Command command =
      checked_lint(VOSTRELA_SOURCE_DIR "/bench/jsonstructure/stations.struct.json", stations);
  judge_time("json-structure, 10 MB JSON", time_both(bare("json", {stations}), command), 4);

  // Quadratic work would take a hundred times as long.
  const std::string set = write_file("set.json", R"({"type": "set", "items": {"type": "any"}})");
  // Here the baseline is a lint too. Ten times the objects should take about ten times as long,
  // and the limit of 20 leaves room for noise.
  judge_time("json-structure, set of 100,000 objects against 10,000",
             time_both(checked_lint(set, write_file("few.json", distinct_objects(10'000))),
                       checked_lint(set, write_file("many.json", distinct_objects(100'000)))),
             20);
}

}  // namespace bench
