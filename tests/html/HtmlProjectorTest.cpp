/*
 * Checks the JSON tree that HTML source is projected to: the nested nodes, the flat lists of
 * headings, links, tables, forms and scripts, and the source ranges of their entries. The read
 * helper parses and projects in one step, and expect_member compares one member of the result. The
 * last tests keep its depth and size within bounds.
 */
#include "html/HtmlProjector.h"

#include <gtest/gtest.h>

#include "errors/Errors.h"
#include "html/HtmlDocumentEnricher.h"
#include "json/Readers.h"
#include "json/Writer.h"
#include "support/Helpers.h"
#include "support/Printers.h"

namespace vostrela::html {
namespace {

using spi::SourceRange;
using support::numbered;
using support::repeat;

spi::Document read(const std::string& source) {
  return spi::Document::fromString(source, "html", std::nullopt);
}

/// Compares as text, so that the order of the members counts.
void expect_json(json::Value actual, const std::string& expected) {
  const json::Tree tree = json::read_json(expected);
  EXPECT_EQ(json::write_compact(actual), json::write_compact(tree.root()));
}

void expect_member(const std::string& source, std::string_view name, const std::string& expected) {
  SCOPED_TRACE(source);
  const spi::Document document = read(source);
  expect_json((*document.root())["document"][name], expected);
}

TEST(HtmlProjector, ProjectsAWholeDocument) {
  // The missing html, head and body are supplied and the comment is dropped. An empty id stays
  // among the attributes but gives no id member, and a node's text leaves out its children's: one,
  // not one two.
  const std::string source = "<!-- c --><P ID='' Hidden>one <b id=x>two</b>";
  const spi::Document document = read(source);
  expect_json(*document.root(), R"({"document": {
    "kind": "html-document", "mode": "document", "lang": null, "title": null,
    "nodes": [{"tag": "html", "attributes": {}, "children": [
      {"tag": "head", "attributes": {}, "children": []},
      {"tag": "body", "attributes": {}, "children": [
        {"tag": "p", "text": "one", "attributes": {"id": "", "hidden": ""}, "children": [
          {"tag": "b", "id": "x", "text": "two", "attributes": {"id": "x"}, "children": []}]}]}]}],
    "headings": [], "links": [], "tables": [], "forms": [], "scripts": []}})");
  EXPECT_EQ(document.format(), "html");
  EXPECT_EQ(document.metadata(),
            (spi::Document::Metadata{{"range.precision", "approximate"}, {"raw.content", source}}));
  EXPECT_FALSE(HtmlDocumentEnricher().enrich(" \r\n", "a.html"));
}

TEST(HtmlProjector, StartsTheNodesOfAFragmentInTheBody) {
  // Mode names are case-sensitive, and an unknown one falls back to document.
  EXPECT_EQ(HtmlParserFacade().parse("x", "Fragment").mode, "document");
  const spi::Document document = HtmlProjector().project(
      HtmlParserFacade().parse("<html lang=' nb'><title> a\n b </title><hr>", "fragment"), {});
  expect_json(*document.root(), R"({"document": {
    "kind": "html-fragment", "mode": "fragment", "lang": " nb", "title": "a b",
    "nodes": [{"tag": "title", "text": "a b", "attributes": {}, "children": []},
              {"tag": "hr", "attributes": {}, "children": []}],
    "headings": [], "links": [], "tables": [], "forms": [], "scripts": []}})");
  // On the second line, the blank, the b and the closing title tag take columns 1 to 11, so hr
  // begins at 12 and its four characters end before 16.
  EXPECT_EQ(document.sourceMap().resolve("$.document.nodes[1]"), (SourceRange{2, 12, 2, 16}));
}

TEST(HtmlProjector, ListsHeadingsLinksFormsAndScripts) {
  expect_member("<h2 id=a> One <i>two</i></h2><h7>no</h7><H6 id=''></H6>", "headings", R"([
    {"tag": "h2", "level": 2, "text": "One two", "id": "a"},
    {"tag": "h6", "level": 6, "text": ""}])");
  expect_member(
      "<link href=a.css rel=Style><a>no</a><a href target=_top rel=''> <b>Go</b></a>"
      "<svg><a xlink:href=no /></svg>",
      "links", R"([
    {"tag": "link", "href": "a.css", "text": "", "rel": "Style", "kind": "relative"},
    {"tag": "a", "href": "", "text": "Go", "target": "_top", "kind": "empty"}])");
  // A field is labelled through the for of a label, compared with its id without regard to case or
  // outer blanks, so ' éMAIL ' finds Émail. A label merely wrapped around a field is not enough.
  // The input outside the forms is not listed.
  expect_member(
      "<form action=/Go method=POST><input type=TEXT name=n id=Émail>"
      "<label><select></select></label><textarea id='a]\"'></textarea></form>"
      "<input name=outside><label for=' éMAIL '></label><form></form>",
      "forms", R"([
    {"action": "/Go", "method": "post", "fields": [
      {"tag": "input", "type": "text", "name": "n", "id": "Émail", "labeled": true},
      {"tag": "select", "name": "", "labeled": false},
      {"tag": "textarea", "name": "", "id": "a]\"", "labeled": false}]},
    {"action": "", "method": "", "fields": []}])");
  expect_member("<script src=a.js type=Module></script><script src=''>x</script>", "scripts", R"([
    {"src": "a.js", "inline": false, "type": "Module"}, {"src": "", "inline": true}])");
}

TEST(HtmlProjector, ClassifiesLinksAsWritten) {
  // The prefix is compared exactly, so a leading blank or a capital letter makes a link relative,
  // even one that starts with JavaScript.
  const std::pair<std::string, std::string> cases[] = {
      {"#top", "fragment"},         {" #top", "relative"},    {"javascript:x", "javascript"},
      {"JavaScript:x", "relative"}, {"mailto:a", "mailto"},   {"http://a", "external"},
      {"https://a", "external"},    {"HTTP://a", "relative"}, {"//a", "relative"},
  };
  for (const auto& [href, kind] : cases) {
    const spi::Document document = read("<a href='" + href + "'>");
    EXPECT_EQ((*document.root())["document"]["links"].elements()[0]["kind"].asString(), kind)
        << href;
  }
}

TEST(HtmlProjector, PairsCellsWithHeaders) {
  // Without headers no rows are listed, and cells beyond the last header are dropped. Under
  // headers A, B, A the cells 1, 2, 3 give 3 for A, as the later cell overwrites the earlier one.
  // Nested tables count towards the outer one: the cell holding 1 and a table reads 1 2, the inner
  // cell 2 lands in column B, and the inner row is listed again with an empty B.
  const std::pair<std::string, std::string> cases[] = {
      {"<tr><td>1", R"([{"headers": [], "rows": []}])"},
      {"<tr><th>A<th>B<th><tr><td>1<td>2<tr><th>x<td>3<tr><tr><td>4<td>5<td>6<td>7",
       R"([{"headers": ["A", "B", ""],
            "rows": [{"A": "1", "B": "2", "": ""}, {"A": "4", "B": "5", "": "6"}]}])"},
      {"<tr><th>A<th>B<th>A<tr><td>1<td>2<td>3",
       R"([{"headers": ["A", "B", "A"], "rows": [{"A": "3", "B": "2"}]}])"},
      {"<thead><tr><th>A<tr><th>B<tbody><tr><th>C<tr><td>1",
       R"([{"headers": ["A"], "rows": [{"A": "1"}]}])"},
      {"<thead><tr><td>1<tbody><tr><th>A<tfoot><tr><th>B",
       R"([{"headers": ["A", "B"], "rows": [{"A": "1", "B": ""}]}])"},
      {"<tr><th>A<th>B<tr><td>1<table><tr><td>2</table><td>3",
       R"([{"headers": ["A", "B"], "rows": [{"A": "1 2", "B": "2"}, {"A": "2", "B": ""}]},
           {"headers": [], "rows": []}])"},
      {"<thead><tr><td><table><tr><th>A<tr><th>B",
       R"([{"headers": ["A", "B"], "rows": []}, {"headers": ["A"], "rows": []}])"},
  };
  for (const auto& [content, tables] : cases) expect_member("<table>" + content, "tables", tables);
}

TEST(HtmlProjector, MapsEntriesToTheirStartTagsAndNothingElse) {
  const spi::Document document = read(
      "<h1>a</h1>\n<a href=#a></a> <a href='https://a'></a>\n<table><tr><th>a<tr><td>b</table>\n"
      "<form><input></form><script></script>");
  // End columns are exclusive: the second link's tag has 20 characters from column 17, hence 37.
  // The implied html element has an empty range at the very start. Paths without a range of their
  // own resolve to nothing, not to their parent's range.
  const std::pair<std::string, std::optional<SourceRange>> cases[] = {
      {".nodes[0]", SourceRange{1, 1, 1, 1}},
      {".nodes[0].children[1].children[2]", SourceRange{2, 17, 2, 37}},
      {".headings[0]", SourceRange{1, 1, 1, 5}},
      {".links[1]", SourceRange{2, 17, 2, 37}},
      {".tables[0]", SourceRange{3, 1, 3, 8}},
      {".forms[0]", SourceRange{4, 1, 4, 7}},
      {".scripts[0]", SourceRange{4, 21, 4, 29}},
      {"", {}},
      {".lang", {}},
      {".nodes", {}},
      {".nodes[0].children[0].attributes", {}},
      {".links[1].href", {}},
      {".links[2]", {}},
      {".tables[0].rows[0]", {}},
      {".forms[0].fields[0]", {}},
  };
  for (const auto& [path, range] : cases) {
    EXPECT_EQ(document.sourceMap().resolve("$.document" + path), range) << path;
  }
}

TEST(HtmlProjector, StaysWithinTheNestingOfATree) {
  // The html and body elements take the other two levels. Reading the written tree back shows that
  // it fits the JSON reader's nesting too.
  const spi::Document deepest = read(repeat("<div>", htmltree::kMaxDepth - 2));
  EXPECT_NO_THROW(json::read_json(json::write_compact(*deepest.root())));
}

TEST(HtmlProjector, SharesNestedTextsAndRefusesWhatMultipliesOut) {
  // About 2 MB of text sits inside 100 nested tables and 40 headings; a copy for each level would
  // take some 280 MB.
  EXPECT_NO_THROW(read("<table><tr><th>A<tr><td>" + repeat("<table><tr><td>", 100) +
                       repeat("<h1><div>", 40) + repeat("word ", 400'000)));
  const auto failure_of = [](const std::string& source) {
    return support::message_of<errors::IoError>([&] { read(source); });
  };
  // 20,000 headers times 20,000 rows would make 400 million cells.
  EXPECT_EQ(failure_of("<table><tr>" + numbered("<th>", "", 20'000) + repeat("<tr><td>", 20'000)),
            "Failed to parse content as html: its tables take too much memory for its size");
  // The div left open keeps the following forms nested, so each of the 200 forms would list the
  // 20,000 inputs, 4 million fields in all.
  EXPECT_EQ(failure_of(repeat("<form><div></form>", 200) + repeat("<input>", 20'000)),
            "Failed to parse content as html: its nested forms repeat too many fields");
}

}  // namespace
}  // namespace vostrela::html
