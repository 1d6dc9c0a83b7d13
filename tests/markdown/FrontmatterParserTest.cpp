#include "markdown/parser/FrontmatterParser.h"

#include "Validating.h"
#include "json/Readers.h"
#include "support/Helpers.h"

namespace vostrela::markdown {
namespace {

TEST(FrontmatterParser, SplitsAndReadsTheSameWithEitherLineEnd) {
  const std::string no_mapping = "Frontmatter must be a YAML mapping, found: ";
  const std::string unclosed = "Frontmatter missing closing '---' delimiter";
  const struct {
    std::string content;
    const char* data;
    std::string body;
    int bodyStartLine;
    std::optional<std::string> error{};
  } cases[] = {
      {"", nullptr, "", 1},
      {"---", nullptr, "---", 1},
      {"\n---\na: 1\n---\n", nullptr, "\n---\na: 1\n---\n", 1},
      {"---\n---", nullptr, "", 3},
      {"---\n---\nx\n---\n", nullptr, "x\n---\n", 3},
      {"---\n\n---\nx", nullptr, "x", 4},
      {"---\n~\n---\nx", nullptr, "x", 4},
      {"---\na: 1\n---", R"({"a": 1})", "", 4},
      {"---- x\na: 1\nb: c\n--- y\nx\n", R"({"a": 1, "b": "c"})", "x\n", 5},
      {"---\na: |\n  b\n  c\n---\n", R"({"a": "b\nc"})", "", 6},
      {"---\na: 1\n", nullptr, "---\na: 1\n", 1, unclosed},
      {"---\n----\nx", nullptr, "---\n----\nx", 1, unclosed},
      {"---\n- a\n---\nx", nullptr, "x", 4, no_mapping + "ARRAY"},
      {"---\nword\n---\nx", nullptr, "x", 4, no_mapping + "STRING"},
      {"---\n1.5\n---\nx", nullptr, "x", 4, no_mapping + "NUMBER"},
      {"---\n# note\n---\nx", nullptr, "x", 4, no_mapping + "MISSING"},
  };
  for (const auto& [content, data, body, start, error] : cases) {
    FrontmatterResult expected{{}, body, start, error};
    if (data != nullptr) expected.data = json::read_json(data);
    EXPECT_TRUE(FrontmatterParser().parse(content) == expected) << content;

    const std::string twin_body = with_crlf(body);
    expected.body = twin_body;
    EXPECT_TRUE(FrontmatterParser().parse(with_crlf(content)) == expected) << "CR LF: " << content;
  }
}

TEST(FrontmatterParser, UnreadableYamlIsAMessageAndLeavesTheBody) {
  for (const std::string& yaml : {std::string("a: [1"), support::billion_laughs(12)}) {
    const std::string content = "---\n" + yaml + "\n---\nx";
    const FrontmatterResult result = FrontmatterParser().parse(content);
    EXPECT_TRUE(result.errorMessage.value_or("").starts_with("Frontmatter YAML syntax error: "));
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.body, "x");
  }
}

TEST(FrontmatterParser, ASyntaxErrorNamesTheLineOfTheFile) {
  const FrontmatterResult result = FrontmatterParser().parse("---\na: 1\nb: ]\n---\n");
  EXPECT_TRUE(support::contains(result.errorMessage.value_or(""), "line 3, column 4"));
}

}  // namespace
}  // namespace vostrela::markdown
