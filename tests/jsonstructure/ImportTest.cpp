/*
 * Checks how $import and $importdefs bring types from other schemas into a JSON Structure schema.
 * The fixture writes schemas to a temporary folder, and the path handed to the validator decides
 * where relative imports are looked up. External schemas held in the options are a second source
 * beside files. The tests cover merging, the faults of imports that fail, and a limit on imports
 * that multiply.
 */
#include <gtest/gtest.h>

#include "Schemas.h"
#include "json/Writer.h"
#include "support/TempDir.h"

namespace jsonstructure {
namespace {

class StructureImport : public testing::Test {
 protected:
  // Takes the members as YAML but stores JSON, and returns what dir.write gives, which callers use
  // as the path of the file.
  std::string write(const std::string& name, const std::string& members) const {
    const json::Tree schema = schema_of(members);
    return dir.write(name, json::write_compact(schema.root()));
  }

  // Writes the members as main.json as well as validating them, because back.json imports
  // main.json and must find the current case there.
  std::string faultsOfFile(const std::string& members, const Options& options) const {
    const json::Tree schema = schema_of(members);
    return summary_of(validate_schema(schema.root(), options, write("main.json", members)));
  }

  support::TempDir dir;
};

// Units is looked up beside box.json, in lib. The pointers of box.json then have to lead below
// /definitions/Lib, where '#' becomes Lib/Test, so inner is a box again and its size 0 misses the
// minimum of 1. The local boolean Label replaces the imported string, so "text" fails.
TEST_F(StructureImport, RebasesPointersAndLetsLocalTypesWin) {
  write("lib/units.json", "type: any, definitions: {Size: {type: int8, minimum: 1}}");
  write("lib/box.json", R"(
      type: object,
      properties: {size: {type: {$ref: '#/definitions/Units/Size'}}, inner: {type: {$ref: '#'}},
                   label: {type: {$ref: '#/definitions/Label'}}},
      definitions: {Units: {$importdefs: units.json}, Label: {type: string}})");
  // The importer enables no extension: the imported types bring their own.
  const json::Tree schema = json::read_yaml(R"({
      $schema: 'a:b', $root: '#/definitions/Lib/Test',
      definitions: {Lib: {$import: lib/box.json, Label: {type: boolean}}}})");
  // No main.json is written here; the path just supplies the folder for lib/box.json.
  const InstanceValidator validator(schema, {.allowImport = true}, dir.path() + "/main.json");
  EXPECT_EQ(summary_of(validate(validator, "{label: text, inner: {size: 0}}")),
            "BOOLEAN_EXPECTED /label, NUMBER_MINIMUM /inner/size");
}

// An external schema is found by its key and also by 'urn:test', which is no key of the map.
// $importdefs brings definitions but not the root type, so $root finds nothing. An absolute path
// is refused although the file exists, and an existing but unreadable file gets a different code
// from a missing one.
TEST_F(StructureImport, ReportsWhatItCannotOrMayNotRead) {
  const std::string plain = write("plain.json", "type: any");
  write("back.json", "type: any, definitions: {N: {$importdefs: ./main.json}}");
  dir.write("broken.json", "{");
  const Options options{.allowImport = true, .externalSchemas = {{"key", schema_of("type: any")}}};
  const std::string uses_root = "$root: '#/definitions/Test', ";
  const std::pair<std::string, std::string> cases[] = {
      {uses_root + "$import: plain.json", ""},
      {uses_root + "$import: key", ""},
      {uses_root + "$import: 'urn:test'", ""},
      {uses_root + "$importdefs: plain.json", "REF_NOT_FOUND /$root"},
      {"type: any, $import: gone.json", "REF_NOT_FOUND /$import"},
      {"type: any, $import: 'https://example.com/plain.json'", "REF_NOT_FOUND /$import"},
      {"type: any, $import: '" + plain + "'", "REF_NOT_FOUND /$import"},
      {"type: any, $import: broken.json", "INVALID_TYPE /$import"},
      {"type: any, $import: [plain.json]", "KEYWORD_INVALID_TYPE /$import"},
      {"type: any, $import: back.json", "REF_CIRCULAR /definitions/N/$importdefs"},
  };
  for (const auto& [members, faults] : cases) {
    EXPECT_EQ(faultsOfFile(members, options), faults) << members;
  }
  // The same import is not found without allowImport, although plain.json is still there.
  EXPECT_EQ(faultsOfFile("type: any, $import: plain.json", {}), "REF_NOT_FOUND /$import");
}

TEST_F(StructureImport, StopsImportsThatMultiply) {
  Options options{.allowImport = true};
  // Each schema imports the next one twice, so full expansion would make 2 copies at the first
  // level, 1024 at the tenth and 2^50 in the end. A limit has to stop this early.
  for (int level = 0; level < 50; ++level) {
    const std::string next = "{$import: s" + std::to_string(level + 1) + "}";
    options.externalSchemas['s' + std::to_string(level)] =
        schema_of("type: any, definitions: {A: " + next + ", B: " + next + "}");
  }
  EXPECT_TRUE(
      faults_of(schema_of("type: any, $import: s0"), options).starts_with("MAX_DEPTH_EXCEEDED"));
}

}  // namespace
}  // namespace jsonstructure
