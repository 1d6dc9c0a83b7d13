/*
 * Collects the "for" values of all labels in a tree once, so that each field can then be looked up
 * by its id.
 */
#include "html/Labels.h"

#include "html/Elements.h"

namespace vostrela::html {

Labels::Labels(const htmltree::Tree& tree) {
  for (const Element& element : tree.elements()) {
    if (element.tag() != "label") continue;
    if (const auto target = element.find("for")) targets_.insert(folded(*target));
  }
}

bool Labels::cover(const Element& field) const {
  const std::string_view id = field.attribute("id");
  // The test for an empty id comes first, so a field without one cannot match a label whose "for"
  // is empty.
  return !id.empty() && targets_.find(folded(id)).has_value();
}

}  // namespace vostrela::html
