/*
 * Collects a tree's forms, their fields and the ids that labels point to, all in the constructor;
 * the queries afterwards only read these. A tree without forms returns early, with no fields and
 * no label targets.
 */
#include "html/Forms.h"

#include "html/HtmlParserFacade.h"

namespace vostrela::html {
namespace {

constexpr std::size_t kMaxRepeatedBytes = std::size_t{64} << 20;

bool is_field(const Element& element) {
  return element.tag() == "input" || element.tag() == "select" || element.tag() == "textarea";
}

/// About what one entry of the projection takes, or one finding.
std::size_t bytes_of(const Element& field) {
  // An input of type "text" with id "email" counts 200 + 4 + 5 = 209 bytes.
  return 200 + field.attribute("type").size() + field.attribute("id").size();
}

}  // namespace

Forms::Forms(const htmltree::Tree& tree) : forms_(tree, "form") {
  if (all().empty()) return;
  fields_ = Selection(tree, is_field);
  // Needs fields_, which fieldsOf() reads, so it must follow that assignment.
  checkRepetition();
  for (const Element& element : tree.elements()) {
    if (element.tag() != "label") continue;
    if (const auto target = element.find("for")) labelTargets_.insert(folded(*target));
  }
}

bool Forms::isLabeled(const Element& field) const {
  const std::string_view id = field.attribute("id");
  return !id.empty() && labelTargets_.find(folded(id)).has_value();
}

void Forms::checkRepetition() const {
  std::size_t repeated = 0;
  for (const Element* nested : forms_.within(all())) {
    for (const Element* field : fieldsOf(*nested)) repeated += bytes_of(*field);
    // Tested after each form, so the count stops soon after the limit.
    if (repeated > kMaxRepeatedBytes) fail_to_parse("its nested forms repeat too many fields");
  }
}

}  // namespace vostrela::html
