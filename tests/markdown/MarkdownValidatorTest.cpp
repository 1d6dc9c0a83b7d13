/*
 * Tests the general markdown checks on headings, links, code blocks, list markers and line layout.
 * The helpers at the top build one expected finding each, and expect_findings() compares them in
 * order, for LF and CR LF texts alike. The later tests call the validator directly, to pin the
 * order of the checks and the places from which it takes the text.
 */
#include "Validating.h"
#include "errors/Errors.h"
#include "json/Readers.h"
#include "support/Helpers.h"

namespace vostrela::markdown {
namespace {

using spi::Diagnostic;
using support::repeat;

Diagnostic skipped(const std::string& expected, const std::string& found, int line) {
  return warning("heading-hierarchy",
                 "Heading level skipped: expected " + expected + " or lower, found " + found,
                 line_range(line));
}

Diagnostic duplicate(const std::string& anchor, int line) {
  return warning("duplicate-anchor", "Duplicate heading anchor: " + anchor, line_range(line));
}

Diagnostic broken(const std::string& target, int line) {
  return warning("broken-internal-link", "Internal link target not found: " + target,
                 line_range(line));
}

Diagnostic no_language(int line) {
  return info("code-block-no-language", "Fenced code block has no language annotation",
              line_range(line));
}

Diagnostic marker(const std::string& expected, const std::string& found, int line) {
  return info("inconsistent-list-marker",
              "Expected list marker '" + expected + "' but found '" + found + "'",
              line_range(line));
}

// The range covers the excess only: a limit of 120 and a length of 123 give columns 121 to 123.
Diagnostic too_long(int limit, int length, int line) {
  return warning("line-too-long",
                 "Line exceeds " + std::to_string(limit) + " characters (found " +
                     std::to_string(length) + ")",
                 spi::SourceRange{line, limit + 1, line, length});
}

// The column is that of the last space, so 'abcé' and two spaces give 6.
Diagnostic trailing(int line, int column) {
  return info("trailing-whitespace", "Trailing whitespace", {line, column, line, column});
}

Diagnostic crowded(int line) {
  return info("no-blank-line-before-heading", "Missing blank line before heading",
              line_range(line));
}

// The first heading may have any level, and later ones are measured against the heading just
// before, even if that one skipped a level itself: h1, h3, h5 gives two findings. Headings without
// letters or digits share the empty anchor. Links ignore case, so '#Set-Up' finds 'Set up', but
// '%20' does not stand for a hyphen.
TEST(MarkdownValidator, ChecksHeadingsAndTheLinksToThem) {
  expect_findings({
      {"### a\n\n# b\n\n## c\n", {}},
      {"# a\n\n### b\n\n- ##### c\n", {skipped("h2", "h3", 3), skipped("h4", "h5", 5)}},
      {"# A B\n\n> # a-b\n\n# ?\n\n# !\n", {duplicate("#a-b", 3), duplicate("#", 7)}},
      {"[a](#Set-Up)\n\n- # Set up\n", {}},
      {"# Set up\n\n[a](#SetUp)\n[b](#set%20up)\n- [c](#)\n",
       {broken("#SetUp", 3), broken("#set%20up", 4), broken("#", 5)}},
  });
}

// The expected bullet is '-' unless the listMarker property names another. Nested and quoted lists
// are checked too, numbered ones are not.
TEST(MarkdownValidator, ChecksCodeBlocksAndBullets) {
  expect_findings({
      {"```sh\n```\n\n    indented\n\n- ~~~\n", {no_language(6)}},
      {"- a\n  + b\n\n1. c\n\n> * d\n", {marker("-", "+", 2), marker("-", "*", 6)}},
  });
  expect_findings({{"* a\n- b\n\n1) c\n", {marker("*", "-", 2)}}},
                  {{"listMarker", std::string("*")}});
}

TEST(MarkdownValidator, MeasuresLinesInUtf16AndExemptsThoseThatCannotWrap) {
  const std::string full = repeat("é", 120);
  expect_findings({
      {full + "\n", {}},
      {"---\na: " + full + "\n---\n" + repeat("\U0001F600", 61),
       {too_long(120, 123, 2), too_long(120, 122, 4)}},
      {" https://" + full + "\n\t|" + full + "\n    + " + full, {}},
      {"    - " + full + "\n    *" + full + "\n\t" + full + "\nHTTP://" + full,
       {too_long(120, 126, 1), too_long(120, 125, 2), too_long(120, 121, 3),
        too_long(120, 127, 4)}},
      {"abcé  \nabcd\t\n \n", {trailing(1, 6), trailing(3, 1)}},
  });
  // The empty line after the final line feed is measured too, which only a negative limit brings
  // to light.
  expect_findings({{"a\n", {too_long(-1, 1, 1), too_long(-1, 0, 2)}}}, {{"lineLength", -1}});
  // A limit given as a string is ignored, otherwise 'abc' would exceed 2.
  expect_findings({{"abc", {}}}, {{"lineLength", std::string("2")}});
}

TEST(MarkdownValidator, WantsABlankLineBeforeHeadingsButNotBeforeComments) {
  expect_findings({
      {"# a\n## b\n\u2003\n## c\nx\n #d\n#e\n", {crowded(2), crowded(7)}},
      {"---\na: 1\n# note\n---\n# a\n", {}},
      {"---\na: 1\n----\n# a\n", {crowded(4)}},
      {"```sh\n# a\n# b\n```\n# c\n~~~sh\nx\n# d", {crowded(5)}},
      {"- ```sh\n  x\n# a\n", {crowded(3)}},
      {"---\na: 1\n---\na\rb\rc\n```sh\n# a\n```\n# b\n", {crowded(8)}},
  });
}

// Findings come check by check rather than by line, with those of the format last.
TEST(MarkdownValidator, ReportsInTheOrderOfItsChecksWithOrWithoutTheEnrichersParse) {
  const std::string content = "---\n- a\n---\n* [a](#b) [c](/d) and more \n# e\n\n### e\n\n```\n";
  const Diagnostics expected{
      error("frontmatter-parse-error", "Frontmatter must be a YAML mapping, found: ARRAY",
            kFileStart),
      skipped("h2", "h3", 7),
      duplicate("#e", 7),
      broken("#b", 4),
      no_language(9),
      too_long(20, 27, 4),
      trailing(4, 27),
      marker("-", "*", 4),
      crowded(5),
      warning("broken-relative-link", "Absolute path not allowed in relative link: /d",
              line_range(4)),
      error("skill-missing-frontmatter",
            "SKILL.md requires YAML frontmatter with 'name' and 'description'", kFileStart),
  };
  const auto validator = validator_with({{"lineLength", 20}, {"format", std::string("skill")}});
  EXPECT_EQ(validator->validate(document_of(content, "a.md")), expected);
  // This document has no tree, only the raw text in its metadata, and must give the same findings.
  EXPECT_EQ(validator->validate({{}, {}, "a.md", {}, {{"raw.content", content}}}), expected);
}

// A JSON string as root is taken as the markdown text itself. An object without raw text is
// reported as having no content.
TEST(MarkdownValidator, TakesAStringRootForTheTextAndNothingElse) {
  const auto validator = validator_with();
  EXPECT_EQ(validator->validate({json::read_json(R"("a ")"), "md", {}}),
            Diagnostics{trailing(1, 2)});
  EXPECT_EQ(validator->validate({json::read_json("{}"), "md", {}}),
            Diagnostics{error("no-content", "Markdown document has no text content", {})});
}

// The timeout is checked when the validator is created, before there is a document.
TEST(MarkdownValidatorFactory, RefusesATimeOutOfZeroEvenWithoutProbing) {
  EXPECT_THROW(validator_with({{"externalLinkTimeout", 0}}), errors::InvalidArgumentError);
}

}  // namespace
}  // namespace vostrela::markdown
