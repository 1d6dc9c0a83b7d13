/*
 * Checks how placeholders are filled from JSON variables, in texts and in whole JSON values, and
 * that a URI template can read back what it expanded.
 */
#include <gtest/gtest.h>

#include "json/Readers.h"
#include "json/Writer.h"
#include "tembra/engine/util/Resolver.h"
#include "tembra/engine/util/UriTemplate.h"

namespace {

using tembra::engine::Resolver;

class TemplateTest : public testing::Test {
 protected:
  // "sly" holds a placeholder as its value, which must come out as it is and not be filled again.
  // "a.b" is one key with a dot in it, beside real paths such as pet.name.
  const json::Tree variables = json::read_json(R"({
    "html": "<a&b>", "sly": "{{html}}", "no": false, "n": 1.5, "nil": null, "a.b": "dotted",
    "pet": {"name": "Rex", "tags": ["a", "b"]}, "pets": [{"name": "A"}, {"name": "B"}]})");
};

TEST_F(TemplateTest, Texts) {
  // Inside a section a name that the entry lacks is looked up outside, so n gives 1.5 for each
  // pet. Section tags alone on a line take their line break with them.
  const std::pair<std::string, std::string> cases[] = {
      {"{{html}} {{{html}}} {{ pet.name }} {{a.b}}", "<a&b> <a&b> Rex dotted"},
      {"{{no}} {{n}} [{{nil}}{{unknown}}{{pet.name.x}}] {{pet.tags}}", R"(false 1.5 [] ["a","b"])"},
      {"{{sly}}{{>sly}}", "{{html}}"},
      {"{{#pets}}{{name}}{{n}} {{/pets}}{{#pet.tags}}{{.}}{{/pet.tags}}", "A1.5 B1.5 ab"},
      {"{{#no}}x{{/no}}{{^no}}y{{/no}}{{^pet}}z{{/pet}}", "y"},
      {"a\n{{#pets}}\n- {{name}}\n{{/pets}}\n\nb", "a\n- A\n- B\n\nb"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Resolver::resolveMustacheTemplate(text, variables.root()), expected) << text;
  }
}

TEST_F(TemplateTest, SolePlaceholderKeepsItsKind) {
  // The unknown x drops the member "c" but leaves null in an array, where the other entries keep
  // their places.
  const json::Tree value = json::read_json(R"({"a": "{{ no }}", "b": ["{{pet.tags}}", "{{x}}", 2],
    "c": "{{x}}", "d": "{{n}}{{n}}", "e": "{{sly}}", "f": "{{nil}}", "g": "{{!note}}"})");
  const json::Tree filled = Resolver::resolveValue(value.root(), variables.root());
  EXPECT_EQ(json::write_compact(filled.root()),
            R"({"a":false,"b":[["a","b"],null,2],"d":"1.51.5","e":"{{html}}","f":null,"g":""})");
}

TEST(UriTemplateTest, ExpandedValuesAreMatchedBack) {
  // The slash and the question mark must be escaped, or the value would spill out of its path
  // segment and not match.
  const tembra::engine::UriTemplate path("/pets/{id}/toys");
  const std::string uri = path.expand([](const std::string&) { return "../a?b"; });
  EXPECT_EQ(uri, "/pets/..%2Fa%3Fb/toys");
  EXPECT_EQ(path.match(uri).value().at(0).value, "../a?b");
}

}  // namespace
