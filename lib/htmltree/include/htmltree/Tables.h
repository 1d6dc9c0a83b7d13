#pragma once

#include <string_view>
#include <vector>

#include "htmltree/Selection.h"

namespace htmltree {

/// Reads the tables of a tree. The rows and cells of a nested table belong to the outer ones too.
/// Headers times rows can be far more than the text holds, so whoever pairs them sets a bound.
class Tables {
 public:
  explicit Tables(const Tree& tree);

  Elements all() const { return tables_.all(); }

  /// The texts of the th cells in the first row of a thead, else in the first row of any section.
  std::vector<std::string_view> headers(const Element& table) const;

  /// The td cells of each row that has some, and no th.
  std::vector<Elements> dataRows(const Element& table) const;

 private:
  Selection tables_;
  Selection heads_;
  Selection rows_;
  Selection firstRows_;
  Selection headerCells_;
  Selection dataCells_;
};

}  // namespace htmltree
