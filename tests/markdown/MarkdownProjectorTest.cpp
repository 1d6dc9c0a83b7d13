/*
 * Pins how markdown text becomes a JSON tree, which source lines the tree's objects get, and which
 * texts are refused. expect_projection() compares the 'document' member of the root with a tree
 * written in YAML, while expect_lines() asks a Projection for the start lines of one kind of
 * object. Both repeat each text with CR LF line ends, which must change nothing. The enricher
 * tests at the end cover limits on nesting, memory and time.
 */
#include "Validating.h"
#include "errors/Errors.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "json/Writer.h"
#include "markdown/MarkdownDocumentEnricher.h"
#include "markdown/projection/InlineText.h"
#include "markdown/projection/Projection.h"
#include "support/Helpers.h"

namespace vostrela::markdown {
namespace {

using support::repeat;
using LineNumbers = std::vector<int>;

/// Compares texts, since the order of the members counts too.
void expect_projection(const std::string& content, const std::string& yaml) {
  // Both trees go through the same writer, so a difference in the texts is one of content or
  // member order, not of layout.
  const json::Tree expected = json::read_yaml(yaml);
  for (const std::string& twin : {content, with_crlf(content)}) {
    EXPECT_EQ(json::write_pretty((*document_of(twin).root())["document"]),
              json::write_pretty(expected.root()));
  }
}

// The member pointer selects headings, links or code blocks, so one loop serves them all. An empty
// list of lines means that no such object may be found.
void expect_lines(std::span<const json::Value> (Projection::*objects)() const,
                  std::initializer_list<std::pair<std::string, LineNumbers>> cases) {
  for (const auto& [content, expected] : cases) {
    for (const std::string& twin : {content, with_crlf(content)}) {
      const spi::Document document = document_of(twin);
      const Projection projection(document);
      LineNumbers lines;
      for (const json::Value& object : (projection.*objects)()) {
        lines.push_back(projection.rangeFor(object).startLine);
      }
      EXPECT_EQ(lines, expected) << twin;
    }
  }
}

// Two nested quotes leave only the heading inside them. The rules, the indented code, the HTML and
// the link definition give no block, and the unclosed last fence gives an empty one. The anchor
// loses what is not ASCII: 'Über C++ x' becomes 'ber-c-x'.
TEST(MarkdownProjector, ProjectsBlocksFlattensQuotesAndSkipsTheRest) {
  expect_projection(R"(---
tags: [a]
---
> > Über *C++* `x`
> > ---

***

    indented

<div>

[unused]: x

~~~ sh \* &amp;
a

~~~
```
)",
                    R"(
blocks:
  - {type: heading, level: 2, text: Über C++ x, anchor: ber-c-x}
  - {type: code-block, language: "sh * &", content: "a\n\n"}
  - {type: code-block, language: "", content: ""}
frontmatter: {tags: [a]}
)");
  expect_projection("<!-- nothing -->", "{blocks: [], frontmatter: null}");
}

// The item's text joins 'one' and 'two' with a line feed. The nested list and the quote do not add
// to it, though the quoted paragraph is among the item's blocks, and the first paragraph, which
// has no text, leaves no empty line.
TEST(MarkdownProjector, AnItemsTextIsThatOfItsOwnParagraphs) {
  expect_projection(R"(3) <b></b>

   one
   + inner

   > quoted

   two
4)
)",
                    R"yaml(
blocks:
  - type: list
    ordered: true
    marker: ")"
    startNumber: 3
    items:
      - text: "one\ntwo"
        blocks:
          - {type: paragraph, text: "", links: []}
          - {type: paragraph, text: one, links: []}
          - type: list
            ordered: false
            marker: +
            items: [{text: inner, blocks: [{type: paragraph, text: inner, links: []}]}]
          - {type: paragraph, text: quoted, links: []}
          - {type: paragraph, text: two, links: []}
      - {text: "", blocks: []}
frontmatter: null
)yaml");
}

TEST(MarkdownProjector, ProjectsTheLinksOfParagraphs) {
  expect_projection(R"([empty]() *[a `b`](#c)* <a href="x">
[![alt](i.png)](<d\_&amp; e>) <https://f> [g] [h](HTTP://i)

[g]: http://j
)",
                    R"(
blocks:
  - type: paragraph
    text: empty a b alt https://f g h
    links:
      - {target: "#c", text: a b, kind: internal-anchor}
      - {target: d_& e, text: alt, kind: relative}
      - {target: "https://f", text: "https://f", kind: external}
      - {target: "http://j", text: g, kind: external}
      - {target: "HTTP://i", text: h, kind: relative}
frontmatter: null
)");
}

// Each space gives its own hyphen, without trimming or merging, so ' A  b' starts as '-a--b'.
// Lower-casing comes before the ASCII filter, otherwise the last case would give an empty slug.
TEST(MarkdownProjector, SlugsKeepAsciiLettersDigitsAndHyphens) {
  const std::pair<const char*, const char*> cases[] = {
      {"Getting Started", "getting-started"},
      {" A  b_c-1 (x) ", "-a--bc-1-x-"},
      {"?!", ""},
      {"\u212A\u0130é", "ki"},  // two capitals whose lower case is ASCII
  };
  for (const auto& [heading, anchor] : cases) EXPECT_EQ(slugify(heading), anchor);
}

// The frontmatter's range includes both fences. A list item has no range of its own, though the
// blocks in it do.
TEST(MarkdownSourceMap, KnowsTheFrontmatterTheBlocksAndTheLinksOnly) {
  const spi::Document document =
      document_of("---\na: {b: {}}\n---\n# H\n\n- x\n- y\n  - z\n    [l](m)\n");
  const std::string list = "$.document.blocks[1]";
  const std::string inner = list + ".items[1].blocks[1]";
  const std::pair<std::string, std::optional<spi::SourceRange>> cases[] = {
      {"$.document.frontmatter", spi::SourceRange{1, 1, 3, 1}},
      {"$.document.blocks[0]", line_range(4)},
      {list, line_range(6)},
      {list + ".items[1].blocks[0]", line_range(7)},
      {inner, line_range(8)},
      {inner + ".items[0].blocks[0].links[0]", line_range(9)},
      {"$", {}},
      {"$.document", {}},
      {"$.document.blocks", {}},
      {"$.document.blocks[0].text", {}},
      {"$.document.frontmatter.a", {}},
      {"$.document.frontmatter.a.b", {}},
      {list + ".items[0]", {}},
  };
  for (const auto& [path, range] : cases) {
    EXPECT_EQ(document.sourceMap().resolve(path), range) << path;
  }
  // No frontmatter means no range, but an empty mapping still has one.
  EXPECT_EQ(document_of("x").sourceMap().resolve("$.document.frontmatter"), std::nullopt);
  EXPECT_EQ(document_of("---\n{}\n---\n").sourceMap().resolve("$.document.frontmatter"),
            (spi::SourceRange{1, 1, 3, 1}));
}

TEST(MarkdownSourceMap, ALinkIsOnTheLineOfItsOpeningBracket) {
  expect_lines(&Projection::links,
               {
                   {"a\\\n[b](c)  \n[d](e)", {2, 3}},
                   {"[a\nb](c) [d](e)", {1, 2}},
                   {"[a](\nb\n'[t\n]'\n) [c](d)\n[e](f)", {1, 5, 6}},
                   {"> [a](\n> b(c) \"[\"\n> ) [c](d)", {1, 3}},
                   {"[a][b\nc] [d](e)\n\n[b c]: f", {1, 2}},
                   {"[a](b c\n[d](e)\n\n[a]: f", {1, 2}},
                   {"[a]: b\n[c]:\n  d\n  '[e]'\n[a]\n[c]", {5, 6}},
                   {"`[\n&lt;` <i a='[\n'> \\[\n&#91; &rsqb; \\&lt;\n<http://a[>\n[b](c)", {5, 6}},
                   {"![a\n[b](c)](\nd) [![e](f)\n](g)", {2, 3}},
                   {"- a\nlazy [b](\n c)\r[d](e)", {2, 4}},
               });
}

TEST(MarkdownSourceMap, ABlockStartsAfterTheDefinitionsBeforeIt) {
  expect_lines(&Projection::headings, {
                                          {"[a]: b\n[c]: <d> 'e\nf'\nTitle\n===\nx", {4}},
                                          {"> [a]: b\n> 'no title' x\n> ---", {2}},
                                          {"[a]:\n===", {1}},
                                          {"[a]:\n===\n\nx", {1}},
                                          {"[a]: b c\nTitle\n===", {1}},
                                      });
  EXPECT_EQ(document_of("[a]: b\nx").sourceMap().resolve("$.document.blocks[0]"), line_range(2));
}

// A fence indented by four columns neither opens nor closes a block, and one followed by a word
// does not close it. In the sixth case the tab after '>' fills three columns, one of which belongs
// to the quote, so the two left are too few for indented code.
TEST(MarkdownProjector, TellsFencedCodeFromIndentedCodeThatLooksLikeIt) {
  expect_lines(&Projection::codeBlocks, {
                                            {"    ```\n    a\n    ```", {}},
                                            {"\t~~~ sh", {}},
                                            {"```\n    ```\n```", {1}},
                                            {"```sh\n```sh", {1}},
                                            {"```\n```sh", {1}},
                                            {"a\n\n>\t- ~~~ \n", {3}},
                                            {"\uFEFF```", {1}},
                                        });
}

// The frontmatter here is broken YAML, which does not stop the enrichment. The raw text keeps its
// CR LF ends, and the format is markdown whatever the file name says.
TEST(MarkdownDocumentEnricher, KeepsTheTextAsItWasAndRefusesABlankOne) {
  const MarkdownDocumentEnricher enricher;
  EXPECT_EQ(enricher.enrich(" \n", "a.md"), std::nullopt);
  const auto document = enricher.enrich("---\r\n[\r\n---\r\n", "a.txt");
  EXPECT_EQ(document->format(), "markdown");
  EXPECT_EQ(document->sourcePath(), "a.txt");
  EXPECT_EQ(document->metadata(),
            (spi::Document::Metadata{{"raw.content", "---\r\n[\r\n---\r\n"}}));
}

// Quotes, emphasis and images add no depth to the tree, but each list level adds four: the list,
// its items, the item and its blocks. With root, document and outer blocks around them and a
// paragraph with its links inside, 248 lists reach 3 + 992 + 3 = 998 levels for a link, while 249
// reach 3 + 996 + 2 = 1001 even without one.
TEST(MarkdownDocumentEnricher, DeepTextsAreProjectedOrRefused) {
  constexpr int kDeep = 100'000;
  for (const std::string& content :
       {repeat(">", kDeep) + "[a](b)", repeat("*", kDeep) + "[a](b)" + repeat("*", kDeep),
        repeat("![", kDeep) + "[a](b)" + repeat("](c)", kDeep), repeat("- ", 248) + "[a](b)"}) {
    const spi::Document document = document_of(content);
    EXPECT_EQ(Projection(document).links().size(), 1u);
    EXPECT_NO_THROW(json::copy_tree(*document.root()));
  }
  for (const std::string& content :
       {repeat("- ", kDeep) + "a", repeat("- ", 249) + "a",
        "---\na: " + support::nested("[", "]", json::kMaxNesting - 2) + "\n---\n"}) {
    EXPECT_EQ(support::message_of<errors::IoError>([&] { document_of(content); }),
              "Failed to parse content as markdown: nesting is deeper than 1000 levels");
  }
}

// Either all 5000 references become links or the text is refused; a shorter list of links is not
// an accepted outcome. With the long target, the targets of the links would come to 500 million
// characters.
TEST(MarkdownDocumentEnricher, ResolvesEveryReferenceLinkOrFails) {
  const auto references = [](std::size_t target_size) {
    return repeat("[a] ", 5000) + "\n\n[a]: " + repeat("b", target_size);
  };
  const spi::Document document = document_of(references(100));
  EXPECT_EQ(Projection(document).links().size(), 5000u);
  EXPECT_EQ(support::message_of<errors::IoError>([&] { document_of(references(100'000)); }),
            "Failed to parse content as markdown: the reference links need too much memory");
}

// The second text has 100,000 open lists followed by 100,000 line ends, so matching each line
// against each list would take ten billion steps.
TEST(MarkdownDocumentEnricher, GivesUpOnTextsThatTakeQuadraticTime) {
  for (const std::string& content :
       {repeat("![[]()", 200'000), repeat("- ", 100'000) + "a" + repeat("\n", 100'000)}) {
    EXPECT_EQ(support::message_of<errors::IoError>([&] { document_of(content); }),
              "Failed to parse content as markdown: the text takes too much time for its size");
  }
}

}  // namespace
}  // namespace vostrela::markdown
