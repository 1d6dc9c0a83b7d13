/*
 * Checks headings, links, code blocks and lists as the parser saw them, and takes the place of
 * each finding from the projection. The functions share no state, so they can run in any order.
 * Both checks that deal with anchors build their own set from the headings.
 */
#include "markdown/checks/ProjectionChecks.h"

#include "markdown/Findings.h"
#include "text/StringSet.h"
#include "text/Unicode.h"

namespace vostrela::markdown {

// Compares each heading with the one just before it, not with its parent. After an h1, an h3 is
// reported since h2 was the deepest allowed; an h4 that follows that h3 is then fine. Going back
// up by several levels is allowed.
void checkHeadingHierarchy(const Projection& projection, spi::DiagnosticCollector& diagnostics) {
  const auto headings = projection.headings();
  // Starts at the second heading, so the first may have any level, and a document with fewer than
  // two has nothing to compare.
  for (std::size_t index = 1; index < headings.size(); ++index) {
    const auto deepest = headings[index - 1]["level"].asInteger() + 1;
    const auto level = headings[index]["level"].asInteger();
    if (level <= deepest) continue;
    diagnostics.add(warning("heading-hierarchy",
                            "Heading level skipped: expected h" + std::to_string(deepest) +
                                " or lower, found h" + std::to_string(level),
                            projection.rangeFor(headings[index])));
  }
}

void checkDuplicateAnchors(const Projection& projection, spi::DiagnosticCollector& diagnostics) {
  text::StringSet anchors;
  for (const json::Value& heading : projection.headings()) {
    const std::string_view anchor = heading["anchor"].asString();
    // The first heading with an anchor passes and each repetition is reported at its own place:
    // three equal anchors give two findings.
    if (anchors.insert(anchor).isNew) continue;
    diagnostics.add(warning("duplicate-anchor", "Duplicate heading anchor: #" + std::string(anchor),
                            projection.rangeFor(heading)));
  }
}

void checkInternalLinks(const Projection& projection, spi::DiagnosticCollector& diagnostics) {
  text::StringSet anchors;
  for (const json::Value& heading : projection.headings()) {
    // All anchors are gathered before a link is looked at, because a link may point to a heading
    // further down.
    anchors.insert(heading["anchor"].asString());
  }
  for (const json::Value& link : projection.links()) {
    if (link["kind"].asString() != kInternalAnchor) continue;
    // Cuts off the leading "#". An empty target would do for find but not here: substr(1) throws
    // on it, so links of this kind need at least one character.
    const std::string_view fragment = link["target"].asString().substr(1);
    // Only the link's side is lowered, so the match relies on anchors that are in lower case
    // already. The message keeps the link's own spelling.
    if (anchors.find(text::to_lower(fragment))) continue;
    diagnostics.add(warning("broken-internal-link",
                            "Internal link target not found: #" + std::string(fragment),
                            projection.rangeFor(link)));
  }
}

void checkCodeBlockLanguage(const Projection& projection, spi::DiagnosticCollector& diagnostics) {
  for (const json::Value& block : projection.codeBlocks()) {
    if (!text::is_blank(block["language"].asString())) continue;
    diagnostics.add(info("code-block-no-language", "Fenced code block has no language annotation",
                         projection.rangeFor(block)));
  }
}

void checkListMarkers(const Projection& projection, const std::string& list_marker,
                      spi::DiagnosticCollector& diagnostics) {
  for (const json::Value& list : projection.lists()) {
    const std::string marker(list["marker"].asString());
    // The marker is compared as a whole string, and a list gives at most one finding, not one for
    // each item.
    if (list["ordered"].asBoolean() || marker == list_marker) continue;
    diagnostics.add(info("inconsistent-list-marker",
                         "Expected list marker '" + list_marker + "' but found '" + marker + "'",
                         projection.rangeFor(list)));
  }
}

}  // namespace vostrela::markdown
