#include "htmltree/Tables.h"

namespace htmltree {

Tables::Tables(const Tree& tree)
    : tables_(tree, "table"),
      heads_(tree, "thead"),
      rows_(tree, "tr"),
      firstRows_(tree, [](const Element& row) { return row.isFirstChild() && row.tag() == "tr"; }),
      headerCells_(tree, "th"),
      dataCells_(tree, "td") {}

std::vector<std::string_view> Tables::headers(const Element& table) const {
  auto cells = headerCells_.within(firstRows_.within(heads_.within(table)));
  if (cells.empty()) cells = headerCells_.within(firstRows_.within(table));
  std::vector<std::string_view> texts;
  for (const Element* cell : cells) texts.push_back(cell->text());
  return texts;
}

std::vector<Elements> Tables::dataRows(const Element& table) const {
  std::vector<Elements> rows;
  for (const Element* row : rows_.within(table)) {
    const Elements cells = dataCells_.within(*row);
    if (!cells.empty() && headerCells_.within(*row).empty()) rows.push_back(cells);
  }
  return rows;
}

}  // namespace htmltree
