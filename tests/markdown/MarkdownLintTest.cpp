#include "support/Program.h"

namespace vostrela::markdown {
namespace {

using MarkdownLint = support::ProgramTest;

TEST_F(MarkdownLint, ChecksTheLinksOfAFileHoweverItIsNamed) {
  copyFixtures("markdown");
  const support::Outcome findings{1,
                                  "WARN [broken-relative-link]: Relative link target not found: "
                                  "docs/gone.md\n"
                                  "WARN [broken-relative-anchor]: Anchor '#usage' not found in "
                                  "docs/guide.md\n\n2 issue(s) found.\n"};
  expectOutcomes({
      {"lint -v markdown README.md", findings},
      {"lint -v markdown docs/../README.md", findings},
      {"lint -v markdown docs/guide.md", support::kClean},
  });
}

}  // namespace
}  // namespace vostrela::markdown
