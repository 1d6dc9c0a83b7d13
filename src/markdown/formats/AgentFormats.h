#pragma once

#include "markdown/formats/MarkdownFormat.h"

// The documents that instruct coding agents.
namespace vostrela::markdown {

/// AGENTS.md: no frontmatter, and three recommended sections.
class AgentsFormat final : public MarkdownFormat {
 public:
  void validate(const Projection& document, spi::DiagnosticCollector& diagnostics) const override;
};

/// *.instructions.md and *.prompt.md: a frontmatter says which files they apply to.
class InstructionsFormat final : public MarkdownFormat {
 public:
  void validate(const Projection& document, spi::DiagnosticCollector& diagnostics) const override;
};

/// SKILL.md: a frontmatter with a name and a description, and a body in sections.
class SkillFormat final : public MarkdownFormat {
 public:
  void validate(const Projection& document, spi::DiagnosticCollector& diagnostics) const override;
};

}  // namespace vostrela::markdown
