// One small file with the default validators, as an agent lints it in a loop.

#include "harness/Inputs.h"
#include "io/Files.h"

namespace bench {
namespace {

constexpr std::string_view kPage = R"(<!DOCTYPE html>
<html lang="en">
  <head><title>Tide tables</title></head>
  <body>
    <h1 id="top">Tide tables</h1>
    <p>The service lists the <em>measuring stations</em> along the coast.</p>
    <table><tr><th>Station</th><th>Depth</th></tr><tr><td>Tromsø</td><td>12.5</td></tr></table>
    <p><a href="#top">Back to the top</a></p>
  </body>
</html>
)";

// The link to #regions has its heading below, as the link to #top in the page has its id. Both
// texts must lint without findings, so keep such pairs together when editing them.
constexpr std::string_view kGuide = R"(# Tide tables

The service lists the *measuring stations* along the coast, by [region](#regions).

## Regions

- North, with Tromsø
- South
)";

void measure_file(std::string_view format, const std::string& name, std::string_view content) {
  const Files files{write_file(name, content)};
  run(lint({}, files));
  // The whole output is compared, so a single finding in any of the samples ends the measurement
  // here, before anything is timed.
  require(Run::out() == "No issues found.\n", "the report of " + name);
  // The format names the bare parser to compare with. Our side gets no options, which leaves the
  // choice of validators to the defaults.
  judge_time("start-up, " + name, time_both(bare(format, files), lint({}, files)), 2.5);
}

}  // namespace

void measure() {
  measure_file("json", "small.json", openapi_text(Layout::IndentedJson, 1));
  measure_file("yaml", "small.yaml", io::read_file(VOSTRELA_SOURCE_DIR "/examples/service.yaml"));
  measure_file("markdown", "small.md", kGuide);
  measure_file("html", "small.html", kPage);
}

}  // namespace bench
