/*
 * Searches a projection's headings for one that is deep enough, on behalf of the formats' rules;
 * without headings the answer is no.
 */
#include "markdown/formats/MarkdownFormat.h"

#include <algorithm>

namespace vostrela::markdown {

// With level 2, an h3 of that text counts but an h1 does not.
bool MarkdownFormat::hasHeading(const Projection& document, std::string_view text, int level) {
  return std::ranges::any_of(document.headings(), [&](json::Value heading) {
    return heading["level"].asInteger() >= level && heading["text"].asString() == text;
  });
}

bool MarkdownFormat::hasHeadingAtOrAboveLevel(const Projection& document, int level) {
  return std::ranges::any_of(document.headings(), [&](json::Value heading) {
    return heading["level"].asInteger() >= level;
  });
}

}  // namespace vostrela::markdown
