#include <filesystem>
#include <thread>

#include "../tembra/McpFixture.h"
#include "capability/VostrelaCapability.h"
#include "support/Helpers.h"

namespace {

namespace fs = std::filesystem;
using Replies = std::vector<std::string>;

// Most telling under ThreadSanitizer.
class ConcurrencyTest : public support::McpTest {
 protected:
  ConcurrencyTest() {
    fs::copy(VOSTRELA_SOURCE_DIR "/examples", dir.path(), fs::copy_options::recursive);
    // The configuration and the calls use relative paths, so the directory is changed before the
    // capability is built.
    fs::current_path(dir.path());
    dir.write("a.yml", "a: 1\na: 2\nservers: [{url: 'http://a'}]\n");
    dir.write("a.json", R"({"name": 7, "tags": [1, 1]})");
    dir.write("a.xml", "<a><name>X</name></a>");
    dir.write("a.md", "---\nname: a\n---\n# A\n### B\n[c](a.md#none) [d](absent.md)\n");
    dir.write("rules.yml", R"(
functionsDir: script-functions/functions
functions: [secureServers]
rules:
  secure: {given: $, then: {field: servers, function: secureServers}}
  lower: {given: $..name, then: {function: pattern, functionOptions: {match: '^[a-z]+$'}}}
  text: {given: $..name, then: {function: schema, functionOptions: {schema: {type: string}}}})");
    fs::permissions(dir.write("scanner", R"(#!/bin/sh
echo '{"results": {"failed_checks": [{"check_id": "CKV_1", "check_name": "Scanned"}]}}')"),
                    fs::perms::owner_all);
    const std::string config = dir.write("config.yml", R"(
validators: [wellformedness, ruleset, json-schema, json-structure, markdown, html, checkov]
config:
  ruleset: {rulesetPath: rules.yml}
  json-schema: {schemaPath: json-schema/station.schema.json}
  json-structure: {schemaPath: json-structure/station.struct.json}
  checkov: {checkovPath: ./scanner})");
    capability = vostrela::capability::VostrelaCapability::Builder(config).build();
  }
  ~ConcurrencyTest() override { fs::current_path(formerDirectory_); }

  Replies callEverything() const {
    Replies replies;
    // `a.yml` has to stay first, as the test looks for its codes in the first reply.
    for (const std::string file : {"a.yml", "a.json", "a.xml", "a.md", "html/page.html"}) {
      replies.push_back(call("lint", R"({"path":")" + file + R"("})"));
    }
    replies.push_back(call("validate-schema", R"({"path":"a.json"})"));
    replies.push_back(call("validate-schema", R"({"content":"[]","schema":{"type":"object"}})"));
    replies.push_back(call("list-rules"));
    replies.push_back(call("explain", R"({"code":"duplicate-key"})"));
    return replies;
  }

 private:
  // Initialised before the constructor's body changes the directory, and so still the one to
  // return to.
  fs::path formerDirectory_ = fs::current_path();
};

TEST_F(ConcurrencyTest, ThreadsGetTheRepliesThatOneWould) {
  // Sized before the threads start: each thread writes to its own element, and the references stay
  // valid.
  std::vector<Replies> seen(4);
  std::vector<std::jthread> threads;
  for (Replies& replies : seen) {
    threads.emplace_back([&] {
      replies = callEverything();
      // The linter is built anew while the others are using it.
      fs::last_write_time("rules.yml", fs::file_time_type::clock::now());
      EXPECT_EQ(callEverything(), replies);
    });
  }
  // Destroying a jthread joins it, so the replies are complete before they are read below.
  threads.clear();

  const Replies alone = callEverything();
  for (const Replies& replies : seen) EXPECT_EQ(replies, alone);
  // Equal replies could also be equal failures, so success is checked separately.
  for (const std::string& reply : alone) {
    EXPECT_TRUE(reply.ends_with(R"("isError":false}})")) << reply;
  }
  // One code each from the wellformedness check, the ruleset and the scanner shows that these
  // validators really ran.
  for (const char* code : {"duplicate-key", "secure", "CKV_1"}) {
    EXPECT_TRUE(support::contains(alone.front(), code)) << alone.front();
  }
}

}  // namespace
