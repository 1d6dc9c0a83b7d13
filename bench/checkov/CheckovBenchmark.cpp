// What the bridge costs the default run on a machine without the scanner.

#include <cstdlib>

#include "harness/Inputs.h"

namespace bench {

void measure() {
  // As long as a developer's search path, and without a scanner even where one is installed.
  std::string search_path = "/nowhere";
  for (int folder = 0; folder < 15; ++folder) search_path += ":/usr/no-" + std::to_string(folder);
  ::setenv("PATH", search_path.c_str(), 1);

  const Files files = write_small_files(".yaml", [](int number) {
    return "apiVersion: v1\nkind: Pod\nmetadata:\n  name: pod-" + std::to_string(number) + "\n";
  });
  const Command command = lint({}, files);
  require(run(command).status == 0 && Run::out() == "No issues found.\n", "a clean report");
  judge_time("default validators, no scanner, 2,000 files",
             time_both(lint({"-v", "wellformedness,markdown,html"}, files), command), 1.5);
}

}  // namespace bench
