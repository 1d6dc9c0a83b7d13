#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A benchmark checks that the output is right, times it against a baseline in the same run and
// prints rows of one table. The harness has `main`, and runs it in a scratch folder.
namespace bench {

/// Each benchmark program defines this.
void measure();

using Command = std::vector<std::string>;
using Files = std::vector<std::string>;

/// `vostrela lint` with the options and the files.
Command lint(Command options, const Files& files);

/// The process that only reads the files and hands them to the parser library of the format.
Command bare(std::string_view format, const Files& files);

struct Run {
  int status;
  double seconds;
  double peakBytes;

  /// What the latest run wrote.
  static std::string out();
  static std::string err();
};

/// Gives freed memory back and makes this process's present size its peak.
void reset_own_peak();

/// A size of this process from /proc/self/status, such as "VmRSS:".
double own_status_bytes(const std::string& field);

/// The peak is never below this process's own size, so drop large inputs first.
Run run(const Command& command, const std::string& input_file = "/dev/null");

struct Timing {
  double baseline;
  double ours;
};

/// The best seconds of each. They alternate, so that both meet the same load on the machine.
Timing time_both(const std::function<void()>& baseline, const std::function<void()>& ours);
Timing time_both(const Command& baseline, const Command& ours);

/// Ends the benchmark unless the condition holds.
void require(bool condition, const std::string& what);

/// Prints a row. A missed target makes the benchmark fail in the end.
void judge(const std::string& figure, double value, double at_most, const std::string& detail = "");
void judge_time(const std::string& scenario, Timing timing, double ratio);
void judge_memory(const std::string& scenario, const Run& run, const std::string& file,
                  double ratio);

}  // namespace bench
