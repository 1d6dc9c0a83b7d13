/*
 * Checks how tools are listed, how arguments are checked before the steps run, how steps pass
 * values on, and how outcomes are reported. Calls go through the dispatcher as JSON text. A wrong
 * argument gives a JSON-RPC error, while a failing step gives a result marked as an error; an
 * observer sees the same difference as Refused and Failed.
 */
#include "McpFixture.h"
#include "errors/Errors.h"
#include "support/Helpers.h"

namespace {

using namespace tembra::engine;
using McpToolsTest = support::McpTest;

// The hints of z are written in the reverse order of the expected reply, so the output order is
// fixed and not taken from the document. The label appears twice, as the title and in the
// annotations. Empty hints give no annotations at all.
TEST_F(McpToolsTest, ListsWhatIsSetInOrder) {
  serve(R"(tools: [
    {name: z, label: Zed, description: Last., hints: {openWorld: false, readOnly: true},
     inputParameters: [{name: id, type: string, description: Which., pattern: "^p", required: true},
                       {name: any}]},
    {name: a, hints: {destructive: false}},
    {name: bare, hints: {}}])");
  // With no parameters, "properties" is still written but "required" is left out.
  const std::string no_input =
      R"("inputSchema":{"type":"object","properties":{},"additionalProperties":false})";
  EXPECT_EQ(ask("tools/list"),
            result(R"({"tools":[{"name":"z","title":"Zed","description":"Last.","inputSchema":)"
                   R"({"type":"object","properties":{"id":{"type":"string","description":)"
                   R"("Which.","pattern":"^p"},"any":{}},"required":["id"],)"
                   R"("additionalProperties":false},"annotations":{"title":"Zed",)"
                   R"("readOnlyHint":true,"openWorldHint":false}},{"name":"a",)" +
                   no_input + R"(,"annotations":{"destructiveHint":false}},{"name":"bare",)" +
                   no_input + "}]}"));
}

TEST_F(McpToolsTest, ChecksArguments) {
  // YAML turns the doubled backslash into a single one, so the pattern is ^p\d+$.
  serve(R"(tools: [{name: t, inputParameters: [
    {name: id, type: string, pattern: "^p\\d+$", required: true},
    {name: count, type: integer}, {name: tags, type: array}]}])");
  // The value 2.0 counts as an integer. The pattern's $ must not match before a final line break,
  // as it does in some regex dialects. A null is a value of the wrong type for tags, not a missing
  // argument. Arguments that are no object at all end as a tool failure and not as invalid params.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"id":"p1","count":2.0,"tags":[]})", toolText("")},
      {"{}", invalidParams("Missing required argument: id")},
      {"null", invalidParams("Missing required argument: id")},
      {R"({"id":"p1","size":1})", invalidParams("Unknown argument: size")},
      {R"({"id":1})", invalidParams("Argument id must be of type string")},
      {R"({"id":"p1\n"})", invalidParams(R"(Argument id must match ^p\\d+$)")},
      {R"({"id":"p1","count":2.5})", invalidParams("Argument count must be of type integer")},
      {R"({"id":"p1","tags":null})", invalidParams("Argument tags must be of type array")},
      {R"("id")", toolFailure("arguments must be a JSON object")},
  };
  for (const auto& [arguments, reply] : cases) EXPECT_EQ(call("t", arguments), reply) << arguments;
  EXPECT_EQ(call("u"), invalidParams("Unknown tool: u"));
}

TEST_F(McpToolsTest, StepsSeeArgumentsAndEarlierOutputs) {
  // A template that is a single variable keeps the value's type, so "of" becomes the object
  // {"id":7}; mixed with other text, the value turns into text, "#7". The argument "absent" is not
  // given, so x is dropped from the first step's input instead of being null.
  serve(R"(tools: [{name: t, inputParameters: [{name: id}, {name: absent}], steps: [
    {type: call, name: pet, call: echo, inputParameters: {id: "{{id}}", x: "{{absent}}"}},
    {type: call, name: card, call: echo, inputParameters: {of: "{{pet}}", n: "#{{pet.id}}"}}]}])");
  EXPECT_EQ(call("t", R"({"id":7})"), toolText(R"({"of":{"id":7},"n":"#7"})"));
}

// Turns each finished operation into a line such as "agent/failed a b!": the steps that ran, then
// "!" if the last of them failed. The text is copied, so nothing points into the record after the
// callback.
struct Recorder : OperationObserver {
  void onOperation(const OperationRecord& record) override {
    std::string line = std::string(record.exposeNamespace) + "/" + std::string(record.name);
    for (const StepRecord& step : record.steps) line.append(" ").append(step.name);
    if (!record.steps.empty() && record.steps.back().failed) line += "!";
    seen.emplace_back(line, record.outcome);
  }

  std::vector<std::pair<std::string, Outcome>> seen;
};

TEST_F(McpToolsTest, RefusalsAndFailuresAreToldApart) {
  // The type of the exception decides: InvalidArgumentError blames the caller, other errors blame
  // the tool.
  handle("refuse", [](json::Value) -> json::Tree { throw errors::InvalidArgumentError("no"); });
  // An error without a message is reported with the text "null".
  handle("fail", [](json::Value) -> json::Tree { throw errors::IoError(std::nullopt); });
  // In "failed", step c must not run after b has thrown, so the record ends with b.
  serve(R"(tools: [
    {name: fine, steps: [{type: call, name: a, call: echo, inputParameters: {}}]},
    {name: refused, steps: [{type: call, name: a, call: refuse}]},
    {name: failed, steps: [{type: call, name: a, call: echo}, {type: call, name: b, call: fail},
                           {type: call, name: c, call: echo}]},
    {name: lost, steps: [{type: call, name: a, call: nobody}]}])");
  Recorder recorder;
  // Has to follow serve(), since build() makes a new capability.
  capability->addObserver(recorder);

  EXPECT_EQ(call("fine"), toolText("{}"));
  EXPECT_EQ(call("refused"), invalidParams("no"));
  EXPECT_EQ(call("failed"), toolFailure("null"));
  EXPECT_EQ(call("lost"), toolFailure("Unknown step handler: nobody"));
  // An unknown step handler still leaves a record of its step, marked as failed.
  const decltype(recorder.seen) expected{{"agent/fine a", Outcome::Succeeded},
                                         {"agent/refused a!", Outcome::Refused},
                                         {"agent/failed a b!", Outcome::Failed},
                                         {"agent/lost a!", Outcome::Failed}};
  EXPECT_EQ(recorder.seen, expected);
}

TEST_F(McpToolsTest, BadPatternOrTemplateFailsTheBuild) {
  // Both mistakes must be found while building, before any call: a group left open in a pattern,
  // and a variable left open inside a list.
  EXPECT_THROW(serve(R"(tools: [{name: t, inputParameters: [{name: a, pattern: "("}]}])"),
               errors::InvalidArgumentError);
  EXPECT_THROW(serve(R"(tools: [{name: t,
    steps: [{type: call, name: a, call: echo, inputParameters: {a: ["{{open"]}}]}])"),
               errors::InvalidArgumentError);
}

}  // namespace
