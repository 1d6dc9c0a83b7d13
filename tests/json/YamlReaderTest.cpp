/*
 * Runs YAML text through two readers and compares the trees with their JSON form, where "missing"
 * stands for input without a document. read_yaml turns plain scalars into booleans, numbers and
 * nulls, while read_yaml_as_written keeps their characters as strings, nulls excepted. Aliases are
 * replaced by what they name, so the limits have to hold for the expanded tree and not just for
 * the text.
 */
#include "ReaderChecks.h"
#include "support/Helpers.h"

namespace json {
namespace {

using support::nested;
using support::repeat;

TEST(YamlReader, ResolvesPlainScalarsByYaml11) {
  // A leading 0 means octal, so 010 is 8, but 089 has no octal reading and stays text. 1_0.0E-1 is
  // 10.0 times 0.1, hence 1.0. Infinity and NaN become strings because JSON has no numbers for
  // them. Times, dates and a lone y or N stay text, and an unknown tag keeps its scalar as text.
  expect_trees(read_yaml,
               {
                   {"[yes, No, TRUE, false, On, OFF]", "[true,false,true,false,true,false]"},
                   {"[y, N, yEs, 'yes', \"1\"]", R"(["y","N","yEs","yes","1"])"},
                   {"a:\nb: ~\nc: Null\nd: ''", R"({"a":null,"b":null,"c":null,"d":""})"},
                   {"[0, -12, +3, 1_000, 0x1F, -0b101, 010]", "[0,-12,3,1000,31,-5,8]"},
                   {"[0x33B2E3C9FD0803CE8000000, -99999999999999999999]",
                    "[1000000000000000000000000000,-99999999999999999999]"},
                   {"[1.5, -.5, 5., 1e3, 1_0.0E-1]", "[1.5,-0.5,5.0,1000.0,1.0]"},
                   {"[-.inf, .NaN]", R"(["-Infinity","NaN"])"},
                   {"[1.2.3, 089, 0x, 1e, ., +, _1, 22:22, 2024-01-01]",
                    R"(["1.2.3","089","0x","1e",".","+","_1","22:22","2024-01-01"])"},
                   {"[!!str 1, !Ref no, ! 2, !!int 3, !!float 4]", R"(["1","no","2",3,4.0])"},
                   {"a: |\n  1\nb: >-\n  true", R"({"a":"1\n","b":"true"})"},
               });
}

TEST(YamlReader, AsWrittenKeepsTheCharactersOfEveryScalarButNull) {
  // Even an explicit !!int does not convert here: the result is the string "3".
  expect_trees(read_yaml_as_written,
               {
                   {"[0123, 1e3, 1.10, 0x1F, 1_000, +5, True, yes, .nan, !!int 3, '010']",
                    R"(["0123","1e3","1.10","0x1F","1_000","+5","True","yes",".nan","3","010"])"},
                   {"a: ~\nb: Null\nc:\nd: ''", R"({"a":null,"b":null,"c":null,"d":""})"},
                   {"- &a {b: 1.0}\n- *a\n- &c 07\n- *c", R"([{"b":"1.0"},{"b":"1.0"},"07","07"])"},
               });
}

TEST(YamlReader, ReadsTheFirstDocument) {
  // Text after the first document's end is not parsed, so the unclosed bracket there does no harm.
  // Keys keep their spelling, so yes stays "yes", and a repeated key keeps its first place with
  // its last value.
  expect_trees(read_yaml, {
                              {"", "missing"},
                              {"# only a comment\n", "missing"},
                              {"---\n", "null"},
                              {"\uFEFFa: 1\nb: 2", R"({"a":1,"b":2})"},
                              {"a: 1\n---\nb: [unclosed", R"({"a":1})"},
                              {"a: 1\n...\n@", R"({"a":1})"},
                              {"1: a\nyes: b\n1: c", R"({"1":"c","yes":"b"})"},
                          });
  expect_rejected<ParseError>(read_yaml,
                              {"a: [1", "a: b: c", "a:\n\tb: 1", "a: \x01", "a: \xFF", "[a]: 1"});
  // Content left over after the root node is an error, not the start of a second document.
  expect_rejected<ParseError>(read_yaml, {" a: 1\nb: 2\n", "openapi 3.0.0\ninfo:\n  title: x\n",
                                          "[1] 2", "{a: 1}\n{b: 2}", "'a' b"});
}

TEST(YamlReader, AnAliasStandsForItsLatestAnchor) {
  expect_trees(read_yaml, {
                              {"- &a {b: [1]}\n- *a\n- &a 2\n- *a", R"([{"b":[1]},{"b":[1]},2,2])"},
                              {"&k a: &v '1'\n*v : *k\nb: *v", R"({"a":"1","1":"a","b":"1"})"},
                          });
  EXPECT_NO_THROW(read_yaml(support::billion_laughs(6)));
  // An alias may serve as a key when it names a scalar, but not when it names a sequence.
  expect_rejected<ParseError>(read_yaml, {"a: *nowhere", "a: &a [1]\n*a : 2"});
}

TEST(YamlReader, BoundsNestingAndExpansion) {
  const std::string deepest = nested("[", "]", kMaxNesting);
  // Neither half is too deep alone. With the alias expanded, the two halves and the outer sequence
  // add up to one level more than kMaxNesting.
  const std::string half = repeat("[", kMaxNesting / 2);
  expect_trees(read_yaml, {{deepest, deepest}});
  expect_rejected<LimitError>(
      read_yaml, {
                     nested("[", "]", kMaxNesting + 1),
                     repeat("- ", 100'000),
                     "- &a " + nested("[", "]", kMaxNesting / 2) + "\n- " + half + "*a" +
                         repeat("]", half.size()),
                     "&a [*a]",
                     support::billion_laughs(9),
                     support::numbered("%TAG !t", "! x\n", 10'000) + "--- a",
                     "- &a " + repeat("x", 100'000) + repeat("\n- *a", 5000),
                     "0x" + repeat("f", 100'000),
                 });
}

}  // namespace
}  // namespace json
