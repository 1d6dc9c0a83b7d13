// The official JSON Schema test suite: every required case, and the optional ones outside "format".

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "io/Files.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "jsonschema/Schema.h"

namespace jsonschema {
namespace {

const std::string kSuite = VOSTRELA_DATA_DIR "/json-schema-test-suite/";

// "format" is only ever an annotation.
const std::set<std::string> kSkipped = {
    "format",                 // the optional checks of each format
    "format-assertion.json",  // a vocabulary that makes "format" assert
};

// Stands in for the local server that the suite's remote references name: the rest of the URI
// becomes a path below remotes/, without any network access. Other URIs and absent files give
// nullopt.
std::optional<json::Tree> read_remote(const std::string& uri) {
  constexpr std::string_view kServer = "http://localhost:1234/";
  if (!uri.starts_with(kServer)) return std::nullopt;
  const std::string path = kSuite + "remotes/" + uri.substr(kServer.size());
  if (!io::is_regular_file(path)) return std::nullopt;
  return json::read_json(io::read_file(path));
}

/// Returns the number of cases.
std::size_t run_group(json::Value group, Draft draft) {
  SCOPED_TRACE(group["description"].asString());
  // The schema gets its own copy of the tree and is built once, then reused for all tests of the
  // group.
  const Schema schema(json::copy_tree(group["schema"]), {.draft = draft, .resolver = read_remote});
  for (const json::Value test : group["tests"].elements()) {
    SCOPED_TRACE(test["description"].asString());
    // Both calls are checked, so isValid cannot disagree with the list of violations unnoticed.
    EXPECT_EQ(schema.isValid(test["data"]), test["valid"].asBoolean());
    EXPECT_EQ(schema.validate(test["data"]).empty(), test["valid"].asBoolean());
  }
  return group["tests"].size();
}

void run_suite(const std::string& name, Draft draft) {
  const std::string folder = kSuite + "tests/" + name;
  // GTEST_SKIP returns from the function around it, which therefore has to return void.
  if (!io::file_exists(folder)) GTEST_SKIP() << folder << " is not there";
  std::size_t cases = 0;
  // The iterator does not descend, so "optional" is passed over in the first round and listed in
  // the second. Names are compared whole: skipping "format" leaves a file named "format.json" in.
  for (const std::string& part : {folder, folder + "/optional"}) {
    for (const auto& file : std::filesystem::directory_iterator(part)) {
      const std::string file_name = file.path().filename();
      if (file_name == "optional" || kSkipped.contains(file_name)) continue;
      SCOPED_TRACE(file.path());
      const json::Tree groups = json::read_json(io::read_file(file.path()));
      for (const json::Value group : groups.root().elements()) {
        // A group that throws is reported and adds nothing to the count, and the remaining groups
        // still run.
        EXPECT_NO_THROW(cases += run_group(group, draft)) << group["description"].asString();
      }
    }
  }
  // Keeps a nearly empty folder from passing as a success.
  EXPECT_GT(cases, 600);
}

TEST(JsonSchemaSuite, Draft4) { run_suite("draft4", Draft::Draft4); }
TEST(JsonSchemaSuite, Draft6) { run_suite("draft6", Draft::Draft6); }
TEST(JsonSchemaSuite, Draft7) { run_suite("draft7", Draft::Draft7); }
TEST(JsonSchemaSuite, Draft2019) { run_suite("draft2019-09", Draft::Draft2019); }
TEST(JsonSchemaSuite, Draft2020) { run_suite("draft2020-12", Draft::Draft2020); }

}  // namespace
}  // namespace jsonschema
