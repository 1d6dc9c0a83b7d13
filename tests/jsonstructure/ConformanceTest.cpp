// The language's shared test assets and samples. Their SOURCE.md says what each folder expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Schemas.h"
#include "io/Files.h"
#include "json/Builder.h"

namespace jsonstructure {
namespace {

using Path = std::filesystem::path;

// Must stay above the two paths below, which are built from it during initialization in order of
// definition.
const Path kData = VOSTRELA_DATA_DIR "/json-structure";
const Path kSchemas = kData / "sdk-test-assets/schemas";
const Path kInstances = kData / "sdk-test-assets/instances";
// Strict formats turn a malformed format value into a finding, and imports have to be allowed for
// assets that use them.
const Options kOptions{.strictFormatValidation = true, .allowImport = true};

json::Tree read(const Path& file) { return json::read_json(io::read_file(file)); }

// Walks subfolders too, in no fixed order. A folder that does not exist makes the iterator throw.
std::vector<Path> files_in(const Path& folder) {
  std::vector<Path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // An empty folder would let the loops of the tests pass without checking anything.
  EXPECT_FALSE(files.empty()) << folder;
  return files;
}

// The path goes along with the tree so that relative imports have a folder to start from.
Findings check_schema(const Path& file) {
  const json::Tree schema = read(file);
  return validate_schema(schema.root(), kOptions, file);
}

/// Without the members that describe the case. A value that is no object stands under "value".
Findings check_instance(const Path& file, const Path& schema) {
  const json::Tree asset = read(file);
  std::vector<json::Member> members;
  for (const json::Member& member : asset.root().members()) {
    // Names with a leading underscore, such as _expectedError, describe the case and would
    // otherwise count as unknown properties.
    if (!member.name.starts_with('_')) members.push_back(member);
  }
  json::Builder builder;
  // Unwraps just a lone "value": {"_expectedError": "X", "value": 5} is validated as 5, but an
  // object with a further member stays whole.
  const bool is_wrapped = members.size() == 1 && members[0].name == "value";
  return InstanceValidator(read(schema), kOptions, schema)
      .validate(is_wrapped ? members[0].value : builder.object(members));
}

// Compares the start of the code, so "SCHEMA_REF_" accepts any code of that family.
bool has_code(const Findings& findings, std::string_view start) {
  return std::ranges::any_of(findings, [&](auto& found) { return found.code.starts_with(start); });
}

// Warnings do not count, so a schema that merely draws warnings passes as free of errors.
bool has_error(const Findings& findings) {
  return std::ranges::count(findings, Severity::Error, &Finding::severity) > 0;
}

class JsonStructureAssets : public testing::Test {
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so files_in never meets the missing
    // folder.
    if (!io::file_exists(kData)) GTEST_SKIP() << kData << " is not there";
  }
};

// An invalid schema needs at least one error, whichever it is. A schema under "validation" must
// give an empty summary, which is stricter than having no error.
TEST_F(JsonStructureAssets, SchemasGetTheirVerdicts) {
  for (const Path& file : files_in(kSchemas / "invalid")) {
    EXPECT_TRUE(has_error(check_schema(file))) << file;
  }
  for (const Path& file : files_in(kSchemas / "validation")) {
    EXPECT_EQ(summary_of(check_schema(file)), "") << file;
  }
  for (const Path& file : files_in(kSchemas / "warnings")) {
    const Findings found = check_schema(file);
    EXPECT_FALSE(has_error(found)) << file << summary_of(found);
    // Compares two booleans, so the warning must appear for files with this ending and must be
    // absent for the others.
    EXPECT_EQ(has_code(found, "SCHEMA_EXTENSION_KEYWORD_NOT_ENABLED"),
              file.string().ends_with("without-uses.struct.json"))
        << file;
  }
}

TEST_F(JsonStructureAssets, SamplesAreValid) {
  for (const Path& file : files_in(kData / "primer-samples")) {
    const Path schema = file.parent_path() / "schema.struct.json";
    // The schema lies in the same folder as its samples, so the walk meets it too; it is then
    // checked as a schema.
    const Findings found = file == schema ? check_schema(file) : check_instance(file, schema);
    EXPECT_FALSE(has_error(found)) << file << summary_of(found);
  }
}

TEST_F(JsonStructureAssets, InvalidInstancesFail) {
  for (const Path& file : files_in(kInstances / "invalid")) {
    const Path sample = kData / "primer-samples/core" / file.parent_path().filename();
    // Asking for an INSTANCE_ code keeps a fault in the schema from passing as proof that the
    // instance was rejected.
    EXPECT_TRUE(has_code(check_instance(file, sample / "schema.struct.json"), "INSTANCE_")) << file;
  }
  for (const Path& file : files_in(kInstances / "validation")) {
    // The += appends to the file name without a separator, so the folder "x" leads to
    // "x.struct.json".
    const Path schema = kSchemas / "validation" / (file.parent_path().filename() += ".struct.json");
    // Read again because check_instance drops the underscored members, among them the expected
    // code.
    const json::Tree asset = read(file);
    const Findings found = check_instance(file, schema);
    EXPECT_TRUE(has_code(found, asset.root()["_expectedError"].asString()))
        << file << summary_of(found);
  }
}

TEST_F(JsonStructureAssets, AdversarialCasesEnd) {
  const std::map<std::string, std::string> must_fail = {
      {"ref-to-nowhere", "SCHEMA_REF_"},
      {"malformed-json-pointer", "SCHEMA_REF_"},
      {"self-referencing-extends", "SCHEMA_EXTENDS_CIRCULAR"},
      {"extends-circular-chain", "SCHEMA_EXTENDS_CIRCULAR"},
  };
  for (const auto& [name, code] : must_fail) {
    EXPECT_TRUE(has_code(check_schema(kSchemas / "adversarial" / (name + ".struct.json")), code))
        << name;
  }
  // Pairs each schema with each instance and ignores the findings: what counts is that validation
  // returns without throwing.
  for (const Path& schema : files_in(kSchemas / "adversarial")) {
    for (const Path& file : files_in(kInstances / "adversarial")) check_instance(file, schema);
  }
}

}  // namespace
}  // namespace jsonstructure
