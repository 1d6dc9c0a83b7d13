/*
 * Checks the findings of the HTML validator: their codes, order, paths and ranges, what each
 * profile adds, and how local files are looked for. The two validate overloads create a validator
 * for the given profile and run it on a document or on source without a location. A document with
 * a location also has its references looked up on disk, so those tests pass a path inside a
 * TempDir.
 */
#include <gtest/gtest.h>

#include "html/HtmlValidatorFactory.h"
#include "json/Builder.h"
#include "support/Helpers.h"
#include "support/Printers.h"
#include "support/TempDir.h"

namespace vostrela::html {
namespace {

using enum spi::Severity;
using namespace std::string_literals;
using spi::Diagnostics;
using spi::SourceRange;
using Texts = std::vector<std::string>;

// Several checks report at this path whichever element is at fault, so the range is what tells the
// element.
const std::string kNodes = "$.document.nodes";

Diagnostics validate(const spi::Document& document, spi::PropertyValue profile = {}) {
  const spi::ValidatorConfig config({{"profile", std::move(profile)}});
  return HtmlValidatorFactory().create(config)->validate(document);
}

Diagnostics validate(const std::string& source, spi::PropertyValue profile = {}) {
  return validate(spi::Document::fromString(source, "html", std::nullopt), std::move(profile));
}

Texts codes(const Diagnostics& found) {
  Texts texts;
  for (const spi::Diagnostic& diagnostic : found) texts.push_back(*diagnostic.code);
  return texts;
}

// Covers a tag of the given length at the start of a line; the end column lies one past it.
SourceRange line(int number, int length) { return {number, 1, number, 1 + length}; }

TEST(HtmlValidator, ReportsEveryFindingInOrder) {
  const support::TempDir dir;
  const std::string source =
      "<h1 id=a></h1>\n"
      "<h3 onClick=x online id=a></h3>\n"
      "<a href=javascript:x target=_blank></a>\n"
      "<a href=#b></a>\n"
      "<img src='no.png?v=1' style>\n"
      "<form><input type=HIDDEN>\n"
      "<select></select></form>\n"
      "<table></table>\n"
      "<script></script>";
  const Diagnostics expected = {
      {ERROR, "html-duplicate-id", "Duplicate id 'a' on element <h3>", kNodes, line(2, 26)},
      {ERROR, "html-inline-event-handler", "Inline event handler 'onclick' is not allowed", kNodes,
       line(2, 26)},
      {ERROR, "html-inline-event-handler", "Inline event handler 'online' is not allowed", kNodes,
       line(2, 26)},
      {ERROR, "html-javascript-url", "javascript: URL is not allowed on <a>", kNodes, line(3, 35)},
      {ERROR, "html-script-disallowed", "<script> is not allowed by the current profile",
       "$.document.scripts", line(9, 8)},
      {WARN, "html-form-field-unlabeled", "Form field <select> has no associated <label>",
       "$.document.forms[0].fields[1]", line(7, 8)},
      {WARN, "html-heading-order", "Heading level jumps from h1 to h3", "$.document.headings[1]",
       line(2, 26)},
      {WARN, "html-broken-fragment", "Anchor link '#b' does not resolve to any element id",
       "$.document.links[1]", line(4, 11)},
      {WARN, "html-img-missing-alt", "<img> element is missing alt attribute", kNodes, line(5, 28)},
      {WARN, "html-target-blank-noopener",
       R"(target="_blank" requires rel="noopener" (or noreferrer))", kNodes, line(3, 35)},
      {WARN, "html-inline-style-disallowed",
       "Inline style attribute is not allowed by the current profile", kNodes, line(5, 28)},
      {WARN, "html-missing-local-asset", "Local asset 'no.png?v=1' does not exist", kNodes,
       line(5, 28)},
      {WARN, "html-table-missing-headers", "<table> has no header cells (<th>)",
       "$.document.tables[0].headers", line(8, 7)},
  };
  const auto document = spi::Document::fromString(source, {}, dir.path() + "/a.html");
  EXPECT_EQ(validate(document, "embedded-ui"s), expected);
}

TEST(HtmlValidator, TellsEachFaultFromItsNearestSoundMarkup) {
  // Ids are compared exactly for duplicates and anchors, and a template's content counts too. A
  // heading is compared with the one before it, so a page may start at h3 and drop to h1 freely.
  // An anchor finds an id or the name of an a element, but not the name of an input, and is not
  // percent-decoded.
  const struct {
    std::string code;
    // In javascript: URLs, leading blanks and control characters are skipped, and tabs and line
    // breaks are removed anywhere. Other characters in front, such as a no-break space, make it a
    // different address.
    Texts faulty;
    // The source with a NUL character needs its s suffix, as a plain literal would end the string
    // there.
    Texts sound;
  } cases[] = {
      {"html-duplicate-id",
       {"<html id=a><p id=a>", "<p id=a><template><p id=a>"},
       {"<p id=a><p id=A><p id='a '>", "<p id><p id=''>"}},
      {"html-heading-order",
       {"<h1></h1><h3></h3><h4></h4>", "<h3></h3><h1></h1><h3></h3>"},
       {"<h3></h3><h4></h4><h4></h4><h1></h1>"}},
      {"html-broken-fragment",
       {"<a href=#top></a><p id=Top><input name=top>", "<link href=#a%20b><p id='a b'>"},
       {"<a href=#top></a><a name=top></a>", "<a href=#a></a><p id=a>", "<a href=#>",
        "<a href=page#a>", "<area href=#a>"}},
      {"html-img-missing-alt", {"<img>", "<image>"}, {"<img alt>"}},
      {"html-form-field-unlabeled",
       {"<form><label><input></label>", "<form><input type=' submit'>",
        "<label for></label><form><textarea>", "<label></label><form><input id=' '>"},
       {"<input>", "<form><input type=Submit><input type=button>",
        "<form><input id=Email></form><label for=' email '>"}},
      {"html-table-missing-headers",
       {"<table><tr><th><table><tr><td>"},
       {"<table><tr><td><table><tr><th>"}},
      {"html-inline-event-handler", {"<p hidden hidden onclick=x>"}, {"<p data-onclick=x>"}},
      {"html-javascript-url",
       {"<area href=JavaScript:x>", "<iframe src=javascript:x>", "<form action=javascript:>",
        "<a href=' \x01 javascript:x'>", "<a href='ja\tva&#10;scr\r\nipt&colon;x'>",
        "<a href='&#1;\x02&#106;avascript:&#0;'>", "<a b b=\x01 href=\x01javascript:x>"},
       {"<a href='java script:x'>", "<a href='java\x01script:x'>", "<a href='\uFFFDjavascript:x'>",
        "<a href='\0javascript:x'>"s, "<a href='\u00A0javascript:x'>", "<a src=javascript:x>",
        "<link href=javascript:x>"}},
      {"html-target-blank-noopener",
       {"<a target=' _BLANK '>", "<area target=_blank rel=nofollow>"},
       {"<a target=_blank rel='x NoOpener'>", "<a target=_blank rel=noreferrer>",
        "<a target=_self>", "<form target=_blank>"}},
  };
  for (const auto& [code, faulty, sound] : cases) {
    for (const std::string& source : faulty) {
      // Compares the whole list, so a source must trip its own check once and no other.
      EXPECT_EQ(codes(validate(source)), Texts{code}) << source;
    }
    for (const std::string& source : sound) EXPECT_EQ(validate(source), Diagnostics{}) << source;
  }
}

TEST(HtmlValidator, FollowsTheProfile) {
  // Only a whole document has a body with a place of its own.
  const std::string source = "\n<body onload=x style><script></script>";
  const struct {
    spi::PropertyValue profile;
    bool isFragment;
    Texts further;
  } cases[] = {
      {{}, false, {}},
      {7, false, {}},
      {" email"s, false, {}},
      {"document"s, false, {"html-missing-lang", "html-missing-title"}},
      {"fragment"s, true, {}},
      {"EMAIL"s, false, {"html-script-disallowed"}},
      {"embedded-ui"s, true, {"html-script-disallowed", "html-inline-style-disallowed"}},
  };
  for (const auto& [profile, is_fragment, further] : cases) {
    Diagnostics found = validate(source, profile);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().range, is_fragment ? line(1, 0) : line(2, 21));
    found.erase(found.begin());
    EXPECT_EQ(codes(found), further);
  }
}

TEST(HtmlValidator, RequiresALanguageAndATitleOfADocument) {
  // Both findings point at the 14 characters of the html tag. An empty lang and a title of blanks
  // count as missing.
  EXPECT_EQ(validate("<html lang=''><title> \n</title>", "document"s),
            (Diagnostics{
                {WARN, "html-missing-lang", "Document profile requires lang attribute on <html>",
                 "$.document.lang", line(1, 14)},
                {WARN, "html-missing-title", "Document profile requires a non-empty <title>",
                 "$.document.title", line(1, 14)},
            }));
  // A lang of one blank passes, unlike an empty one, and a title counts outside the head too.
  EXPECT_EQ(validate("<html lang=' '><p><title>a</title>", "document"s), Diagnostics{});
}

TEST(HtmlValidator, LooksForAssetsNextToThePage) {
  const support::TempDir dir;
  for (const char* name : {"docs/page.html", "docs/my file.html", "docs/50%25.png", "up.css"}) {
    dir.write(name, "");
  }
  const auto check = [&](const std::string& source) {
    return codes(validate(spi::Document::fromString(source, {}, dir.path() + "/docs/index.html")));
  };
  // Query and fragment are cut off, and .. is resolved on the text alone, as the folder named no
  // does not exist. A name is tried percent-decoded and as written: my%20file.html finds the file
  // with a blank, 50%25.png the file of exactly that name. An empty reference, another host or a
  // scheme is not looked up.
  const Texts sound = {"page.html#a?b",
                       "page.html?a#b",
                       "page.html/",
                       "no/../../up.css",
                       ".",
                       dir.path() + "/up.css",
                       "my%20file.html",
                       "50%25.png",
                       "",
                       "?q=1",
                       "//host/a",
                       "HTTPS://host/a",
                       "tel:123",
                       "web+app:a"};
  for (const std::string& href : sound)
    EXPECT_EQ(check("<a href='" + href + "'>"), Texts{}) << href;
  // One letter makes no scheme, so c:no is a path, and /page.html starts at the root of the file
  // system, not at the page. Broken escapes and a path of 200,000 characters are reported as
  // missing instead of throwing.
  const Texts missing = {"<a href=up.css>",
                         "<a href=' page.html'>",
                         "<a href=c:no>",
                         "<a href=page.html%00>",
                         "<a href=%zz>",
                         "<a href='java script:x'>",
                         "<link href=/page.html>",
                         "<script src=no.js>",
                         "<img alt src=page.html href=no>",
                         "<a href=" + support::repeat("a/", 100'000) + ">"};
  for (const std::string& source : missing) {
    EXPECT_EQ(check(source), Texts{"html-missing-local-asset"}) << source.substr(0, 60);
  }
  EXPECT_EQ(check("<iframe src=no></iframe><img alt href=no>"), Texts{});
  // What the security check reads as script is no file, whichever element holds it.
  for (const std::string href : {" javascript:alert(1)", "\x01JavaScript:x", "java\tscr\nipt:x"}) {
    EXPECT_EQ(check("<a href='" + href + "'>"), Texts{"html-javascript-url"}) << href;
  }
  // The javascript: check does not cover link and img, so no finding is left at all.
  EXPECT_EQ(check("<link href=' javascript:x'><img alt src='\tjavascript:x'>"), Texts{});
}

TEST(HtmlValidator, TakesItsTextFromTheMetadataOrAStringRoot) {
  json::Builder builder;
  const json::Tree object = builder.finish(builder.object({}));
  const json::Tree string = builder.finish(builder.string("<img>"));
  // An object without raw content gives no text to check. Where both exist, raw.content wins over
  // the string root, so the table is reported and the img is not.
  EXPECT_EQ(validate(spi::Document(object, "html", {})), Diagnostics{});
  EXPECT_EQ(codes(validate(spi::Document(string, "html", {}))), Texts{"html-img-missing-alt"});
  EXPECT_EQ(codes(validate(spi::Document(string, "html", {}, {}, {{"raw.content", "<table>"}}))),
            Texts{"html-table-missing-headers"});
}

TEST(HtmlValidator, FindsTheOneUnlabelledFieldAmongThousands) {
  // Labels and ids differ in case but still match. There is one field more than labels, and its
  // number comes first, hence fields[0].
  const Diagnostics found = validate(support::numbered("<label for=f", "></label>", 20'000) +
                                     "<form>" + support::numbered("<input id=F", ">", 20'001));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().path, "$.document.forms[0].fields[0]");
}

TEST(HtmlValidator, RefusesFormsThatMultiplyOutOnlyInAFragment) {
  // A whole document drops the forms after the frameset, while a fragment keeps them, nested by
  // the open div: 200 times 20,000 fields.
  const std::string source = "<frameset>" + support::repeat("<form><div></form>", 200) +
                             support::repeat("<input>", 20'000);
  EXPECT_EQ(validate(source), Diagnostics{});
  EXPECT_EQ(support::message_of<errors::IoError>([&] { validate(source, "fragment"s); }),
            "failed to parse the text: Failed to parse content as html: its nested forms repeat "
            "too many fields");
}

}  // namespace
}  // namespace vostrela::html
