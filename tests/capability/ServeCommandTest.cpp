/*
 * Runs the program's serve command as a process, with JSON-RPC requests from a file as its
 * standard input. One table of exchanges serves two tests: the first looks for a telling part in
 * each reply, the second holds the replies against the protocol's own schema. Both match a reply
 * to its request by position, which is also the request's id. A third test covers starts with a
 * faulty configuration or command line.
 */
#include "json/Builder.h"
#include "json/Readers.h"
#include "json/Writer.h"
#include "jsonschema/Schema.h"
#include "support/Helpers.h"
#include "support/Program.h"
#include "text/Unicode.h"

namespace {

using support::contains;
using support::failure;

// One request and what its reply must show.
struct Exchange {
  std::string method;
  // JSON text, put into the request as it stands.
  std::string params;
  /// In the protocol's schema; empty for a request that is refused.
  std::string resultType;
  // Looked for in the compactly written reply, where a report is JSON within a JSON string; hence
  // the escaped quotes in one of the entries.
  std::string partOfReply;
};

// Positions matter: the tests read the version from entry 0 and the lint report from entry 3. A
// tool that fails, as on `/dev/stdin`, still gives a CallToolResult, while a missing argument or
// an unknown method gives an error reply. The `%24ref` in a URI has to be decoded to `$ref`.
const Exchange kConversation[] = {
    {"initialize", R"({"protocolVersion":"2025-11-25"})", "InitializeResult",
     R"("serverInfo":{"name":"vostrela")"},
    {"ping", "{}", "EmptyResult", "{}"},
    {"tools/list", "{}", "ListToolsResult", R"("readOnlyHint":true)"},
    {"tools/call", R"({"name":"lint","arguments":{"path":"a.yml"}})", "CallToolResult",
     "duplicate-key"},
    {"tools/call", R"({"name":"lint","arguments":{"path":"/dev/stdin"}})", "CallToolResult",
     "not a regular file"},
    {"tools/call", R"({"name":"validate-schema","arguments":{"content":"1","schema":{"not":{}}}})",
     "CallToolResult", R"(\"errors\" : 1)"},
    {"tools/call", R"({"name":"list-rules"})", "CallToolResult", "wellformedness"},
    {"tools/call", R"({"name":"explain","arguments":{"code":"type"}})", "CallToolResult", "type: "},
    {"tools/call", R"({"name":"explain"})", "", "Missing required argument: code"},
    {"resources/list", "{}", "ListResourcesResult", "vostrela://rules"},
    {"resources/read", R"({"uri":"vostrela://rules"})", "ReadResourceResult", "wellformedness"},
    {"resources/templates/list", "{}", "ListResourceTemplatesResult", "vostrela://codes/{code}"},
    {"resources/read", R"({"uri":"vostrela://codes/%24ref"})", "ReadResourceResult",
     "$ref: The schema"},
    {"prompts/list", "{}", "ListPromptsResult", "lint-and-fix"},
    {"prompts/get", R"({"name":"lint-and-fix","arguments":{"path":"a.yml"}})", "GetPromptResult",
     "Lint a.yml with"},
    {"logging/setLevel", "{}", "", "Method not found"},
};

class ServeCommandTest : public support::ProgramTest {
 protected:
  // The repeated key gives the lint calls something to find.
  ServeCommandTest() { dir.write("a.yml", "a: 1\na: 2\n"); }

  std::vector<json::Tree> converse(std::span<const Exchange> exchanges) const {
    // A notification has no id and gets no reply, so it does not shift the replies against the
    // exchanges.
    std::string requests = R"({"jsonrpc":"2.0","method":"notifications/initialized"})";
    int id = 0;
    for (const Exchange& exchange : exchanges) {
      // One request to a line, with ids counted from 0.
      requests += "\n{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(id++) + R"(,"method":")" +
                  exchange.method + R"(","params":)" + exchange.params + "}";
    }
    dir.write("requests", requests);
    // The server has to end by itself, and with code 0, once its input is used up.
    const auto outcome = run("serve <requests");
    EXPECT_EQ(outcome.code, 0) << outcome;

    std::vector<json::Tree> replies;
    // One reply to a line. Trimming drops the last newline, which would otherwise leave an empty
    // piece to parse.
    for (const auto line : text::split(text::trim(outcome.out), '\n')) {
      replies.push_back(json::read_json(std::string(line)));
    }
    return replies;
  }
};

TEST_F(ServeCommandTest, AnswersAWholeConversation) {
  const auto replies = converse(kConversation);
  // Stops the test on a wrong count, since the loop and the lines after it index both lists.
  ASSERT_EQ(replies.size(), std::size(kConversation));
  for (std::size_t id = 0; id < replies.size(); ++id) {
    const std::string reply = json::write_compact(replies[id].root());
    EXPECT_EQ(replies[id].root()["id"], json::Value::integer(id)) << reply;
    EXPECT_TRUE(contains(reply, kConversation[id].partOfReply)) << reply;
  }
  const json::Value version = replies[0].root()["result"]["serverInfo"]["version"];
  EXPECT_EQ("vostrela " + version.text() + "\n", run("--version").out);
  // The tool's text must be the very report that the command line prints in its agent format.
  const json::Value report = replies[3].root()["result"]["content"].elements()[0]["text"];
  EXPECT_EQ(report.text(), run("lint -f agent a.yml").out);
}

TEST_F(ServeCommandTest, RepliesFitTheOfficialSchema) {
  const std::string file = VOSTRELA_DATA_DIR "/mcp/schema-2025-11-25.json";
  // The schema is a data file that may be absent, and then the test is skipped rather than failed.
  if (!io::file_exists(file)) GTEST_SKIP() << file << " is not there";
  const json::Tree official = json::read_json(io::read_file(file));
  const auto expect_valid = [&](json::Value value, const std::string& type) {
    json::Builder builder;
    // A small schema that refers to one definition by name. The definitions are copied in whole,
    // because they refer to each other by paths from the root.
    const jsonschema::Schema schema(
        builder.finish(builder.object({{"$ref", builder.string("#/$defs/" + type)},
                                       {"$defs", builder.copy(official.root()["$defs"])}})));
    for (const auto& violation : schema.validate(value)) {
      ADD_FAILURE() << type << ": " << violation.message;
    }
  };

  const auto replies = converse(kConversation);
  ASSERT_EQ(replies.size(), std::size(kConversation));
  for (std::size_t id = 0; id < replies.size(); ++id) {
    const json::Value reply = replies[id].root();
    const std::string& type = kConversation[id].resultType;
    // The envelope is checked first and then, for a request that succeeds, the result by its own
    // type.
    expect_valid(reply, type.empty() ? "JSONRPCErrorResponse" : "JSONRPCResultResponse");
    if (!type.empty()) expect_valid(reply["result"], type);
  }
}

TEST_F(ServeCommandTest, NothingStartsWithABadConfiguration) {
  dir.write("broken.yml", "a: [b");
  dir.write("schema.yml", "config: {json-schema: {schemaPath: none.json}}");
  // Input comes from `/dev/null`, so a server that did start would meet the end of its input and
  // not wait. The first case shows that such a start without a configuration option ends with code
  // 0.
  expectOutcomes({
      {"serve </dev/null", {0}},
      {"serve -c none.yml </dev/null", failure("config file not found: none.yml")},
      {"serve --config broken.yml </dev/null", failure("Failed to parse config YAML")},
      {"serve -c schema.yml </dev/null",
       failure("Schema not found on filesystem or classpath: none.json")},
  });
  EXPECT_EQ(run("serve extra </dev/null").code, 2);
  EXPECT_TRUE(contains(run("serve --help </dev/null").out, "Path to .vostrela.yml config file"));
}

}  // namespace
