// The "lint" tool of `vostrela serve`, against `vostrela lint` on the same file.

#include <sstream>

#include "harness/Inputs.h"
#include "json/Readers.h"

namespace bench {
namespace {

constexpr std::size_t kFileSize = 100'000;
constexpr int kTimedCalls = 1000;

// No Checkov: where it is installed, it would be all that is measured.
constexpr std::string_view kPlainConfig = "validators: [wellformedness]";
constexpr std::string_view kFullConfig = R"(
validators: [wellformedness, ruleset, json-schema]
config: {ruleset: {rulesetPath: rules.yml}, json-schema: {schemaPath: schema.json}})";

// Writes one request a line, with the ids 0 to count - 1 that require_replies expects back. The
// count is part of the file name, so inputs of different lengths can exist side by side. The path
// goes into the JSON as it is and must need no escaping.
std::string write_calls(const std::string& file, int count) {
  std::ostringstream calls;
  for (int id = 0; id < count; ++id) {
    calls << R"({"jsonrpc":"2.0","id":)" << id
          << R"(,"method":"tools/call","params":{"name":"lint","arguments":{"path":")" << file
          << "\"}}}\n";
  }
  return write_file("calls-" + std::to_string(count), calls.str());
}

// Replies must come one a line and in the order of the requests: the first line has id 0, the next
// id 1. After the loop `id` equals the number of lines, so a missing or an extra reply fails the
// last check.
void require_replies(int count, const std::string& report) {
  std::istringstream replies(Run::out());
  int id = 0;
  for (std::string line; std::getline(replies, line); ++id) {
    const json::Tree reply = json::read_json(line);
    const auto content = reply.root()["result"]["content"].elements();
    require(reply.root()["id"].asInteger() == id && content.size() == 1 &&
                content[0]["text"].asString() == report,
            "reply " + std::to_string(id));
  }
  require(id == count, "the number of replies");
}

void measure_calls(const std::string& scenario, std::string_view configuration,
                   const std::string& file) {
  const std::string config = write_file("config.yml", configuration);
  const Command options = {"-c", config, "-f", "agent"};
  const Command serve = {VOSTRELA_BINARY, "serve", "-c", config};
  run(lint(options, {file}));
  // The report is kept as a copy, since the runs below replace the output. Each reply of the
  // server must equal it exactly, which is why the command asks for the "agent" format.
  const std::string report = Run::out();
  require(!report.empty(), "the report of " + file);

  const Run few = run(serve, write_calls(file, 100));
  // The longer run comes last because require_replies reads the output of the latest run.
  const Run many = run(serve, write_calls(file, 10'000));
  require_replies(10'000, report);
  judge(scenario + ", memory after 10,000 calls against 100", many.peakBytes / few.peakBytes, 1.1,
        std::to_string(static_cast<int>(many.peakBytes / 1000)) + " KB");

  // The command line names the file 1,000 times, to match the 1,000 calls sent to the server.
  const Command baseline = lint(options, Files(kTimedCalls, file));
  const std::string calls = write_calls(file, kTimedCalls);
  judge_time(scenario + ", 1,000 calls",
             time_both([&] { run(baseline); }, [&] { run(serve, calls); }), 1.3);
}

}  // namespace

void measure() {
  const std::string file = write_file("api.yaml", openapi_text(Layout::Yaml, kFileSize));
  write_file("schema.json",
             R"({"required": ["openapi"], "properties": {"info": {"required": ["x"]}}})");
  write_file("rules.yml", R"(
rules:
  has-id: {given: "$.paths.*.get", then: {field: operationId, function: truthy}})");
  measure_calls("serve, well-formedness", kPlainConfig, file);
  measure_calls("serve, ruleset and schema", kFullConfig, file);
}

}  // namespace bench
