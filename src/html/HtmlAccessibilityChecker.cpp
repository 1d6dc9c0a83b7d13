/*
 * Runs three independent checks over one parsed tree and adds a warning for each element that
 * fails. Each check walks the tree in its own way and shares only the collector with the others.
 * Where a finding names a list entry, its index must count the entries as the projection does, or
 * the path would lead to another element.
 */
#include "html/HtmlAccessibilityChecker.h"

#include <string>

#include "html/Elements.h"
#include "html/Forms.h"
#include "text/Unicode.h"

namespace vostrela::html {
namespace {

using enum spi::Severity;
using htmltree::Tree;

bool needs_label(const Element& field) {
  const std::string_view type = field.attribute("type");
  // A field with an empty type passes all three tests and so needs a label.
  return !text::equals_ignoring_case(type, "hidden") &&
         !text::equals_ignoring_case(type, "submit") && !text::equals_ignoring_case(type, "button");
}

}  // namespace

void HtmlAccessibilityChecker::check(const HtmlParseResult& parsed,
                                     spi::DiagnosticCollector& found) const {
  const Tree& tree = *parsed.document;
  checkImgAlt(tree, found);
  checkFormLabels(tree, found);
  checkTableHeaders(tree, found);
}

void HtmlAccessibilityChecker::checkImgAlt(const Tree& tree, spi::DiagnosticCollector& found) {
  for (const Element& element : tree.elements()) {
    // Only the presence of alt counts: alt="" is how HTML marks a decorative image.
    if (element.tag() != "img" || element.has("alt")) continue;
    found.add(finding(WARN, "html-img-missing-alt", "<img> element is missing alt attribute",
                      kNodesPath, element));
  }
}

void HtmlAccessibilityChecker::checkFormLabels(const Tree& tree, spi::DiagnosticCollector& found) {
  const Forms forms(tree);
  for (std::size_t form = 0; form < forms.all().size(); ++form) {
    const htmltree::Elements fields = forms.fieldsOf(*forms.all()[form]);
    for (std::size_t index = 0; index < fields.size(); ++index) {
      const Element& field = *fields[index];
      // Fields that are skipped still advance the index, so the third field of the first form is
      // fields[2] of forms[0] even if the two before it are fine. A field in a nested form is
      // reported once for each form that holds it, under different paths.
      if (!needs_label(field) || forms.isLabeled(field)) continue;
      const std::string message =
          "Form field <" + std::string(field.tag()) + "> has no associated <label>";
      const std::string path = entry_path("forms", form) + ".fields[" + std::to_string(index) + ']';
      found.add(finding(WARN, "html-form-field-unlabeled", message, path, field));
    }
  }
}

void HtmlAccessibilityChecker::checkTableHeaders(const Tree& tree,
                                                 spi::DiagnosticCollector& found) {
  const Selection tables(tree, "table");
  const Selection header_cells(tree, "th");
  for (std::size_t index = 0; index < tables.all().size(); ++index) {
    const Element& table = *tables.all()[index];
    if (!header_cells.within(table).empty()) continue;
    found.add(finding(WARN, "html-table-missing-headers", "<table> has no header cells (<th>)",
                      entry_path("tables", index) + ".headers", table));
  }
}

}  // namespace vostrela::html
