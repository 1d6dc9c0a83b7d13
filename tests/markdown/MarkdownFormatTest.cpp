/*
 * Checks the rules for agent, instruction and skill documents by validating whole texts and
 * comparing the exact findings. Three tests choose the rules through the property that format()
 * builds, and the last lets createWithAutoDetect choose them from a property or a path.
 * with_frontmatter() puts YAML between two fences and adds a body that by default has one level 2
 * section.
 */
#include "Validating.h"

namespace vostrela::markdown {
namespace {

spi::PropertyMap format(const std::string& name) { return {{"format", name}}; }

std::string with_frontmatter(const std::string& yaml, const std::string& body = "## Use\n") {
  return "---\n" + yaml + "\n---\n" + body;
}

// Titles are compared with their case, so 'Contribution workflow' does not count. Level and place
// are ignored: 'Build & Test' passes at level 1 and 'Code Style' inside a list item.
TEST(AgentsFormat, WantsThreeSectionsAndNoFrontmatter) {
  const auto missing = [](const std::string& title) {
    return warning("agents-missing-section", "AGENTS.md missing recommended section: ## " + title,
                   {});
  };
  expect_findings(
      {
          {"# Build & Test\n\n- ## Code Style\n\n## Contribution workflow\n",
           {missing("Contribution Workflow")}},
          {with_frontmatter("a: 1"),
           {warning("agents-unexpected-frontmatter", "AGENTS.md should not have YAML frontmatter",
                    kFileStart),
            missing("Build & Test"), missing("Code Style"), missing("Contribution Workflow")}},
      },
      format("agents"));
}

// An empty list and a null value pass as applyTo. A string of blanks is an error, a missing key
// only a warning.
TEST(InstructionsFormat, AFrontmatterSaysWhereItApplies) {
  expect_findings(
      {
          {"No frontmatter", {}},
          {with_frontmatter("applyTo: []"), {}},
          {with_frontmatter("applyTo:"), {}},
          {with_frontmatter("applyTo: '  '"),
           {error("instructions-empty-applyto", "'applyTo' must not be empty", kFileStart)}},
          {with_frontmatter("description: a"),
           {warning("instructions-missing-applyto",
                    ".instructions.md frontmatter should include 'applyTo' pattern", kFileStart)}},
      },
      format("instructions"));
}

// A number will do as a name and an empty string as a version, but a null name counts as missing.
// A level 3 heading in a list is enough of a section, while '# Title' is not.
TEST(SkillFormat, WantsItsFieldsAndASection) {
  const auto missing = [](const std::string& field) {
    return error("skill-missing-field", "SKILL.md frontmatter missing required field: " + field,
                 kFileStart);
  };
  const auto version = [](const std::string& kind) {
    return warning("skill-version-not-string",
                   R"(SKILL.md 'version' should be a quoted string (e.g. "1.0"), found: )" + kind,
                   kFileStart);
  };
  expect_findings(
      {
          {with_frontmatter("name: 42\ndescription: a\nversion: ''", "- ### Use\n"), {}},
          {"# Title",
           {error("skill-missing-frontmatter",
                  "SKILL.md requires YAML frontmatter with 'name' and 'description'", kFileStart)}},
          {with_frontmatter("name:\ndescription: a\nversion:"), {missing("name"), version("NULL")}},
          {with_frontmatter("name: ''\nversion: 1.0", "# Title\n"),
           {error("skill-empty-field", "SKILL.md frontmatter field must not be empty: name",
                  kFileStart),
            missing("description"), version("NUMBER"),
            warning("skill-no-sections", "SKILL.md body should have at least one ## section", {})}},
      },
      format("skill"));
}

// A format property decides even when its value is unknown, as 'Agents' with a capital shows. File
// names are matched with their case, after the last slash or backslash.
TEST(FormatDetector, ThePropertyComesBeforeTheFileName) {
  const struct {
    spi::PropertyMap properties;
    std::optional<std::string> path;
    std::string firstCode;
  } cases[] = {
      {{}, "docs/AGENTS.md", "agents-unexpected-frontmatter"},
      {{}, "a/b\\SKILL.md", "skill-missing-field"},
      {{}, "team.prompt.md", "instructions-missing-applyto"},
      {{}, "a.instructions.md", "instructions-missing-applyto"},
      {{}, "Skill.md", "none"},
      {{}, "MY-AGENTS.md", "none"},
      {{}, {}, "none"},
      {format("skill"), "AGENTS.md", "skill-missing-field"},
      {format("Agents"), "AGENTS.md", "none"},
  };
  // The frontmatter 'a: 1' breaks a different rule first in each of the three formats, so the
  // first code tells which one was chosen. The document's own path stays the same, so only the
  // path given to the factory varies.
  const spi::Document document = document_of(with_frontmatter("a: 1"), "AGENTS.md");
  for (const auto& [properties, path, first_code] : cases) {
    const Diagnostics found = MarkdownValidatorFactory()
                                  .createWithAutoDetect(spi::ValidatorConfig(properties), path)
                                  ->validate(document);
    EXPECT_EQ(found.empty() ? "none" : *found.front().code, first_code) << path.value_or("");
  }
  // Plain create() does not look at the document's path, which is AGENTS.md here.
  EXPECT_EQ(validator_with()->validate(document), Diagnostics{});
}

}  // namespace
}  // namespace vostrela::markdown
