// Reading and the "wellformedness" validator, on records with many small values.

#include <sstream>

#include "harness/Inputs.h"
#include "json/Readers.h"
#include "json/Writer.h"

namespace bench {
namespace {

// The object itself, five plain values, the tags with three items, the owner with three plain
// values, and the levels with one item: 1 + 5 + 4 + 4 + 2. All record writers must keep to this
// number, as the expected report is computed from it.
constexpr int kNodesPerRecord = 16;

// Record 0 opens the array and later ones start with a comma. The closing bracket comes from
// Format.
void write_json_record(std::ostream& out, int number) {
  out << (number == 0 ? "[" : ",") << R"({"id":)" << number << R"(,"name":"station-)" << number
      << R"(","description":"Measures the \"tide\" at pier )" << number % 97
      << R"(, Tromsø","active":true,"depth":)" << number % 1000
      << R"(.25,"tags":["coast","north","hourly"],"owner":{"team":"ops","mail":"ops@example.com",)"
      << R"("backup":null,"levels":[3]}})";
}

void write_indented_json_record(std::ostream& out, int number) {
  std::ostringstream minified;
  write_json_record(minified, number);
  // Drops the leading bracket or comma, which leaves one complete object to read.
  const json::Tree record = json::read_json(minified.str().substr(1));
  out << (number == 0 ? "[ " : ", ") << json::write_pretty(record.root());
}

// The same record as an item of a block sequence, which needs no opening or closing text. The "~"
// is YAML's null.
void write_yaml_record(std::ostream& out, int number) {
  out << "- id: " << number << "\n  name: station-" << number
      << "\n  description: \"Measures the \\\"tide\\\" at pier " << number % 97
      << ", Tromsø\"\n  active: true\n  depth: " << number % 1000
      << ".25\n  tags: [coast, north, hourly]\n  owner:\n    team: ops\n"
      << "    mail: ops@example.com\n    backup: ~\n    levels:\n      - 3\n";
}

struct Format {
  std::string label;
  std::string name;
  void (*writeRecord)(std::ostream&, int);
  std::string closing;
};

// Sets count to the number of records written, whatever it held before. The last record may go
// past the size, but is never cut.
std::string records_of_size(const Format& format, std::size_t size, int& count) {
  std::ostringstream out;
  for (count = 0; static_cast<std::size_t>(out.tellp()) < size;) format.writeRecord(out, count++);
  out << format.closing;
  return std::move(out).str();
}

void measure_large_file(const Format& format) {
  int records = 0;
  const auto file =
      write_file("large." + format.name, records_of_size(format, kLargeSize, records));
  const Command command = lint({"-v", "wellformedness"}, {file});
  const Run first = run(command);
  // The one is for the outer array, so 50,000 records make 800,001 nodes. The exact number shows
  // that the whole file was read.
  require(Run::out() ==
              "ERROR [size-limit-exceeded]: Document exceeds maximum size of 10000 nodes (found " +
                  std::to_string(1 + records * kNodesPerRecord) + ")\n\n1 issue(s) found.\n",
          "the report of " + file);
  const std::string scenario = "wellformedness, 10 MB " + format.label;
  judge_time(scenario, time_both(bare(format.name, {file}), command), 5);
  judge_memory(scenario, first, file, 6);
}

void measure_small_files(const Format& format) {
  // The file's number is merely the variable that receives the count, so the files all hold the
  // same records.
  const Files files = write_small_files(
      "." + format.name, [&](int records) { return records_of_size(format, 1000, records); });
  const Command command = lint({"-v", "wellformedness"}, files);
  require(run(command).status == 0, "the report of the small files");
  const Timing timing = time_both(bare(format.name, files), command);
  // Judges the difference instead of the ratio: 1.2 s against 0.2 s for 2,000 files is 0.5 ms per
  // file.
  judge("wellformedness, small " + format.label + ": extra ms per file",
        (timing.ours - timing.baseline) * 1e3 / kSmallFiles, 1);
}

}  // namespace

void measure() {
  const Format indented{"JSON", "json", write_indented_json_record, " ]"};
  const Format minified{"minified JSON", "json", write_json_record, "]"};
  const Format yaml{"YAML", "yaml", write_yaml_record, ""};
  for (const Format& format : {indented, minified, yaml}) measure_large_file(format);
  for (const Format& format : {indented, yaml}) measure_small_files(format);
}

}  // namespace bench
