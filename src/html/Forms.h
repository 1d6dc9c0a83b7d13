#pragma once

#include "html/Elements.h"
#include "text/StringSet.h"

namespace vostrela::html {

/// The forms of a tree with their fields. Those of a nested form belong to the outer ones too.
class Forms {
 public:
  /// Throws IoError when nesting repeats the fields beyond reason.
  explicit Forms(const htmltree::Tree& tree);

  htmltree::Elements all() const { return forms_.all(); }
  htmltree::Elements fieldsOf(const Element& form) const { return fields_.within(form); }

  /// Letter case and surrounding white space do not count, nor does a label around the field.
  bool isLabeled(const Element& field) const;

 private:
  void checkRepetition() const;

  Selection forms_;
  Selection fields_;
  text::StringSet labelTargets_;
};

}  // namespace vostrela::html
