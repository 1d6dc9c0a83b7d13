/*
 * Calls the capability's tools directly and checks their replies, both the good results and the
 * two ways to fail: refused parameters and a result marked as an error. Each test writes its files
 * to a temporary directory that is also the current one, builds a capability with `configure`, and
 * then calls tools. `textOf` unpacks a reply and `codes` reduces a report to its rule names, so
 * that most expectations are short lists.
 */
#include <sys/stat.h>

#include "../tembra/McpFixture.h"
#include "capability/VostrelaCapability.h"
#include "json/Readers.h"
#include "support/Helpers.h"

namespace {

using support::contains;
using Codes = std::vector<std::string>;

// A ruleset with one rule, which reports under `name` when the document's root has no truthy
// `member`.
std::string ruleset(const std::string& name, const std::string& member) {
  return "rules: {" + name + ": {given: $, then: {field: " + member + ", function: truthy}}}";
}

class ToolsTest : public support::McpTest {
 protected:
  ToolsTest() { std::filesystem::current_path(dir.path()); }
  ~ToolsTest() override { std::filesystem::current_path(formerDirectory_); }

  // Replaces the capability, so a test can go on with another configuration over the same files.
  void configure(const std::string& yaml) {
    capability =
        vostrela::capability::VostrelaCapability::Builder(dir.write("config.yml", yaml)).build();
  }

  std::string textOf(const std::string& tool, const std::string& arguments, bool is_error) const {
    const std::string reply = call(tool, arguments);
    const json::Tree tree = json::read_json(reply);
    const json::Value result = tree.root()["result"];
    // This expectation does not stop the helper, so a reply without a result has to be handled
    // below; it gives an empty text.
    EXPECT_EQ(result["isError"], json::Value::boolean(is_error)) << reply;
    return result.isMissing() ? "" : result["content"].elements()[0]["text"].text();
  }

  // Keeps the order of the report, and the comparisons in the tests therefore check that order
  // too.
  Codes codes(const std::string& tool, const std::string& arguments) const {
    const json::Tree report = json::read_json(textOf(tool, arguments, false));
    Codes codes;
    for (const json::Value finding : report.root()["diagnostics"].elements()) {
      codes.push_back(finding["rule"].text());
    }
    return codes;
  }

 private:
  // Taken before the constructor's body changes the directory, and restored by the destructor.
  std::filesystem::path formerDirectory_ = std::filesystem::current_path();
};

TEST_F(ToolsTest, LintTakesAPathOrContent) {
  dir.write("rules.yml", ruleset("needs-name", "name"));
  dir.write("a.yml", "a: 1\na: 2\n");
  configure("{validators: [wellformedness, ruleset], config: {ruleset: {rulesetPath: rules.yml}}}");

  EXPECT_EQ(codes("lint", R"({"path":"a.yml"})"), (Codes{"duplicate-key", "needs-name"}));
  // Braces in the content are plain text to the tool: the document parses, and only the missing
  // name is reported.
  EXPECT_EQ(codes("lint", R"({"content":"a: '{{path}}'"})"), Codes{"needs-name"});
  EXPECT_EQ(codes("lint", R"({"content":"{name: x}","format":"yaml"})"), Codes{});
  // Neither argument and both together are refused with the same message.
  for (const std::string arguments : {"{}", R"({"path":"a.yml","content":"a: 1"})"}) {
    EXPECT_EQ(call("lint", arguments),
              invalidParams("Exactly one of path and content is required"));
  }
  EXPECT_TRUE(contains(call("lint", R"({"content":"a","format":"toml"})"),
                       "Invalid params: Argument format must match"));
}

TEST_F(ToolsTest, UnusableDocumentIsAFailedResult) {
  configure("validators: [wellformedness]");
  ::mkfifo("pipe.yml", 0600);
  // The byte 0xE9 stands after the three bytes of `a: `, hence offset 3 in the message.
  dir.write("latin.yml", "a: \xE9");
  // Opening a pipe without a writer would block, so the tool has to refuse it by its kind. The
  // directory is refused with the same words.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"path":"none.yml"})", "file not found: none.yml"},
      {R"({"path":"pipe.yml"})", "not a regular file: pipe.yml"},
      {R"({"path":"."})", "not a regular file: ."},
      {R"({"path":"latin.yml"})", "failed to parse latin.yml: Invalid UTF-8 at byte offset 3"},
      {R"({"content":" "})",
       "failed to parse the content: Document content must not be null or blank"},
  };
  for (const auto& [arguments, reason] : cases) {
    EXPECT_EQ(call("lint", arguments), toolFailure(reason));
  }
  // In these raw strings `\n` is a JSON escape that becomes a newline when the request is parsed.
  // The JSON, YAML and XML texts each have their mistake on the second line.
  for (const std::string content : {R"({\n  ])", R"(a: 1\nb: c: d)", R"(<a>\n</b>)"}) {
    const std::string text = textOf("lint", R"({"content":")" + content + R"("})", true);
    EXPECT_TRUE(contains(text, "line 2, column ")) << text;
  }
}

// One capability serves the whole test while its files change. The edits reach down to files that
// are only referred to: `base.yml` through `extends` and `part.json` through `$ref`.
TEST_F(ToolsTest, EditedFilesAreSeenAfresh) {
  dir.write("a.json", "{}");
  dir.write("rules.yml", "extends: [base.yml]");
  dir.write("base.yml", ruleset("one", "a"));
  dir.write("schema.json", R"({"$ref": "part.json"})");
  dir.write("part.json", "{}");
  configure(R"({validators: [ruleset, json-schema],
    config: {ruleset: {rulesetPath: rules.yml}, json-schema: {schemaPath: schema.json}}})");
  const std::string file = R"({"path":"a.json"})";
  // The empty object lacks `a`, and the empty schema part accepts anything, so only the rule
  // reports.
  EXPECT_EQ(codes("lint", file), Codes{"one"});

  dir.write("a.json", R"({"a": 1})");
  EXPECT_EQ(codes("lint", file), Codes{});
  dir.write("base.yml", ruleset("two", "b"));
  // The document still has `a`, but the rule now asks for `b`.
  EXPECT_EQ(codes("lint", file), Codes{"two"});
  dir.write("part.json", R"({"type": "array"})");
  // `type` comes first although the ruleset is listed ahead of the schema, so the report does not
  // follow the order of the validators.
  EXPECT_EQ(codes("lint", file), (Codes{"type", "two"}));
  // This tool applies the schema alone, and the ruleset's finding is gone.
  EXPECT_EQ(codes("validate-schema", file), Codes{"type"});

  dir.write("part.json", "{");
  // The second round shows that the failure lasts as long as the file is broken, and is not
  // replaced by an earlier linter.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(contains(textOf("lint", file, true), "part.json"));
  }
  // Mending the file is enough to recover, without a new capability.
  dir.write("part.json", "{}");
  EXPECT_EQ(codes("lint", file), Codes{"two"});
}

TEST_F(ToolsTest, ValidateSchemaPrefersTheCallersSchema) {
  dir.write("configured.json", R"({"required": ["a"]})");
  dir.write("given.json", R"({"minProperties": 2})");
  // The repeated key counts as one property, which is too few for `given.json`, and `a` is missing
  // for `configured.json`. Each schema thus gives a code of its own that tells which one was used.
  dir.write("a.yml", "b: 1\nb: 2\n");
  configure("config: {json-schema: {schemaPath: configured.json}}");
  // `more` is put in before the closing brace and so has to begin with a comma.
  const auto with = [](const std::string& more) { return R"({"path":"a.yml")" + more + "}"; };

  EXPECT_EQ(codes("validate-schema", with("")), Codes{"required"});
  EXPECT_EQ(codes("validate-schema", with(R"(,"schemaPath":"given.json")")),
            Codes{"minProperties"});
  EXPECT_EQ(codes("validate-schema", with(R"(,"schema":{"const":"{{path}}"})")), Codes{"const"});
  // Two schemas in one call are refused, while a configured schema simply gives way to the
  // caller's.
  EXPECT_EQ(call("validate-schema", with(R"(,"schema":{},"schemaPath":"given.json")")),
            invalidParams("Only one of schemaPath and schema may be given"));
  EXPECT_EQ(call("validate-schema", with(R"(,"schemaPath":"/dev/null")")),
            toolFailure("not a regular file: /dev/null"));
  EXPECT_TRUE(contains(textOf("validate-schema", with(R"(,"schemaPath":"a.yml")"), true),
                       "Failed to read schema from path: a.yml: "));

  // With no schema configured, the same call without one becomes a fault in its parameters.
  configure("{}");
  EXPECT_TRUE(contains(call("validate-schema", with("")),
                       "Invalid params: schemaPath or schema is required"));
}

TEST_F(ToolsTest, ListRulesSaysWhatRuns) {
  dir.write("rules.yml", R"(rules:
  a: {description: First., severity: ERROR, formats: [yaml]}
  b: {recommended: false})");
  const std::string config = "config: {ruleset: {rulesetPath: rules.yml}}\n";
  // The unknown name is left out of the reply. Rule `b` shows the default severity `warn`, has no
  // description member, and does not run because it is not recommended.
  configure(config + "validators: [ruleset, unknown, wellformedness]");
  EXPECT_EQ(call("list-rules"),
            toolText(R"({"validators":["ruleset","wellformedness"],"rules":[)"
                     R"({"name":"a","severity":"error","description":"First.",)"
                     R"("formats":["yaml"],"runs":true},)"
                     R"({"name":"b","severity":"warn","formats":[],"runs":false}]})"));

  // The rules file is still configured, but without the ruleset validator no rule is listed.
  configure(config + "validators: [wellformedness]");
  EXPECT_EQ(call("list-rules"), toolText(R"({"validators":["wellformedness"],"rules":[]})"));
}

TEST_F(ToolsTest, ExplainKnowsACodeOrWhereToLook) {
  configure("{}");
  // The first two codes have a text of their own. The next two are answered with a site to look
  // at, and a code that fits nothing, even an empty one, with the tool that lists the rules.
  const std::pair<std::string, std::string> cases[] = {
      {"duplicate-key", "the same key twice"},
      {"maxItems", "too many elements"},
      {"CKV_AWS_20", "checkov.io"},
      {"INSTANCE_ENUM_MISMATCH", "json-structure.org"},
      {"my-rule", "list-rules"},
      {"", "list-rules"},
  };
  for (const auto& [code, words] : cases) {
    const std::string text = textOf("explain", R"({"code":")" + code + R"("})", false);
    // The answer opens with the code as asked, and no heading marks may be left in it.
    EXPECT_TRUE(text.starts_with(code + ": ") && contains(text, words) && !contains(text, "##"))
        << text;
  }
}

}  // namespace
