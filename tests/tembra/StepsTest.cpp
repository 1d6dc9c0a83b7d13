/*
 * Builds operations out of steps and compares what they answer, or the message with which their
 * building fails. A test composes the YAML of an operation with tool() or script(), wraps it with
 * document(), builds it and then runs it with arguments. A changed definition has to be built
 * again before the next run, which is why the loops over definitions build in each round. A
 * failure while running is an ordinary answer that starts with "failed: ", whereas a definition
 * that is refused goes through expectBuildFailure().
 */
#include "tembra/OperationFixture.h"

namespace tembra::engine {
namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

/// The step "data" gives the argument of that name.
class Steps : public support::OperationTest {
 protected:
  // The handler hands back its argument "it" unchanged, so what the step "data" gives is exactly
  // what a test passes in.
  Steps() {
    handle("unwrap", [](json::Value input) { return json::copy_tree(input["it"]); });
  }

  // The call comes first so that later steps can name "data" as their source. With no further
  // steps the list ends in a comma, which a YAML flow sequence allows, and the outputs then select
  // from the result of "data" itself.
  static std::string tool(const std::string& steps, const std::string& outputs = "") {
    return "inputParameters: [{name: data}, {name: x}], outputParameters: [" + outputs +
           "], steps: [{type: call, name: data, call: unwrap, inputParameters: {it: "
           "'{{data}}'}}, " +
           steps + "]";
  }

  // The source stands between single quotes in YAML, so a script passed here must write its own
  // texts with double quotes.
  static std::string script(const std::string& source, const std::string& language = "js") {
    return tool("{type: script, name: code, language: " + language + ", source: '" + source + "'}");
  }

  // The outputs belong to the definition, so each case needs a build of its own. The data is
  // spliced into a flow mapping and must be valid there; x is 5 throughout.
  void expectMapped(const std::string& data, Cases cases) {
    for (const auto& [outputs, expected] : cases) {
      build(document(tool("", outputs)));
      EXPECT_EQ(run("{x: 5, data: " + data + "}"), expected) << outputs;
    }
  }
};

TEST_F(Steps, LookupFindsEntriesByAMembersValue) {
  // The member is a path into each entry, and a sole placeholder keeps its kind, so x: 7 arrives
  // as a number and finds both the number 7 and the text '7'.
  build(document(
      tool("{type: lookup, name: found, source: data.pets, member: owner.id, value: '{{x}}'}")));
  // The last entry is a bare 7 without any owner; it has to be passed over, not fail the lookup.
  const std::string pets =
      "data: {pets: [{owner: {id: 7}}, {owner: {id: '7'}}, {owner: {id: 8}}, 7]}";
  EXPECT_EQ(run("{x: 7, " + pets + "}"), R"([{"owner":{"id":7}},{"owner":{"id":"7"}}])");
  EXPECT_EQ(run("{x: 9, " + pets + "}"), "[]");
  // Without x there is nothing to compare with, which gives an empty result and no failure.
  EXPECT_EQ(run("{" + pets + "}"), "[]");
  // A source that is missing from the data is a failure, unlike an array in which nothing matches.
  EXPECT_EQ(run("{x: 7, data: {}}"), "failed: Lookup 'found': data.pets is not an array");
  // A step cannot be its own source, and this already shows when the operation is built.
  expectBuildFailure(document(tool("{type: lookup, name: a, source: a, member: id, value: 1}")),
                     "step 'a': The source a is no earlier step");
}

TEST_F(Steps, LookupComparesWithTheValueAsWritten) {
  // A number finds numbers by their value, whatever their spelling, and texts of its own; a text
  // finds texts only. A template keeps the kind of what it is filled with.
  const std::string data =
      "data: [{id: 1.0, v: a}, {id: 1e3, v: b}, {id: 1E3, v: c}, {id: -0, v: d}, "
      "{id: 1.10, v: e}, {id: 1000, v: f}, {id: '1e3', v: g}, {id: 1, v: h}, {id: '0123', v: i}, "
      "{id: 123, v: j}, {id: 83, v: k}, {id: '83', v: l}, {id: 7, v: m}, {id: '7', v: n}, "
      "{id: '1.10', v: o}, {id: true, v: p}, {id: 'true', v: q}, {id: '1', v: r}, {id: 0, v: s}, "
      "{id: [1], v: t}, {v: u}]";
  // Each constant is compared twice, as a number and as its spelling. So 1e3 finds b, c and f,
  // which all equal 1000, and the text g; 1E3 misses g because the letter differs. 0x53 is 83 and
  // finds k, but not the text '83'. 0123 counts as 123 here, not as octal, and finds j besides the
  // text i.
  for (const auto& [value, found] : Cases{
           {"1e3", R"(["b","c","f","g"])"},
           {"1E3", R"(["b","c","f"])"},
           {"1000", R"(["b","c","f"])"},
           {"1", R"(["a","h","r"])"},
           {"1.10", R"(["e","o"])"},
           {"-0", R"(["d","s"])"},
           {"0123", R"(["i","j"])"},
           {"0x53", R"(["k"])"},
           {"7", R"(["m","n"])"},
           {"'7'", R"(["n"])"},
           {"'83'", R"(["l"])"},
           {"'1e3'", R"(["g"])"},
           {"\"1.10\"", R"(["o"])"},
           {"true", R"(["p","q"])"},
       }) {
    // The mapping reduces the entries found to their letters in v, in the order of the data.
    build(
        document(tool("{type: lookup, name: found, source: data, member: id, value: " + value + "}",
                      "{mapping: '$[*].v'}")));
    EXPECT_EQ(run("{" + data + "}"), found) << value;
  }
  // A text that fills it also finds the numbers of the value that it writes in JSON.
  build(document(tool("{type: lookup, name: found, source: data, member: id, value: '{{x}}'}",
                      "{mapping: '$[*].v'}")));
  // The text '0123' finds only its equal i, since JSON has no number with a leading zero, and ' 1'
  // finds nothing because of its space. The number 1e3 coming from an argument does not find the
  // text g, as the constant 1e3 does above.
  for (const auto& [x, found] : Cases{
           {"83", R"(["k","l"])"},
           {"'83'", R"(["k","l"])"},
           {"'1e3'", R"(["b","c","f","g"])"},
           {"1e3", R"(["b","c","f"])"},
           {"'1.10'", R"(["e","o"])"},
           {"'-0'", R"(["d","s"])"},
           {"'0123'", R"(["i"])"},
           {"' 1'", "[]"},
       }) {
    EXPECT_EQ(run("{x: " + x + ", " + data + "}"), found) << x;
  }
}

// The script spreads everything it receives into its answer, so KEY would show up there if
// bindings were passed on. The sum is 1 + 2.
TEST_F(Steps, ScriptSeesArgumentsAndOutputsButNoBindings) {
  dir.write("keys.yml", "KEY: secret");
  build(document(script("export default all => ({...all, sum: all.data.n + all.x})", "JavaScript"),
                 "binds: [{file: keys.yml, keys: [KEY]}]"));
  EXPECT_EQ(run("{data: {n: 1}, x: 2}"), R"({"data":{"n":1},"x":2,"sum":3})");
}

TEST_F(Steps, AFailingScriptFailsItsOperation) {
  // The endless loop must be stopped from outside, and its empty part leaves the wording open. The
  // promise without a prototype has no "then" to look for, and the one whose "then" is 1 has none
  // that can be called, while the object with a callable "then" is no promise at all. So neither a
  // look at the kind of the value nor one at its "then" would do alone. An async generator is
  // refused too, although calling it gives no promise.
  for (const auto& [source, part] : Cases{
           {"export default () => { throw new Error(\"no pets\") }", "no pets"},
           {"export default () => { for (;;); }", ""},
           {"export default 7", "its default export is no function"},
           // A promise would be answered as {}.
           {"export default async () => { throw new Error(\"boom\") }", "cannot be async"},
           {"export default () => new Promise(() => {})", "cannot be async"},
           {"export default async () => 1", "cannot be async"},
           {"export default async function* () {}", "cannot be async"},
           {"const p = Promise.resolve(1); Object.setPrototypeOf(p, null); export default () => p",
            "cannot be async"},
           {"export default () => ({then: (resolve) => resolve(1)})", "cannot be async"},
           {"Promise.prototype.then = 1; export default () => Promise.resolve(1)",
            "cannot be async"},
       }) {
    build(document(script(source)));
    const std::string answer = run();
    EXPECT_TRUE(answer.starts_with("failed: Script 'code' failed: ")) << answer;
    EXPECT_TRUE(support::contains(answer, part)) << answer;
  }
}

// A "then" that is no function is plain data. A generator object has no members of its own to
// write, hence {}.
TEST_F(Steps, AScriptMayAnswerWithWhatIsNoPromise) {
  for (const auto& [source, expected] : Cases{
           {"export default () => ({then: 1})", R"({"then":1})"},
           {"export default function* () {}", "{}"},
       }) {
    build(document(script(source)));
    EXPECT_EQ(run(), expected) << source;
  }
}

// The language is judged before the source: "1" lacks an export in the first three cases too, yet
// their messages speak of the language.
TEST_F(Steps, ScriptsThatCouldNeverRunAreRefused) {
  expectBuildFailure(document(script("1", "python")), "no engine for the script language python");
  expectBuildFailure(document(script("1", "groovy")), "no engine for the script language groovy");
  expectBuildFailure(document(script("1", "lua")), "Unknown script language: lua");
  expectBuildFailure(document(script("1")), "The script has no \"export default\"");
}

TEST_F(Steps, OutputsAreSelectedByPath) {
  // A sole output without a name becomes the whole answer instead of a member. A path that may
  // match several places gives an array, even for one match, unless a type such as string asks for
  // the single value. On a text maxLength counts characters, since "Zoë" takes four bytes in
  // UTF-8, and on an array it counts entries.
  expectMapped(
      "{id: 1, First Name: Zoë Ann, pets: [{n: a, kg: 1}, {n: b, kg: 2}, {n: c}]}",
      {
          {"{name: id}, {name: gone}, {name: who, mapping: $.First Name}, {name: x, value: "
           "'{{x}}'}",
           R"({"id":1,"gone":null,"who":"Zoë Ann","x":5})"},
          {"{mapping: '$..First Name'}", R"(["Zoë Ann"])"},
          {"{mapping: '$.pets[?@.kg > 1.5].n'}", R"(["b"])"},
          {"{mapping: '$.pets[?@.kg > 1.5].n', type: string}", "b"},
          {"{mapping: $.First Name, maxLength: 3}", "Zoë"},
          {"{mapping: $.pets, maxLength: 2, items: {properties: [{name: name, mapping: $.n}]}}",
           R"([{"name":"a"},{"name":"b"}])"},
          {"{name: group, properties: [{name: id}]}", R"({"group":{"id":1}})"},
          {"{value: '{{data.pets}}', mapping: '$[-1].n'}", "c"},
      });
}

TEST_F(Steps, OutputsTakeTheirDeclaredType) {
  // A blank text becomes null as a number, a single object is wrapped to make an array, and a
  // missing array is empty. A text that is no number fails the whole operation.
  expectMapped(
      "{n: '7', on: 'true', blank: '', word: x, id: 7, one: {a: 1}}",
      {
          {"{name: n, type: integer}, {name: blank, type: number}, {name: id, type: string}",
           R"({"n":7,"blank":null,"id":"7"})"},
          {"{name: one, type: array}, {name: none, type: array}", R"({"one":[{"a":1}],"none":[]})"},
          {"{name: word, type: number}", "failed: Output parameter word is not of type number"},
      });
}

// Without a type 0123 is octal, 1*64 + 2*8 + 3 = 83, so the spelling has to be kept until the type
// is known.
TEST_F(Steps, AConstantOfTypeStringIsItsTextAsWritten) {
  expectMapped("{}", {
                         {"{name: a, type: string, value: 0123}, {name: b, type: string, value: "
                          "1.10}, {name: c, type: string, value: True}, {name: d, type: string, "
                          "value: 0x1F}",
                          R"({"a":"0123","b":"1.10","c":"True","d":"0x1F"})"},
                         // Of any other type, or of none, it is read by YAML's types.
                         {"{name: a, value: 0123}, {name: b, type: number, value: 1.10}, {name: "
                          "c, type: boolean, value: True}",
                          R"({"a":83,"b":1.1,"c":true})"},
                     });
}

// The path selects the 499 inner arrays and the text, and each of these 500 holds the text of
// 300,000 bytes. That makes 150,000,000 bytes from a small input, above the 134,217,728 of the
// limit.
TEST_F(Steps, OverlappingSelectionsAreBounded) {
  const std::string deep =
      support::repeat("[", 500) + std::string(300'000, 'x') + support::repeat("]", 500);
  expectMapped(deep, {{"{mapping: '$..*'}", "failed: the data expands to more than 128 MiB"}});
}

TEST_F(Steps, OutputsThatCouldNeverBeMadeAreRefused) {
  // The mapping that breaks off is only checked for the operation's name in front. An output may
  // go unnamed only when it stands alone.
  for (const auto& [outputs, part] : Cases{
           {"{mapping: '$['}", "Operation 'run': "},
           {"{name: a}, {mapping: $}", "An output parameter needs a name"},
           {"{name: a, type: string, items: {}}",
            "a has the shape of an array but the type string"},
       }) {
    expectBuildFailure(document(tool("", outputs)), part);
  }
}

}  // namespace
}  // namespace tembra::engine
