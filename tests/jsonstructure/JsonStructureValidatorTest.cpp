/*
 * Checks JSON Structure validation as reached through its factory and the lint command. Most tests
 * go through one helper that builds a validator from a property map and runs it on a document,
 * then compares the diagnostics. The map decides whether the document is an instance or itself a
 * schema, where the schema comes from, and which options hold. The last test runs lint on fixture
 * files to see which validator takes a document.
 */
#include <gtest/gtest.h>

#include "Schemas.h"
#include "jsonstructure/JsonStructureValidatorFactory.h"
#include "support/Helpers.h"
#include "support/Printers.h"
#include "support/Program.h"

namespace vostrela::jsonstructure {
namespace {

using enum spi::Severity;
using library::schema_of;
using spi::Diagnostics;
using spi::PropertyMap;
using namespace std::string_literals;

// Builds a new validator on each call, so no state passes between cases. An absent root stands for
// a document without content, and the path is where the document claims to come from.
Diagnostics validate(PropertyMap properties, std::optional<json::Tree> root,
                     std::optional<std::string> path = {}) {
  return JsonStructureValidatorFactory()
      .create(spi::ValidatorConfig(std::move(properties)))
      ->validate({std::move(root), "json", std::move(path)});
}

TEST(JsonStructureValidator, RejectsAConfigurationWithoutASchemaOrAMode) {
  const auto rejection = [](const PropertyMap& properties) {
    return support::message_of<errors::InvalidArgumentError>([&] { validate(properties, {}); });
  };
  // A value of the wrong type counts as absent: the mode is a number and the schema node a string,
  // so nothing usable is configured.
  EXPECT_EQ(rejection({{"strictFormatValidation", true}, {"mode", 1}, {"schemaNode", "{}"s}}),
            "JsonStructureValidatorFactory requires 'schemaNode', 'schemaPath', or an explicit "
            "'mode' in config");
  // The schema path is looked up in schema mode too, where the document is the schema to be
  // judged.
  EXPECT_EQ(rejection({{"mode", "schema"s}, {"schemaPath", "gone.json"s}}),
            "Schema not found on filesystem or classpath: gone.json");
}

// The mode is matched without regard to case. In schema mode the findings concern the document;
// the configured schema node, which would accept anything, plays no part. Both errors come before
// the warning.
TEST(JsonStructureValidator, SortsTheFindingsOfSchemaMode) {
  const json::Tree document = json::read_yaml("{$schema: 'a:b', name: N, default: 1, type: set}");
  const Diagnostics expected = {
      {ERROR, "SCHEMA_ROOT_MISSING_ID", "The root must have '$id'", ""},
      {ERROR, "SCHEMA_ARRAY_MISSING_ITEMS", "The type set needs 'items'", ""},
      {WARN, "SCHEMA_EXTENSION_KEYWORD_NOT_ENABLED",
       "'default' has no effect unless '$uses' names JSONStructureValidation", "/default"}};
  EXPECT_EQ(validate({{"mode", "SCHEMA"s}, {"schemaNode", schema_of("type: any")}}, document),
            expected);
}

TEST(JsonStructureValidator, ReportsAMissingSchemaOrRoot) {
  // An unknown mode satisfies the factory and then acts as instance validation, which reports that
  // it has no schema. The finding has the empty path of the root, while the one for a missing
  // document has no path at all.
  EXPECT_EQ(
      validate({{"mode", "other"s}}, json::read_json("{}")),
      (Diagnostics{{ERROR, "SCHEMA_NULL", "The schema cannot be used: There is no schema", ""}}));
  EXPECT_EQ(validate({{"mode", "schema"s}}, {}),
            (Diagnostics{{ERROR, "null-input", "Document or root node is null"}}));
}

// The external schema is passed as a plain nested map, not as a tree. The options must be real
// booleans: the string "true" leaves formats unchecked in one case and the import unresolved in
// the other.
TEST(JsonStructureValidator, TakesOptionsAndPlainMappingsAsExternalSchemas) {
  const json::Tree mail = schema_of("type: string, format: email");
  const auto code_with = [&](spi::PropertyValue strict, spi::PropertyValue allow_import) {
    const Diagnostics found =
        validate({{"schemaNode", schema_of("$import: mail, $root: '#/definitions/Test'")},
                  {"externalSchemas", PropertyMap{{"mail", spi::to_property_map(mail.root())}}},
                  {"strictFormatValidation", strict},
                  {"allowImport", allow_import}},
                 json::read_json(R"("nobody")"));
    // Returns the first code alone, or an empty string when the document is valid.
    return found.empty() ? "" : *found.front().code;
  };
  EXPECT_EQ(code_with(true, true), "INSTANCE_FORMAT_EMAIL_INVALID");
  EXPECT_EQ(code_with("true"s, true), "");
  EXPECT_EQ(code_with(true, "true"s), "SCHEMA_REF_NOT_FOUND");
}

// The folder for relative imports depends on the mode: that of schemaPath for an instance, and
// that of the document's own path in schema mode. Leaving out the last argument would give
// lib.json no folder to be found in.
TEST(JsonStructureValidator, ImportsBesideTheSchemaOfEitherMode) {
  const support::TempDir dir;
  dir.write("lib.json", R"({"name": "Lib", "type": "null"})");
  const std::string file = dir.write("main.json", R"({"$schema": "a:b", "$id": "a:c", "name": "N",
      "$import": "lib.json", "$root": "#/definitions/Lib"})");
  EXPECT_EQ(validate({{"schemaPath", file}, {"allowImport", true}}, json::read_json("null")),
            Diagnostics());
  EXPECT_EQ(validate({{"mode", "schema"s}, {"allowImport", true}},
                     json::read_json(io::read_file(file)), file),
            Diagnostics());
}

using SchemaModel = support::ProgramTest;

// Either validator alone would find its own fault in a pet, so the code of the first finding shows
// which one ran.
TEST_F(SchemaModel, SendsEachDocumentToOneOfTheTwoValidators) {
  copyFixtures("jsonstructure");
  const std::string by_structure = "ERROR at /age [INSTANCE_INT_RANGE_INVALID]";
  const std::string by_schema = "ERROR at $ [required]";
  const std::pair<std::string, std::string> cases[] = {
      {"-c both.yml structure-pet.yaml", by_structure},
      {"-c both.yml schema-pet.yaml", by_schema},
      {"-c both.yml pet.yaml", by_structure},
      // --schema hands one file to both, and only the validator that gets the document may mind.
      {"-s pet.struct.json structure-pet.yaml", by_structure},
      {"-s pet.struct.json --default-schema-validator json-structure pet.yaml", by_structure},
      {"-s pet.struct.json -v json-structure -- schema-pet.yaml", by_structure},
      {"-s pet.schema.json pet.yaml", by_schema},
  };
  for (const auto& [arguments, finding] : cases) {
    const support::Outcome outcome = run("lint " + arguments);
    // The count of one at the end shows that the other validator stayed silent.
    EXPECT_TRUE(outcome.out.starts_with(finding) && outcome.out.ends_with("\n1 issue(s) found.\n"))
        << arguments << '\n'
        << outcome;
  }
  // A document that names one language cannot be checked by a schema of the other. This ends with
  // code 2 and a message, not with a list of findings.
  const support::Outcome mismatch = run("lint -s pet.schema.json structure-pet.yaml");
  EXPECT_EQ(mismatch.code, 2);
  EXPECT_TRUE(support::contains(mismatch.out, "names JSON Schema, not JSON Structure")) << mismatch;
}

}  // namespace
}  // namespace vostrela::jsonstructure
