/*
 * Checks prompts/list and prompts/get, for messages written in the document and for a prompt kept
 * in a file. Each test serves its prompts, asks through the dispatcher and compares the whole
 * reply.
 */
#include "McpFixture.h"
#include "errors/Errors.h"

namespace {

using McpPromptsTest = support::McpTest;

// The text goes in unescaped, so it must be valid inside a JSON string as it stands.
std::string message(const std::string& role, const std::string& text) {
  return R"({"role":")" + role + R"(","content":{"type":"text","text":")" + text + R"("}})";
}

TEST_F(McpPromptsTest, InlineMessages) {
  serve(R"(prompts: [{name: p, label: P, description: Greets.,
    arguments: [{name: who, description: Whom., required: true}, {name: n}],
    messages: [{text: "Hi {{who}}{{n}} {{other}} {{a-b}} {{ who }}"},
               {role: assistant, text: "{{{who}}}"}]}])");
  EXPECT_EQ(ask("prompts/list"),
            result(R"({"prompts":[{"name":"p","title":"P","description":"Greets.","arguments":[)"
                   R"({"name":"who","description":"Whom.","required":true},)"
                   R"({"name":"n","required":false}]}]})"));

  const auto get = [&](const std::string& arguments) {
    return ask("prompts/get", R"({"name":"p","arguments":)" + arguments + "}");
  };
  // Values are inserted literally and not scanned again: who brings in "{{n}}$1", which stays. The
  // template's own {{n}} is declared but not given and becomes empty, while the undeclared
  // {{other}} and the spaced {{ who }} are left alone. In "{{{who}}}" the outer braces remain
  // around the value.
  EXPECT_EQ(get(R"({"who":"{{n}}$1"})"),
            result(R"({"messages":[)" + message("user", "Hi {{n}}$1 {{other}} {{a-b}} {{ who }}") +
                   "," + message("assistant", "{{{n}}$1}") + "]}"));
  // Null counts as no arguments, so the required one is missing; a list is an error of another
  // kind.
  EXPECT_EQ(get("null"), invalidParams("Missing required argument: who"));
  EXPECT_EQ(get("[]"), error(-32603, "Internal error: arguments must be a JSON object"));
}

TEST_F(McpPromptsTest, FileIsReadAtEachRequest) {
  const std::string prompts = "prompts: [{name: p, location: p.md}]";
  // The file does not exist yet, and a missing file has to fail the build, not the first request.
  EXPECT_THROW(serve(prompts), errors::InvalidArgumentError);

  dir.write("p.md", "old");
  serve(prompts);
  // Written after the build, so the old text would show up if it had been kept. The prompt
  // declares no arguments, yet the given n is filled in, the number 3 as text.
  dir.write("p.md", "Count to {{n}}.");
  EXPECT_EQ(ask("prompts/get", R"({"name":"p","arguments":{"n":3}})"),
            result(R"({"messages":[)" + message("user", "Count to 3.") + "]}"));
}

}  // namespace
