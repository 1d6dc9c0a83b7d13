// The "html" validator, on pages that are dense with markup and give every check work to do.

#include <sstream>

#include "harness/Inputs.h"

namespace bench {
namespace {

// The ids hold the number, so they are unique as long as no number is used twice. The neighbour is
// the section itself or an earlier one, as 7 links to 3 and 0 to 0, so the link has a target
// however long the page gets.
void write_section(std::ostream& out, int number) {
  out << "<section class=\"station\" id=\"station-" << number << "\">\n  <h2>Station " << number
      << "</h2>\n  <p>Measures the <em>tide</em> at pier " << number % 97
      << " in Tromsø &amp; reports <code>level</code> every hour. See\n    <a href=\"#station-"
      << number / 2 << "\">its neighbour</a>, the <a href=\"manual.txt#page-" << number
      << "\">manual</a> and\n    <a href=\"https://example.com/stations/" << number
      << "\" target=\"_blank\" rel=\"noopener\">the live data</a>.</p>\n"
      << "  <img src=\"pier.png\" alt=\"The pier\">\n"
      << "  <ul>\n    <li>North coast</li>\n    <li>Open <b>all year</b></li>\n  </ul>\n"
      << "  <table>\n    <tr><th>Hour</th><th>Level</th></tr>\n"
      << "    <tr><td>06:00</td><td>1.25 m</td></tr>\n    <tr><td>18:00</td><td>2.5 m</td></tr>\n"
      << "  </table>\n  <form action=\"/alerts\" method=\"POST\">\n    <label for=\"mail-" << number
      << "\">Mail</label>\n    <input type=\"email\" name=\"mail\" id=\"mail-" << number
      << "\">\n  </form>\n</section>\n";
}

// Adds whole sections until the size is reached, so the page is never shorter than asked. The
// ending comes after the last section, still inside the body.
std::string page_of_size(std::size_t size, std::string_view ending) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Tides</title></head>\n<body>\n";
  for (int number = 0; static_cast<std::size_t>(out.tellp()) < size;) write_section(out, number++);
  out << ending << "</body>\n</html>\n";
  return std::move(out).str();
}

void measure_large_page() {
  // Section 7 already has the id "station-7", so the added paragraph repeats it. As it stands at
  // the very end, finding it takes a check of the whole page, and the count of one shows that
  // nothing else was reported.
  const auto file = write_file("large.html", page_of_size(kLargeSize, "<p id=\"station-7\">"));
  const Command command = lint({"-v", "html"}, {file});
  const Run first = run(command);
  require(Run::out().find("Duplicate id 'station-7' on element <p>") != std::string::npos &&
              Run::out().ends_with("\n1 issue(s) found.\n"),
          "the report of " + file);
  judge_time("html, 10 MB page", time_both(bare("html", {file}), command), 2);
  // The peak comes from the run whose report was checked, not from the timed ones.
  judge_memory("html, 10 MB page", first, file, 24);
}

void measure_small_pages() {
  const Files files =
      write_small_files(".html", [](int number) { return page_of_size(2000 + number, ""); });
  const Command command = lint({"-v", "html"}, files);
  require(run(command).status == 0, "the report of the small pages");
  judge_time("html, 2,000 small pages", time_both(bare("html", files), command), 1.8);
}

}  // namespace

void measure() {
  // The sections link to these two by relative names, so both must exist before the first lint.
  write_file("manual.txt", "");
  write_file("pier.png", "");
  measure_large_page();
  measure_small_pages();
}

}  // namespace bench
