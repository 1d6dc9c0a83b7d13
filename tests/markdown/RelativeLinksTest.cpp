/*
 * Checks links from a page to files, folders and headings in other files, using a temporary
 * directory. The page is validated under the path docs/page.md, which is not written to disk, so
 * targets are resolved from docs. The tests cover how targets are decoded, which ones are looked
 * up, when fragments are compared with headings, and how often a linked file is parsed.
 */
#include <sys/stat.h>

#include "Validating.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace vostrela::markdown {
namespace {

spi::Diagnostic broken(const std::string& message, int line = 1) {
  return warning("broken-relative-link", message, line_range(line));
}

spi::Diagnostic not_found(const std::string& path, int line = 1) {
  return broken("Relative link target not found: " + path, line);
}

spi::Diagnostic no_anchor(const std::string& fragment, const std::string& path, int line = 1) {
  return warning("broken-relative-anchor", "Anchor '#" + fragment + "' not found in " + path,
                 line_range(line));
}

class RelativeLinks : public testing::Test {
 protected:
  Diagnostics validate(const std::string& content) const {
    return validator->validate(document_of(content, dir.path() + "/docs/page.md"));
  }

  // The angle brackets let a target contain characters that would otherwise end it.
  void expectTargets(std::initializer_list<std::pair<std::string, Diagnostics>> cases) const {
    for (const auto& [target, expected] : cases) {
      EXPECT_EQ(validate("[a](<" + target + ">)"), expected) << target;
    }
  }

  support::TempDir dir;
  // One validator serves all calls within a test, so anything it remembered from one call would
  // show in the next.
  std::unique_ptr<spi::Validator> validator = validator_with();
};

// Dots are resolved in the text of the path, since 'nowhere' does not exist. A plus may stand for
// a space or for itself: 'my+notes.md' finds 'my notes.md' and 'c++%20x.md' finds 'c++ x.md'. A
// percent sign without two hex digits is kept. Messages show the target as written, without its
// fragment.
TEST_F(RelativeLinks, LeadToAFileOrAFolder) {
  for (const char* name :
       {"README.md", "docs/my notes.md", "docs/c++ x.md", "docs/100%.md", "docs/sub/a.txt"}) {
    dir.write(name, "");
  }
  expectTargets({
      {"../README.md", {}},
      {"./nowhere/../sub/a.txt", {}},
      {"sub/", {}},
      {"sub/a.txt/", {}},
      {"..", {}},
      {"my%20notes.md", {}},
      {"my+notes.md", {}},
      {"c++%20x.md", {}},
      {"100%.md", {}},
      {"README.md#top", {not_found("README.md")}},
      {"no%20such+file", {not_found("no%20such+file")}},
      {"C:/a.md", {not_found("C:/a.md")}},
      {"sub%00", {broken("Invalid path in relative link: sub%00")}},
      {"/etc#a", {broken("Absolute path not allowed in relative link: /etc")}},
  });
}

TEST_F(RelativeLinks, OnlyPathsOfADocumentWithAPathAreLookedUp) {
  for (const char* target :
       {"mailto:a", "tel:1", "HTTP://a/", "git+ssh://a", "//a/b", "http://a"}) {
    expectTargets({{target, {}}});
  }
  // Without a path for the document there is no folder to start from, so the missing file is not
  // reported.
  EXPECT_EQ(validator->validate(document_of("[a](missing.md)")), Diagnostics{});
}

// Headings in quotes can be linked to, those in list items cannot. An empty fragment passes, and
// fragments of a file that is not markdown are not checked. A file that exists but cannot be read
// as markdown, by its bytes or its depth, has no anchors to offer.
TEST_F(RelativeLinks, FragmentsNameHeadingsOutsideLists) {
  dir.write("docs/a+b c.MARKDOWN", "---\r\n---\r\n> Set up\r\n> ===\r\n\r\n- # Listed\r\n");
  dir.write("docs/notes.txt", "");
  dir.write("docs/latin1.md", "# Top\n\xE9");
  dir.write("docs/deep.md", "# Top\n" + support::repeat("- ", 300) + "a");
  // Opening a pipe without a writer for reading blocks, so the validator must notice that this is
  // not a regular file.
  ASSERT_EQ(::mkfifo((dir.path() + "/docs/pipe.md").c_str(), 0600), 0);
  const std::string guide = "a+b%20c.MARKDOWN";
  expectTargets({
      {guide + "#Set-Up", {}},
      {guide + "#", {}},
      {"notes.txt#top", {}},
      {guide + "#Listed", {no_anchor("Listed", guide)}},
      {"latin1.md#top", {no_anchor("top", "latin1.md")}},
      {"deep.md#top", {no_anchor("top", "deep.md")}},
      {"pipe.md#top", {no_anchor("top", "pipe.md")}},
  });
  // Missing files are reported before missing anchors, whatever their lines, and once for each
  // link.
  EXPECT_EQ(validate("[a](latin1.md#b)\n[c](d)\n\n- [e](d)"),
            (Diagnostics{not_found("d", 2), not_found("d", 4), no_anchor("b", "latin1.md")}));
}

// Parsing the file for each link would not finish.
TEST_F(RelativeLinks, ALinkedFileIsParsedOncePerCallAndAfreshInTheNext) {
  std::string links;
  for (int number = 0; number < 20'000; ++number) {
    const std::string name = std::to_string(number);
    // Each link spells the path differently, so parsing once requires recognizing the file behind
    // the spellings.
    links.append("[a](").append(name).append("/../big.md#heading-").append(name).append(")\n");
  }
  const std::string headings =
      support::numbered("# Heading ", "\n\n" + std::string(35, 'x') + '\n', 20'000);
  dir.write("docs/big.md", headings);
  EXPECT_EQ(validate(links), Diagnostics{});

  dir.write("docs/big.md", headings.substr(headings.find('\n')));
  EXPECT_EQ(validate(links), Diagnostics{no_anchor("heading-19999", "19999/../big.md", 20'000)});
}

}  // namespace
}  // namespace vostrela::markdown
