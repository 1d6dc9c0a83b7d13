/*
 * Checks what a parsed tree reports about its source: start tag positions, attributes and text.
 * The tests build a Tree from a short string, flatten the part under test into one line of text
 * and compare that with a literal. Whole documents and fragments are both parsed, and they differ
 * in what the implied html, head and body report.
 */
#include "htmltree/Tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Unicode.h"

namespace htmltree {
namespace {

using namespace std::string_literals;

/// Each element as "tag line:column-line:column".
std::string positions(const Tree& tree) {
  std::vector<std::string> entries;
  for (const Element& element : tree.elements()) {
    std::string& entry = entries.emplace_back(element.tag());
    // An element without a range is listed by its tag alone, as html, head and body are in a
    // fragment.
    if (const auto range = element.startTag()) {
      entry += ' ' + std::to_string(range->startLine) + ':' + std::to_string(range->startColumn) +
               '-' + std::to_string(range->endLine) + ':' + std::to_string(range->endColumn);
    }
  }
  return text::join(entries, ", ");
}

TEST(Tree, GivesMadeUpElementsAnEmptyRange) {
  // End columns are exclusive: <p> fills columns 1 to 3 and ends at 4. A byte order mark takes no
  // column.
  EXPECT_EQ(positions(Tree("<p>x")), "html 1:1-1:1, head 1:1-1:1, body 1:1-1:1, p 1:1-1:4");
  EXPECT_EQ(positions(Tree("\uFEFF<html><head><title>t</title><body>")),
            "html 1:1-1:7, head 1:7-1:13, title 1:13-1:20, body 1:29-1:35");
}

TEST(Tree, CountsPositionsInTheSourceOfAFragment) {
  // Columns count UTF-16 units: the tab takes 1, the emoji 2 and 3, and é 4, so p starts at 5.
  // CRLF and a lone CR each end one line. An element that the parser repeats, such as the second
  // b, has an empty range where the first one starts.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"<body class=a>", ""},
      {"<div>a</div><span>b", ", div 1:1-1:6, span 1:13-1:19"},
      {"\t\U0001F600é<p\n id=a>", ", p 1:5-2:7"},
      {"a\r\n<p>\r\n<b>\r<i>\r\n", ", p 2:1-2:4, b 3:1-3:4, i 4:1-4:4"},
      {"</></><My-Tag\fa>", ", my-tag 1:7-1:17"},
      {"<table><tr><td></td><img>",
       ", img 1:21-1:26, table 1:1-1:8, tbody 1:8-1:8, tr 1:8-1:12, td 1:12-1:16"},
      {"<p><b><p>x", ", p 1:1-1:4, b 1:4-1:7, p 1:7-1:10, b 1:4-1:4"},
      {"<b><p>x</b>", ", b 1:1-1:4, p 1:4-1:7, b 1:1-1:1"},
      {"<a href=x", ", a 1:1-1:10"},
      {"<template><svg><foreignObject><clipPath/>",
       ", template 1:1-1:11, svg 1:11-1:16, foreignobject 1:16-1:31, clippath 1:31-1:42"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(positions(Tree(source, Mode::Fragment)), "html, head, body" + expected) << source;
  }
}

TEST(Tree, ReadsAttributesAsABrowserDoes) {
  const std::pair<std::string, std::string> cases[] = {
      {"<p hidden hidden onClick=x>", "hidden=|onclick=x"},
      {"<p a=1 a=2 b='&lt;&#x41;' a c>", "a=1|b=<A|c="},
      {"<svg viewBox=1 xlink:href=2 xml:lang=3 xmlns=4 xmlns:xlink=5>",
       "viewbox=1|xlink:href=2|xml:lang=3|xmlns=4|xmlns:xlink=5"},
      {"<p a='\x01&#0;\x02\uFFFD&amp;\0&#xD800;&#3;\x7F&#;\u0085'>"s,
       "a=\x01\uFFFD\x02\uFFFD&\uFFFD\uFFFD\x03\x7F&#;\u0085"},
      {"<p a><a b='&lt", "a="},
  };
  for (const auto& [source, expected] : cases) {
    // Only the last element is read. In the final case the unfinished a tag yields no element, so
    // p is the last.
    const Tree tree(source);
    std::vector<std::string> found;
    for (const auto& [name, value] : tree.elements().back().attributes()) {
      found.push_back(std::string(name) + '=' + std::string(value));
    }
    EXPECT_EQ(text::join(found, "|"), expected) << source;
  }
}

TEST(Tree, ExtractsWholeAndOwnText) {
  // The reference 4294967361 is 2^32 + 65 and would become "A" if it wrapped at 32 bits; it has to
  // give U+FFFD instead.
  const struct {
    std::string content, whole, own;
  } cases[] = {
      {" a \n\t b&nbsp;", "a b\u00A0", "a b\u00A0"},
      {"a<b>b </b> c<!-- d -->e", "ab ce", "a ce"},
      {"a<br>b<p>c</p>d", "a b c d", "a b d"},
      {"<script>a</script><style>b</style> <i> c </i>", "c", ""},
      {"<svg><![CDATA[a]]></svg>", "a", ""},
      {"<i>&#x99999999999;&#4294967295&#4294967361;&#65;</i>", "\uFFFD\uFFFD\uFFFDA", ""},
  };
  for (const auto& [content, whole, own] : cases) {
    const Tree tree("before<div>" + content + "</div>after");
    EXPECT_EQ(tree.first("div")->text(), whole) << content;
    EXPECT_EQ(tree.first("div")->ownText(), own) << content;
  }
}

}  // namespace
}  // namespace htmltree
