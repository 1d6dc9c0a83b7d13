/*
 * Applies the rules for three kinds of agent documents, using the frontmatter and the headings of
 * the projection. Findings about the frontmatter point to the start of the file, while those about
 * an absent section carry no range, as there is no line to show. Each validate keeps its results
 * in the collector alone, so one format object holds no state between documents.
 */
#include "markdown/formats/AgentFormats.h"

#include "markdown/Findings.h"
#include "markdown/parser/FrontmatterParser.h"
#include "text/Unicode.h"

namespace vostrela::markdown {
namespace {

// A value of another type is not blank here: a number or a list passes.
bool is_blank_string(json::Value value) {
  return value.isString() && text::is_blank(value.asString());
}

void check_skill_field(json::Value frontmatter, const std::string& field,
                       spi::DiagnosticCollector& diagnostics) {
  const json::Value value = frontmatter[field];
  // A key with nothing after it is null in YAML, and is reported like an absent one. An empty
  // quoted string gets the other message. A value such as 42 gives no finding.
  if (value.isMissing() || value.isNull()) {
    diagnostics.add(error("skill-missing-field",
                          "SKILL.md frontmatter missing required field: " + field, kFileStart));
  } else if (is_blank_string(value)) {
    diagnostics.add(error("skill-empty-field",
                          "SKILL.md frontmatter field must not be empty: " + field, kFileStart));
  }
}

}  // namespace

void AgentsFormat::validate(const Projection& document,
                            spi::DiagnosticCollector& diagnostics) const {
  // An object is the sign that the document has a frontmatter; the other formats test for it in
  // the same way.
  if (document.frontmatter().isObject()) {
    diagnostics.add(warning("agents-unexpected-frontmatter",
                            "AGENTS.md should not have YAML frontmatter", kFileStart));
  }
  for (const std::string title : {"Build & Test", "Code Style", "Contribution Workflow"}) {
    // Level 1 admits a heading of any depth, because the helper takes that level or a greater
    // number. The text must match exactly, including case.
    if (hasHeading(document, title, 1)) continue;
    diagnostics.add(warning("agents-missing-section",
                            "AGENTS.md missing recommended section: ## " + title, std::nullopt));
  }
}

void InstructionsFormat::validate(const Projection& document,
                                  spi::DiagnosticCollector& diagnostics) const {
  // The frontmatter itself is optional for this format, so its absence gives no finding.
  if (!document.frontmatter().isObject()) return;
  const json::Value pattern = document.frontmatter()["applyTo"];
  if (pattern.isMissing()) {
    diagnostics.add(warning("instructions-missing-applyto",
                            ".instructions.md frontmatter should include 'applyTo' pattern",
                            kFileStart));
  } else if (is_blank_string(pattern)) {
    diagnostics.add(error("instructions-empty-applyto", "'applyTo' must not be empty", kFileStart));
  }
}

void SkillFormat::validate(const Projection& document,
                           spi::DiagnosticCollector& diagnostics) const {
  const json::Value frontmatter = document.frontmatter();
  if (!frontmatter.isObject()) {
    diagnostics.add(error("skill-missing-frontmatter",
                          "SKILL.md requires YAML frontmatter with 'name' and 'description'",
                          kFileStart));
    // Stops here so that one absent frontmatter does not also give a finding for each field. The
    // test for sections is skipped too.
    return;
  }
  check_skill_field(frontmatter, "name", diagnostics);
  check_skill_field(frontmatter, "description", diagnostics);
  const json::Value version = frontmatter["version"];
  // The version may be left out. Written as 1.0 without quotes, YAML reads a number and the
  // warning follows; "1.0" in quotes is a string and passes.
  if (!version.isMissing() && !version.isString()) {
    diagnostics.add(warning(
        "skill-version-not-string",
        "SKILL.md 'version' should be a quoted string (e.g. \"1.0\"), found: " + kind_name(version),
        kFileStart));
  }
  // A body with nothing but h1 headings is reported, while a single h3 is enough to pass.
  if (!hasHeadingAtOrAboveLevel(document, 2)) {
    diagnostics.add(warning("skill-no-sections",
                            "SKILL.md body should have at least one ## section", std::nullopt));
  }
}

}  // namespace vostrela::markdown
