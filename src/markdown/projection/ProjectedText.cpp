/*
 * Parses a text and projects the result in one step, keeping just two frontmatter fields of the
 * parse.
 */
#include "markdown/projection/ProjectedText.h"

#include "errors/Errors.h"
#include "json/Errors.h"
#include "markdown/projection/MarkdownProjector.h"

namespace vostrela::markdown {

ProjectedText project_text(const MarkdownParserFacade& parser, std::string_view raw,
                           const std::optional<std::string>& source_path) {
  // The try spans both steps, since either may hit a limit. The IoError carries the LimitError as
  // its cause; other exceptions pass through unchanged.
  try {
    const MarkdownParseResult parsed = parser.parse(raw);
    return {MarkdownProjector().project(parsed, source_path),
            {parsed.frontmatter.bodyStartLine, parsed.frontmatter.errorMessage}};
  } catch (const json::LimitError& limit) {
    throw errors::IoError(std::string("Failed to parse content as markdown: ") + limit.what(),
                          std::current_exception());
  }
}

}  // namespace vostrela::markdown
