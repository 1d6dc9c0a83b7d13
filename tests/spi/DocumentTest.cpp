/*
 * Checks how a document is made from text and what it keeps. The format is settled first, from
 * hint, path or content; then the text is parsed into a tree with a source map, or handed to an
 * enricher for markup. Copies share that tree, and equality compares contents but not the attached
 * parse result.
 */
#include "spi/Document.h"

#include <gtest/gtest.h>

#include "errors/Errors.h"
#include "json/Errors.h"
#include "spi/Formats.h"
#include "support/Helpers.h"
#include "support/Printers.h"

namespace vostrela::spi {
namespace {

using support::message_of;
using Text = std::optional<std::string>;

TEST(Formats, NormalizesWithoutTrimming) {
  // Blank names count as absent, but a name with a space in front is left as it is. `xhtml` stays
  // a name of its own here, although a path that ends in `.xhtml` gives `html`.
  const std::pair<Text, Text> cases[] = {
      {"MD", "markdown"}, {"Htm", "html"}, {"YML", "yaml"}, {"XHTML", "xhtml"},
      {" json", " json"}, {"   ", {}},     {"", {}},        {{}, {}},
  };
  for (const auto& [name, canonical] : cases) EXPECT_EQ(Formats::normalize(name), canonical);
}

TEST(Document, TakesTheFormatFromHintThenExtensionThenText) {
  // A blank hint gives way to the path, and an unhelpful path to the text. In `a.json/b` the dot
  // belongs to a directory, so `x` decides and falls to yaml. Two spaces after `<!DOCTYPE` are
  // enough to make the text xml instead of html.
  const struct {
    const char* content;
    Text hint;
    Text path;
    const char* format;
  } cases[] = {
      {"{}", "YML", "a.json", "yaml"},
      {"{}", "md", {}, "markdown"},
      {"{}", " ", "a.YAML", "yaml"},
      {"{}", {}, "a.yml", "yaml"},
      {"1", {}, "a.Json", "json"},
      {"<html/>", {}, "a.xml", "xml"},
      {"x", {}, "a.markdown", "markdown"},
      {"x", {}, "a.xhtml", "html"},
      {"x", {}, "a.htm", "html"},
      {"x", {}, "a.json/b", "yaml"},
      {" \n[1]", {}, "a.txt", "json"},
      {"<!DocType HTML>", {}, {}, "html"},
      {"\u2003<HTML>", {}, {}, "html"},
      {"<?xml version='1.0'?><html/>", {}, {}, "xml"},
      {"<!DOCTYPE  html><html/>", {}, {}, "xml"},
      {"# Title", {}, {}, "yaml"},
  };
  for (const auto& [content, hint, path, format] : cases) {
    EXPECT_EQ(Document::fromString(content, hint, path).format(), format) << content;
  }
}

TEST(Document, TheConstructorFillsInWhatIsAbsent) {
  // Without content there is no root, yet the source map can still be asked and finds nothing.
  const Document bare({}, " ", "README.MD");
  EXPECT_EQ(bare.format(), "markdown");
  EXPECT_FALSE(bare.root());
  EXPECT_EQ(bare.sourceMap().resolve("$"), std::nullopt);
  EXPECT_EQ(Document({}, {}, "README").format(), std::nullopt);
}

TEST(Document, CopiesShareTheTreeAndKeepItAlive) {
  std::optional original = Document::fromString(R"({"name": "a long enough value"})", {}, {});
  const Document copy = *original;
  // Equal addresses show that the copy shares the members; equal values would not.
  EXPECT_EQ(copy.root()->members().data(), original->root()->members().data());
  // From here on, the copy is the only owner, so the reads below depend on it.
  original.reset();
  EXPECT_EQ((*copy.root())["name"].asString(), "a long enough value");
  EXPECT_EQ(copy.sourceMap().resolve("$.name"), (SourceRange{0, 9, 0, 9}));
}

TEST(Document, EqualityLooksAtTheTreeAndNotAtTheText) {
  const Document document = Document::fromString("<r a='1'/>", {}, {});
  EXPECT_EQ(document, Document::fromString("<r a='1'></r>", {}, {}));
  EXPECT_NE(document, Document::fromString("<r a='2'/>", {}, {}));
}

TEST(Document, MarkupGoesToItsEnricher) {
  const Document document = Document::fromString("# Title\n", {}, "a.md");
  EXPECT_TRUE((*document.root())["document"].isObject());
  EXPECT_EQ(document.metadata(), (Document::Metadata{{"raw.content", "# Title\n"}}));
}

TEST(Document, CarriesAParseResultThatTakesNoPartInEquality) {
  const Document projection({}, "html", {});
  EXPECT_EQ(projection.rawContent(), std::nullopt);
  EXPECT_EQ(projection.parseResult<int>(), nullptr);

  // The result is stored with its type: asking for an `int` finds the 7, asking for a string gives
  // null.
  const Document enriched = Document(projection).enriched("<p>", 7);
  EXPECT_EQ(enriched.rawContent(), "<p>");
  EXPECT_EQ(*enriched.parseResult<int>(), 7);
  EXPECT_EQ(enriched.parseResult<std::string>(), nullptr);
  EXPECT_EQ(enriched, Document({}, "html", {}, {}, {{"raw.content", "<p>"}}));
}

TEST(Document, FailuresHaveTheirKindMessageAndCause) {
  // The content is checked before the format, so blank text with an unknown format reports the
  // text.
  EXPECT_EQ(
      message_of<errors::InvalidArgumentError>([] { Document::fromString(" \n", "txt", {}); }),
      "Document content must not be null or blank");
  EXPECT_EQ(message_of<errors::InvalidArgumentError>([] { Document::fromString("x", "TXT", {}); }),
            "Unknown format: txt");
  for (const std::string format : {"json", "yaml", "xml"}) {
    try {
      // The one text is malformed in all three formats. Reaching the next line means that nothing
      // was thrown.
      Document::fromString("a: [", format, {});
      ADD_FAILURE() << format;
    } catch (const errors::IoError& error) {
      EXPECT_EQ(error.message(), "Failed to parse content as " + format);
      EXPECT_THROW(std::rethrow_exception(error.cause()), json::ParseError);
    }
  }
}

}  // namespace
}  // namespace vostrela::spi
