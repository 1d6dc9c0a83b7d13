/*
 * Builds documents in which a tool or a REST operation refers by `ref` to a function of an
 * aggregate, and checks what the referrer takes over from it and what it may still set for itself.
 * functions() writes the aggregate, and document() gets the members of the tool together with it.
 * Most tests then build and look at a run, at the resolved spec or at the failure; the REST test
 * calls the resolver directly on a spec.
 */
#include "tembra/OperationFixture.h"
#include "tembra/engine/aggregates/AggregateRefResolver.h"
#include "tembra/spec/exposes/rest/RestServerSpec.h"

namespace tembra::engine {
namespace {

using Aggregates = support::OperationTest;

// `members` lands behind the steps of the function. When it is empty a comma is left before the
// closing brace, which a YAML flow mapping allows.
std::string functions(const std::string& members = "") {
  return "aggregates: [{namespace: pets, functions: [{name: find, description: Finds., "
         "inputParameters: [{name: id, type: integer, required: true}], "
         "steps: [{type: call, name: pet, call: echo, inputParameters: {id: '{{id}}'}}], " +
         members + "}]}]";
}

TEST_F(Aggregates, LendAToolTheirStepsAndParameters) {
  build(document("ref: pets/find", functions()));
  EXPECT_EQ(run("{id: 7}"), R"({"id":7})");
  EXPECT_EQ(run("{}"), "refused: Missing required argument: id");
  EXPECT_TRUE(support::contains(ask("tools/list"), R"("description":"Finds.")"));

  // Both output mappings run, one after the other: the function turns {"id":7} into {"number":7},
  // and the tool's own mapping picks the 7 out of that.
  build(document("ref: pets/find, outputParameters: [{mapping: $.number}]",
                 functions("outputParameters: [{name: number, mapping: $.id}]")));
  EXPECT_EQ(run("{id: 7}"), "7");
}

TEST_F(Aggregates, DeriveHintsBelowAToolsOwn) {
  // In the hints, {} is a value left unset; the third value is idempotent and the fourth
  // openWorld. safe: true settles the first three, but in the last case the tool's own idempotent:
  // false wins over the derived true.
  const std::tuple<std::string, std::string, spec::McpToolHintsSpec> cases[] = {
      {"", "", {}},
      {"safe: true", "", {true, false, true, {}}},
      {"safe: false, idempotent: true", "", {false, {}, true, {}}},
      {"safe: true", "idempotent: false, openWorld: true", {true, false, false, true}},
  };
  for (const auto& [semantics, own, expected] : cases) {
    build(document("ref: pets/find, hints: {" + own + "}",
                   functions("semantics: {" + semantics + "}")));
    const auto& server = *capability->getSpec().capability.exposes.front();
    EXPECT_EQ(dynamic_cast<const spec::McpServerSpec&>(server).tools.front().hints, expected)
        << semantics;
  }
}

TEST_F(Aggregates, KeepTheirChecksWhenARestOperationPlacesAParameter) {
  auto spec = spec::TembraSpec::read(
      "{exposes: [{type: rest, port: 0, resources: [{path: '/{id}', operations: "
      "[{ref: pets/find, inputParameters: [{name: id, in: path}]}]}]}], " +
      functions() + "}");
  // Resolving changes the spec in place. The operation gives only the name and the place of `id`,
  // so the type can come only from the function, and the size of 1 shows that both were merged by
  // name.
  AggregateRefResolver::resolve(spec);
  const auto& server = dynamic_cast<spec::RestServerSpec&>(*spec.capability.exposes.front());
  const auto& operation = server.resources.front().operations.front();
  EXPECT_EQ(operation.name, "find");
  ASSERT_EQ(operation.inputParameters.size(), 1u);
  EXPECT_EQ(operation.inputParameters.front().in, "path");
  EXPECT_EQ(operation.inputParameters.front().type, "integer");
}

TEST_F(Aggregates, RefuseReferencesThatCouldNeverRun) {
  expectBuildFailure(document("ref: pets/lose", functions()),
                     "Unknown aggregate function: pets/lose");
  expectBuildFailure(document("", functions("ref: pets/find")), "pets/find must not have a ref");
  expectBuildFailure(
      document("ref: pets/find, steps: [{type: call, name: a, call: echo}]", functions()),
      "refers to pets/find must have no steps");
}

}  // namespace
}  // namespace tembra::engine
