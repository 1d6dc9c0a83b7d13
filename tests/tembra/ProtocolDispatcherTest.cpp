/*
 * Checks the JSON-RPC layer: which messages are accepted, how the id is returned, which error code
 * each fault gets, and what a server with nothing to offer replies. Messages go to the dispatcher
 * as text and whole replies are compared, so number spelling and escaping count as well. The last
 * test calls one server from several threads.
 */
#include <thread>

#include "McpFixture.h"
#include "support/Helpers.h"

namespace {

using ProtocolDispatcherTest = support::McpTest;

TEST_F(ProtocolDispatcherTest, Envelopes) {
  serve();
  const std::string wrong_version = "Invalid Request: jsonrpc must be '2.0'";
  const std::string wrong_id = "Invalid Request: id must be a string, a number or null";
  const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  // The ping is 40 characters long. Column 40 is reported both for " x" and for a second ping, so
  // the position tells where the value ended, not where the extra text begins.
  const std::string after_the_value =
      error(-32700, "Parse error: line 1, column 40: There is text after the value.", "null");
  // The id comes back as it was spelled: 1.50, -0 and -1E+999 would be altered by a trip through a
  // double. If a member is repeated the last one counts, so the object given first as id does no
  // harm, and an id inside params is ignored. The version is compared as text, which is why the
  // number 2.0 passes and 2 does not. The id is checked before the method, and a usable id is
  // returned even when the version is wrong. Methods under "notifications/" get no reply, with or
  // without an id.
  const std::pair<std::string, std::string> cases[] = {
      {ping, result("{}")},
      {R"({"jsonrpc":2.0,"id":1,"method":"ping"})", result("{}")},
      {R"({"jsonrpc":"2.0","method":"ping"})", R"({"jsonrpc":"2.0","result":{}})"},
      {R"({"jsonrpc":"2.0","id":null,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":null,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":123456789012345678901,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":123456789012345678901,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":-1E+999,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":-1E+999,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":0.10000000000000000001,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":0.10000000000000000001,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":{"id":1},"params":{"id":2},"id":1.50,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":1.50,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":-0,"method":"ping"})", R"({"jsonrpc":"2.0","id":-0,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":-0,"id":0,"method":"ping"})",
       R"({"jsonrpc":"2.0","id":0,"result":{}})"},
      {R"({"jsonrpc":"2.0","id":-0,"method":"x"})", error(-32601, "Method not found: x", "-0")},
      {ping + " \r\n\t\f", result("{}")},
      {ping + " x", after_the_value},
      {ping + ping, after_the_value},
      {R"({"jsonrpc":"2.0","id":{"a":1},"method":"ping"})", error(-32600, wrong_id, "null")},
      {R"({"jsonrpc":"2.0","id":[1],"method":"ping"})", error(-32600, wrong_id, "null")},
      {R"({"jsonrpc":"2.0","id":true})", error(-32600, wrong_id, "null")},
      {R"({"id":"a","method":"ping"})", error(-32600, wrong_version, R"("a")")},
      {R"({"jsonrpc":2,"method":"ping"})", error(-32600, wrong_version, "null")},
      {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", error(-32600, wrong_version, "null")},
      {"", error(-32600, "Invalid Request: request body is missing", "null")},
      {R"({"jsonrpc":"2.0","id":1,"method":"notifications/initialized"})", ""},
      {R"({"jsonrpc":"2.0","method":"notifications/cancelled"})", ""},
      {R"({"jsonrpc":"2.0","id":1,"method":"Ping"})", error(-32601, "Method not found: Ping")},
      {R"({"jsonrpc":"2.0","id":1,"method":null})", error(-32601, "Method not found: ")},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"\xFF\"}",
       error(-32601, "Method not found: \uFFFD")},
      {R"({"jsonrpc":"2.0","id":1,"method":"\ud83d\ud83d\uDE00\ude00\\ud83d"})",
       error(-32601, "Method not found: \uFFFD\U0001F600\uFFFD\\\\ud83d")},
  };
  // Half of a surrogate pair, like a byte that is not UTF-8, becomes U+FFFD, while a full pair
  // becomes one character. An escaped backslash before "ud83d" is plain text and must not be read
  // as an escape.
  for (const auto& [message, reply] : cases) EXPECT_EQ(send(message), reply) << message;
}

TEST_F(ProtocolDispatcherTest, InitializeDescribesTheServer) {
  // The document gives its own info here, which serve() has no room for. The label becomes the
  // title and the server's description becomes the instructions.
  build(R"(
info: {name: pets, label: Pets, version: 1.2.3}
capability: {exposes: [{type: mcp, description: Ask about pets.}]})");
  // The client asks for a version that is not supported. The server answers with its own instead
  // of an error and leaves the decision to the client.
  EXPECT_EQ(ask("initialize", R"({"protocolVersion":"1999-01-01"})"),
            result(R"({"protocolVersion":"2025-11-25",)"
                   R"("capabilities":{"tools":{},"resources":{},"prompts":{}},)"
                   R"("serverInfo":{"name":"pets","title":"Pets","version":"1.2.3"},)"
                   R"("instructions":"Ask about pets."})"));
}

TEST_F(ProtocolDispatcherTest, ServerThatOffersNothing) {
  serve();
  // An empty second column sends no params at all, which gives "missing params". With "{}" or
  // "null" the check goes on to the member that is needed. A tool without a name is looked up as
  // an empty one, and the number 7 is taken as the name "7".
  const std::string cases[][3] = {
      {"tools/list", "", result(R"({"tools":[]})")},
      {"resources/list", "", result(R"({"resources":[]})")},
      {"resources/templates/list", "", result(R"({"resourceTemplates":[]})")},
      {"prompts/list", "", result(R"({"prompts":[]})")},
      {"tools/call", "", invalidParams("missing params")},
      {"tools/call", "{}", invalidParams("Unknown tool: ")},
      {"resources/read", "", invalidParams("missing params")},
      {"resources/read", R"({"uri":{}})", invalidParams("uri is required")},
      {"resources/read", R"({"uri":"a://b"})", invalidParams("Unknown resource URI: a://b")},
      {"prompts/get", "", invalidParams("missing params")},
      {"prompts/get", "null", invalidParams("name is required")},
      {"prompts/get", R"({"name":7})", invalidParams("Unknown prompt: 7")},
  };
  for (const auto& [method, params, reply] : cases) EXPECT_EQ(ask(method, params), reply);
}

TEST_F(ProtocolDispatcherTest, ThreadsGetTheirOwnAnswers) {
  // The threads share one compiled pattern, one template and one handler, so state kept between
  // calls in any of them could mix up the answers.
  serve(R"(tools: [{name: t, inputParameters: [{name: n, pattern: "^t"}],
    steps: [{type: call, name: s, call: echo, inputParameters: {said: "<{{n}}>"}}]}])");
  // A jthread joins when it is destroyed. The vector goes at the end of the test body, so the
  // threads are done before the fixture takes the capability down.
  std::vector<std::jthread> threads;
  for (int number = 0; number < 4; ++number) {
    // The name is captured by value, since number changes while the thread runs. Thread 2 sends
    // "t2" and must get "<t2>" back in all of its 20 rounds.
    threads.emplace_back([this, name = 't' + std::to_string(number)] {
      for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(call("t", R"({"n":")" + name + R"("})"),
                  toolText(R"({"said":"<)" + name + R"(>"})"));
      }
    });
  }
}

}  // namespace
