/*
 * Tests the JSON Schema validator from its factory up to whole runs of the lint program. The
 * helpers build a validator from a property map and a document from YAML text, and the tests
 * compare the diagnostics, with their order and source ranges. Errors appear at different times: a
 * schema that cannot be loaded fails in the factory, while an unusable schema or reference fails
 * when a document is validated.
 */
#include "jsonschema/JsonSchemaValidator.h"

#include <gtest/gtest.h>

#include "json/Readers.h"
#include "jsonschema/JsonSchemaValidatorFactory.h"
#include "support/Helpers.h"
#include "support/Printers.h"
#include "support/Program.h"

namespace vostrela::jsonschema {
namespace {

using ::jsonschema::Draft;
using spi::Severity;
using support::failure;
using support::kClean;

std::unique_ptr<spi::Validator> create(spi::PropertyMap properties) {
  return JsonSchemaValidatorFactory().create(spi::ValidatorConfig(std::move(properties)));
}

std::unique_ptr<spi::Validator> validator_of(std::string_view schema) {
  // With both properties given, schemaNode wins: the path is not read, or creation would fail
  // because there is no such file.
  return create({{"schemaNode", json::read_yaml(schema)}, {"schemaPath", std::string("unused")}});
}

spi::Document yaml(std::string text) { return spi::Document::fromString(text, "yaml", {}); }

TEST(JsonSchemaValidator, DetectsTheDraft) {
  // Detection looks for a draft name within $schema. When the text names two, 4 wins over 07 here,
  // although it comes last. A bare 7, a URI without a draft and a schema that is no object fall
  // back to 2020.
  const std::pair<const char*, Draft> cases[] = {
      {"$schema: http://json-schema.org/draft-04/schema#", Draft::Draft4},
      {"$schema: draft/6", Draft::Draft6},
      {"$schema: http://json-schema.org/draft-07/schema", Draft::Draft7},
      {"$schema: draft-2019-09", Draft::Draft2019},
      {"$schema: draft-07 or draft/4", Draft::Draft4},
      {"$schema: http://json-schema.org/schema#", Draft::Draft2020},
      {"$schema: 7", Draft::Draft2020},
      {"true", Draft::Draft2020},
  };
  for (const auto& [text, draft] : cases) {
    const json::Tree schema = json::read_yaml(text);
    EXPECT_EQ(JsonSchemaValidator::detectDraft(schema.root()), draft) << text;
  }
  // The keyword const is unknown in Draft 4 and so ignored. That 2 passes shows that the detected
  // draft is really used for validation.
  EXPECT_TRUE(validator_of("{$schema: draft/4, const: 1}")->validate(yaml("2")).empty());
}

TEST(JsonSchemaValidator, SortsFindingsByPathAndGivesThemRanges) {
  const auto validator = validator_of("{additionalProperties: {type: object, required: [z, x]}}");
  const spi::Document document = yaml("b: 1\na: {}\n");
  const auto finding = [&](const char* code, const std::string& path, const std::string& reason) {
    // Ranges come from the document's own source map, and value() throws if the path is not in it.
    const spi::SourceRange range = document.sourceMap().resolve(path).value();
    return spi::Diagnostic{Severity::ERROR, code, path + ": " + reason, path, range};
  };
  // The document has b before a, but findings are ordered by path. Those with the same path keep
  // the order of the schema, so z comes before x.
  EXPECT_EQ(validator->validate(document),
            (spi::Diagnostics{finding("required", "$.a", "required member 'z' is missing"),
                              finding("required", "$.a", "required member 'x' is missing"),
                              finding("type", "$.b", "must be of type object, found 1")}));
}

TEST(JsonSchemaValidator, ReportsADocumentWithoutARoot) {
  EXPECT_EQ(validator_of("true")->validate({std::nullopt, "json", std::nullopt}),
            (spi::Diagnostics{{Severity::ERROR, "null-input", "Document or root node is null"}}));
}

TEST(JsonSchemaValidator, FailsOnAForeignSchemaOnlyWhenADocumentArrives) {
  for (const char* schema : {"{type: int32}",
                             "{$schema: 'https://json-structure.org/meta/core/v0/#',"
                             " $root: '#/definitions/A', definitions: {A: {}}}"}) {
    // Creation stands outside EXPECT_THROW, so an error raised this early would fail the test.
    const auto validator = validator_of(schema);
    EXPECT_THROW(validator->validate(yaml("1")), ::jsonschema::SchemaError) << schema;
  }
}

TEST(JsonSchemaValidatorFactory, RejectsASchemaThatItCannotLoad) {
  const support::TempDir dir;
  const auto rejection = [](const char* key, const std::string& value) {
    return support::message_of<errors::InvalidArgumentError>([&] { create({{key, value}}); });
  };
  // The string "{}" is not a parsed tree, so it counts as if schemaNode were absent.
  EXPECT_EQ(rejection("schemaNode", "{}"),
            "JsonSchemaValidatorFactory requires either 'schemaNode' or 'schemaPath' in config");
  EXPECT_EQ(rejection("schemaPath", "none.json"),
            "Schema not found on filesystem or classpath: none.json");
  // This resource is found but cannot be read as a schema, hence a different message from the one
  // for a missing file.
  EXPECT_EQ(rejection("schemaPath", "/version.properties"),
            "Failed to read schema from classpath: /version.properties");
  // Schema files are read as JSON, so even valid YAML is refused. An empty file, a byte that is
  // not UTF-8 and a directory end in the same message.
  for (const std::string& path : {dir.write("s.yaml", "type: object"), dir.write("empty.json", ""),
                                  dir.write("latin1.json", "\"\xE9\""), dir.path()}) {
    EXPECT_EQ(rejection("schemaPath", path), "Failed to read schema from path: " + path);
  }
}

using JsonSchemaProgram = support::ProgramTest;

TEST_F(JsonSchemaProgram, ResolvesReferencesBesideTheSchemaFile) {
  // The folder name has a blank, a percent sign and a hash, which mean something else in a URI and
  // must survive the way from path to reference and back. References are looked up beside the file
  // despite the foreign $id, and parts/net is found without its extension.
  dir.write("my 100% #1/main.json", R"({"$id": "https://schemas.example/main.json", "properties": {
    "port": {"$ref": "parts/net#/$defs/port"}, "next": {"$ref": "gone.json"},
    "bad": {"$ref": "bad.json"}}, "$defs": {"small": {"maximum": 9}}})");
  // This leads back into the main file, so port ends at small with its maximum of 9: the value 9
  // passes and 10 does not.
  dir.write("my 100% #1/parts/net.json",
            R"({"$defs": {"port": {"$ref": "../main.json#/$defs/small"}}})");
  const std::string bad = dir.write("my 100% #1/bad.json", "{");
  dir.write("good.yaml", "port: 9");
  dir.write("high.yaml", "port: 10");
  dir.write("next.yaml", "next: 1");
  dir.write("bad.yaml", "bad: 1");
  const std::string lint = "lint -v schema-model --schema 'my 100% #1/main.json' ";
  // good.yaml is clean although two other references are unusable: they matter once a document has
  // the member that needs them.
  expectOutcomes({
      {lint + "good.yaml", kClean},
      {lint + "high.yaml",
       {2,
        "ERROR at $.port [maximum]: $.port: must be at most 9, found 10\n\n1 issue(s) found.\n"}},
      {lint + "next.yaml", failure("Cannot resolve the JSON Schema reference 'gone.json'")},
      {lint + "bad.yaml", failure("Cannot resolve the JSON Schema reference 'bad.json': "
                                  "Failed to read schema from path: " +
                                  std::filesystem::canonical(bad).string())},
  });
}

}  // namespace
}  // namespace vostrela::jsonschema
