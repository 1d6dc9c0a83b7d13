/*
 * Starts commands as child processes, times them against a baseline and prints a row for each
 * verdict. main enters the scratch folder first, since run leaves a child's output in .out and
 * .err of the current folder, where Run::out and Run::err read it back. A missed target is
 * recorded in all_met and the work goes on, so that main can end with 1 after the last row. A
 * failed require throws instead, which ends the benchmark with 2.
 */
#include "harness/Harness.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "io/Files.h"

namespace bench {
namespace {

// Both limits must be reached: a slow pair still gets seven rounds, a quick one repeats until its
// timed work adds up to a second.
constexpr int kMinRounds = 7;
constexpr double kMinSeconds = 1;

bool all_met = true;

double seconds_of(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two minimums are taken apart and may come from different rounds: 10 and 30 ms, then 12 and
// 25 ms, give 10 and 25.
Timing best_of(const std::function<double()>& baseline, const std::function<double()>& ours) {
  Timing best{1e9, 1e9};
  double spent = 0;
  for (int round = 0; round < kMinRounds || spent < kMinSeconds; ++round) {
    const Timing timing{baseline(), ours()};
    best = {std::min(best.baseline, timing.baseline), std::min(best.ours, timing.ours)};
    spent += timing.baseline + timing.ours;
  }
  return best;
}

std::string against(double ours, double baseline, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f / %.1f %s", ours, baseline, unit);
  return text;
}

}  // namespace

Command lint(Command options, const Files& files) {
  options.insert(options.begin(), {VOSTRELA_BINARY, "lint"});
  options.insert(options.end(), files.begin(), files.end());
  return options;
}

Command bare(std::string_view format, const Files& files) {
  Command command = files;
  command.insert(command.begin(), std::string(BENCH_PROGRAM_DIR "/bare_").append(format));
  return command;
}

std::string Run::out() { return io::read_file(".out"); }

std::string Run::err() { return io::read_file(".err"); }

void reset_own_peak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << 5;
}

// Reads word by word up to the field and takes the number after it, so "VmRSS: 2048 kB" gives
// 2,097,152. The field needs its colon, and one that is not found gives 0.
double own_status_bytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != field) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024;
}

Run run(const Command& command, const std::string& input_file) {
  reset_own_peak();  // a child starts with ours as its own

  // The pointers borrow from the command's strings, and the list must end with a null pointer.
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
  // The files are opened without O_TRUNC, so the old ones are removed first. Otherwise a short
  // report would keep the tail of a longer one before it.
  for (const auto& [stream, file] : {std::pair(STDOUT_FILENO, ".out"), {STDERR_FILENO, ".err"}}) {
    ::unlink(file);
    ::posix_spawn_file_actions_addopen(&actions, stream, file, O_WRONLY | O_CREAT, 0600);
  }
  int status = 0;
  rusage usage{};
  // The time covers the start of the process and its end, not just its work.
  const double seconds = seconds_of([&] {
    pid_t child = 0;
    require(::posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0,
            "starting " + command[0]);
    ::wait4(child, &status, 0, &usage);
  });
  ::posix_spawn_file_actions_destroy(&actions);
  require(WIFEXITED(status), "an orderly end of " + command[0]);
  // Linux gives ru_maxrss in kibibytes.
  return {WEXITSTATUS(status), seconds, static_cast<double>(usage.ru_maxrss) * 1024};
}

Timing time_both(const std::function<void()>& baseline, const std::function<void()>& ours) {
  return best_of([&] { return seconds_of(baseline); }, [&] { return seconds_of(ours); });
}

// Only the baseline has to end with 0, as a lint that finds issues may end with another status.
// Callers check the report of theirs themselves.
Timing time_both(const Command& baseline, const Command& ours) {
  require(run(baseline).status == 0, "the success of " + baseline[0]);
  return best_of([&] { return run(baseline).seconds; }, [&] { return run(ours).seconds; });
}

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("Failed: " + what);
}

void judge(const std::string& figure, double value, double at_most, const std::string& detail) {
  all_met = all_met && value <= at_most;
  std::printf("| %-56s | %6.2f | %6g | %-6s | %-20s |\n", figure.c_str(), value, at_most,
              value <= at_most ? "ok" : "MISSED", detail.c_str());
  // Shows the row while the next measurement still runs, even when the output goes to a pipe.
  std::fflush(stdout);
}

void judge_time(const std::string& scenario, Timing timing, double ratio) {
  judge(scenario + ": time", timing.ours / timing.baseline, ratio,
        against(timing.ours * 1e3, timing.baseline * 1e3, "ms"));
}

void judge_memory(const std::string& scenario, const Run& run, const std::string& file,
                  double ratio) {
  const auto size = static_cast<double>(std::filesystem::file_size(file));
  judge(scenario + ": memory", run.peakBytes / size, ratio,
        against(run.peakBytes / 1e6, size / 1e6, "MB"));
}

}  // namespace bench

int main(int argc, char** argv) try {
  bench::require(argc == 2, "naming a scratch folder");
  std::filesystem::current_path(argv[1]);
  bench::measure();
  return bench::all_met ? 0 : 1;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "%s\n", failure.what());
  return 2;
}
