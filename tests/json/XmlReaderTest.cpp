/*
 * Feeds XML text to read_xml and compares the tree with its JSON form, or expects a certain error.
 * Malformed text must give ParseError, while well-formed text that is too deep or too large must
 * give LimitError. The DTD test writes real files, so that loading them would change the outcome.
 */
#include "ReaderChecks.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace json {
namespace {

TEST(XmlReader, MapsAttributesAndChildrenToMembers) {
  // The root's own name is dropped. Names that repeat, even between an attribute and a child,
  // collect in one array, as "1" and "2" do for a. An element with nothing but text becomes a
  // string, and text beside members goes under the empty name. Namespace prefixes vanish, entities
  // are expanded once, so &amp;#38; stays &#38;, and the declared encoding has no effect.
  expect_trees(
      read_xml,
      {
          {"\uFEFF<r/>", "{}"},
          {"<r id='1'>\n <a>x</a>\n <b/>\n <a><c> 2 </c></a>\n</r>",
           R"({"id":"1","a":["x",{"c":" 2 "}],"b":""})"},
          {"<r a='1'><a>2</a></r>", R"({"a":["1","2"]})"},
          {"<r>one<b k='v'>x</b> two</r>", R"({"b":{"k":"v","":"x"},"":"one two"})"},
          {"<p:r xmlns:p='urn:p' p:a='1'><p:b/></p:r>", R"({"a":"1","b":""})"},
          {"<r a='&amp;#38;&lt;&#38;'><b>&amp;&#233;<!-- c --><![CDATA[<&>]]><?pi?></b></r>",
           R"({"a":"&#38;<&","b":"&é<&>"})"},
          {"<?xml version='1.0' encoding='ISO-8859-1'?><r a='é'/>", R"({"a":"é"})"},
          {"<?xml version='1.0' encoding='UTF-16'?><r a='é'/>", R"({"a":"é"})"},
          {"<r/> trailing <", "{}"},
      });
  expect_rejected<ParseError>(read_xml, {"", "text", "<r>", "<r></s>", "<r a='1' a='2'/>",
                                         "<r>&unknown;</r>", "<r>\x01</r>"});
}

TEST(XmlReader, NeverProcessesADtd) {
  const support::TempDir dir;
  const std::string secret = dir.write("secret.txt", "secret");
  // Had this DTD been applied, r would gain a member a, and the tree would no longer be {}.
  const std::string dtd = dir.write("r.dtd", "<!ENTITY e 'secret'><!ATTLIST r a CDATA 'secret'>");
  expect_trees(read_xml, {
                             {"<!DOCTYPE r SYSTEM '" + dtd + "'><r/>", "{}"},
                             {"<!DOCTYPE r [<!ENTITY e 'x'><!ATTLIST r a CDATA 'x'>]><r/>", "{}"},
                             {"<!DOCTYPE r [<!ENTITY % p SYSTEM '" + dtd + "'> %p;]><r/>", "{}"},
                             {"<?xml version='1.0' standalone='yes'?>"
                              "<!DOCTYPE r [<!ENTITY % p '<!ELEMENT r ANY>'> %p;]><r/>",
                              "{}"},
                         });
  // A reference to e is refused even when the document itself declares e, since declarations are
  // not used. The files exist, so a missing file cannot be the cause.
  expect_rejected<ParseError>(read_xml,
                              {
                                  "<!DOCTYPE r [<!ENTITY e SYSTEM '" + secret + "'>]><r>&e;</r>",
                                  "<!DOCTYPE r [<!ENTITY % p SYSTEM '" + dtd + "'>%p;]><r>&e;</r>",
                                  "<!DOCTYPE r SYSTEM '" + dtd + "'><r>&e;</r>",
                                  "<!DOCTYPE r [<!ENTITY e 'x'>]><r a='&e;'/>",
                              });
}

TEST(XmlReader, BoundsNestingAttributesAndNames) {
  using support::numbered;
  EXPECT_NO_THROW(read_xml(support::nested("<a>", "</a>", kMaxNesting)));
  // 10'000 attributes pass and 50'000 do not. Namespace declarations are bounded too, and so are
  // sibling elements with distinct names, though they add no depth.
  EXPECT_NO_THROW(read_xml("<r" + numbered(" a", "=''", 10'000) + "/>"));
  expect_rejected<LimitError>(read_xml, {
                                            support::nested("<a>", "</a>", kMaxNesting + 1),
                                            "<r" + numbered(" a", "=''", 50'000) + "/>",
                                            "<r" + numbered(" xmlns:a", "='urn:x'", 50'000) + "/>",
                                            "<r>" + numbered("<a", "/>", 300'000) + "</r>",
                                        });
}

}  // namespace
}  // namespace json
