/*
 * Checks the validator on two separate inputs: the tree of a document, measured against limits of
 * depth and size, and the bytes of the file at the document's path, examined for encoding, tabs
 * and keys. The helpers at the top build the expected diagnostics, whose order counts in the
 * comparisons. Tests of the tree leave the path empty, and tests of the file pass a harmless tree,
 * so that findings of one kind do not mix with the other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "json/Readers.h"
#include "support/Helpers.h"
#include "support/Printers.h"
#include "support/TempDir.h"
#include "wellformedness/NonStringKey.h"
#include "wellformedness/WellformednessValidatorFactory.h"

namespace vostrela::wellformedness {
namespace {

using enum spi::Severity;
using spi::Diagnostic;
using spi::Diagnostics;

// Each call creates a new validator, so nothing carries over from one validation to the next.
Diagnostics validate(const spi::Document& document, spi::PropertyMap properties = {}) {
  return WellformednessValidatorFactory()
      .create(spi::ValidatorConfig(std::move(properties)))
      ->validate(document);
}

/// The file need not parse, since the document's tree does not come from it.
Diagnostics validate_file(const std::string& path) {
  // An empty object is not an empty document and gives no finding itself.
  return validate({json::read_json("{}"), {}, path});
}

Diagnostic too_deep(const std::string& limit) {
  return {ERROR, "depth-limit-exceeded", "Document exceeds maximum depth of " + limit};
}
Diagnostic too_large(const std::string& figures) {
  return {ERROR, "size-limit-exceeded", "Document exceeds maximum size of " + figures};
}
Diagnostic encoding(const char* message) { return {ERROR, "invalid-encoding", message}; }
Diagnostic tab(const std::string& line) {
  return {ERROR, "tab-indentation", "Tab character used for indentation at line " + line};
}
Diagnostic non_string(const std::string& key) {
  return {WARN, "non-string-key", "Non-string YAML key: " + key};
}
Diagnostic duplicate(const std::string& key) {
  return {ERROR, "duplicate-key", "Duplicate key: " + key};
}
const Diagnostic kEmpty{WARN, "empty-document", "Document is empty"};
const Diagnostic kBom{WARN, "utf8-bom", "File starts with UTF-8 BOM (byte order mark)"};

TEST(Wellformedness, ChecksTheTreeAgainstItsLimits) {
  const std::string four_nodes = R"({"a": 1, "b": [2]})";
  // The root has depth 1 and keys are no nodes, so four_nodes counts the object, 1, the array and
  // 2. At maxDepth 1 the value 1 and the array are reported, but not the 2 below, as the walk does
  // not go past a node that is too deep. Limits given as a text or as a 64-bit integer are ignored
  // in favour of the defaults, 100 and 10000. The last case has 10000 zeros plus their array.
  const struct {
    std::string content;
    spi::PropertyMap properties;
    Diagnostics expected;
  } cases[] = {
      {"null", {}, {kEmpty}},
      {"# comment",
       {{"maxDepth", -1}, {"maxSize", 0}},
       {kEmpty, too_deep("-1"), too_large("0 nodes (found 1)")}},
      {four_nodes, {{"maxDepth", 3}, {"maxSize", 4}}, {}},
      {four_nodes, {{"maxDepth", 1}}, {too_deep("1"), too_deep("1")}},
      {four_nodes, {{"maxSize", 2}}, {too_large("2 nodes (found 4)")}},
      {four_nodes, {{"maxDepth", "1"}, {"maxSize", std::int64_t{1}}}, {}},
      {support::nested("[", "]", 100), {}, {}},
      {support::nested("[", "]", json::kMaxNesting), {}, {too_deep("100")}},
      {'[' + support::repeat("0,", 9999) + "0]", {}, {too_large("10000 nodes (found 10001)")}},
  };
  for (const auto& [content, properties, expected] : cases) {
    EXPECT_EQ(validate(spi::Document::fromString(content, {}, {}), properties), expected)
        << content.substr(0, 100);
  }
}

TEST(Wellformedness, ChecksTheBytesAndKeysOfTheFile) {
  // Offsets include the byte order mark, so 3 + 8 gives 11. The extension, in either case, decides
  // whether keys and tabs are examined. Only the first tab, the first duplicate and the first
  // non-string key are reported, and in JSON a duplicate is found even if the text breaks off
  // later. Keys are compared after resolving escapes and aliases, and separately for each object
  // and each YAML document. Quotes or a !!str tag make a key a string. A tab counts only at the
  // very start of a line, even within a block text.
  const struct {
    const char* name;
    const char* bytes;
    Diagnostics expected;
  } cases[] = {
      {"a.json", "\uFEFF{\"é\": 1}", {kBom}},
      {"a.md", "A\xE2(\xA1\xFF", {encoding("Invalid UTF-8 continuation byte at offset 2")}},
      {"a.md", "\uFEFFabcdefgh\xC3", {kBom, encoding("Truncated UTF-8 sequence at offset 11")}},
      {"a.md", "\xFF", {encoding("Invalid UTF-8 byte at offset 0")}},
      {"a.md", "é\x80", {encoding("Invalid UTF-8 byte at offset 2")}},
      {"a.md", "\xC0\x80\xED\xA0\x80\xF7\x80\x80\x80", {}},
      {"a.json", R"({"a": 1, "b": {"c": 1, "c": 2}, "a": 2})", {duplicate("c")}},
      {"a.json", R"({"a": {"x": 1}, "\u0061": 2, broken)", {duplicate("a")}},
      {"a.json", R"({"b": {"b": 1}, "B": [{"c": 1}, {"c": 2}], "c": "b", "1": 1})", {}},
      {"a.json", R"({} {"a": 1, "a": 2})", {duplicate("a")}},
      {"a.YML", "a: 1\r\nb: |\r\n\tx\r\n\ty", {tab("3")}},
      {"a.yaml", "\t# comment", {tab("1")}},
      {"a.yaml", "a: |\n  x\n  \ty", {}},
      {"a.yaml", "a: 1\n---\na: 1\n---\n&k b: 1\n*k : 2", {duplicate("b")}},
      {"a.yaml", "a: [1, true]\n'1': x\n2: y", {non_string("2")}},
      {"a.yaml", "\"true\": a\n!!str 3: b\n? |\n  4\n: c\n&q '5': d\nx: {*q : e}\n", {}},
      {"a.yaml", "responses: {'200': a, \"404\": b}\n!!str null: c\n!!int 6: d", {non_string("6")}},
      {"a.yaml", "a: &n 7\nb: {*n : x}", {non_string("7")}},
      {"a.yaml", "\uFEFF1: [\n\tx]\n1: y", {kBom, tab("2"), non_string("1"), duplicate("1")}},
      {"a.yaml", "a: 1\na: 2\nb: 1\nb: 2\n1: x", {non_string("1"), duplicate("a")}},
      {"a.txt", "1: [\n\tx]\n1: y", {}},
  };
  const support::TempDir dir;
  for (const auto& [name, bytes, expected] : cases) {
    EXPECT_EQ(validate_file(dir.write(name, bytes)), expected) << bytes;
  }
}

TEST(Wellformedness, KnowsWhichKeysAreNotStrings) {
  // White space around a number is ignored, and a single f or d may follow it. A hexadecimal
  // number needs its exponent p.
  for (const char* key : {"true", "false", "null", "1", "-2", "+3", "1.5", ".5", "5.", "1e3",
                          "1E-3f", "2D", " 7\t", "NaN", "-Infinity", "0x1p3", "0X.aP-1d"}) {
    EXPECT_TRUE(isNonStringKey(key)) << key;
  }
  // Words must match exactly, in case and without space around them, so " true" is a string
  // although " 7\t" is not.
  for (const char* key : {"", "True", "NULL", "yes", "~", " true", "1_000", "1,5", "0x1F", "0xp1",
                          "inf", "nan", "NaNf", "1e", ".", "-", "1ff", "1.2.3"}) {
    EXPECT_FALSE(isNonStringKey(key)) << key;
  }
}

TEST(Wellformedness, LooksAtTheFileAsItIsNow) {
  const support::TempDir dir;
  const std::string path = dir.path() + "/a.yaml";
  const spi::Document document = spi::Document::fromString("a: 1\na: 2\n", {}, path);
  // The tree came from a text with a duplicate, but there is no file yet, and a missing file is
  // not reported.
  EXPECT_EQ(validate(document), Diagnostics{});
  const std::pair<const char*, Diagnostics> versions[] = {
      {"a: 1\na: 2\n", {duplicate("a")}},
      {"b: 1\nb: 2\n", {duplicate("b")}},
      {"a: 1\n", {}},
      {"a: 1\na: 2\n3: 4", {non_string("3"), duplicate("a")}},
  };
  // The same document is validated each time, so changed findings can only come from reading the
  // file again.
  for (const auto& [bytes, expected] : versions) {
    dir.write("a.yaml", bytes);
    EXPECT_EQ(validate(document), expected) << bytes;
  }
  // A missing root is reported alone, although the file still holds a duplicate and a non-string
  // key.
  EXPECT_EQ(validate({{}, {}, path}), (Diagnostics{{ERROR, "null-root", "Document root is null"}}));
}

TEST(Wellformedness, ADirectoryIsUnreadableAndAPipeIsNotOpenedAgain) {
  const support::TempDir dir;
  EXPECT_EQ(validate_file(dir.path()),
            (Diagnostics{{ERROR, "read-error", "Cannot read file: Is a directory"}}));
  // Opening a pipe that has no writer would block, so the test would hang here if the validator
  // tried to read it.
  const std::string pipe = dir.path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(validate_file(pipe), Diagnostics{});
}

}  // namespace
}  // namespace vostrela::wellformedness
