// The "markdown" validator, on a handbook with the usual mix of prose, lists, code and links.

#include <sstream>

#include "harness/Inputs.h"

namespace bench {
namespace {

// The first link leads to the section itself or an earlier one, as 9 links to 4, so its heading
// exists at any length of the handbook.
void write_section(std::ostream& out, int number) {
  out << "## Station " << number << "\n\n"
      << "The station measures the *tide* at pier " << number % 97
      << " in Tromsø once an hour, and sends what it\n"
      << "has read to the harbour office. See [the next steps](#station-" << number / 2
      << ") before you change\n"
      << "its `interval`, since a shorter one drains the battery well before the winter is "
         "over.\n\n"
      << "Readings are kept for ten years. Whoever needs older ones asks the archive, which has\n"
      << "them on paper and answers within a week. The [guide](guide.txt) lists the forms, and\n"
      << "the [tide tables](https://example.com/tides/" << number << ") are public.\n\n"
      << "- Check the **battery** and the seal of the housing on every visit.\n"
      << "- Clean the sensor with fresh water, never with a solvent.\n"
      << "  - Replace it when the readings drift by more than two centimetres.\n\n"
      << "```sh\n# Read the station\nstation read --id " << number
      << " --format json\nstation status --verbose\n```\n\n"
      << "> Do not open the housing while it rains.\n\n";
}

/// Its only fault is a skipped heading level on the last line.
std::string handbook(std::size_t size) {
  std::ostringstream out;
  // The first heading has level 1 and the sections have level 2, so no level is skipped before the
  // notes.
  out << "---\ntitle: Handbook\ntags: [coast, north]\n---\n\n# Handbook\n\n";
  for (int number = 0; static_cast<std::size_t>(out.tellp()) < size;) write_section(out, number++);
  // Goes from level 2 to level 4. As the last line, it is found only by a validator that gets
  // through the whole document.
  out << "#### Notes\n";
  return std::move(out).str();
}

// Expects one finding per file and returns the run, so that its peak can be judged. The exit
// status is left aside, since these reports are not empty.
Run run_checked(const Command& command, std::size_t files) {
  const Run result = run(command);
  const std::string report = Run::out();
  std::ostringstream summary;
  // The line break in front makes the number match as a whole: without it, a report of 11 issues
  // would also end with "1 issue(s) found."
  summary << '\n' << files << " issue(s) found.\n";
  require(report.starts_with("WARN [heading-hierarchy]") && report.ends_with(summary.str()),
          "the report of the handbooks");
  return result;
}

void measure_large_file() {
  const auto file = write_file("large.md", handbook(kLargeSize));
  const Command command = lint({"-v", "markdown"}, {file});
  const Run first = run_checked(command, 1);
  judge_time("markdown, 10 MB", time_both(bare("markdown", {file}), command), 3);
  judge_memory("markdown, 10 MB", first, file, 14);
}

void measure_small_files() {
  // The files are equal, and each has the one skipped level, so 2,000 files must give 2,000
  // issues.
  const Files files = write_small_files(".md", [](int) { return handbook(4000); });
  const Command command = lint({"-v", "markdown"}, files);
  run_checked(command, files.size());
  judge_time("markdown, 2,000 small files", time_both(bare("markdown", files), command), 4);
}

}  // namespace

void measure() {
  // Every section links to this file, so it must be there before the first lint.
  write_file("guide.txt", "Forms\n");
  measure_large_file();
  measure_small_files();
}

}  // namespace bench
