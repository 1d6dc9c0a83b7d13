/*
 * Feeds payloads to a Converter and compares the compact JSON, or the reason for a refusal, with
 * the expected text. The tables of cases go through expect_conversions to convert, which folds
 * results and IoErrors into one string, so that good and bad input can stand side by side. Formats
 * that need a schema get it from files which the SchemaConversion fixture writes to a temporary
 * directory. Several cases are small inputs that would expand enormously, and they must end in the
 * message of a limit.
 */
#include "tembra/engine/util/Converter.h"

#include <gtest/gtest.h>

#include "errors/Errors.h"
#include "json/Writer.h"
#include "support/Helpers.h"
#include "support/TempDir.h"

namespace tembra::engine {
namespace {

using namespace std::string_literals;
using enum ConversionFormat;
using support::repeat;
using Cases = std::initializer_list<std::pair<std::string, std::string>>;

/// The JSON text, or the failure's message without its beginning.
std::string convert(const Converter& converter, const std::string& payload) {
  try {
    const json::Tree tree = converter.convertToJson(payload);
    return json::write_compact(tree.root());
  } catch (const errors::IoError& failure) {
    // The text up to the first ": " names the format and is cut off, so one expected reason can
    // serve several formats. Only IoError is turned into text; another exception type fails the
    // test.
    const std::string message = failure.what();
    EXPECT_TRUE(message.starts_with("Cannot convert from ")) << message;
    return message.substr(message.find(": ") + 2);
  }
}

void expect_conversions(const Converter& converter, Cases cases) {
  for (const auto& [payload, expected] : cases) {
    // Some payloads are megabytes long, so a failure prints only their first 200 bytes.
    EXPECT_EQ(convert(converter, payload), expected) << payload.substr(0, 200);
  }
}

const std::string kTooLarge = "the data expands to more than 128 MiB";
const std::string kTooDeep = "nesting is deeper than 1000 levels";

TEST(Converter, FindsFormatsByName) {
  EXPECT_EQ(fromDisplay("Markdown"), MARKDOWN);
  EXPECT_EQ(fromDisplay(display(AVRO)), AVRO);
  EXPECT_EQ(fromDisplay("yml"), std::nullopt);
}

TEST(Converter, ReadsTheTreeFormats) {
  expect_conversions(Converter(JSON), {
                                          {"\xEF\xBB\xBF{\"a\": [1]}\n", R"({"a":[1]})"},
                                          {" \n", "null"},
                                          {"\"\xFF\"", "the text is not valid UTF-8"},
                                      });
  EXPECT_TRUE(support::contains(convert(Converter(JSON), "{}\n{}"), "text after the value"));
  expect_conversions(Converter(YAML), {{"a: [1]", R"({"a":[1]})"}, {"# none", "null"}});
  expect_conversions(Converter(XML), {{"<r id='1'><a>x</a></r>", R"({"id":"1","a":"x"})"}});
}

TEST(Converter, ReadsCommaSeparatedRows) {
  // Header cells are trimmed but data cells keep their spaces. An empty header is named by its
  // position, and a repeated one gets a suffix: in "a,,a, a_2" the third cell becomes a_2, so the
  // fourth, already called that, becomes a_2_2. A fifth value without a header lands in column5,
  // and a short row just lacks the keys. The last case has a key of 1 MiB that 200 rows repeat,
  // which makes 200 MiB of JSON from little more than 1 MiB.
  expect_conversions(
      Converter(CSV),
      {
          {"\xEF\xBB\xBFid,name\r\n1, Rex \r\n\r\n2,\"a,\"\"b\"\"\nc\"",
           R"([{"id":"1","name":" Rex "},{"id":"2","name":"a,\"b\"\nc"}])"},
          {"id,name\n", "[]"},
          {"a,,a, a_2\n1,2,3,4,5\n6\n",
           R"([{"a":"1","column2":"2","a_2":"3","a_2_2":"4","column5":"5"},{"a":"6"}])"},
          {"a\n1\n5\" disk\n", "line 3: misplaced quotation mark"},
          {"a\n\"open", "a quoted cell is not closed"},
          {repeat(",", 20'000), "a row has more than 16384 cells"},
          {repeat("h", 1 << 20) + repeat("\n1", 200), kTooLarge},
      });
}

TEST(Converter, TakesStrayQuotesLiterallyBetweenTabsAndPipes) {
  // A quote opens a quoted cell only if its closing quote ends the cell, as in "x\ty". In "Big" Al
  // text follows the closing quote, so the quotes stay part of the value. Comma-separated input
  // refuses a misplaced or unclosed quote instead.
  expect_conversions(Converter(TSV),
                     {
                         {"a\tb\n\"x\ty\"\t\n", R"([{"a":"x\ty","b":""}])"},
                         {"a\tb\n\"Big\" Al\t5\" disk\n", R"([{"a":"\"Big\" Al","b":"5\" disk"}])"},
                     });
  expect_conversions(Converter(PSV), {{"a|b\n\"1,2|3", R"([{"a":"\"1,2","b":"3"}])"}});
}

TEST(Converter, ReadsHtmlTables) {
  const std::string page =
      "<table id=pets><thead><tr><th>Name<th>Age<tbody><tr><th> <b>Rex</b>\n Jr <td>3&amp;</table>"
      "<table><tr><td>a<td><table><tr><td>inner</table></table>";
  const std::string pets = R"([{"Name":"Rex Jr","Age":"3&"}])";
  // A nested table adds its text to the outer cell and is also listed by itself. Spanning cells
  // are copied to each place they cover, so the 4 with colspan=2 fills both a_2 and b. In the last
  // case 16 cells, each 1000 columns wide, reach down about 1000 rows: some 16 million cells from
  // a few kilobytes.
  expect_conversions(
      Converter(HTML),
      {
          {page, R"({"tables":[)" + pets +
                     R"(,[{"column1":"a","column2":"inner"}],[{"column1":"inner"}]]})"},
          {"<table><tr><th colspan=2>a<th>b<tr><td rowspan=2>1<td>2<td>3<tr><td "
           "colspan=2>4</table>",
           R"({"tables":[[{"a":"1","a_2":"2","b":"3"},{"a":"1","a_2":"4","b":"4"}]]})"},
          {"<table></table>", R"({"tables":[[]]})"},
          {"<table><tr>" + repeat("<td rowspan=60000 colspan=1000>x", 16) + repeat("<tr>", 1000),
           kTooLarge},
      });
  expect_conversions(Converter(HTML, {.selector = "#pets"}),
                     {{page, R"({"tables":[)" + pets + "]}"}});
}

TEST(Converter, ReadsMarkdown) {
  const std::string page =
      "---\r\ntitle: Pets\r\n---\r\nIntro\n# Dogs\nGood `boy`s\nand *girls*  \ntoo\n\n- one\n\n"
      "```\ncode\n```\n## Sizes\n| Name | kg |\n|--|--|\n| **Rex** | 30 |\n| Bo |\n# Cats\n";
  const std::string front = R"({"frontMatter":{"title":"Pets"},"sections":[)";
  const std::string dogs =
      R"({"heading":"Dogs","level":1,"content":"Good boys and girls\ntoo\none\ncode"},)"
      R"({"heading":"Sizes","level":2,"content":""})";
  const std::string tables = R"(],"tables":[[{"Name":"Rex","kg":"30"},{"Name":"Bo","kg":""}]]})";
  const std::string cats = R"({"heading":"Cats","level":1,"content":""})";
  // Text before the first heading forms a section of level 0, and tables move to their own list,
  // which leaves the content of Sizes empty. A missing table cell becomes "", whereas a short CSV
  // row drops the key. The last case asks for 3000 columns in 3000 rows, 9 million cells from
  // about 18 KB.
  expect_conversions(
      Converter(MARKDOWN),
      {
          {page,
           front + R"({"heading":"","level":0,"content":"Intro"},)" + dogs + ',' + cats + tables},
          {"---\nprose\n\n---\n",
           R"({"frontMatter":{},"sections":[{"heading":"","level":0,"content":"prose"}],"tables":[]})"},
          {repeat("|a", 3000) + '\n' + repeat("|-", 3000) + repeat("\nx", 3000),
           "the text takes too much memory to parse"},
      });
  // The selector ignores case and takes the subsections too: "dogs" brings Sizes, of level 2, and
  // stops before Cats, of level 1. Tables follow the selected sections, but the front matter
  // stays.
  expect_conversions(Converter(MARKDOWN, {.selector = "dogs"}), {{page, front + dogs + tables}});
  expect_conversions(Converter(MARKDOWN, {.selector = "Cats"}),
                     {{page, front + cats + R"(],"tables":[]})"}});
  // Deep nesting of block quotes must neither overflow the stack nor lose the innermost text.
  EXPECT_TRUE(
      support::contains(convert(Converter(MARKDOWN), repeat(">", 50'000) + "deep"), "deep"));
}

class SchemaConversion : public testing::Test {
 protected:
  Converter protobuf(const std::string& body, const std::string& message = "Pet") const {
    const std::string file = dir.write("pet.proto", "syntax = 'proto3'; package zoo;\n" + body);
    return Converter(PROTOBUF, {.schema = file, .message = message});
  }

  Converter avro(const std::string& schema) const {
    return Converter(AVRO, {.schema = dir.write("pet.avsc", schema)});
  }

  support::TempDir dir;
};

TEST_F(SchemaConversion, DecodesProtobuf) {
  dir.write("kind.proto", "syntax = 'proto3'; enum Kind { CAT = 0; DOG = 1; }");
  const Converter pets = protobuf(R"(
      import 'kind.proto'; import 'google/protobuf/timestamp.proto';
      message Pet {
        string pet_name = 1; uint64 id = 2; repeated Kind kinds = 3; map<int32, bytes> tags = 4;
        google.protobuf.Timestamp born = 5; optional float kg = 6; Pet mother = 7;
      })");
  // In the first payload, 1A 02 01 09 holds the packed kinds 1 and 9; 9 has no name in the enum
  // and stays a number. The map entry holds key 7 and the byte FF, which is "/w==" in Base64. In
  // an empty message, plain fields show their defaults, while born, kg and mother, which record
  // whether they were set, are left out. The byte 43 opens a group, so the last case is 100,000
  // nested groups without an end.
  expect_conversions(
      pets,
      {
          {"\x0A\x03R\0x\x10\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01\x1A\x02\x01\x09"
           "\x22\x05\x08\x07\x12\x01\xFF\x2A\x02\x08\x05\x35\xCD\xCC\xCC\x3D"s,
           R"({"pet_name":"R\u0000x","id":18446744073709551615,"kinds":["DOG",9],"tags":{"7":"/w=="},)"
           R"("born":{"seconds":5,"nanos":0},"kg":0.1})"},
          {"", R"({"pet_name":"","id":0,"kinds":[],"tags":{}})"},
          {"\x0A\x05Rex", "not a valid zoo.Pet message"},
          {"\x0A\x01\xFF", "not a valid zoo.Pet message"},
          {repeat("\x43", 100'000), "not a valid zoo.Pet message"},
      });
}

TEST_F(SchemaConversion, BoundsWhatEmptyProtobufMessagesExpandTo) {
  std::string fields;
  for (int number = 2; number < 500; ++number) {
    fields += "int64 f" + std::to_string(number) + " = " + std::to_string(number) + ';';
  }
  const Converter wide = protobuf("message Pet { repeated Pet young = 1; " + fields + "}");
  // Each pair 0A 00 is an empty young Pet, whose 498 number fields are still written out as zeros.
  // So 40 KB of input would become about ten million fields.
  expect_conversions(wide, {
                               {repeat("\x0A\0"s, 20'000), kTooLarge},
                               {repeat("\x0A\0"s, 2'000'000), kTooLarge},
                           });
}

TEST_F(SchemaConversion, DecodesAvro) {
  const Converter pets = avro(R"({"type": "record", "name": "Pet", "fields": [
      {"name": "name", "type": "string"},
      {"name": "kind", "type": {"type": "enum", "name": "Kind", "symbols": ["CAT", "DOG"]}},
      {"name": "ids", "type": {"type": "array", "items": "long"}},
      {"name": "kg", "type": {"type": "map", "values": "float"}},
      {"name": "chip", "type": {"type": "fixed", "name": "Chip", "size": 1}},
      {"name": "mother", "type": ["null", "Pet"]}]})");
  // One zero byte each for an empty name, CAT, no ids, no kg and the single byte of chip. The
  // union branch of mother must still follow.
  const std::string bare = "\0\0\0\0\0"s;
  // Avro integers are zigzag coded: 06 is length 3 and 01 is -1. The second block of ids has the
  // count -1, which means one item preceded by the block's size in bytes, here 2; its item 80 01
  // is 64. A 02 after the five bare bytes selects another Pet, so repeating the six bytes nests
  // one level each time.
  expect_conversions(
      pets,
      {
          {"\x06R\0x\x02\x02\x01\x01\x04\x80\x01\0\x02\x02k\xCD\xCC\xCC\x3D\0\xFF\x02"s + bare +
               '\0',
           R"({"name":"R\u0000x","kind":"DOG","ids":[-1,64],"kg":{"k":0.1},"chip":"/w==","mother":)"
           R"({"name":"","kind":"CAT","ids":[],"kg":{},"chip":"AA==","mother":null}})"},
          {bare, "the datum ends too early"},
          {"\x01", "the datum ends too early"},
          {bare + "\0\0"s, "there are bytes after the end of the datum"},
          {"\0\x04"s, "there is no enum symbol 2"},
          {bare + '\x01', "there is no union branch -1"},
          {"\x02\xFF", "a string is not valid UTF-8"},
          {repeat("\xFF", 11), "an integer is too long"},
          {repeat(bare + '\x02', 100'000), kTooDeep},
      });
  // The five bytes are the count 17,179,869,183. Null items take up no bytes, so the length of the
  // input cannot bound the count.
  expect_conversions(avro(R"({"type": "array", "items": "null"})"),
                     {{"\xFE\xFF\xFF\xFF\x7F\0"s, kTooLarge}});
}

TEST_F(SchemaConversion, RefusesUnusableSchemas) {
  const auto expect_refusal = [](const std::string& part, auto make) {
    const std::string message = support::message_of<errors::InvalidArgumentError>(make);
    EXPECT_TRUE(support::contains(message, part)) << message;
  };
  // The braces matter: Converter(AVRO); would declare a variable named AVRO instead of
  // constructing a converter.
  expect_refusal("The format avro needs a 'schema'", [] { Converter{AVRO}; });
  expect_refusal("needs a 'message'", [] { Converter(PROTOBUF, {.schema = "a.proto"}); });
  expect_refusal("not found: a.proto", [] { Converter(PROTOBUF, {"a.proto", "Pet"}); });
  expect_refusal("pet.proto, line 2: ", [&] { protobuf("message Pet { Toy toy = 1; }"); });
  expect_refusal("toy.proto", [&] { protobuf("import 'toy.proto';"); });
  expect_refusal("No message 'Toy' in ", [&] { protobuf("message Pet {}", "Toy"); });
  expect_refusal("Invalid Avro schema: ", [&] { avro(R"({"type": "pet"})"); });
}

}  // namespace
}  // namespace tembra::engine
