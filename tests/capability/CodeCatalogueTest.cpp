/*
 * Scans the project's sources for finding codes and expects the catalogue to have a text for each
 * one.
 */
#include "capability/CodeCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "io/Files.h"
#include "regex/Pattern.h"

namespace {

namespace fs = std::filesystem;

// A code is the text that follows a severity, or that a finding of one is made from.
std::vector<std::string> codes_in(std::string_view source) {
  static const regex::Pattern code(
      R"re((?:Severity::\w+,|\b(?:error|warning|warn|info)\()\s*"([a-z0-9]+(?:-[a-z0-9]+)+)")re");
  std::vector<std::string> codes;
  while (const auto groups = code.find(source)) {
    codes.emplace_back((*groups)[1]);
    // Leaves the code itself at the front, so the search goes on behind its severity and cannot
    // match the same place again.
    source.remove_prefix((*groups)[1].data() - source.data());
  }
  return codes;
}

TEST(CodeCatalogueTest, KnowsEveryCodeInTheSources) {
  const vostrela::capability::CodeCatalogue catalogue;
  int found = 0;
  for (const auto& file : fs::recursive_directory_iterator(VOSTRELA_SOURCE_DIR "/src")) {
    if (!file.is_regular_file()) continue;
    for (const std::string& code : codes_in(io::read_file(file.path()))) {
      ++found;
      // A code that is unknown and one whose text is empty both fail.
      EXPECT_NE(catalogue.find(code).value_or(""), "") << code << " of " << file.path();
    }
  }
  // Without any match the loop would check nothing and pass.
  EXPECT_GT(found, 0);
}

}  // namespace
