/*
 * Validates the formatter's output for the sample findings and for an empty list against the SARIF
 * schema from the data folder, then breaks the sound log in several ways to show that the
 * validator would notice.
 */
#include <gtest/gtest.h>

#include "SampleFindings.h"
#include "core/SarifFormatter.h"
#include "io/Files.h"
#include "json/Readers.h"
#include "jsonschema/Schema.h"

namespace vostrela::core {
namespace {

TEST(SarifFormatter, EveryLogIsValidAgainstTheOfficialSchema) {
  const std::string path = VOSTRELA_DATA_DIR "/sarif/sarif-schema-2.1.0.json";
  if (!io::file_exists(path)) GTEST_SKIP() << path << " is not there";
  const ::jsonschema::Schema schema(json::read_json(io::read_file(path)));
  const auto is_valid = [&](const std::string& log) {
    const json::Tree tree = json::read_json(log);
    return schema.isValid(tree.root());
  };

  const std::string log = SarifFormatter().format(sample_findings());
  EXPECT_TRUE(is_valid(log));
  EXPECT_TRUE(is_valid(SarifFormatter().format({})));

  // The validator has to notice each fault that the formatter avoids.
  const std::pair<std::string, std::string> faults[] = {
      {R"("startLine" : 1)", R"("startLine" : 0)"},
      {R"("artifactLocation" : { },)", ""},
      {R"("text" : "one\ntwo/three")", R"("text" : null)"},
      {R"("id" : "rule-3")", R"("id" : "rule-3" }, { "id" : "rule-3")"},
  };
  for (const auto& [sound, faulty] : faults) {
    // Each fault goes into a fresh copy of the log. If the formatter's text changes and the sound
    // part is not found, replace throws std::out_of_range, so a fault cannot silently go untested.
    EXPECT_FALSE(is_valid(std::string(log).replace(log.find(sound), sound.size(), faulty)))
        << sound;
  }
}

}  // namespace
}  // namespace vostrela::core
