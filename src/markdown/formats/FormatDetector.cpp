/*
 * Maps a configured name or a file's name to a new format object, which the caller owns. Neither
 * way can fail on an unknown name: a misspelt one quietly gets the format without rules of its
 * own.
 */
#include "markdown/formats/FormatDetector.h"

#include "markdown/formats/AgentFormats.h"

namespace vostrela::markdown {

std::unique_ptr<MarkdownFormat> FormatDetector::fromName(std::string_view name) {
  if (name == "agents") return std::make_unique<AgentsFormat>();
  if (name == "skill") return std::make_unique<SkillFormat>();
  if (name == "instructions") return std::make_unique<InstructionsFormat>();
  return std::make_unique<GenericFormat>();
}

std::unique_ptr<MarkdownFormat> FormatDetector::detect(
    std::optional<std::string_view> source_path) {
  // An absent path becomes an empty name, which matches none of the tests below.
  const std::string_view name = extractFileName(source_path.value_or(""));
  if (name == "SKILL.md") return std::make_unique<SkillFormat>();
  if (name == "AGENTS.md") return std::make_unique<AgentsFormat>();
  // The leading dot is part of the suffix: "review.prompt.md" matches, "prompt.md" does not.
  if (name.ends_with(".instructions.md") || name.ends_with(".prompt.md")) {
    return std::make_unique<InstructionsFormat>();
  }
  return std::make_unique<GenericFormat>();
}

std::string_view FormatDetector::extractFileName(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  // A path that ends with a separator gives an empty name. The result is a view into the path.
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace vostrela::markdown
