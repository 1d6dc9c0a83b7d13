/*
 * Checks how TembraSpec::read turns YAML into typed specs and which exact message it gives when it
 * refuses a document. Accepted documents are inspected through as, which casts a polymorphic
 * member to the kind that its type should have selected; refused ones go through expect_refusals
 * as pairs of document and message. Reading is strict about unknown members unless
 * UnknownMembers::Skip is passed. Many cases also fix what a message may show, since a misspelt
 * key or value can contain a credential.
 */
#include <gtest/gtest.h>

#include "errors/Errors.h"
#include "io/Files.h"
#include "support/Helpers.h"
#include "tembra/spec/TembraSpec.h"
#include "tembra/spec/consumes/http/HttpClientSpec.h"
#include "tembra/spec/exposes/control/ControlServerSpec.h"
#include "tembra/spec/exposes/mcp/McpServerSpec.h"
#include "tembra/spec/exposes/rest/RestServerSpec.h"
#include "tembra/spec/exposes/skill/SkillServerSpec.h"
#include "tembra/spec/scripting/OperationStepScriptSpec.h"

namespace {

using namespace tembra::spec;

// The cast is to a reference, so a wrong kind throws std::bad_cast and fails the test instead of
// yielding a null. The result refers into the pointed-to object and must not outlive it.
template <class Kind>
const Kind& as(const auto& pointer) {
  return dynamic_cast<const Kind&>(*pointer);
}

/// Each document's reading fails with its message.
void expect_refusals(std::initializer_list<std::pair<std::string, std::string>> cases) {
  // Messages are compared whole, so a case fixes the path, the hint and also the absence of
  // anything more.
  for (const auto& [yaml, message] : cases) {
    EXPECT_EQ(support::message_of<errors::IoError>([&] { TembraSpec::read(yaml); }), message);
  }
}

// Members at the top level and those under capability end up in the same lists. The grpc entry
// comes from the top level and stands first, followed by the two entries under capability, which
// makes three.
TEST(SpecTest, TypesSelectTheKinds) {
  // Read as the program's own document is, which skips the member that it does not know.
  const TembraSpec spec = TembraSpec::read(R"(
unknown: [member]
binds: [{namespace: env, keys: [TOKEN], file: secrets.yml}]
consumes: [{type: grpc, namespace: first}]
capability:
  consumes:
    - {type: http, namespace: store, baseUri: "http://x", tunnel: {type: ziti},
       authentication: {type: basic, username: me, password: 1234}}
    - {from: billing.yml, importNamespace: invoices, alias: bills}
  exposes:
    - type: rest
      port: 8080
      authentication: {type: oauth2, audience: pets}
      resources:
        - path: /pets
          operations: [{steps: [{type: script, name: card, language: js, source: x}]}]
    - {type: mcp, tools: [{name: t, hints: {destructive: false}}]}
    - {type: skill, port: 1, skills: [{name: s, location: /skills/s}]}
    - {type: control, port: 2, observability: {traces: {bufferSize: 5}}}
)",
                                           "base", TembraSpec::UnknownMembers::Skip);
  // The second argument of read is the folder against which a relative file is resolved.
  EXPECT_EQ(spec.binds.at(0)->file, "base/secrets.yml");

  const auto& consumes = spec.capability.consumes;
  // ASSERT stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(consumes.size(), 3U);
  EXPECT_EQ(consumes[0]->type, "grpc");
  // The casts below work on the copy, so they fail if clone loses the derived kind or its nested
  // members.
  const auto store = consumes[1]->clone();
  EXPECT_EQ(store->namespaceName, "store");
  EXPECT_EQ(as<HttpClientSpec>(store).tunnel->getType(), "ziti");
  // The document writes the password as a bare number, yet it is read as text.
  EXPECT_EQ(as<BasicAuthenticationSpec>(as<HttpClientSpec>(store).authentication).password, "1234");
  EXPECT_TRUE(consumes[2]->isImport());

  const auto& exposes = spec.capability.exposes;
  ASSERT_EQ(exposes.size(), 4U);
  const auto& rest = as<RestServerSpec>(exposes[0]);
  // No address is given in the document, so this is the default, which listens on the local
  // machine alone.
  EXPECT_EQ(rest.address, "127.0.0.1");
  EXPECT_EQ(as<OAuth2AuthenticationSpec>(rest.authentication).audience, "pets");
  const auto& operation = rest.resources.at(0).operations.at(0);
  EXPECT_EQ(as<OperationStepScriptSpec>(operation.steps.at(0)).type, "script");
  // The hints are compared as a whole with a value on which just this one was set, to false.
  McpToolHintsSpec hints;
  hints.setDestructive(false);
  EXPECT_EQ(as<McpServerSpec>(exposes[1]).tools.at(0).hints, hints);
  EXPECT_EQ(as<SkillServerSpec>(exposes[2]).skills.at(0).location, "/skills/s");
  EXPECT_EQ(as<ControlServerSpec>(exposes[3]).observability.traces.getBufferSize(), 5);
}

// A path starts at "$" for the root and counts list entries from 0. It follows the document's own
// spelling: exposes at the top level is reported as $.exposes, although it lands in
// capability.exposes. Types are matched by case, so OAuth2 is refused where oauth2 is known. An
// mcp server may go without a port, but giving it an authentication makes the port required. 65536
// is the first number above the allowed range.
TEST(SpecTest, ReadingErrorsNameThePlace) {
  expect_refusals({
      {"", "The capability specification is empty"},
      {"[]", "$ must be a mapping"},
      {"info: {name: [a]}", "$.info.name must be a text"},
      {"capability: {exposes: {}}", "$.capability.exposes must be a list"},
      {"consumes: [{namespace: a}]", "$.consumes[0].type is required"},
      {"consumes: [{type: http, baseUri: x, authentication: {type: OAuth2}}]",
       "$.consumes[0].authentication.type must be one of apikey, basic, bearer, digest, oauth2, "
       "not 'OAuth2'"},
      {"consumes: [{type: http, baseUri: x, resources: [{name: r, path: '/a?b'}]}]",
       "$.consumes[0].resources[0].path must begin with \"/\" and have no query string"},
      {"exposes: [{type: rest}]", "$.exposes[0].port is required"},
      {"exposes: [{type: mcp, authentication: {type: bearer}}]", "$.exposes[0].port is required"},
      {"exposes: [{type: rest, port: 65536}]",
       "$.exposes[0].port must be a whole number from 0 to 65535"},
      {"exposes: [{type: mcp, tools: [{name: a}, {name: a}]}]",
       "$.exposes[0].tools has two entries named 'a'"},
      {"exposes: [{type: mcp, tools: [{name: a, hints: {readOnly: 1}}]}]",
       "$.exposes[0].tools[0].hints.readOnly must be true or false"},
      {"exposes: [{type: mcp, resources: [{uri: u, text: a, location: b}]}]",
       "$.exposes[0].resources[0] must have only one of text, location and steps"},
  });
  // Broken YAML must surface as the same exception type as a refused member, so that callers need
  // to catch one type; the wording is left open.
  EXPECT_THROW(TembraSpec::read("a: [b"), errors::IoError);
}

// Resolving these scalars by YAML's types before storing them as text would change them: 0123
// could become 83 and 1.10 could become 1.1, which would spoil a password or a version. Both an
// optional text and a credential are checked for each spelling.
TEST(SpecTest, TextsKeepTheSpellingOfTheDocument) {
  for (const char* written : {"0123", "1e3", "1.10", "0x1F", "1_000", "True", "yes", "'0123'"}) {
    SCOPED_TRACE(written);
    // Quotes belong to YAML's syntax and not to the value, so the quoted spelling is the one that
    // differs from what is read.
    const std::string password = std::string(written) == "'0123'" ? "0123" : written;
    const TembraSpec spec = TembraSpec::read("info: {version: " + std::string(written) +
                                             "}\nconsumes: [{type: http, baseUri: x, "
                                             "authentication: {type: basic, password: " +
                                             written + "}}]");
    EXPECT_EQ(spec.info.version, password);
    const auto& client = as<HttpClientSpec>(spec.capability.consumes.at(0));
    EXPECT_EQ(as<BasicAuthenticationSpec>(client.authentication).password, password);
  }
  // Numbers and flags are still read by YAML's types, and a null is still absent.
  const TembraSpec spec = TembraSpec::read(
      "info: {version: ~}\nexposes: [{type: control, port: 0x1F, scripting: {enabled: off}}]");
  // The same rule must not reach typed members: 0x1F is 1 * 16 + 15 = 31 as a port, "off" is false
  // as a flag, and "~" leaves the version without a value. The other way round, a quoted '8080' is
  // a text and is refused as a port, with the same message as a number out of range.
  EXPECT_EQ(spec.info.version, std::nullopt);
  const auto& control = as<ControlServerSpec>(spec.capability.exposes.at(0));
  EXPECT_EQ(control.port, 31);
  EXPECT_FALSE(control.scripting.enabled);
  EXPECT_EQ(support::message_of<errors::IoError>(
                [] { TembraSpec::read("exposes: [{type: rest, port: '8080'}]"); }),
            "$.exposes[0].port must be a whole number from 0 to 65535");
}

// A hint appears when a known member of that very place is close in spelling, as with enable and
// enabled, or differs in case, as with Name and name. Otherwise the message stops at the enclosing
// place and leaves the key out. What is known depends on the place: baseUri is refused on an
// import and password on a bearer authentication, though both are members elsewhere.
TEST(SpecTest, UnknownMembersFailTheReading) {
  const std::pair<std::string, std::string> cases[] = {
      {"exposes: [{type: rest, port: 1, authentification: {type: bearer, token: secret}}]",
       "$.exposes[0].authentification is not a known member; did you mean authentication?"},
      {"capability: {exposes: [{type: control, port: 1, scripting: {enable: false}}]}",
       "$.capability.exposes[0].scripting.enable is not a known member; did you mean enabled?"},
      {"unknown: [member]", "$ has a member that is not known"},
      {"info: {name: a, Name: b}", "$.info.Name is not a known member; did you mean name?"},
      {"consumes: [{from: a.yml, importNamespace: a, baseUri: x}]",
       "$.consumes[0] has a member that is not known"},
      {"consumes: [{type: grpc, baseUrl: x}]",
       "$.consumes[0].baseUrl is not a known member; did you mean baseUri?"},
      {"consumes: [{type: http, baseUri: x, authentication: {type: bearer, password: p}}]",
       "$.consumes[0].authentication has a member that is not known"},
      {"exposes: [{type: mcp, tools: [{name: t, hints: {readonly: true}}]}]",
       "$.exposes[0].tools[0].hints.readonly is not a known member; did you mean readOnly?"},
  };
  for (const auto& [yaml, message] : cases) {
    EXPECT_EQ(support::message_of<errors::IoError>([&] { TembraSpec::read(yaml); }), message);
    // Reading the same document again with Skip shows that the unknown member was its sole
    // problem. A case that also lacked something required would fail here.
    EXPECT_NO_THROW(TembraSpec::read(yaml, "", TembraSpec::UnknownMembers::Skip)) << yaml;
  }
  // What a step passes on, and a value, may hold any member.
  EXPECT_NO_THROW(TembraSpec::read(R"(
exposes:
  - type: mcp
    tools:
      - name: t
        steps: [{type: call, name: s, call: handler, inputParameters: {any: {thing: 1}}}]
        outputParameters: [{name: o, value: {any: thing}}])"));
}

// Known members belong to the place and not to the chosen type, so a control server may carry
// resources and a script step may carry call. Narrowing the check to the members that a type uses
// would refuse these documents. The authentication of a grpc client is not even looked into, so it
// may hold anything.
TEST(SpecTest, TheMembersOfAPlaceAreKnownOnEveryKindOfIt) {
  // Read and ignored where they mean nothing.
  EXPECT_NO_THROW(TembraSpec::read(R"(
consumes:
  - {type: grpc, namespace: g, baseUri: x, authentication: {any: thing}, resources: [{path: /a}]}
exposes:
  - type: mcp
    tools: [{name: t, method: GET}]
    resources: [{uri: u, text: a, method: GET, hints: {readOnly: true}, operations: []}]
  - type: rest
    port: 1
    resources:
      - path: /a
        operations:
          - steps:
              - {type: script, name: s, source: x, call: a/b/c, inputParameters: {a: 1}}
              - {type: lookup, name: l, source: s, member: m, value: 1, inputParameters: {}}
            hints: {readOnly: true}
  - {type: skill, port: 2, resources: [{operations: []}]}
  - {type: control, port: 3, resources: []}
aggregates:
  - namespace: a
    functions: [{name: f, method: POST, hints: {destructive: true}, semantics: {safe: false}}]
)"));
  // The same places still refuse what none of their kinds has, so accepting the members of other
  // kinds doesn't switch the check off.
  expect_refusals({
      {"exposes: [{type: rest, port: 1, resources: [{path: /a, operations: [{hint: {}}]}]}]",
       "$.exposes[0].resources[0].operations[0].hint is not a known member; did you mean hints?"},
      {"exposes: [{type: control, port: 3, resource: []}]",
       "$.exposes[0].resource is not a known member; did you mean resources?"},
      {"aggregates: [{functions: [{name: f, methd: GET}]}]",
       "$.aggregates[0].functions[0].methd is not a known member; did you mean method?"},
      // A prompt is no operation.
      {"exposes: [{type: mcp, prompts: [{name: p, method: GET, messages: [{text: a}]}]}]",
       "$.exposes[0].prompts[0] has a member that is not known"},
  });
}

// Without a blank after the colon, YAML takes "token:s3cr3t-0123" as one key with no value, so
// naming the key would print the credential. The message therefore keeps the part up to the colon,
// and that only if it is a member of the place: timeout is one on an http client, while apiKey is
// not and stays unnamed. A refused value is cut in the same way, from "bearer token:s3cr3t" to
// "bearer...".
TEST(SpecTest, ARefusalShowsNoCredential) {
  expect_refusals({
      {"capability: {consumes: [{type: http, baseUri: x, authentication: {type: bearer, "
       "token:s3cr3t-0123}}]}",
       "$.capability.consumes[0].authentication.token:... is not a known member; is a blank "
       "missing after the colon?"},
      {"exposes: [{type: rest, port: 1, authentication: {type: basic, username: u, "
       "'pass s3cr3t': x}}]",
       "$.exposes[0].authentication has a member that is not known"},
      {"exposes: [{type: rest, port: 1, authentication: {type: bearer token:s3cr3t}}]",
       "$.exposes[0].authentication.type must be one of apikey, basic, bearer, digest, oauth2, "
       "not 'bearer...'"},
      {"consumes: [{type: http, baseUri: x, apiKey:s3cr3t}]",
       "$.consumes[0] has a member that is not known"},
      {"consumes: [{type: http, baseUri: x, timeout:30}]",
       "$.consumes[0].timeout:... is not a known member; is a blank missing after the colon?"},
  });
}

// A misspelt required member breaks two rules at once: sourc is unknown and source is missing.
// Reporting the missing one first would puzzle an author who sees the member in the document, so
// the near miss has to win. This holds for type as well, which must be known before the kind can
// be chosen.
TEST(SpecTest, AMisspeltMemberIsNamedBeforeWhatItLeftOut) {
  expect_refusals({
      {"exposes: [{type: mcp, tools: [{name: t, steps: [{type: script, name: s, sourc: x}]}]}]",
       "$.exposes[0].tools[0].steps[0].sourc is not a known member; did you mean source?"},
      {"exposes: [{typ: rest, port: 1}]",
       "$.exposes[0].typ is not a known member; did you mean type?"},
      {"exposes: [{type: rest, prot: 1}]",
       "$.exposes[0].prot is not a known member; did you mean port?"},
      {"exposes: [{type: mcp, prompts: [{name: p, mesages: [{text: a}]}]}]",
       "$.exposes[0].prompts[0].mesages is not a known member; did you mean messages?"},
      {"exposes: [{type: mcp, tools: [{name: t, steps: [{type: lookup, name: l, source: a, "
       "member: m, valeu: 1}]}]}]",
       "$.exposes[0].tools[0].steps[0].valeu is not a known member; did you mean value?"},
      // Another unknown member leaves what is missing to be said.
      {"exposes: [{type: mcp, tools: [{name: t, steps: [{type: script, name: s, code: x}]}]}]",
       "$.exposes[0].tools[0].steps[0].source is required"},
  });
}

// A null or empty authentication is easily left behind, for instance when its lines are commented
// out. Treating it as absent would start a server without any authentication, so it is refused.
// The rule covers clients too, including the kinds whose authentication is otherwise not looked
// into.
TEST(SpecTest, AnAuthenticationThatIsThereSaysWhatItIs) {
  // Leaving a server open takes leaving the member out.
  const std::string places[] = {
      "exposes: [{type: rest, port: 1, authentication: %}]",
      "exposes: [{type: mcp, port: 1, authentication: %}]",
      "exposes: [{type: mcp, authentication: %}]",
      "exposes: [{type: skill, port: 1, authentication: %}]",
      "exposes: [{type: control, port: 1, authentication: %}]",
      "consumes: [{type: http, baseUri: x, authentication: %}]",
      "consumes: [{type: graphql, authentication: %}]",
      "consumes: [{type: grpc, authentication: %}]",
      "consumes: [{type: soap, authentication: %}]",
  };
  for (const std::string& place : places) {
    const std::string where = place.starts_with("exposes") ? "$.exposes[0]" : "$.consumes[0]";
    // Five empty forms in nine places give 45 documents. The last form leaves nothing after the
    // colon, which YAML reads as null. For the mcp server without a port, the empty authentication
    // must be reported ahead of the missing port.
    for (const char* empty : {"~", "null", "{}", "''", ""}) {
      std::string yaml = place;
      yaml.replace(yaml.find('%'), 1, empty);
      EXPECT_EQ(support::message_of<errors::IoError>([&] { TembraSpec::read(yaml); }),
                where + ".authentication is empty")
          << yaml;
    }
    std::string left_out = place;
    // 19 is the length of the searched text, so the two must change together. What remains is a
    // valid document, which shows that the authentication alone caused the refusals above.
    left_out.replace(left_out.find(", authentication: %"), 19, "");
    EXPECT_NO_THROW(TembraSpec::read(left_out)) << left_out;
  }
  expect_refusals({
      {"exposes:\n  - type: rest\n    port: 1\n    authentication:\n      # type: bearer\n"
       "      # token: s3cret\n    resources: []\n",
       "$.exposes[0].authentication is empty"},
      // A slip beside it is named first, as for any other member that is missing.
      {"exposes: [{type: rest, port: 1, authentication: ~, resourcs: []}]",
       "$.exposes[0].resourcs is not a known member; did you mean resources?"},
  });
}

// Both positions are given, with lines and columns counted from 1. Columns count characters and
// not bytes: in the case with two accented letters the second name stands in column 20, where
// bytes would give 22. A repeated key is named if it is a known member of its place; under
// inputParameters, where names are free, the message gives just the positions. The path too stops
// before an unknown key, so the case that starts with S3CRET reports "$".
TEST(SpecTest, AKeyIsGivenOnce) {
  expect_refusals({
      {"exposes:\n  - type: rest\n    port: 1\n    authentication: {type: bearer, token: s3cret}\n"
       "    address: 127.0.0.1\n    authentication:\n",
       "$.exposes[0].authentication is given twice: at line 4, column 5 and at line 6, column 5"},
      {"exposes: [{type: rest, port: 1, port: 2}]",
       "$.exposes[0].port is given twice: at line 1, column 24 and at line 1, column 33"},
      {"capability:\n  consumes: []\ncapability: {}",
       "$.capability is given twice: at line 1, column 1 and at line 3, column 1"},
      {"info: {name: \"\u00e9\u00e9\", name: b}",
       "$.info.name is given twice: at line 1, column 8 and at line 1, column 20"},
      {"exposes: [{type: mcp, tools: [{name: a}, {name: b, steps: [{type: call, name: s, call: h, "
       "inputParameters: {x: 1, x: 2}}]}]}]",
       "$.exposes[0].tools[1].steps[0].inputParameters has a member that is given twice: at line "
       "1, column 109 and at line 1, column 115"},
      // A key that no reader asks for there may be a credential that lost its blank.
      {"consumes: [{type: http, baseUri: x, authentication: {type: basic, password=S3CRET: 1, "
       "password=S3CRET: 1}}]",
       "$.consumes[0].authentication has a member that is given twice: at line 1, column 67 and "
       "at line 1, column 87"},
      {"S3CRET: {a: 1, a: 2}",
       "$ has a member that is given twice: at line 1, column 10 and at line 1, column 16"},
      {"binds: [{namespace: e, keys: [A]}]\nbinds: []",
       "$.binds is given twice: at line 1, column 1 and at line 2, column 1"},
  });
  // The reader reads the first document only, and a key may repeat in another mapping.
  EXPECT_NO_THROW(TembraSpec::read("info: {name: a}\n---\ninfo: 1\ninfo: 2"));
  // Each list entry is a mapping of its own, so name occurs once in each.
  EXPECT_NO_THROW(TembraSpec::read("exposes: [{type: mcp, tools: [{name: a}, {name: b}]}]"));
  // Skip tolerates unknown members but not repeated ones, because either value could be the
  // intended one.
  EXPECT_EQ(support::message_of<errors::IoError>([] {
              TembraSpec::read("info: {name: a, name: b}", "", TembraSpec::UnknownMembers::Skip);
            }),
            "$.info.name is given twice: at line 1, column 8 and at line 1, column 17");
}

// These keys join a known name and a secret by something other than a colon, or by nothing at all.
// The doubled backslashes reach YAML as escapes for a line separator, a vertical tab and a tab;
// the no-break and ideographic spaces are put into the key directly. Splitting at ASCII blanks
// alone would miss several of them.
TEST(SpecTest, ANameIsShownOnlyWhenItIsOne) {
  const std::string spellings[] = {
      "password=S3CRET_TWO",
      "apiKey=S3CRET_TWO",
      "token/S3CRET_TWO",
      "token#S3CRET_TWO",
      "token=>S3CRET_TWO",
      "\"password\u00a0S3CRET_TWO\"",
      "\"password\u3000S3CRET_TWO\"",
      "\"password\\LS3CRET_TWO\"",
      "\"password\\vS3CRET_TWO\"",
      "\"password\\tS3CRET_TWO\"",
      "S3CRET_TWO",
      "passwordS3CRET_TWO",
  };
  for (const std::string& spelling : spellings) {
    const std::string yaml =
        "consumes: [{type: http, baseUri: x, authentication: {type: basic, "
        "username: bob, " +
        spelling + "}}]";
    const std::string message =
        support::message_of<errors::IoError>([&] { TembraSpec::read(yaml); });
    EXPECT_EQ(message, "$.consumes[0].authentication has a member that is not known") << yaml;
    EXPECT_FALSE(support::contains(message, "S3CRET")) << message;
  }
  // A near miss may be named, since it resembles a member: pasword is shown and its value is not.
  // With "tokne:S3CRET" the part before the colon is judged, whereas "S3CRET:tokens" has its near
  // miss behind the colon and is not named.
  expect_refusals({
      {"consumes: [{type: http, baseUri: x, authentication: {type: basic, pasword: S3CRET}}]",
       "$.consumes[0].authentication.pasword is not a known member; did you mean password?"},
      {"consumes: [{type: http, baseUri: x, authentication: {type: bearer, tokne:S3CRET}}]",
       "$.consumes[0].authentication.tokne:... is not a known member; is a blank missing after "
       "the colon?"},
      {"consumes: [{type: http, baseUri: x, authentication: {type: bearer, S3CRET:tokens}}]",
       "$.consumes[0].authentication has a member that is not known"},
      {"exposes: [{type: rest, port: 1, authentication: {type: bearer, token=S: 1}}]",
       "$.exposes[0].authentication has a member that is not known"},
      {"exposes: [{type: mcp, tools: [{name: t, hints: {S3CRET: true}}]}]",
       "$.exposes[0].tools[0].hints has a member that is not known"},
      // A value is shown up to the first character that no name has.
      {"exposes: [{type: rest, port: 1, authentication: {type: \"bearer\u00a0S3CRET\"}}]",
       "$.exposes[0].authentication.type must be one of apikey, basic, bearer, digest, oauth2, "
       "not 'bearer...'"},
  });
}

// The refusal quotes the number as written, so 1.50 does not turn into 1.5.
TEST(SpecTest, ASizeWrittenAsANumberIsAWholeNumber) {
  expect_refusals({
      {"exposes: [{type: mcp, maxBinarySize: 1.5}]",
       "$.exposes[0].maxBinarySize must be a whole number, not 1.5"},
      {"exposes: [{type: rest, port: 1, maxBinarySize: 1.50}]",
       "$.exposes[0].maxBinarySize must be a whole number, not 1.50"},
      {"exposes: [{type: mcp, maxBinarySize: .inf}]",
       "$.exposes[0].maxBinarySize must be a whole number, not .inf"},
  });
  // Unlike a text member, a size written as a number is stored in the number's own form: 0x10
  // becomes "16" and 1e3 becomes "1000.0". A fraction of zero still counts as whole.
  const std::pair<std::string, std::string> whole[] = {
      {"0x10", "16"}, {"2.0", "2.0"}, {"1e3", "1000.0"}};
  for (const auto& [written, read] : whole) {
    const TembraSpec spec =
        TembraSpec::read("exposes: [{type: mcp, maxBinarySize: " + written + "}]");
    EXPECT_EQ(spec.capability.exposes.at(0)->maxBinarySize, read) << written;
  }
}

// The program's own document is read with UnknownMembers::Skip; here it is read strictly.
TEST(SpecTest, TheProgramsOwnDocumentHoldsOnlyKnownMembers) {
  // The macro has to be a string literal, as it is joined with the path at compile time. With Skip
  // a misspelt member of this document would go unnoticed at run time; here it fails a test.
  EXPECT_NO_THROW(TembraSpec::read(
      io::read_utf8_file(VOSTRELA_SOURCE_DIR "/resources/vostrela-capability.yml")));
}

}  // namespace
