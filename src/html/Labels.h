#pragma once

#include "htmltree/Tree.h"
#include "text/StringSet.h"

namespace vostrela::html {

/// The ids that the label elements of a tree point at.
class Labels {
 public:
  explicit Labels(const htmltree::Tree& tree);

  /// Letter case and surrounding white space do not count, nor does a label around the field.
  bool cover(const htmltree::Element& field) const;

 private:
  text::StringSet targets_;
};

}  // namespace vostrela::html
