// Times whole runs of `vostrela lint`, process start and file reading included, against the bare
// parsers streaming the same files into a handler that does nothing. Each figure is the best of
// several rounds.

#include <fcntl.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <yaml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "json/Readers.h"
#include "json/Writer.h"
#include "spi/Files.h"

namespace {

using vostrela::spi::read_file;

constexpr std::size_t kLargeSize = 10'000'000;
constexpr int kSmallFiles = 2000;
constexpr int kRounds = 15;
constexpr int kNodesPerRecord = 16;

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
  const json::Tree record = json::read_json(minified.str().substr(1));
  out << (number == 0 ? "[ " : ", ") << json::write_pretty(record.root());
}

void write_yaml_record(std::ostream& out, int number) {
  out << "- id: " << number << "\n  name: station-" << number
      << "\n  description: \"Measures the \\\"tide\\\" at pier " << number % 97
      << ", Tromsø\"\n  active: true\n  depth: " << number % 1000
      << ".25\n  tags: [coast, north, hourly]\n  owner:\n    team: ops\n"
      << "    mail: ops@example.com\n    backup: ~\n    levels:\n      - 3\n";
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open_file(const std::string& path) { return {std::fopen(path.c_str(), "rb"), std::fclose}; }

void parse_json(const std::string& path) {
  rapidjson::BaseReaderHandler<> handler;
  const File file = open_file(path);
  char buffer[1 << 16];
  rapidjson::FileReadStream stream(file.get(), buffer, sizeof buffer);
  if (!rapidjson::Reader().Parse(stream, handler)) throw std::runtime_error("invalid JSON");
}

void parse_yaml(const std::string& path) {
  const File file = open_file(path);
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_file(&parser, file.get());
  for (bool done = false; !done;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser, &event)) throw std::runtime_error("invalid YAML");
    done = event.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
}

struct Format {
  std::string extension;
  void (*writeRecord)(std::ostream&, int);
  std::string closing;
  void (*parse)(const std::string&);
};

/// Writes records until the file has the size, and returns its number of nodes.
int write_input(const std::string& path, const Format& format, std::size_t size) {
  std::ofstream out(path);
  int records = 0;
  while (static_cast<std::size_t>(out.tellp()) < size) format.writeRecord(out, records++);
  out << format.closing;
  return 1 + records * kNodesPerRecord;
}

/// Runs the program, checks its report and returns its peak memory in bytes.
double lint(const std::vector<std::string>& files, const std::string& expected) {
  std::vector<const char*> arguments = {VOSTRELA_BINARY, "lint", "-v", "wellformedness"};
  for (const std::string& file : files) arguments.push_back(file.c_str());
  arguments.push_back(nullptr);
  const pid_t child = vfork();
  if (child == 0) {
    dup2(open("report", O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    execv(arguments[0], const_cast<char* const*>(arguments.data()));
    _exit(127);
  }
  rusage usage{};
  wait4(child, nullptr, 0, &usage);
  if (read_file("report") != expected) throw std::runtime_error("wrong report for " + files[0]);
  return static_cast<double>(usage.ru_maxrss) * 1024;
}

struct Timing {
  double bare = 1e9;
  double lint = 1e9;
};

/// Alternates the two, so that both meet the same load on the machine.
Timing best_seconds(const std::function<void()>& bare, const std::function<void()>& lint) {
  const auto seconds = [](const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  Timing best;
  for (int round = 0; round < kRounds; ++round) {
    best = {std::min(best.bare, seconds(bare)), std::min(best.lint, seconds(lint))};
  }
  return best;
}

bool judge(const char* figure, double value, double target) {
  std::printf("  %-34s %6.3f (target %g) %s\n", figure, value, target,
              value <= target ? "ok" : "MISSED");
  return value <= target;
}

bool measure_large_file(const Format& format, bool judge_memory) {
  const std::string path = "large" + format.extension;
  const std::string expected =
      "ERROR [size-limit-exceeded]: Document exceeds maximum size of 10000 nodes (found " +
      std::to_string(write_input(path, format, kLargeSize)) + ")\n\n1 issue(s) found.\n";
  const double peak = lint({path}, expected);
  const auto size = static_cast<double>(std::filesystem::file_size(path));
  const Timing best = best_seconds([&] { format.parse(path); }, [&] { lint({path}, expected); });

  std::printf("%s: bare parse %.1f ms (%.0f MB/s), lint %.1f ms (%.0f MB/s), peak %.1f MB\n",
              path.c_str(), best.bare * 1e3, size / best.bare / 1e6, best.lint * 1e3,
              size / best.lint / 1e6, peak / 1e6);
  const bool fast = judge("lint time / bare parse time", best.lint / best.bare, 5);
  return (!judge_memory || judge("peak memory / file size", peak / size, 6)) && fast;
}

bool measure_small_files(const Format& format) {
  std::vector<std::string> paths;
  for (int number = 0; number < kSmallFiles; ++number) {
    write_input(paths.emplace_back("small" + std::to_string(number) + format.extension), format,
                1000);
  }
  const Timing best = best_seconds(
      [&] {
        for (const std::string& path : paths) format.parse(path);
      },
      [&] { lint(paths, "No issues found.\n"); });

  std::printf("%d small %s files: bare parse %.1f ms, lint %.1f ms\n", kSmallFiles,
              format.extension.c_str(), best.bare * 1e3, best.lint * 1e3);
  return judge("ms per file beyond the bare parse", (best.lint - best.bare) * 1e3 / kSmallFiles, 1);
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) throw std::runtime_error("usage: bench_lint SCRATCH_FOLDER");
  std::filesystem::current_path(argv[1]);
  const Format indented{".json", write_indented_json_record, " ]", parse_json};
  const Format minified{".min.json", write_json_record, "]", parse_json};
  const Format yaml{".yaml", write_yaml_record, "", parse_yaml};
  bool met = measure_large_file(indented, true);
  met &= measure_large_file(minified, true);
  met &= measure_large_file(yaml, false);
  met &= measure_small_files(indented);
  met &= measure_small_files(yaml);
  return met ? 0 : 1;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "%s\n", failure.what());
  return 2;
}
